// The export run's all-or-nothing behaviour: the result file is published before its readings are
// marked shipped, and a run that stops leaves no deliverable, ships nothing and nothing twice.

#include "export/FixtureEsportazione.h"
#include "export/Smistamento.h"
#include "export/run/Spedizione_InCorso.h"
#include "platform/WriteProbe.h"
#include "shared/files/Fuzioni_File.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QScopeGuard>
#include <functional>
#include <optional>

namespace {

using esportazione::EsitoRun;
using esportazione::RegistroRegole;
using esportazione::TabellaSmistamento;
using esportazione::VoceSmistamento;

// A publication that writes into memory and refuses to publish.
class FileCheNonSiPubblica : public esportazione::FileUscita {
public:
    bool Apri(const QString &) override { return buffer_.open(QIODevice::WriteOnly); }
    QIODevice *Dispositivo() override { return &buffer_; }
    bool Pubblica(const QString &) override { return false; }
    void Annulla() override { annullato = true; }
    QString Errore() const override { return QStringLiteral("disco pieno"); }
    inline static bool annullato = false;

private:
    QBuffer buffer_;
};

class Esportazione : public zt::EsportazioneProva {
protected:
    // No reading, file or shipment left of the case before, no message.
    void daCapo()
    {
        for (const char *t : {"letture", "caricofile", "trasporto_dati", "spedizione_letture", "letture_in_spedizione"})
            exec(siteDb(), QString("delete from ") + t);
        ASSERT_TRUE(QDir(main_prg::DirOUT).removeRecursively());
        port.clear();
    }
};

TEST_F(Esportazione, FileNonPubblicatoLasciaLeLettureDaSpedire)
{
    letture({"01/03/2024", "02/03/2024"});
    esportazione::Finestra f;
    f.nuovoFile = [] { return std::make_unique<FileCheNonSiPubblica>(); };
    const EsitoRun e = esporta(f);
    EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Interrotto));
    EXPECT_TRUE(FileCheNonSiPubblica::annullato);
    EXPECT_EQ(stati(), (QStringList{"LET", "LET"})); // the SPE update rolled back, the readings let go
    EXPECT_EQ(scalar(siteDb(), "select caricofile_numero_invio from caricofile"), "0");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from trasporto_dati"), "0"); // carried over only when shipped
    EXPECT_TRUE(port.saw("#", "disco pieno")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "Spedizione conclusa con successo"));

    // The next run ships them, once.
    port.clear();
    const EsitoRun dopo = esporta();
    EXPECT_EQ(int(dopo.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    EXPECT_EQ(stati(), (QStringList{"SPE", "SPE"}));
    EXPECT_EQ(leggi(uscita()), QByteArray("00010020240301\r\n00010120240302\r\n"));
    EXPECT_EQ(scalar(siteDb(), "select caricofile_numero_invio from caricofile"), "1");
    EXPECT_EQ(righeQuery("select codice_utente from trasporto_dati order by codice_utente"),
              (QStringList{"100", "101"}));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from spedizione_letture"), "0");
    EXPECT_TRUE(port.saw("", "Spedizione conclusa con successo"));
}

// A bad date stops the run: no deliverable, nothing shipped, and what was written stays under a
// name that says so.
TEST_F(Esportazione, DataErrataFermaSenzaFileNeSpedizione)
{
    letture({"01/03/2024", "00/03/2024"});
    const EsitoRun e = esporta();
    EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Interrotto));
    EXPECT_TRUE(port.saw("#", "Una data o ora lettura appare scritta in questo modo [00/03/2024]"))
        << port.dump().toStdString();
    EXPECT_FALSE(QFile::exists(uscita()));
    EXPECT_EQ(QDir(main_prg::DirOUT + "ENTE DI PROVA/ACQUA").entryList(QDir::Files),
              QStringList{"ERRORE_IN_SPEDIZIONE_F.TXT"});
    EXPECT_EQ(leggi(main_prg::DirOUT + "ENTE DI PROVA/ACQUA/ERRORE_IN_SPEDIZIONE_F.TXT"),
              QByteArray("00010020240301\r\n"));
    EXPECT_EQ(stati(), (QStringList{"LET", "LET"}));

    // The next run, once the date is mended, writes the deliverable; the old error file stays.
    exec(siteDb(), "update letture set data_lettura='02/03/2024' where sequenza=2");
    port.clear();
    EXPECT_EQ(int(esporta().stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    EXPECT_EQ(leggi(uscita()), QByteArray("00010020240301\r\n00010120240302\r\n"));
    EXPECT_EQ(QDir(main_prg::DirOUT + "ENTE DI PROVA/ACQUA").entryList(QDir::Files, QDir::Name),
              (QStringList{"ERRORE_IN_SPEDIZIONE_F.TXT", "F.TXT"}));
}

// Another workstation renumbers two readings between the read of a block and the read again of
// the records the server left to the program: the run stops rather than write one reading's
// values under the other's place, and ships nothing.
TEST_F(Esportazione, LetturaCambiataPrimaDellaRiletturaFermaLaSpedizione)
{
    // Dates in the other stored form are the program's to write.
    letture({"01/03/2024", "2024-03-03", "2024-03-04"});
    esportazione::PassoSpedizione = [this](const char *passo) {
        if (QByteArray(passo) == "rilettura")
            exec(siteDb(), "update letture set sequenza=5-sequenza where sequenza in (2, 3)");
    };
    const auto ripristina = qScopeGuard([] { esportazione::PassoSpedizione = {}; });
    const EsitoRun e = esporta();
    EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Interrotto));
    EXPECT_TRUE(port.saw("#", "non si rilegge per il suo record")) << port.dump().toStdString();
    EXPECT_FALSE(QFile::exists(uscita()));
    EXPECT_EQ(stati(), (QStringList{"LET", "LET", "LET"}));

    // Undisturbed, the next run writes each reading in its own place.
    esportazione::PassoSpedizione = {};
    port.clear();
    const EsitoRun dopo = esporta();
    EXPECT_EQ(int(dopo.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    EXPECT_EQ(dopo.recordDalServer, 1);
    EXPECT_EQ(leggi(uscita()), QByteArray("00010020240301\r\n00010220240304\r\n00010120240303\r\n"));
}

TEST_F(Esportazione, FilePrecedenteInBackup)
{
    letture({"01/03/2024"});
    QDir().mkpath(main_prg::DirOUT + "ENTE DI PROVA/ACQUA");
    QFile vecchio(uscita());
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("consegna precedente\r\n");
    vecchio.close();
    EXPECT_EQ(int(esporta().stato), int(EsitoRun::Stato::Concluso));
    EXPECT_EQ(leggi(uscita()), QByteArray("00010020240301\r\n"));
    EXPECT_EQ(leggi(main_prg::DirOUT + "ENTE DI PROVA/ACQUA/backup/20240305_140709_F.TXT"),
              QByteArray("consegna precedente\r\n"));
}

// A file the run keeps of a delivery that cannot be put in place: the earlier delivery not moved to the
// backup folder stops the run before its readings are shipped, and stays where the client takes it;
// one installation's dated copy not made is told as the step that failed.
TEST_F(Esportazione, UnaCopiaOUnoSpostamentoNonRiuscitoEDetto)
{
    const struct {
        const char *azienda;
        bool precedente;     // an earlier delivery of the same name is in the folder
        const char *scritta; // the part of the path of the write failed
        const char *detto;
        const char *stato; // the readings' state afterwards
    } casi[] = {
        {"PROVA", true, "/backup/", "Impossibile spostare il file precedente", "LET"},
        {"GALZO", false, "/BACKUP/", "Impossibile copiare", "SPE"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.azienda);
        const auto prepara = [this, &c] {
            exec(siteDb(), "delete from letture");
            exec(siteDb(), "delete from caricofile");
            exec(siteDb(), "delete from trasporto_dati");
            QDir(main_prg::DirOUT).removeRecursively();
            letture({"01/03/2024"});
            if (c.precedente) {
                ASSERT_TRUE(QDir().mkpath(cartellaUscita()));
                ASSERT_TRUE(zt::writeFile(uscita(), "consegna precedente\r\n"));
            }
            port.clear();
            port.answerYes();
        };
        esportazione::ParametriRun p = parametri();
        p.azienda = c.azienda;
        // The clean run names the write.
        qint64 k = 0;
        prepara();
        {
            const platform::writeprobe::Watch w;
            ASSERT_EQ(int(esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, p, {}).stato),
                      int(EsitoRun::Stato::Concluso))
                << port.dump().toStdString();
            for (const platform::writeprobe::Write &s : w.writes())
                if (s.path.contains(QString::fromLatin1(c.scritta)))
                    k = s.number;
        }
        ASSERT_GT(k, 0);
        prepara();
        {
            platform::writeprobe::Watch w;
            w.failAt(k);
            (void)esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, p, {});
            ASSERT_TRUE(w.failed().path.contains(QString::fromLatin1(c.scritta))) << w.failed().path.toStdString();
        }
        EXPECT_TRUE(port.saw("#", c.detto)) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
        EXPECT_EQ(stati(), QStringList{c.stato});
        if (c.precedente) {
            EXPECT_EQ(leggi(uscita()), QByteArray("consegna precedente\r\n"));
        }
    }
}

