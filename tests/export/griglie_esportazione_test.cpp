// The report grids inside the export run: a branch that rewrites the reading's note codes, note or
// consumption is seen by the output record made after it.

#include "export/FixtureEsportazione.h"

#include <QDir>
#include <QDirIterator>

namespace {

class GriglieInEsportazione : public zt::EsportazioneDbTest {
protected:
    void SetUp() override
    {
        EsportazioneDbTest::SetUp();
        exec(mainDb(), "delete from segnalazioni");
        exec(mainDb(), "insert into segnalazioni (ente_id, sede_id, ordine, codice, Descrizione) values "
                       "(90, 1, 1, '05', 'GUASTO CONTATORE')");
    }
    // The one result file written under the client's folder.
    QByteArray risultato(const QString &cliente)
    {
        QStringList trovati;
        QDirIterator it(main_prg::DirOUT + cliente + "/ACQUA", QDir::Files);
        while (it.hasNext())
            trovati << it.next();
        EXPECT_EQ(trovati.size(), 1) << trovati.join(", ").toStdString();
        return trovati.isEmpty() ? QByteArray() : leggi(trovati.first());
    }
    esportazione::EsitoRun esporta(const QString &file)
    {
        port.answerYes();
        const esportazione::EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, file)}, parametri(), {});
        EXPECT_EQ(int(e.stato), int(esportazione::EsitoRun::Stato::Concluso)) << port.dump().toStdString();
        return e;
    }
};

TEST_F(GriglieInEsportazione, ZeqNotaDescrittaNelRecord)
{
    contratto(12, "ZEQ").file_tipo_out = 1;
    salvaTracciatoOut(12,
                      {{1, "codice_utente", "", 1, 0, 6, "OUT", "N", ""}, {2, "nota", "", 7, 0, 20, "OUT", "SD", ""}});
    fileConLetture(12, "Z.TXT",
                   {"sequenza", "stato", "extra", "codice_utente", "segn1", "nota", "lettura", "data_lettura"},
                   {{"1", "LET", "X", "123", "05", "vecchia", "5", "01/03/2024"},
                    {"2", "LET", "X", "124", "0", "mia", "6", "01/03/2024"},
                    {"3", "LET", "X", "125", "99", "sparita", "7", "01/03/2024"}});
    esporta("Z.TXT");
    EXPECT_EQ(risultato("ZEQ"), QByteArray("000123GUASTO CONTATORE    \r\n"
                                           "000124mia                 \r\n"
                                           "000125                    \r\n"));
}

// The side file is made from the grid the branch filled: one line per reading with a note.
TEST_F(GriglieInEsportazione, UfeNoteAccantoAlRisultato)
{
    contratto(12, "UFE").file_tipo_out = 1;
    salvaTracciatoOut(12, {{1, "pdr", "", 1, 0, 6, "OUT", "N", ""}});
    fileConLetture(12, "U.TXT", {"sequenza", "stato", "extra", "pdr", "nota", "lettura", "data_lettura"},
                   {{"1", "LET", "X", "77", "più tardi", "5", "01/03/2024"},
                    {"2", "LET", "X", "78", "", "6", "02/03/2024"},
                    {"3", "LET", "X", "79", "cane", "7", "03/03/2024"}});
    esporta("U.TXT");
    EXPECT_EQ(leggi(main_prg::DirOUT + "UFE/ACQUA/U_note.txt"),
              QByteArray("01/03/2024 - 77 - pi\xf9 tardi\r\n03/03/2024 - 79 - cane\r\n"));
}

