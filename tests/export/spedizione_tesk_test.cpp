// A TESK_SOSTITUZIONI export: the result file with its header and, beside it, "_per_TESK.csv" with
// its short header and the first 41 fields of every record; a record too short for it stops the run.

#include "export/FixtureEsportazione.h"
#include "export/output/Uscita_Compagno.h"
#include "export/rules/Regole_Comuni.h"
#include "export/sheets/Schede_Cornice.h"
#include "startup/Caricamenti.h"
#include "support/TestDb.h"
#include "support/TestFiles.h"

namespace {

namespace regole = esportazione::regole;

// Fixture for contract 12 whose sheet printing is replaced by a lambda: each call is noted in
// `schede` and leaves a small PDF on disk, so a test can check both which sheets were asked for
// and where they end up.
class SpedizioneTesk : public zt::EsportazioneDbTest {
protected:
    void SetUp() override
    {
        EsportazioneDbTest::SetUp();
        Fuzioni::RecordAppalto &a = contratto(12, "TESK_SOSTITUZIONI");
        a.file_tipo_out = 2;
        a.appalto_separatore_out = ";";
        exec(siteDb(), "delete from letture_attivita");
        exec(siteDb(), "delete from locazioni");
        // The readings made by letture() name these rows by id, 3 and 4. Code 18 is the value that
        // the RigaPerTesk cases expect to become 99 at index 7 of the record, the place
        // tracciato() gives to `locazione`.
        exec(siteDb(), "insert into locazioni (id, codice, descrizione, ente_id) values (3, '18', 'NICCHIA', 90), "
                       "(4, 'CA', 'CANTINA', 90)");
        // Entry 7 matches the `terminale` of the first reading. The table outlives the test, so
        // TearDown clears the name again.
        caricamenti::TabellaLetturisti[7].nome = "ROSSI";
        main_prg::DirPrg = cartella.path() + "/PRG/";
        // Saved before the assignment below, because the hook is shared by the whole program. The
        // lambda captures `this`, so leaving it installed after the test would let a later run
        // call into a destroyed fixture.
        precedente = regole::StampaScheda;
        // A sheet is a PDF in the folder where the shipment's sheets are made.
        regole::StampaScheda = [this](const regole::SchedaLavoro &s, const esportazione::RecordLettura &l) {
            // Noted before anything is written, so `schede` lists the sheets requested, even one
            // whose file could not be made. In that case the lambda returns false.
            schede << l[QStringLiteral("codice_utente")] + " invio " + QString::number(s.numeroInvio);
            const QString dove = esportazione::schede::CartellaSchedeDiLavoro(s.numeroInvio);
            return QDir().mkpath(dove) && zt::writeFile(dove + l[QStringLiteral("codice_utente")] + ".pdf", "PDF");
        };
    }
    void TearDown() override
    {
        regole::StampaScheda = precedente;
        caricamenti::TabellaLetturisti[7].nome.clear();
        EsportazioneDbTest::TearDown();
    }
    // The client's fields first, then `vuoti` empty fields, then the reader's name.
    void tracciato(int vuoti)
    {
        // The record has 8 + `vuoti` + 1 fields. With 33 empty ones that is 42: the reader's name
        // is field 42 and falls just outside the 41 fields copied to the companion file.
        QVector<zt::CampoOut> campi;
        const QStringList primi = {"codice_utente",
                                   "NEW_causale_lettura",
                                   "NEW_causale",
                                   "NEW_tipo_lettura",
                                   "NEW_sigla_contatore_nuovo",
                                   "matricola_nuova",
                                   "nota",
                                   "locazione"};
        // Number and position are both taken from the size before the push, so they run from 1
        // without gaps whatever the value of `vuoti`.
        for (const QString &c : primi)
            campi.push_back({int(campi.size()) + 1, c, "", int(campi.size()) + 1, 0, 30, "OUT", "SD", ""});
        for (int i = 0; i < vuoti; ++i)
            campi.push_back({int(campi.size()) + 1, "NEW_vuoto" + QString::number(i), "", int(campi.size()) + 1, 0, 30,
                             "OUT", "SD", ""});
        campi.push_back(
            {int(campi.size()) + 1, "NEW_des_letturista", "", int(campi.size()) + 1, 0, 30, "OUT", "SD", ""});
        salvaTracciatoOut(12, campi);
    }
    void letture()
    {
        fileConLetture(12, "sost.csv",
                       {"sequenza", "stato", "extra", "codice_utente", "data_lettura", "segn1", "matricola_nuova",
                        "nota", "locazione", "terminale"},
                       {{"1", "LET", "X", "4567", "05/03/2024", "S", "MT55 B", "porta", "3", "7"},
                        {"2", "LET", "X", "4568", "05/03/2024", "7", "", "", "4", "12"}});
        // The insert selects from `letture` to pick up the id the database gave to the reading.
        // Only the reading with sequence 1 gets activities; the second one is exported without
        // any.
        exec(siteDb(), "insert into letture_attivita (id_lettura, progressivo, act_type, act_name, act_value, "
                       "act_description) select id, 58, 'T', 'tipo_lettura', '', 'effettiva' from letture where "
                       "sequenza=1");
        exec(siteDb(), "insert into letture_attivita (id_lettura, progressivo, act_type, act_name, act_value, "
                       "act_description) select id, 58, 'L', 'sigla_contatore', '0', 'G4X' from letture where "
                       "sequenza=1");
    }
    esportazione::EsitoRun esporta()
    {
        port.answerYes();
        return esportazione::ESPORTA_LETTURE({riga(12, "sost.csv")}, parametri(), {});
    }
    QByteArray atteso(const char *nome)
    {
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value. A file
        // that does not open is reported by name, and the empty array returned then goes into the
        // caller's comparison.
        QFile f(zt::testDataPath(QString("export/attesi/") + nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        return f.readAll();
    }
    QString cartellaTesk() { return main_prg::DirOUT + "TESK_SOSTITUZIONI/ACQUA/"; }
    QStringList schede;
    decltype(regole::StampaScheda) precedente;
};

TEST_F(SpedizioneTesk, FilePerTeskAccantoAlRisultato)
{
    tracciato(33);
    letture();
    const esportazione::EsitoRun e = esporta();
    ASSERT_EQ(int(e.stato), int(esportazione::EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    EXPECT_EQ(leggi(cartellaTesk() + "sost.csv"), atteso("tesk_sostituzioni.csv"));
    EXPECT_EQ(leggi(cartellaTesk() + "sost_per_TESK.csv"), atteso("tesk_sostituzioni_per_TESK.csv"));
    // The listing is exact, so a working file left beside the two results would fail the test as
    // well.
    EXPECT_EQ(QDir(cartellaTesk()).entryList(QDir::Files, QDir::Name), (QStringList{"sost.csv", "sost_per_TESK.csv"}));
    EXPECT_EQ(schede, (QStringList{"4567 invio 1", "4568 invio 1"}));
    EXPECT_EQ(stati(), (QStringList{"SPE", "SPE"}));
    // The sheets stand in their shipment's folder, and the shipment's own folder is gone.
    EXPECT_EQ(QDir(main_prg::DirPrg + "PDF/58/1").entryList(QDir::Files, QDir::Name),
              (QStringList{"4567.pdf", "4568.pdf"}));
    // Hidden entries are listed too, so a leftover folder whose name starts with a dot would also
    // be found.
    EXPECT_EQ(QDir(main_prg::DirPrg + "PDF/58").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"1"});
}

// The layout gives 39 fields and the record's closing separator counts as one more, hence the 40
// in the message against the 41 required. The run stops at the first record: the second reading
// never gets a sheet.
TEST_F(SpedizioneTesk, RecordTroppoCortoFermaLaSpedizione)
{
    tracciato(30); // 39 fields
    letture();
    const esportazione::EsitoRun e = esporta();
    EXPECT_EQ(int(e.stato), int(esportazione::EsitoRun::Stato::Interrotto));
    EXPECT_EQ(e.fase, "411");
    EXPECT_TRUE(port.saw("#", "Errore imprevisto durante la spedizione delle letture alla fase 411 [ Il record di "
                              "uscita ha 40 campi, il file per TESK ne richiede almeno 41"))
        << port.dump().toStdString();
    // Neither file reaches the client's folder, and the readings wait for the next run.
    EXPECT_TRUE(QDir(cartellaTesk()).entryList(QDir::Files).isEmpty())
        << QDir(cartellaTesk()).entryList().join(",").toStdString();
    EXPECT_EQ(stati(), (QStringList{"LET", "LET"}));
    // The sheet made for the first reading goes with the shipment, and the closing says so.
    EXPECT_EQ(schede, QStringList{"4567 invio 1"});
    // The whole PDF folder must be gone, not just the sheet: the folders created for this shipment
    // are removed with it.
    EXPECT_FALSE(QFileInfo::exists(main_prg::DirPrg + "PDF")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "(4567.pdf) non sono stati consegnati: sono stati tolti con la spedizione"))
        << port.dump().toStdString();
}

// Only a lower-case extension is replaced: sost.csv gives sost_per_TESK.csv, while SOST.CSV keeps
// its full name and gets the suffix after it. Either way the companion's path differs from the
// result's. The installation name, instead, matches in any case, as "base" shows for PRUL.
TEST(FileCompagno, PercorsoAccantoAlRisultato)
{
    const struct {
        const char *chiave, *azienda, *percorso, *atteso;
    } casi[] = {
        {"TESK_SOSTITUZIONI", "PROVA", "/o/sost.csv", "/o/sost_per_TESK.csv"},
        {"TESK_SOSTITUZIONI", "", "/o/SOST.CSV", "/o/SOST.CSV_per_TESK.csv"},
        {"PRUL", "base", "/o/p.txt", "/o/p_tracciato_WEJ.OUT"},
        {"PRUL", "ALTRA", "/o/p.txt", ""},
        {"JUX", "BASE", "/o/j.csv", ""},
    };
    for (const auto &c : casi)
        EXPECT_EQ(esportazione::PercorsoCompagno(c.chiave, c.azienda, c.percorso), QString(c.atteso))
            << c.chiave << " " << c.percorso;
}

TEST(FileCompagno, RigaPerTesk)
{
    // Each field holds its own index, so a wrong cut shows in the text; `settimo` goes at index 7,
    // which is the eighth field. For example, 3 fields give "0;1;2;".
    auto record = [](int campi, const QString &settimo) {
        QStringList f;
        for (int i = 0; i < campi; ++i)
            f << (i == 7 ? settimo : QString::number(i));
        return f.join(';') + ';';
    };
    const struct {
        const char *chiave;
        QString record;
        std::optional<QString> riga;
        const char *errore;
    } casi[] = {
        // The record's trailing separator counts as one more, empty, field.
        {"TESK_SOSTITUZIONI", record(40, "18"), record(40, "99") + ";", ""},
        {"TESK_SOSTITUZIONI", record(45, "18"), record(41, "99"), ""},
        {"TESK_SOSTITUZIONI", record(45, "180"), record(41, "180"), ""},
        {"TESK_SOSTITUZIONI", record(39, "18"), std::nullopt, "Il record di uscita ha 40 campi"},
        {"PRUL", record(45, "18"), std::nullopt, ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.record.toStdString());
        const esportazione::RigaCompagno r = esportazione::RigaDelCompagno(c.chiave, c.record, ";");
        // The comparison is between optionals, so a missing line is not the same as an empty one.
        EXPECT_EQ(r.riga, c.riga);
        // Looks at the first character to choose the check, so a case must give a string here and
        // never a null pointer. Only the start of the message is compared.
        if (*c.errore)
            EXPECT_TRUE(r.errore.startsWith(QString(c.errore))) << r.errore.toStdString();
        else
            EXPECT_TRUE(r.errore.isEmpty()) << r.errore.toStdString();
    }
}

} // namespace