// Each client's file in its own folder, named as the start-up names it: a "/" in a name never merges
// two clients, ".." never climbs (it has no letter), a name without a letter or a digit never loses its level, and two
// names that meet in one folder (here or on a share of the offices) stop the run, at the client's
// level too: two clients of other supplies would still share one client folder there.
TEST_F(Esportazione, OgniClienteNellaSuaCartella)
{
    struct Caso {
        const char *cliente, *accanto; // the client exported, and another client beside it
        const char *fornitura;         // the other client's supply
        const char *cartella;          // where the file goes; null: the run refuses
        const char *rifiuto;           // part of the refusal
    } casi[] = {
        {"ACQUE S/N", "ACQUE SN", "ACQUA", "ACQUE S_N/ACQUA/", ""},
        {"..", "ACQUE SN", "ACQUA", nullptr, "non ha una cartella sua"},
        {"CITT\u00c0", "CITTA", "ACQUA", "CITT\u00c0/ACQUA/", ""},
        {"CITTA\u0300", "ACQUE", "ACQUA", "CITT\u00c0/ACQUA/", ""},
        {"CITTA", "CITTA", "GAS", "CITTA/ACQUA/", ""},
        {"ACQUE S/N", "ACQUE S_N", "ACQUA", nullptr, "hanno la stessa cartella"},
        {"   ", "ACQUA", "ACQUA", nullptr, "non ha una cartella sua"},
        {"-", "ACQUA", "ACQUA", nullptr, "non ha una cartella sua"},
        {"ACQUE.", "ACQUE", "ACQUA", nullptr, "hanno la stessa cartella"},
        {"ACQUE ", "ACQUE", "ACQUA", nullptr, "hanno la stessa cartella"},
        {"acque s/n", "ACQUE S_N", "ACQUA", nullptr, "hanno la stessa cartella"},
        {"CITTA\u0300", "CITT\u00c0", "ACQUA", nullptr, "hanno la stessa cartella"},
        {"citt\u00e0", "CITT\u00c0", "ACQUA", nullptr, "hanno la stessa cartella"},
        {"CITTA", "citta", "GAS", nullptr, "il cliente CITTA e il cliente citta hanno la stessa cartella"},
        {"CITTA", "CITTA.", "GAS", nullptr, "il cliente CITTA e il cliente CITTA. hanno la stessa cartella"},
        {"citta.", "CITTA", "GAS", nullptr, "il cliente citta. e il cliente CITTA hanno la stessa cartella"},
    };
    for (const Caso &c : casi) {
        const QString cliente = QString::fromUtf8(c.cliente), accanto = QString::fromUtf8(c.accanto);
        SCOPED_TRACE(c.cliente + std::string(" accanto a ") + c.accanto + " / " + c.fornitura);
        for (const char *t : {"letture", "caricofile", "trasporto_dati", "spedizione_letture", "letture_in_spedizione"})
            exec(siteDb(), QString("delete from ") + t);
        ASSERT_TRUE(QDir(main_prg::DirOUT).removeRecursively());
        port.clear();
        contratto(12, cliente).file_tipo_out = 1;
        contratto(13, accanto, 91).fornitura_descrizione = c.fornitura;
        const QString altra = Fuzioni::PercorsoSicuro(main_prg::DirOUT, {accanto, c.fornitura}) + '/';
        ASSERT_TRUE(QDir().mkpath(altra));
        QFile suo(altra + "F.TXT");
        ASSERT_TRUE(suo.open(QIODevice::WriteOnly));
        suo.write("altro cliente\r\n");
        suo.close();
        letture({"01/03/2024"});

        const EsitoRun e = esporta();
        EXPECT_EQ(leggi(altra + "F.TXT"), QByteArray("altro cliente\r\n"));
        EXPECT_TRUE(QDir(altra + "backup").isEmpty());
        for (const char *fuori : {"F.TXT", "ACQUA/F.TXT", "../ACQUA/F.TXT", "../F.TXT"})
            EXPECT_FALSE(QFileInfo::exists(QDir(main_prg::DirOUT).absoluteFilePath(fuori))) << fuori;
        if (c.cartella) {
            EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
            EXPECT_EQ(leggi(main_prg::DirOUT + QString::fromUtf8(c.cartella) + "F.TXT"),
                      QByteArray("00010020240301\r\n"));
            EXPECT_EQ(stati(), QStringList{"SPE"});
        } else {
            EXPECT_NE(int(e.stato), int(EsitoRun::Stato::Concluso));
            EXPECT_TRUE(port.saw("#", c.rifiuto)) << port.dump().toStdString();
            EXPECT_FALSE(port.saw("", "Spedizione conclusa con successo"));
            EXPECT_EQ(stati(), QStringList{"LET"});
        }
    }
    Fuzioni::TabellaAppalti[13] = Fuzioni::RecordAppalto{};
}