// The customers to notify name the chosen file lowest in the export window's list.
TEST_F(GriglieInEsportazione, SombrelClientiDaAvvisareConIlNomeDelFile)
{
    contratto(12, "SOMBREL").file_tipo_out = 1;
    main_prg::Sede_Nome = "SEDE UNO";
    salvaTracciatoOut(12, {{1, "pdr", "", 1, 0, 6, "OUT", "N", ""}});
    const QString extra = QString("00000000012345").leftJustified(180, ' ');
    fileConLetture(
        12, "F.TXT", {"sequenza", "stato", "extra", "pdr", "segn1", "lettura", "data_lettura"},
        {{"1", "LET", extra, "77", "24", "5", "01/03/2024"}, {"2", "LET", extra, "78", "05", "6", "02/03/2024"}});
    port.answerYes();
    esportazione::FileDaSpedire altro = riga(12, "ALTRO.TXT");
    altro.id = 8;
    altro.riga = 2;
    altro.let = altro.sel = altro.spe = 0;
    const esportazione::EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT"), altro}, parametri(), {});
    EXPECT_EQ(int(e.stato), int(esportazione::EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    const QStringList trovati =
        QDir(main_prg::DirOUT + "SOMBREL/ACQUA").entryList({"REPORT_SOMBREL_UTENTI_DA_AVVISARE_*.CSV"}, QDir::Files);
    ASSERT_EQ(trovati.size(), 1);
    const QList<QByteArray> righe = leggi(main_prg::DirOUT + "SOMBREL/ACQUA/" + trovati[0]).split('\n');
    ASSERT_GE(righe.size(), 2);
    EXPECT_TRUE(righe[0].startsWith("Nome_Ditta;Nome_Sede;Nome_File;Lavorazione;Sequenza;Pdr"))
        << righe[0].toStdString();
    EXPECT_TRUE(righe[1].startsWith("PROVA;SEDE UNO;ALTRO.TXT;58;1;77;")) << righe[1].toStdString();
    EXPECT_EQ(righe.size(), 3); // one reading to notify, lines ending in CR LF
}

// A branch that cannot make the reading's rows (here its contract is outside the table) would leave
// the side reports short: the file is not delivered and its readings stay to ship, the closing names
// the reading. A reading whose own data lack what its row needs (no answer of the terminal) only
// leaves its row out, by the client's design.
TEST_F(GriglieInEsportazione, UnaRigaDiGrigliaMancataFermaIlFile)
{
    const struct {
        const char *caso;
        const char *appalto;
        bool risposta;
        bool spedito;
    } casi[] = {
        {"contratto fuori tabella", "300", true, false},
        {"lettura senza risposte", "12", false, true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        exec(siteDb(), "delete from letture_attivita");
        QDir(main_prg::DirOUT).removeRecursively();
        port.clear();
        contratto(12, "BOLVIN").file_tipo_out = 1;
        salvaTracciatoOut(12, {{1, "codice_utente", "", 1, 0, 6, "OUT", "N", ""}});
        fileConLetture(12, "G.TXT", {"sequenza", "stato", "extra", "codice_utente", "data_lettura"},
                       {{"1", "LET", "X", "100", "01/03/2024"}});
        const QString id = scalar(siteDb(), "select id from letture");
        exec(siteDb(), QString("update letture set appalto_id=%1").arg(c.appalto));
        if (c.risposta)
            exec(siteDb(), "insert into letture_attivita (id_lettura, act_type, act_name, act_value, "
                           "act_description) values (" +
                               id + ", 'T', 'misure', '', 'DN20-110')");
        port.answerYes();
        esportazione::ESPORTA_LETTURE({riga(12, "G.TXT")}, parametri(), {});
        EXPECT_EQ(port.saw("", "Spedizione conclusa con successo"), c.spedito) << port.dump().toStdString();
        EXPECT_EQ(port.saw("#", "griglia segnalazioni senza le righe della lettura id=" + id), !c.spedito)
            << port.dump().toStdString();
        EXPECT_EQ(stati(), QStringList{c.spedito ? "SPE" : "LET"});
        EXPECT_EQ(QFile::exists(main_prg::DirOUT + "BOLVIN/ACQUA/G.TXT"), c.spedito);
    }
}

} // namespace
