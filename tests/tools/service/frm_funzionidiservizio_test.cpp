// The service console offscreen: its opening step fills the pickers once, its buttons reach their
// commands (the whole-site migration end to end), and a button without a command of this version
// says so.

#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/ProgramDb.h"
#include "support/Schermate.h"
#include "tools/service/frm_FunzioniDiServizio.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace migrazione;

class ConsoleServizio : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        exec(mainDb(), "delete from ente");
        exec(mainDb(), "insert into ente (ente_id, ente_nome) values (4, 'ACQUE DEL NORD')");
        exec(mainDb(), "delete from lavorazione");
        exec(siteDb(), "delete from letture");
        lav.FormatString("lav|nome");
        lav.setColKey(0, "lav");
        lav.setColKey(1, "nome");
        lav.AddItem("7\tA");
        lav.AddItem("7654321\tGIRO LUNGO");
        Fuzioni::SorgenteListeMain = [this] {
            Fuzioni::ListeMain m;
            m.Griglia_Lav = &lav;
            return m;
        };
    }
    void TearDown() override
    {
        Fuzioni::SorgenteListeMain = {};
        ProgramDbTest::TearDown();
    }
    platform::FlexGrid lav;
};

TEST_F(ConsoleServizio, LaperturaRiempieIPickerUnaVoltaSola)
{
    frm_FunzioniDiServizio w;
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.cEnti->count() > 0; }, 5000));
    EXPECT_EQ(w.cEnti->currentText(), "    4 - ACQUE DEL NORD");
    EXPECT_EQ(w.cRecLav->count(), 2);
    EXPECT_EQ(w.cRecLav->itemText(0), "000007-A");
    EXPECT_EQ(w.cRecLav->itemText(1), "654321-GIRO LUNGO");
    EXPECT_EQ(w.cRecLav->currentIndex(), -1);
    QTest::qWait(400);
    EXPECT_EQ(w.cEnti->count(), 1);
    EXPECT_FALSE(w.Timer_Apertura->isActive());
    EXPECT_EQ(w.tTabLetture->text(), "letture_storiche_esterne");
    EXPECT_TRUE(w.oOpzioniTravaso[1]->isChecked());
    zt::salvaSchermata(&w, "frm_FunzioniDiServizio");
}

TEST_F(ConsoleServizio, VobyECommand6NonFannoNulla)
{
    frm_FunzioniDiServizio w;
    for (const char *nome : {"VOBY", "Command6"}) {
        port.clear();
        w.findChild<QPushButton *>(nome)->click();
        EXPECT_TRUE(port.requests.isEmpty()) << nome;
    }
    EXPECT_EQ(w.findChildren<QPushButton *>().size(), 35);
}

TEST_F(ConsoleServizio, IComandiUnaTantumDallaConsole)
{
    QTemporaryDir dati;
    const auto imposta = [](const char *chiave, const QString &valore) {
        main_prg::SalvaImpostazione(main_prg::AppWorkstation, "SERVIZIO", chiave, valore);
    };
    imposta("FileSpedizioneSpe", dati.filePath("invio.txt"));
    imposta("LavorazioneSpe", "733");
    imposta("FileModuliTrumela", dati.filePath("manca.csv"));
    imposta("CartellaInp", dati.filePath("manca"));
    imposta("FileCuvelsto", dati.filePath("cuvelsto.txt"));
    imposta("LavorazioneCuvelsto", "11");
    imposta("LavorazioneCivici", "660");
    QFile invio(dati.filePath("invio.txt"));
    ASSERT_TRUE(invio.open(QIODevice::WriteOnly));
    invio.write("a|b|c|d|100\r\n");
    invio.close();
    exec(siteDb(), "insert into letture (id, progressivo, pdr, stato, indirizzo, civico, codice_utente, lettura) "
                   "values (1, 733, '100', 'LET', '', '', '1', '1'), (2, 660, '', 'LET', 'VIA PO N. 3', '', '2', '2'), "
                   "(3, 11, '', 'LET', '', '', '3', '3')");
    main_prg::LavorazioneCorrente = "0";

    frm_FunzioniDiServizio w;
    const auto clic = [&](const char *nome) {
        port.clear();
        auto *b = w.findChild<QPushButton *>(nome);
        EXPECT_TRUE(b && b->isEnabled()) << nome;
        if (b)
            b->click();
    };
    const auto lBar = [&] { return w.findChild<QLabel *>("lBar")->text(); };
    clic("Command1");
    EXPECT_EQ(lBar(), "Letture SPE: 1");
    EXPECT_EQ(scalar(siteDb(), "select stato from letture where id = 1"), "SPE");
    clic("Command11");
    EXPECT_EQ(lBar(), "Letture modificate: 2");
    EXPECT_EQ(scalar(siteDb(), "select concat(indirizzo, '/', civico) from letture where id = 2"), "VIA PO/3");
    clic("Command10");
    EXPECT_TRUE(port.saw("#", "Impossibile leggere il file")) << port.dump().toStdString();
    clic("Command2");
    EXPECT_TRUE(port.saw("#", "Cartella non trovata"));
    clic("Command5");
    EXPECT_TRUE(port.saw("!", "Lavorazione non selezionata"));
    clic("Command8");
    EXPECT_TRUE(port.saw("", "FINITO!"));
    EXPECT_TRUE(QFile::exists(dati.filePath("cuvelsto.txt")));
}