// DULM's web-service delivery goes with the tables and layout of the file before it only when that
// file is of its own contract: after another contract's file, as the first file of a run, it prepares
// its own, and without a layout of its contract it is marked red and not shipped.
TEST_F(Esportazione, IlFileWebServicesDulmPreparaIlSuoTracciatoDopoUnAltroContratto)
{
    contratto(13, "ENTE WEB", 91).file_tipo_out = 1;
    const auto pulisci = qScopeGuard([] { Fuzioni::TabellaAppalti[13] = Fuzioni::RecordAppalto{}; });
    const QString uscitaDulm = main_prg::DirOUT + "ENTE WEB/ACQUA/web_services_dulm";
    const struct {
        const char *caso;
        bool primaUnAltro;  // another contract's file first in the run
        bool conTracciato;  // the dulm contract has a layout of its own
        const char *uscita; // the dulm file as written; null: not shipped
    } casi[] = {
        {"dopo un altro contratto", true, true, "02/03/2024200 \r\n"},
        {"primo file della corsa", false, true, "02/03/2024200 \r\n"},
        {"senza tracciato suo", false, false, nullptr},
        {"dopo un altro contratto, senza tracciato suo", true, false, nullptr},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        daCapo();
        if (c.conTracciato)
            salvaTracciatoOut(13, {{1, "data_lettura", "", 1, 0, 10, "OUT", "DD/MM/YYYY", ""},
                                   {2, "codice_utente", "", 11, 0, 4, "OUT", "", ""}});
        else
            salvaTracciatoOut(13, {});
        letture({"01/03/2024"});
        const esportazione::FileDaSpedire dulm = secondoFile("web_services_dulm");
        std::vector<esportazione::FileDaSpedire> scelti;
        if (c.primaUnAltro)
            scelti.push_back(riga(12, "F.TXT"));
        scelti.push_back(dulm);

        port.answerYes();
        const esportazione::EsitoRun e = esportazione::ESPORTA_LETTURE(scelti, parametri(), {});
        const QString stato = scalar(siteDb(), "select stato from letture where indice_file=8");
        if (c.primaUnAltro) {
            EXPECT_EQ(leggi(uscita()), QByteArray("00010020240301\r\n"));
        }
        if (c.uscita) {
            EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
            EXPECT_EQ(leggi(uscitaDulm), QByteArray(c.uscita)) << port.dump().toStdString();
            EXPECT_EQ(stato, "SPE");
        } else {
            // A run whose only file is not shipped has not ended.
            if (!c.primaUnAltro) {
                EXPECT_NE(int(e.stato), int(EsitoRun::Stato::Concluso));
            }
            EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
            EXPECT_FALSE(QFileInfo::exists(uscitaDulm));
            EXPECT_EQ(stato, "LET");
        }
    }
}

// A run of two files that stops in the second, however it stops: its closing names the first file,
// shipped, as one to deliver; the second's readings stay to ship.
TEST_F(Esportazione, UnaCorsaFermataAlSecondoFileDiceCheIlPrimoEStatoSpedito)
{
    contratto(13, "ENTE DUE", 91).file_tipo_out = 1;
    const auto pulisci = qScopeGuard([] { Fuzioni::TabellaAppalti[13] = Fuzioni::RecordAppalto{}; });
    salvaTracciatoOut(13, {{1, "codice_utente", "", 1, 0, 6, "OUT", "N", ""}});
    const struct {
        const char *caso;
        std::function<void()> guasta;
        const char *tipo; // of the box that names the first file
    } casi[] = {
        {"letture che non si possono segnare spedite",
         [this] {
             exec(siteDb(), "create trigger letture_mai_spe before update on letture for each row begin if "
                            "new.stato='SPE' and new.indice_file=8 then signal sqlstate '45000' set "
                            "message_text='spedizione rifiutata'; end if; end");
         },
         "#"},
        {"lettura che non si può scrivere",
         [this] { exec(siteDb(), "update letture set extra='' where indice_file=8"); }, "#"},
        {"lettura senza data", [this] { exec(siteDb(), "update letture set data_lettura='' where indice_file=8"); },
         "!"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        daCapo();
        letture({"01/03/2024"});
        const esportazione::FileDaSpedire due = secondoFile("G.TXT");
        c.guasta();
        port.answerYes();
        const EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT"), due}, parametri(), {});
        EXPECT_NE(int(e.stato), int(EsitoRun::Stato::Concluso));
        EXPECT_TRUE(port.saw(c.tipo, "I file spediti prima restano validi e vanno inviati all'ente:\r\n" + uscita()))
            << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
        EXPECT_EQ(leggi(uscita()), QByteArray("00010020240301\r\n"));
        EXPECT_EQ(scalar(siteDb(), "select stato from letture where indice_file=7"), "SPE");
        EXPECT_EQ(scalar(siteDb(), "select stato from letture where indice_file=8"), "LET");
        exec(siteDb(), "drop trigger if exists letture_mai_spe");
    }
}

TEST_F(Esportazione, RegolaMancanteFermaNominandoIlCliente)
{
    // A client of the second table whose rule is not built yet, named in lower case (the three whose
    // run also needs companion files stop before any rule).
    const VoceSmistamento *mancante = nullptr;
    for (const VoceSmistamento &v : TabellaSmistamento(2))
        if (!v.bersaglio.startsWith(u"scelta:") && !RegistroRegole::Istanza().Contiene(v.bersaglio) &&
            !QStringList{"XEV", "JUX", "TESK_SOSTITUZIONI"}.contains(v.chiavi.first())) {
            mancante = &v;
            break;
        }
    if (!mancante)
        GTEST_SKIP() << "every client rule is built";
    const QString cliente = mancante->chiavi.first().toLower();
    Fuzioni::TabellaAppalti[12].ente_nome = cliente;
    letture({"01/03/2024"});
    const EsitoRun e = esporta();
    EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Interrotto));
    EXPECT_TRUE(port.saw("#", "Il formato di uscita del cliente " + cliente + " (" + mancante->bersaglio + ")"))
        << port.dump().toStdString();
    EXPECT_EQ(stati(), QStringList{"LET"});
    EXPECT_FALSE(QFile::exists(main_prg::DirOUT + cliente + "/ACQUA/F.TXT"));
}

// Nothing to ship, as the file list showed it, because another workstation shipped the readings
// after the list was read, or because one marked them shipped once this run had taken them (the
// file's claim keeps out only another shipment): the run says so, and never that it succeeded; it
// keeps none of the readings it took.
TEST_F(Esportazione, NessunaLetturaDaSpedire)
{
    enum class Quando { NellaLista, DopoLaLista, DopoLaPresa };
    const struct {
        const char *caso;
        Quando quando;
        const char *tipo, *messaggio;
    } casi[] = {
        {"già spedite nella lista", Quando::NellaLista, "", "Spedizione NON AVVENUTA con i parametri indicati"},
        {"spedite dopo la lista", Quando::DopoLaLista, "!", "Nel database non ci sono letture del file F.TXT"},
        {"spedite dopo la presa", Quando::DopoLaPresa, "", "Spedizione NON AVVENUTA con i parametri indicati"},
    };
    letture({"01/03/2024"});
    const auto ripristina = qScopeGuard([] { esportazione::PassoSpedizione = {}; });
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        port.clear();
        exec(siteDb(), "update letture set stato='LET', numero_invio=0");
        const esportazione::FileDaSpedire prima = riga(12, "F.TXT");
        if (c.quando != Quando::DopoLaPresa)
            exec(siteDb(), "update letture set stato='SPE'");
        esportazione::PassoSpedizione = [&](const char *passo) {
            if (c.quando == Quando::DopoLaPresa && QByteArray(passo) == "letture prese")
                exec(siteDb(), "update letture set stato='SPE', numero_invio=4");
        };
        port.answerYes();
        const EsitoRun e = esportazione::ESPORTA_LETTURE({c.quando == Quando::NellaLista ? riga(12, "F.TXT") : prima},
                                                         parametri(), {});
        EXPECT_NE(int(e.stato), int(EsitoRun::Stato::Concluso));
        EXPECT_TRUE(port.saw(c.tipo, c.messaggio)) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "Spedizione conclusa con successo")) << port.dump().toStdString();
        EXPECT_EQ(stati(), QStringList{"SPE"});
        EXPECT_EQ(scalar(siteDb(), "select numero_invio from letture"), c.quando == Quando::DopoLaPresa ? "4" : "0");
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione"), "0");
        EXPECT_FALSE(QFile::exists(uscita()));
    }
}

// Shipped readings asked for with "SPE" unticked under "Stato": the run that finds nothing to ship
// says to tick it; with "SPE" ticked the re-send ships, and without the request nothing is added.
TEST_F(Esportazione, SoloSpediteSenzaSpeDiceDiSpuntarlo)
{
    const QString consiglio = "Per rispedire le letture già spedite va spuntato \"SPE\" sotto \"Stato\"";
    const struct {
        const char *caso;
        bool soloSpedite;
        const char *preferenze;
        bool consiglio, spedita;
    } casi[] = {
        {"solo spedite, SPE non spuntato", true, "000110100000010000000000000000", true, false},
        {"senza la richiesta", false, "000110100000010000000000000000", false, false},
        {"solo spedite, SPE spuntato", true, "000001100000010000000000000000", false, true},
    };
    letture({"01/03/2024"});
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        QDir(main_prg::DirOUT).removeRecursively();
        exec(siteDb(), "update letture set stato='SPE', numero_invio=1");
        port.clear();
        esportazione::FileDaSpedire r = riga(12, "F.TXT", 1);
        r.let = 1; // the window's count, from before the readings were shipped
        esportazione::ParametriRun p = parametri();
        p.soloSpedite = c.soloSpedite;
        p.preferenze = QString::fromLatin1(c.preferenze);
        esportazione::Finestra f;
        f.numeriInvio = [](qint64) { return QStringLiteral("1"); };
        port.answerYes();
        const EsitoRun e = esportazione::ESPORTA_LETTURE({r}, p, f);
        EXPECT_EQ(port.saw("!", consiglio), c.consiglio) << port.dump().toStdString();
        EXPECT_EQ(int(e.stato) == int(EsitoRun::Stato::Concluso), c.spedita) << port.dump().toStdString();
        EXPECT_EQ(QFile::exists(uscita()), c.spedita);
        EXPECT_EQ(scalar(siteDb(), "select concat(stato, '/', numero_invio) from letture"), "SPE/1");
    }
}

TEST_F(Esportazione, DomandaRifiutataNonSpedisce)
{
    letture({"01/03/2024", "01/03/2099"});
    port.answerYes().answerNo(); // the question on dates in the future
    const EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, parametri(), {});
    EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Annullato));
    EXPECT_TRUE(port.saw("", "La spedizione è stata annullata dall'utente"));
    EXPECT_EQ(stati(), (QStringList{"LET", "LET"}));
}