TEST_F(ConsoleServizio, IComandiSullaLavorazioneChiedonoDiSceglierla)
{
    frm_FunzioniDiServizio w;
    for (const char *nome :
         {"btRicalcolaFlag", "btMinMaxPeriodo", "btRecuperaDaTrasportoDati", "btEliminaCorrezione"}) {
        port.clear();
        w.findChild<QPushButton *>(nome)->click();
        EXPECT_TRUE(port.saw("!", "Lavorazione Non Specificata")) << nome;
    }
}

TEST_F(ConsoleServizio, CaricaLettureGoskSenzaFileNonCaricaNulla)
{
    frm_FunzioniDiServizio w;
    port.cancel();
    w.findChild<QPushButton *>("Command12")->click();
    EXPECT_TRUE(port.saw("", "Import Letture Gosk su tabellla letture_gosk"));
    EXPECT_TRUE(port.saw("#", "Controllo file letture")) << port.dump().toStdString();
}

TEST_F(ConsoleServizio, MegaTravasoDallaConsole)
{
    QTemporaryDir cartella, dati;
    main_prg::DirPrg = dati.path() + "/";
    main_prg::Sede_Nome = "Vicenza";
    for (const char *f : {"Config.MDB", "DB_000240.MDB"}) {
        QFile file(cartella.filePath(f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    frm_FunzioniDiServizio w;
    w.ApriDatabaseZux3 = [](const QString &percorso, QString &) -> std::unique_ptr<LettoreMdb> {
        auto db = std::make_unique<LettoreMdbMemoria>();
        const QStringList caus = {"COD", "Descrizione", "descrizione_per_mopzo"};
        const QStringList segn = {"COD", "Descrizione"};
        if (percorso.endsWith("Config.MDB")) {
            for (const char *t : {"ILLEGGIBILITA", "INACCESSIBILITA", "MOTIVICHIUSO"})
                db->Aggiungi(t, {caus, {}});
            for (const char *t : {"SEGNALAZIONI_CON_LETTURA", "SEGNALAZIONI_SENZA_LETTURA"})
                db->Aggiungi(t, {segn, {}});
        } else {
            db->Aggiungi("LETTURE", {{"letsequenza", "letutente"}, {{QString("1"), QString("ROSSI")}}});
        }
        return db;
    };
    port.answerFile(cartella.path());
    w.findChild<QPushButton *>("btMEGA_TRACASO_DA_ZUX3")->click();
    EXPECT_TRUE(port.saw("", "Fatto")) << port.dump().toStdString();
    EXPECT_EQ(w.tTabLetture->text(), "letture_storiche_esterne_vi");
    QFile statement(dati.filePath("LAV_000240_QUERY.sql"));
    ASSERT_TRUE(statement.open(QIODevice::ReadOnly));
    EXPECT_TRUE(statement.readAll().startsWith("INSERT INTO `letture_storiche_esterne_vi` ("));
    main_prg::Sede_Nome.clear();
}

TEST_F(ConsoleServizio, TravasoBrinzoEOrdinamentoDallaConsole)
{
    QTemporaryDir sito, dati;
    main_prg::DirPrg = dati.path() + "/";
    ASSERT_TRUE(QDir(dati.path()).mkdir("BRINZO_VR"));
    exec(siteDb(), "alter table letture add column if not exists lavorazione_id int(10) unsigned default 0");
    for (const char *f : {"Config.MDB", "Config_1.MDB", "DB_000940.MDB"}) {
        QFile file(sito.filePath(f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "SERVIZIO", "CartellaZux3Brinzo", sito.path());
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "SERVIZIO", "FileLineaBulmo", sito.filePath("DB_000940.MDB"));
    frm_FunzioniDiServizio w;
    w.ApriDatabaseZux3 = [](const QString &percorso, QString &) -> std::unique_ptr<LettoreMdb> {
        auto db = std::make_unique<LettoreMdbMemoria>();
        const QStringList caus = {"COD", "Descrizione", "descrizione_per_mopzo"};
        if (percorso.endsWith("Config.MDB")) {
            for (const char *t : {"ILLEGGIBILITA", "INACCESSIBILITA", "MOTIVICHIUSO"})
                db->Aggiungi(t, {caus, {}});
            for (const char *t : {"SEGNALAZIONI_CON_LETTURA", "SEGNALAZIONI_SENZA_LETTURA"})
                db->Aggiungi(t, {{"COD", "Descrizione"}, {}});
        } else if (percorso.endsWith("Config_1.MDB")) {
            db->Aggiungi("lavorazioni", {{"progressivo", "nomeproprio", "enti"}, {{"940", "ACQUE", "[19]"}}});
        } else {
            db->Aggiungi("caricofile", {{"nomeFile"}, {}});
            db->Aggiungi("LETTURE", {{"letsequenza", "letposizione", "letordineutenti"},
                                     {{QString("1"), QString("77"), QString("12")}}});
        }
        return db;
    };
    w.findChild<QPushButton *>("Command4")->click();
    EXPECT_TRUE(port.saw("", "Fatto")) << port.dump().toStdString();
    ASSERT_EQ(w.Griglia_Lav.size(), 2);
    EXPECT_EQ(w.Griglia_Lav[1].nome, "ACQUE");
    QFile statement(dati.filePath("BRINZO_VR/LAV_000940_QUERY_BRINZOVR.sql"));
    ASSERT_TRUE(statement.open(QIODevice::ReadOnly));
    const QByteArray riga = statement.readAll().trimmed();
    exec(siteDb(), QString::fromLatin1(riga));
    EXPECT_EQ(scalar(siteDb(), "select concat(pdr, ':', ordine_utenti) from letture where progressivo = 940"), "77:12");

    // Page 1 for the listed positions, as statements run after the migration's.
    port.clear();
    QFile elenco(sito.filePath("vicenza.csv"));
    ASSERT_TRUE(elenco.open(QIODevice::WriteOnly));
    elenco.write("VR|x|1|y|77\r\nVR|x|2|y|78\r\n");
    elenco.close();
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "SERVIZIO", "FileZux3Pagine", sito.filePath("DB_000940.MDB"));
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "SERVIZIO", "ElencoPagine", elenco.fileName());
    w.findChild<QPushButton *>("Command3")->click();
    EXPECT_TRUE(port.saw("", "Finito!")) << port.dump().toStdString();
    QFile pagine(dati.filePath("BRINZO_VR/LAV_000940_PAGINE_BRINZOVR.sql"));
    ASSERT_TRUE(pagine.open(QIODevice::ReadOnly));
    EXPECT_EQ(pagine.readAll(), "UPDATE letture SET pagina=1 WHERE progressivo=940 AND sequenza=1;\r\n");

    port.clear();
    exec(siteDb(), "update letture set ordine_utenti = 0");
    port.answerInput("940");
    w.findChild<QPushButton *>("DulmordbyLineaBulmo")->click();
    EXPECT_TRUE(port.saw("", "Finito!")) << port.dump().toStdString();
    EXPECT_EQ(scalar(siteDb(), "select ordine_utenti from letture where progressivo = 940"), "12");
}

TEST_F(ConsoleServizio, RiparazioniProteggiSitiEUploadDallaConsole)
{
    frm_FunzioniDiServizio w;
    struct Caso {
        const char *bottone;
        std::function<void()> risposte;
        const char *tipo, *messaggio;
    } casi[] = {
        {"btRimpiazzaExtra", [] {}, "!", "Selezione non corretta"},
        {"bt_ContrassegnaCartoline", [this] { port.answerNo(); }, "?", "119,122,123,124"},
        {"btCorreggiEnti", [] {}, "", "Fatto"},
        {"btRiallineaIdLavorazione", [] {}, "", "Ok"},
        {"btProteggiSiti",
         [] {
             main_prg::SalvaImpostazione(main_prg::AppWorkstation, "SERVIZIO", "CartellaSitiPhp",
                                         "/nessuna/cartella/php");
         },
         "#", "/nessuna/cartella/php non esiste"},
        {"Command9", [this] { port.answerInput("/nessuna/cartella/a.zip"); }, "#", "Impossibile leggere"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.bottone);
        port.clear();
        c.risposte();
        w.findChild<QPushButton *>(c.bottone)->click();
        EXPECT_TRUE(port.saw(c.tipo, c.messaggio)) << port.dump().toStdString();
    }
}

} // namespace