// The question on reading dates after today (5 March 2024), for both forms a reading's date is
// stored in: a date is in the future by its day, month and year, whichever its form.
TEST_F(Esportazione, LeDateFutureSiRiconosconoInOgniForma)
{
    const struct {
        const char *data;
        bool futura;
    } casi[] = {
        {"31/12/2023", false}, {"04/03/2024", false}, {"05/03/2024", false}, {"06/03/2024", true},
        {"01/01/2025", true},  {"2023-12-31", false}, {"2024-03-03", false}, {"2024-03-05", false},
        {"2024-03-06", true},  {"2024-10-01", true},  {"2025-01-01", true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.data);
        for (const char *t : {"letture", "caricofile", "trasporto_dati"})
            exec(siteDb(), QString("delete from ") + t);
        QDir(main_prg::DirOUT).removeRecursively();
        letture({c.data});
        port.clear();
        port.answerYes();
        if (c.futura)
            port.answerNo();
        const EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, parametri(), {});
        EXPECT_EQ(port.saw("?", "Ci sono utenze con data futura rispetto ad oggi"), c.futura)
            << port.dump().toStdString();
        EXPECT_EQ(int(e.stato), int(c.futura ? EsitoRun::Stato::Annullato : EsitoRun::Stato::Concluso))
            << port.dump().toStdString();
    }
}

// The run's date window takes a reading stored in either form by its day, not by the places of
// the other form's digits.
TEST_F(Esportazione, LaFinestraDelleDateLeggeOgniForma)
{
    letture({"29/02/2024", "01/03/2024", "31/03/2024", "01/04/2024", "2024-02-29", "2024-03-01", "2024-03-31",
             "2024-04-01", "2024-10-03", "2023-03-15"});
    const esportazione::Condizione c = esportazione::ClausolaDate("01/03/2024", "31/03/2024");
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(
        1, rs,
        "select group_concat(data_lettura order by sequenza separator ' ') as d from letture where 1=1" + c.testo,
        c.parametri));
    EXPECT_EQ(rs.Txt("d"), "01/03/2024 31/03/2024 2024-03-01 2024-03-31");
}

TEST_F(Esportazione, Delibera609FermaLaSpedizioneConLeAnomalie)
{
    Fuzioni::TabellaAppalti[12].legge_609 = true;
    fileConLetture(12, "F.TXT",
                   {"sequenza", "stato", "extra", "codice_utente", "data_lettura", "ora_lettura", "acc",
                    "modalita_preavviso", "segn1", "codice_ente"},
                   {{"1", "LET", "X", "100", "05/03/2024", "10:00", "N", "1", "", "90"},
                    {"2", "LET", "X", "101", "05/03/2024", "10:00", "N", "1", "", "90"},
                    {"3", "LET", "X", "102", "05/03/2024", "10:00", "P", "4", "10", "90"},
                    {"4", "LET", "X", "103", "05/03/2024", "10:00", "P", "4", "105", "90"}});
    for (const auto &[seq, quando] : {std::pair{1, "2024-03-03 10:01:00"}, std::pair{2, "2024-03-03 10:00:00"}})
        exec(siteDb(),
             QString("insert into esito_preavvisi (lavorazione_id, sequenza, ente_id, ente, tipo, response_id, "
                     "data_richiesta, ora_richiesta, data_ora_effettiva, stato, prezzo, dettaglio_preavviso) "
                     "values (58, %1, 90, 'ENTE', 'SMS', '', '01/03/2024', '09:00', '%2', 'OK', '', '')")
                 .arg(seq)
                 .arg(QLatin1String(quando)));
    exec(mainDb(), "delete from segnalazioni");
    exec(mainDb(), "insert into segnalazioni (ente_id, codice, flag_lettura, flag_lettura_facoltativa_609) values "
                   "(90, '105', 1, 1)");
    std::vector<esportazione::Anomalia609> viste;
    esportazione::Finestra f;
    f.anomalie609 = [&](const std::vector<esportazione::Anomalia609> &a) { viste = a; };
    const EsitoRun e = esporta(f);
    EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Interrotto));
    EXPECT_TRUE(port.saw("", "il file non può essere inviato all'ente!")) << port.dump().toStdString();
    ASSERT_EQ(viste.size(), 2u);
    // 47 hours and 59 minutes before the visit is too late; exactly 48 hours is in time.
    EXPECT_EQ(viste[0].sequenza, "1");
    EXPECT_EQ(viste[0].anomalia, "MANCATO RISPETTO 48 ORE");
    EXPECT_EQ(viste[0].modalita, "SMS");
    // Code 10 is not the optional code 105: the sign needed its notice.
    EXPECT_EQ(viste[1].sequenza, "3");
    EXPECT_EQ(viste[1].anomalia, "AVVISO MANCANTE");
    EXPECT_EQ(stati(), (QStringList{"LET", "LET", "LET", "LET"}));
}

TEST_F(Esportazione, CensimentoMancanteAvvisaUnaVoltaEBloccaLInvio)
{
    fileConLetture(12, "F.TXT",
                   {"sequenza", "stato", "extra", "codice_utente", "data_lettura", "fornitura", "pdr", "acc"},
                   {{"1", "LET", "X", "100", "01/03/2024", "A", "11", "N"},
                    {"2", "LET", "X", "101", "01/03/2024", "A", "12", ""},
                    {"3", "LET", "X", "102", "01/03/2024", "A", "13", ""}});
    esportazione::ParametriRun p = parametri();
    p.censimenti = "1" + QString(99, '0'); // accessibility asked for every supply kind
    port.answerYes();
    const EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, p, {});
    EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString(); // the warning, once
    EXPECT_TRUE(port.saw("#", "era attivo il censimento ACCESSIBILITA' che non è stato rilevato per la lettura con "
                              "PROGRESSIVO=58 e PDR=12"));
    EXPECT_TRUE(e.censimentiAvvisati);
    EXPECT_EQ(e.nonInviare, QStringList{uscita()});
    EXPECT_EQ(stati(), (QStringList{"SPE", "SPE", "SPE"}));

    // Once given, the warning is not repeated while the window stays open.
    exec(siteDb(), "update letture set stato='LET'");
    port.clear();
    port.answerYes();
    p.censimentiAvvisati = true;
    const EsitoRun dopo = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT", 1)}, p, {});
    EXPECT_FALSE(port.saw("#", "CENSIMENTI MANCATI!")) << port.dump().toStdString();
    EXPECT_TRUE(dopo.nonInviare.isEmpty());
}

// A slice is cut into files at the contract's maximum, each with the next shipment number; outside
// slice mode the maximum is not read.
TEST_F(Esportazione, TranceDivisaAlMassimoDelContratto)
{
    const struct {
        const char *trance;
        int massimo, letture;
        QStringList file;   // names in the client folder
        QStringList numeri; // numero_invio of the readings, by sequenza
        const char *invio;  // the imported file's number at the end
    } casi[] = {
        {"7", 3, 7, {"F.TXT", "F_2.TXT", "F_3.TXT"}, {"1", "1", "1", "2", "2", "2", "3"}, "3"},
        {"6", 3, 6, {"F.TXT", "F_2.TXT"}, {"1", "1", "1", "2", "2", "2"}, "2"},
        {"5", 3, 7, {"F.TXT", "F_2.TXT"}, {"1", "1", "1", "2", "2", "0", "0"}, "2"},
        {"7", 0, 7, {"F.TXT"}, {"1", "1", "1", "1", "1", "1", "1"}, "1"},
        {"", 3, 5, {"F.TXT"}, {"1", "1", "1", "1", "1"}, "1"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string("trance ") + c.trance + ", massimo " + std::to_string(c.massimo));
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        exec(siteDb(), "delete from trasporto_dati");
        QDir(main_prg::DirOUT).removeRecursively();
        QStringList date;
        for (int i = 0; i < c.letture; ++i)
            date << "01/03/2024";
        letture(date);
        Fuzioni::TabellaAppalti[12].max_invio_record_per_file = c.massimo;
        port.clear();
        port.answerYes();
        esportazione::ParametriRun p = parametri();
        p.trance = c.trance;
        const EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, p, {});
        EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
        const QString dir = main_prg::DirOUT + "ENTE DI PROVA/ACQUA/";
        EXPECT_EQ(QDir(dir).entryList(QDir::Files, QDir::Name), c.file);
        EXPECT_EQ(righeQuery("select numero_invio from letture order by sequenza"), c.numeri);
        // Each file holds its own readings, in order, and nothing twice.
        QByteArray tutti;
        for (const QString &f : c.file)
            tutti += leggi(dir + f);
        QByteArray attesi;
        for (int i = 0; i < c.letture; ++i)
            if (c.numeri[i] != u"0")
                attesi += QByteArray::number(100 + i).rightJustified(6, '0') + "20240301\r\n";
        EXPECT_EQ(tutti, attesi);
        EXPECT_EQ(e.fileScritti.size(), c.file.size());
        EXPECT_EQ(scalar(siteDb(), "select caricofile_numero_invio from caricofile"), c.invio);
    }
    Fuzioni::TabellaAppalti[12].max_invio_record_per_file = 0;
}

// One installation keeps a dated copy of the last output in the folder "BACKUP".
TEST_F(Esportazione, CopiaDatataPerUnaInstallazione)
{
    for (const char *azienda : {"PROVA", "GALZO"}) {
        SCOPED_TRACE(azienda);
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        QDir(main_prg::DirOUT).removeRecursively();
        letture({"01/03/2024"});
        esportazione::ParametriRun p = parametri();
        p.azienda = azienda;
        port.clear();
        port.answerYes();
        const EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, p, {});
        EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
        const QString copia = main_prg::DirOUT + "ENTE DI PROVA/ACQUA/BACKUP/20240305_140709_F.TXT";
        EXPECT_EQ(QFile::exists(copia), QByteArray(azienda) == "GALZO");
        if (QFile::exists(copia)) {
            EXPECT_EQ(leggi(copia), leggi(uscita()));
        }
    }
}

// One installation marks the flow of the file written as exported: only when exactly one flow of
// the branch with that name was imported with valid dates and times.
TEST_F(Esportazione, FlussoDelFileSegnatoComeEsportato)
{
    const struct {
        QStringList flussi; // name, sede, date of detection, time of transfer
        QStringList segnati;
    } casi[] = {
        {{"F.TXT|1|01/03/2024|10:05", "F.TXT|2|01/03/2024|10:05", "G.TXT|1|01/03/2024|10:05"}, {"F.TXT|1"}},
        {{"F.TXT|1|01/03/2024|10:05", "F.TXT|1|02/03/2024|11:00"}, {}},
        {{"F.TXT|1|01/03/2024|10:05", "F.TXT|1|31/02/2024|11:00", "F.TXT|1|02/03/2024|ore 11"}, {"F.TXT|1"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.flussi.join(", ").toStdString());
        exec(mainDb(), "delete from flussi_file");
        for (const QString &f : c.flussi) {
            const QStringList v = f.split('|');
            exec(mainDb(),
                 "insert into flussi_file (nome_flusso, sede_id, flag_pronto_per_importazione_da_cartella_in, "
                 "flag_importato_da_cartella_in, flag_trasferimento_cartella_out, data_rilevamento, "
                 "ora_rilevamento, data_trasferimento_cartella_in, ora_trasferimento_cartella_in) values ('" +
                     v[0] + "', " + v[1] + ", 1, 1, 1, '" + v[2] + "', '09:00', '" + v[2] + "', '" + v[3] + "')");
        }
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        letture({"01/03/2024"});
        esportazione::ParametriRun p = parametri();
        p.azienda = "FRUSMALTE_GOOGLE";
        port.clear();
        port.answerYes();
        const EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, p, {});
        EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
        QSqlQuery q(mainDb());
        ASSERT_TRUE(q.exec("select concat(nome_flusso, '|', sede_id) from flussi_file where "
                           "flag_esportato_cartella_out=1 and flag_trasferimento_cartella_out=0"));
        QStringList segnati;
        while (q.next())
            segnati << q.value(0).toString();
        EXPECT_EQ(segnati, c.segnati);
    }
}

// One installation's client records carry two stray characters after position 18: the run
// repairs them in the work order it ships only, and nowhere for other installations.
TEST_F(Esportazione, CampiExtraSistematiSoloNellaLavorazioneSpedita)
{
    const QString guasto = "AAAAAAAAAAAAAAAAAAXYBBBBB1,000CCCCCCCCCCCC DDE";
    const QString sistemato = "AAAAAAAAAAAAAAAAAABBBBB1,000CCCCCCCCCCCC DDE";
    const QString senzaSegno = "AAAAAAAAAAAAAAAAAAXYBBBBB2,000CCCCCCCCCCCC DDE";
    const struct {
        const char *azienda, *sede;
        bool sistema;
    } casi[] = {{"LE VARNESSIO", "EMPOLI", true}, {"LE VARNESSIO", "PISA", false}, {"PROVA", "EMPOLI", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.azienda) + " " + c.sede);
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        letture({"01/03/2024"});
        // Readings of another file: the mark, another client, no mark, another work order.
        const struct {
            int progressivo, sequenza, ente;
            QString extra;
        } righe[] = {{58, 50, 1, guasto}, {58, 51, 2, guasto}, {58, 52, 1, senzaSegno}, {59, 50, 1, guasto}};
        for (const auto &r : righe)
            exec(siteDb(), QString("insert into letture (lavorazione_id, progressivo, indice_file, sequenza, "
                                   "codice_ente, extra, stato) values (%1, %1, 8, %2, %3, '%4', 'ASS')")
                               .arg(r.progressivo)
                               .arg(r.sequenza)
                               .arg(r.ente)
                               .arg(r.extra));
        esportazione::ParametriRun p = parametri();
        p.azienda = c.azienda;
        p.sede = c.sede;
        port.clear();
        port.answerYes();
        const EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, p, {});
        EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
        EXPECT_EQ(righeQuery("select extra from letture where indice_file=8 order by progressivo, sequenza"),
                  (QStringList{c.sistema ? sistemato : guasto, guasto, senzaSegno, guasto}));
    }
}

// A failure while the written file is being committed (carried-over data, the SPE marking) stops
// the run before any delivery: no deliverable, its readings let go, nothing carried over, no
// success message; the next run ships them once.
TEST_F(Esportazione, GuastoAllaChiusuraNonSpedisceNulla)
{
    const struct {
        const char *caso;
        QString guasta, ripara; // statements that break and mend the database
        QString messaggio, motivo;
        QStringList rimasti; // files left in the client folder
    } casi[] = {
        {"copia in trasporto dati",
         "rename table spedizione_letture to spedizione_letture_via",
         "rename table spedizione_letture_via to spedizione_letture",
         "ERRORE IN SPEDIZIONE LETTURE",
         "[1146] tabella inesistente: " + MySql::NomeDatabase(1) + ".spedizione_letture",
         {"ERRORE_IN_SPEDIZIONE_F.TXT"}},
        {"letture segnate SPE",
         "create trigger letture_mai_spe before update on letture for each row begin if new.stato='SPE' then "
         "signal sqlstate '45000' set message_text='spedizione rifiutata'; end if; end",
         "drop trigger if exists letture_mai_spe",
         "spedizione rifiutata",
         "alla fase 44",
         {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        exec(siteDb(), "delete from trasporto_dati");
        QDir(main_prg::DirOUT).removeRecursively();
        letture({"01/03/2024", "02/03/2024"});
        exec(siteDb(), c.guasta);
        port.clear();
        const EsitoRun e = esporta();
        exec(siteDb(), c.ripara);
        EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Interrotto));
        EXPECT_TRUE(port.saw("#", c.messaggio)) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("#", c.motivo)) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "Spedizione conclusa con successo"));
        EXPECT_EQ(QDir(main_prg::DirOUT + "ENTE DI PROVA/ACQUA").entryList(QDir::Files), c.rimasti);
        EXPECT_EQ(stati(), (QStringList{"LET", "LET"}));
        EXPECT_EQ(scalar(siteDb(), "select count(*) from trasporto_dati"), "0");
        EXPECT_EQ(scalar(siteDb(), "select caricofile_numero_invio from caricofile"), "0");

        port.clear();
        EXPECT_EQ(int(esporta().stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
        EXPECT_EQ(leggi(uscita()), QByteArray("00010020240301\r\n00010120240302\r\n"));
        EXPECT_EQ(stati(), (QStringList{"SPE", "SPE"}));
    }
}

// Data that the run cannot ship stops it with its message and the program goes on: no deliverable,
// the readings are let go, and once the data is mended the next run ships them.
TEST_F(Esportazione, DatiErratiFermanoLaSpedizioneSenzaChiudereIlProgramma)
{
    const struct {
        const char *caso, *ente;
        std::function<void()> guasta, ripara;
        const char *titolo, *testo;
    } casi[] = {
        {"extra vuoto", "ENTE DI PROVA", [this] { exec(siteDb(), "update letture set extra='' where sequenza=2"); },
         [this] { exec(siteDb(), "update letture set extra='X' where sequenza=2"); }, "ERRORE GRAVE",
         "Il campo Extra della lettura con lavorazione 58 e sequenza=2 è vuoto!!!"},
        {"intestazione mancante", "ACQUE", [] {},
         [this] { exec(siteDb(), "update caricofile set caricofile_righe_intestazione='TESTATA'"); }, "Problema",
         "Un file selezionato per la spedizione manca delle righe di intestazione."},
        {"campo a lunghezza zero", "ENTE DI PROVA",
         [this] {
             salvaTracciatoOut(12, {{1, "codice_utente", "", 1, 0, 6, "OUT", "N", ""},
                                    {2, "data_lettura", "", 7, 0, 8, "OUT", "YYYYMMDD", ""},
                                    {3, "sequenza", "", 15, 0, 0, "OUT", "", ""}});
         },
         [this] {
             salvaTracciatoOut(12, {{1, "codice_utente", "", 1, 0, 6, "OUT", "N", ""},
                                    {2, "data_lettura", "", 7, 0, 8, "OUT", "YYYYMMDD", ""}});
         },
         "ERRORE TRACCIATI", "a lunghezza zero"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        QDir(main_prg::DirOUT).removeRecursively();
        Fuzioni::RecordAppalto &a = contratto(12, c.ente);
        a.file_tipo_out = 1;
        letture({"01/03/2024", "02/03/2024"});
        c.guasta();
        port.clear();
        const EsitoRun e = esporta();
        EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Interrotto));
        EXPECT_TRUE(port.saw("#", c.titolo)) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("#", c.testo)) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "Spedizione conclusa con successo"));
        const QString uscita = main_prg::DirOUT + c.ente + "/ACQUA/F.TXT";
        EXPECT_FALSE(QFile::exists(uscita));
        EXPECT_EQ(stati(), (QStringList{"LET", "LET"}));

        c.ripara();
        port.clear();
        EXPECT_EQ(int(esporta().stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
        EXPECT_TRUE(QFile::exists(uscita)); // what the client's own rule makes of the records is not this test's

        EXPECT_EQ(stati(), (QStringList{"SPE", "SPE"}));
    }
}

// An older database keeps the supply point as text: a reading whose value is no number stops the run
// when the program reads it for its record, before anything of the file is shipped.
TEST_F(Esportazione, LetturaIlleggibileFermaLaSpedizione)
{
    letture({"01/03/2024", "02/03/2024"});
    exec(siteDb(), "alter table letture modify pdr varchar(20) default ''");
    const auto ripristina =
        qScopeGuard([this] { exec(siteDb(), "alter table letture modify pdr bigint(20) unsigned default 0"); });
    exec(siteDb(), "update letture set pdr='4A' where sequenza=2");
    esportazione::ParametriRun p = parametri();
    p.recordDalProgramma = true;
    port.answerYes();
    const EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, p, {});
    EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Interrotto));
    EXPECT_TRUE(port.saw("!", "ERRORE GRAVE")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("!", "### Errore nel leggere un record lettura alla fase [ 10] [ colonna pdr: il valore [4A] "
                              "non è un numero ]"))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "Spedizione conclusa con successo"));
    EXPECT_FALSE(QFile::exists(uscita()));
    EXPECT_EQ(stati(), (QStringList{"LET", "LET"}));
    // Mended, it ships.
    exec(siteDb(), "update letture set pdr='4' where sequenza=2");
    port.clear();
    port.answerYes();
    EXPECT_EQ(int(esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, p, {}).stato), int(EsitoRun::Stato::Concluso))
        << port.dump().toStdString();
    EXPECT_EQ(stati(), (QStringList{"SPE", "SPE"}));
}

// A step after the result file was put in place (here the split of XEV's history file) fails: the
// readings are let go and the file is not left under the deliverable's name, where it could be sent
// although nothing of it counts as shipped.
TEST_F(Esportazione, DivisioneNonRiuscitaNonLasciaIlFileDaConsegnare)
{
    auto &registro = RegistroRegole::Istanza();
    std::optional<esportazione::Regola> sospesa;
    if (const esportazione::Regola *r = registro.Trova("OPERAZIONI_FINALI_XEV"))
        sospesa = *r;
    registro.Registra("OPERAZIONI_FINALI_XEV", [](esportazione::ContestoRegola &) {});
    const auto riprendi = qScopeGuard([&] {
        if (sospesa)
            registro.Registra("OPERAZIONI_FINALI_XEV", *sospesa);
    });
    Fuzioni::RecordAppalto &a = contratto(12, "XEV");
    a.file_tipo_out = 1;
    letture({"01/03/2024", "02/03/2024"});
    const QString cliente = main_prg::DirOUT + "XEV/ACQUA/";
    ASSERT_TRUE(QDir().mkpath(cliente + "SERVPS.HST")); // a folder where the split writes a file
    const EsitoRun e = esporta();
    EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Interrotto));
    EXPECT_TRUE(port.saw("#", "non è stato diviso in SERVPS.HST e CONTPS.HST")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "Spedizione conclusa con successo"));
    EXPECT_EQ(stati(), (QStringList{"LET", "LET"}));
    EXPECT_EQ(QDir(cliente).entryList(QDir::Files), QStringList{"ERRORE_IN_SPEDIZIONE_F.TXT"});
    EXPECT_EQ(leggi(cliente + "ERRORE_IN_SPEDIZIONE_F.TXT"), QByteArray("00010020240301\r\n00010120240302\r\n"));
}

// The slice typed in the window: a whole number up to 20,000 limits the readings shipped, a larger
// one ships them all, 0 ships none (and the run says no success); a negative or fractional one stops
// the run before anything is marked (it never ships the whole file in place of a slice).
TEST_F(Esportazione, TranceDelleLettureDaSpedire)
{
    const struct {
        const char *trance;
        EsitoRun::Stato stato;
        QStringList stati;
        const char *tipo, *messaggio;
    } casi[] = {
        {"2", EsitoRun::Stato::Concluso, {"SPE", "SPE", "LET"}, "", "Spedizione conclusa con successo"},
        {"25000", EsitoRun::Stato::Concluso, {"SPE", "SPE", "SPE"}, "", "Spedizione conclusa con successo"},
        {"0", EsitoRun::Stato::NessunFile, {"LET", "LET", "LET"}, "!", "Si è cercato di spedire una trance di 0"},
        {"-5", EsitoRun::Stato::Interrotto, {"LET", "LET", "LET"}, "#", "alla fase 7 [ la trance -5"},
        {"2.5", EsitoRun::Stato::Interrotto, {"LET", "LET", "LET"}, "#", "alla fase 7 [ la trance 2.5"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.trance);
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        QDir(main_prg::DirOUT).removeRecursively();
        letture({"01/03/2024", "02/03/2024", "03/03/2024"});
        esportazione::ParametriRun p = parametri();
        p.trance = c.trance;
        port.clear();
        port.answerYes();
        const EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, p, {});
        EXPECT_EQ(int(e.stato), int(c.stato)) << port.dump().toStdString();
        EXPECT_EQ(stati(), c.stati);
        EXPECT_TRUE(port.saw(c.tipo, c.messaggio)) << port.dump().toStdString();
        EXPECT_EQ(port.saw("", "Spedizione conclusa con successo"), c.stato == EsitoRun::Stato::Concluso)
            << port.dump().toStdString();
        EXPECT_EQ(QFile::exists(uscita()), c.stati.first() == u"SPE");
    }
}

} // namespace
