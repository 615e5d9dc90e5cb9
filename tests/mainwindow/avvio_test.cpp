// The start of the program in its main window: the opening timer's steps with a scripted splash
// window and login, the refusal of a user without access, and the controls each installation gets.

#include "export/run/Spedizione_InCorso.h"
#include "mainwindow/Abilitazioni.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "platform/WriteProbe.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/Installazione_Privata.h"
#include "startup/MySql.h"
#include "startup/Versione_e_Aggiornamenti_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Login.h"
#include "support/LettureDiProva.h"
#include "support/ProgramDb.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Runs the main window's start against the test databases, with two static hooks of frm_main
// replaced: Autostart by a scripted splash window and TerminaProgramma by a counter. SetUp writes
// the settings the start will read, splash() chooses the access mode, and avvia() lets the opening
// timer run the start; the tests then look at the window, at the boxes the port recorded and at
// the main_prg globals. The hooks, the globals and the stored settings outlive a test, so what a
// test changes must be put back by the test itself or by TearDown.
class AvvioTest : public zt::ProgramDbTest {
protected:
    // Static, so that work order 3 and user 5 are made once per process and shared by the tests
    // that follow. It is set only after both inserts, so a creation that stopped at the ASSERT is
    // tried again by the next test.
    static inline bool creata = false;
    // Calls of TerminaProgramma. The replaced hook only counts, so the test process lives on where
    // the program would have ended.
    int terminazioni = 0;
    int autostart = 0;

    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        if (!creata) {
            zt::LavorazioneDiProva l;
            l.progressivo = 3;
            l.letture = 250;
            QString errore;
            ASSERT_TRUE(zt::CreaLavorazione(mainDb(), siteDb(), l, nullptr, &errore)) << errore.toStdString();
            // The password goes in as Md5Password gives it, because the login compares it with
            // what the operator types, here "segreta". The user has carichi=1 and importa=0, one
            // right given and one withheld, so the login test can see both enabled and disabled
            // commands.
            exec(mainDb(),
                 "insert into utilizzatori (id, nome, password, carichi, importa) values (5, 'MARIO ROSSI', '" +
                     main_prg::Md5Password("segreta") + "', 1, 0)");
            creata = true;
        }
        // What the settings store gives the start (the connections stay those of the fixture).
        main_prg::SalvaImpostazione(main_prg::AppWorkstation, "PARAMETRI", "Sede_id", "1");
        main_prg::SalvaImpostazione(main_prg::AppWorkstation, "PARAMETRI", "id_macchina", "1");
        main_prg::SalvaImpostazione(main_prg::AppWorkstation, "PARAMETRI", "Azienda", "DEMO");
        // Both globals start from zero, so a user id of 5 after the start can only come from the
        // login, and a 0 after a refusal means that nobody was let in.
        main_prg::IdUtilizzatore = 0;
        main_prg::ModalitaAccesso = 0;
        frm_main::TerminaProgramma = [this] { ++terminazioni; };
    }

    // The hooks are cleared first because the lambdas hold the fixture's pointer, which is no
    // longer valid once the test ends.
    void TearDown() override
    {
        frm_main::Autostart = nullptr;
        frm_main::TerminaProgramma = nullptr;
        main_prg::ModalitaAccesso = 0;
        main_prg::IdUtilizzatore = 0;
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }

    // The splash window's run: the system table asks for `modalita`.
    void splash(int modalita, bool continua = true)
    {
        // The mode is set inside the hook, so it takes effect at the point where the start calls
        // the splash window. Mode 1 leads to the login and mode 0 skips it; returning false makes
        // the start end the program.
        frm_main::Autostart = [this, modalita, continua](QWidget *) {
            ++autostart;
            main_prg::ModalitaAccesso = modalita;
            return continua;
        };
    }

    // Form_Load arms the one-shot opening timer; its handler runs the start.
    static void avvia(frm_main &w)
    {
        w.Form_Load();
        EXPECT_TRUE(w.timer_apertura->isActive());
        EXPECT_EQ(w.timer_apertura->interval(), 200);
        // The timer's handler runs among the events that the wait processes, so it has returned by
        // the time the condition is checked again. The short wait after it delivers what the
        // handler may have queued.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.timer_apertura->isActive(); }, 3000));
        QTest::qWait(1);
    }
};

TEST_F(AvvioTest, LAvvioConLoginApreLaFinestraConLUtenteELeLavorazioni)
{
    // Answers are queued before avvia(), since the login asks its question while the start is
    // running and nobody is there to type.
    splash(1);
    port.answerInput("segreta");
    frm_main w;
    EXPECT_FALSE(w.isVisible());
    avvia(w);
    EXPECT_EQ(autostart, 1);
    EXPECT_EQ(terminazioni, 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(main_prg::IdUtilizzatore, 5);
    EXPECT_TRUE(w.windowTitle().startsWith(" ZUX 4 - DEMO"));
    EXPECT_TRUE(w.windowTitle().endsWith(" ----------------------------- UTILIZZATORE [ 5 ]  [ MARIO ROSSI ] "))
        << w.windowTitle().toStdString();
    // The work-order list is filled and the readings grid waits for a work order.
    ASSERT_EQ(w.Griglia_Lav->Rows(), 2);
    // Row 0 is the heading, so two rows mean one work order, the 3 made by SetUp. In the same way
    // the single row of the readings grid means that no reading is listed.
    EXPECT_EQ(w.Griglia_Lav->TextMatrix(1, w.Griglia_Lav->ColIndex("lav")), "3");
    EXPECT_EQ(w.Griglia->Rows(), 1);
    // The installation DEMO shows its buttons; the user's rights switch commands on and off.
    EXPECT_TRUE(w.btAppuntamento->isVisibleTo(&w));
    EXPECT_TRUE(w.btGps->isVisibleTo(&w));
    EXPECT_FALSE(w.btAssegnaUtenzeLavorazione->isVisibleTo(&w));
    EXPECT_TRUE(w.btInserisciRecordInCaricoSelezionato->isEnabled());
    EXPECT_FALSE(w.btIn->isEnabled());
    EXPECT_FALSE(w.btOut->isEnabled());
    w.close();
}

// The photos' orientation buttons show the stored orientation: a save that fails switches nothing.
TEST_F(AvvioTest, LOrientamentoDelleFotoNonSalvatoNonCambiaIBottoni)
{
    frm_main w;
    // Each case presses the button that is showing; orrVisibile is the state before the click and,
    // since the save fails, also the state expected after it.
    const struct {
        const char *nome;
        std::function<void()> premi;
        bool orrVisibile;
    } casi[] = {{"orizzontali", [&w] { w.btFotoOrr_Click(); }, true},
                {"verticali", [&w] { w.btFotoVer_Click(); }, false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        w.btFotoOrr->setVisible(c.orrVisibile);
        w.btFotoVer->setVisible(!c.orrVisibile);
        port.clear();
        {
            // The watch refuses the first write and lives only in this block, so later writes are
            // not affected. Its failed write having number 1 proves that the click did try to
            // save; without that check a click that did nothing would pass too.
            platform::writeprobe::Watch guasto;
            guasto.failAt(1);
            c.premi();
            EXPECT_EQ(guasto.failed().number, 1);
        }
        // The window is never shown in this test, so isVisible() would be false for both buttons.
        // isVisibleTo(&w) tells whether a button would show if the window did.
        EXPECT_EQ(w.btFotoOrr->isVisibleTo(&w), c.orrVisibile);
        EXPECT_EQ(w.btFotoVer->isVisibleTo(&w), !c.orrVisibile);
        EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
    }
}

// A shipment of result files that died with the program, finished or undone by its journal at the
// start: the operator is told which file, not only the log.
TEST_F(AvvioTest, UnaSpedizioneInterrottaRisoltaAllAvvioEDettaAllOperatore)
{
    // The claims' table that the upgrade ladder makes.
    exec(siteDb(), Versione_e_Aggiornamenti::Tabelle::LettureInSpedizione);
    QTemporaryDir cartella;
    // The start reads the folders and the account from the settings: the journal's folder, and the
    // server where the journal's claim is asked.
    const QString prima = main_prg::LeggiImpostazione(main_prg::AppWorkstation, "PERCORSI", "DirIN", {});
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "PERCORSI", "DirIN", cartella.path() + "/IN/");
    // The global is needed as well as the setting: the journal is written below through
    // main_prg::DirIN, before the start has read any setting.
    main_prg::DirIN = cartella.path() + "/IN/";
    for (const auto &[chiave, valore] :
         {std::pair{"Server", MySql::Server}, std::pair{"Port", MySql::Port}, std::pair{"Login", MySql::Login},
          std::pair{"Pwd", MySql::Pwd}, std::pair{"DBMain", MySql::DBMain}, std::pair{"Option", MySql::Option}})
        main_prg::SalvaImpostazione(main_prg::AppWorkstation, "MYSQL", chiave, valore);
    // The journal is prepared as an interrupted run would have left it: the branch database, the
    // name of the claim, and the provisional file with its final path.
    esportazione::SpedizioneInCorso g;
    g.database = MySql::NomeDatabase(1);
    g.presa = "zux_spedizione_prova_7";
    // Neither file is created in the temporary folder, so the start finds nothing published and
    // undoes the shipment, as the expected message says.
    g.file << esportazione::FileInCorso{cartella.path() + "/~prov_F.TXT", cartella.path() + "/F.TXT"};
    ASSERT_TRUE(esportazione::SegnaSpedizioneInCorso(main_prg::DirIN, g));
    splash(0);
    frm_main w;
    avvia(w);
    EXPECT_TRUE(port.saw("!", "Spedizione interrotta del file " + cartella.path() +
                                  "/F.TXT annullata: il file non era stato pubblicato"))
        << port.dump().toStdString();
    // The journal must be gone once it is resolved, or the next start would deal with the same
    // shipment again.
    EXPECT_TRUE(QDir(main_prg::DirIN + "QUERIES").entryList(QDir::Files).isEmpty());
    w.close();
    // The previous folder is put back because the temporary one is deleted at the end of this
    // test, while the setting stays for the next.
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "PERCORSI", "DirIN", prima);
}

// The scripted answers are a wrong password and then a No. The start must leave the user id at 0,
// say why in an "Accesso Negato" box and ask for the end of the program exactly once.
TEST_F(AvvioTest, UnUtenteNonRiconosciutoChiudeIlProgrammaConAccessoNegato)
{
    splash(1);
    port.answerInput("sbagliata").answerNo();
    frm_main w;
    avvia(w);
    // The replaced hook returns to its caller, so the start has to stop by itself after calling
    // it. The work-order grid still holding only its heading shows that it did.
    EXPECT_EQ(terminazioni, 1);
    EXPECT_EQ(main_prg::IdUtilizzatore, 0);
    EXPECT_TRUE(port.saw("#", "Accesso Negato"));
    EXPECT_EQ(port.lastMessageText(), "Non hai i permessi per utilizzare questa applicazione");
    // The program ends before its menus and lists are set up.
    EXPECT_EQ(w.Griglia_Lav->Rows(), 1);
    w.close();
}

// With access mode 0 the start goes on to the work-order list without a user. btIn, which user 5
// finds disabled for lack of the importa right, is enabled here.
TEST_F(AvvioTest, SenzaLoginLaFinestraPartESenzaUtenteNelTitolo)
{
    splash(0);
    frm_main w;
    avvia(w);
    EXPECT_EQ(terminazioni, 0);
    EXPECT_FALSE(w.windowTitle().contains("UTILIZZATORE"));
    EXPECT_EQ(w.Griglia_Lav->Rows(), 2);
    // Without log-in every command is allowed.
    EXPECT_TRUE(w.btIn->isEnabled());
    w.close();
}

// The mode asks for a login, yet no box may appear: the splash window's false is obeyed before the
// login is reached, and the window is never shown.
TEST_F(AvvioTest, LoSplashCheChiedeLaFineChiudeIlProgrammaSenzaLogin)
{
    splash(1, false);
    frm_main w;
    avvia(w);
    EXPECT_EQ(terminazioni, 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
}

TEST_F(AvvioTest, RestartECambioSedeRifannoLAvvio)
{
    splash(0);
    frm_main w;
    avvia(w);
    ASSERT_EQ(autostart, 1);
    w.ApriLavorazioneDaRiga(1);
    ASSERT_EQ(main_prg::LavorazioneCorrente, "3");
    // The number of rows is kept to be compared after the restart. It must be above 1, or an empty
    // grid before and after would look like a work order that stayed open.
    const int letture = w.Griglia->Rows();
    ASSERT_GT(letture, 1);

    // "Restart Sistema": the start-up phases again; the open work order stays open.
    w.RefreshSistema_Click();
    EXPECT_EQ(autostart, 2);
    EXPECT_EQ(main_prg::LavorazioneCorrente, "3");
    EXPECT_EQ(w.Griglia->Rows(), letture);
    EXPECT_EQ(w.Griglia_Lav->Rows(), 2);

    // Another branch: stored, the work order closed, the phases again, the branch's (empty) list.
    Fuzioni::TabellaSedi[1].sede_id = 1;
    // The choice is offered as id, " - " and name, so the entry with id 2 and name BRESCIA is the
    // one picked by "2 - BRESCIA".
    Fuzioni::TabellaSedi[1].sede_nome = "BERGAMO";
    Fuzioni::TabellaSedi[2].sede_id = 2;
    Fuzioni::TabellaSedi[2].sede_nome = "BRESCIA";
    port.answerChoiceText("2 - BRESCIA");
    w.CambiaSede_Click();
    EXPECT_EQ(autostart, 3);
    EXPECT_EQ(main_prg::Sede_id, "2");
    EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "Sede_id", ""), "2");
    EXPECT_TRUE(main_prg::LavorazioneCorrente.isEmpty());
    EXPECT_EQ(w.Griglia_Lav->Rows(), 1);
    EXPECT_EQ(w.Griglia->Rows(), 1);
    // The same branch again changes nothing.
    port.answerChoiceText("2 - BRESCIA");
    // The hook's counter staying at 3 shows that choosing the branch already in use does not run
    // the phases again.
    w.CambiaSede_Click();
    EXPECT_EQ(autostart, 3);
    // A branch that cannot be stored is not taken: the one in use stays, and the failure is told.
    port.answerChoiceText("1 - BERGAMO");
    {
        platform::writeprobe::Watch probe;
        // The first write of a branch change is the setting itself, as the writer's name confirms.
        // When it fails nothing else has been touched yet, so the phases do not run and both the
        // global and the stored value stay at 2.
        probe.failAt(1);
        w.CambiaSede_Click();
        EXPECT_EQ(probe.failed().writer, "SettingsStore");
    }
    EXPECT_EQ(autostart, 3);
    EXPECT_EQ(main_prg::Sede_id, "2");
    EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "Sede_id", ""), "2");
    EXPECT_TRUE(port.saw("#", "Errore scrittura ini")) << port.dump().toStdString();

    // The branch table, the global and the stored setting are shared with the other tests. SetUp
    // writes Sede_id only under AppWorkstation, so the value that the change stored under
    // AppImpostazioni has to be put back here.
    Fuzioni::TabellaSedi = {};
    main_prg::Sede_id = "1";
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "Sede_id", "1");
    w.close();
}

// A start-up phase that fails untold on the new branch: the one box says the branch is set and its
// start not completed, never that the branch was not changed.
TEST_F(AvvioTest, UnaFaseFallitaDopoIlCambioSedeDiceLaSedeImpostata)
{
    splash(0);
    frm_main w;
    avvia(w);
    Fuzioni::TabellaSedi[1].sede_id = 1;
    Fuzioni::TabellaSedi[1].sede_nome = "BERGAMO";
    Fuzioni::TabellaSedi[2].sede_id = 2;
    Fuzioni::TabellaSedi[2].sede_nome = "BRESCIA";
    // Installed after the first start, which must succeed. The query fails on a table that does
    // not exist, its result is thrown away and the hook still returns true, so the failure reaches
    // the caller neither as a false nor as an exception.
    frm_main::Autostart = [](QWidget *) {
        (void)MySql::Esegui(1, "select x from tabella_che_non_esiste", {}, "nella prova");
        return true;
    };
    // The boxes of the first start are dropped, so the count of one below concerns the change of
    // branch alone.
    port.clear();
    port.answerChoiceText("2 - BRESCIA");
    w.CambiaSede_Click();
    EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "Sede_id", ""), "2");
    EXPECT_EQ(port.messages().size(), 1) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "La sede 2 è stata impostata, ma l'avvio sulla nuova sede non è stato completato"))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("#", "La sede in uso non è stata cambiata")) << port.dump().toStdString();

    Fuzioni::TabellaSedi = {};
    main_prg::Sede_id = "1";
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "Sede_id", "1");
    w.close();
}

TEST_F(AvvioTest, UnErroreNelleFasiDiceLaFaseRaggiunta)
{
    // The return type is written out because a body that only throws would be deduced as void,
    // which does not fit a hook that returns bool. The exception's text must come back between
    // brackets in the box, followed by the phase in which the hook was called, 3.
    frm_main::Autostart = [](QWidget *) -> bool { throw std::runtime_error("connessione persa"); };
    frm_main w;
    avvia(w);
    EXPECT_TRUE(port.saw("#", "Errore"));
    EXPECT_EQ(port.lastMessageText(), "Errore durante l'Avvio del sistema [ connessione persa ] alla fase: 3");
    w.close();
}

TEST_F(AvvioTest, LaConfigurazioneDalMenuChiudeIlProgrammaSoloConEsci)
{
    frm_main w;
    port.onModal("frm_Settings", [](QObject *) { return 0; }); // the lock refused: the screen closes
    w.COnfigurazione_Click();
    EXPECT_EQ(terminazioni, 0);
    // The recorded request proves that the settings screen was really opened; without it, a menu
    // command that did nothing would also leave the counter at 0.
    EXPECT_TRUE(std::any_of(port.requests.begin(), port.requests.end(),
                            [](const ui::Request &r) { return r.windowName == "frm_Settings"; }));
}

TEST_F(AvvioTest, IControlliDiOgniInstallazione)
{
    struct Caso {
        // The first five fields are written into the globals before SET_ABILITA; the two lists
        // name controls that must show or stay hidden, and the three flags say which timers must
        // be active.
        const char *azienda, *sede, *macchina, *orientamento, *timerFile;
        QStringList visibili, nascosti;
        bool foto, ocr, produzione;
    };
    // Some rows differ from their neighbour in one value only, to show what decides. BASE in
    // branch 2 has the OCR check on workstation 24 but not on 25, and BRUV produces files with a
    // timer setting of "3" but not with an empty one.
    const Caso casi[] = {
        {"U7U",
         "1",
         "1",
         "0",
         "",
         {"btAssegnaUtenzeLavorazione", "btRiassegnaLavorazione", "btFotoOrr"},
         {"lFoto", "btAppuntamento", "btFotoVer", "lOCR"},
         false,
         false,
         false},
        {"DEMO",
         "1",
         "1",
         "1",
         "",
         {"btAppuntamento", "btGps", "btKM", "btFotoVer", "lFoto"},
         {"btFotoOrr", "btCambiaScadenza", "menu_avvisi", "BtStradario"},
         false,
         false,
         false},
        {"DIMOSTRAZIONE",
         "1",
         "1",
         "0",
         "",
         {"btAppuntamento", "btGps", "btKM", "BtStradario", "btFotoOrr", "lFoto"},
         {"btAssegnaUtenzeLavorazione", "btRiassegnaLavorazione", "menu_avvisi", "btCambiaScadenza",
          "menu_cambia_preavvisi_letture", "menu_annulla_preavvisi_letture", "btCambiaTerminaleDaDescCarico", "lOCR"},
         false,
         false,
         false},
        {"SOMBREL_SPA",
         "1",
         "1",
         "0",
         "",
         {"menu_avvisi", "btCambiaScadenza", "menu_cambia_preavvisi_letture"},
         {"btGps"},
         false,
         false,
         false},
        {"BOVINTA_ENERGIA", "1", "1", "0", "", {"BtStradario"}, {"btGps"}, false, false, false},
        {"GORB",
         "1",
         "1",
         "0",
         "",
         {"btCambiaScadenza"},
         {"menu_cambia_preavvisi_letture", "menu_annulla_preavvisi_letture"},
         false,
         false,
         false},
        {"MULVO", "1", "1", "0", "", {"lOCR"}, {}, true, true, false},
        {"BASE", "2", "25", "0", "", {}, {"lOCR"}, false, false, false},
        {"BASE", "2", "24", "0", "", {"lOCR"}, {}, false, true, false},
        {"ZAQ_METERS", "1", "1", "0", "", {}, {"lOCR"}, true, false, false},
        {"BRUV", "1", "1", "0", "3", {}, {}, false, false, true},
        {"BRUV", "1", "1", "0", "", {}, {}, false, false, false},
    };
    frm_main w;
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.azienda) + " sede " + c.sede + " postazione " + c.macchina);
        main_prg::Azienda = c.azienda;
        main_prg::Sede_id = c.sede;
        main_prg::id_macchina = c.macchina;
        main_prg::orientamento_foto = c.orientamento;
        main_prg::TIMER_PRODUZIONE_FILE_LETTURE = c.timerFile;
        // One window serves all the cases, so each call must also undo what the case before it
        // set. For instance btFotoVer is hidden for U7U, shown for DEMO, and gives way to
        // btFotoOrr for DIMOSTRAZIONE.
        w.SET_ABILITA();
        for (const QString &n : c.visibili) {
            // A name may belong to a widget or to a menu action, which is not a QWidget, so both
            // are looked up. The ASSERT makes a misspelt name fail instead of passing as hidden.
            const QWidget *x = w.findChild<QWidget *>(n);
            const QAction *a = w.findChild<QAction *>(n);
            ASSERT_TRUE(x || a) << n.toStdString();
            EXPECT_TRUE(x ? x->isVisibleTo(&w) : a->isVisible()) << n.toStdString();
        }
        for (const QString &n : c.nascosti) {
            const QWidget *x = w.findChild<QWidget *>(n);
            const QAction *a = w.findChild<QAction *>(n);
            ASSERT_TRUE(x || a) << n.toStdString();
            EXPECT_FALSE(x ? x->isVisibleTo(&w) : a->isVisible()) << n.toStdString();
        }
        // The timers are worked out from the same globals through PostazioneCorrente, without
        // starting any timer of the window.
        const abilitazioni::Timer t = abilitazioni::TimerAttivi(abilitazioni::PostazioneCorrente());
        EXPECT_EQ(t.verificaFoto, c.foto);
        EXPECT_EQ(t.verificaOcr, c.ocr);
        EXPECT_EQ(t.produzioneFile, c.produzione);
    }
    main_prg::Sede_id = "1";
    main_prg::id_macchina = "1";
    main_prg::Azienda.clear();
    main_prg::TIMER_PRODUZIONE_FILE_LETTURE.clear();
}

// The demonstration differs from an installation without a code only by the windows that need no
// client's own server; every installation that had those windows keeps them, no other gains them.
TEST(Abilitazioni, LaDimostrazioneAggiungeSoloLeFinestreSenzaServerDelCliente)
{
    // The visibility is computed from a Postazione filled by hand, so this test needs no window,
    // database or globals. Only the installation's code varies between calls.
    const auto vede = [](const QString &azienda) {
        abilitazioni::Postazione p;
        p.azienda = azienda;
        p.sedeId = "1";
        p.idMacchina = "1";
        p.orientamentoFoto = "0";
        return abilitazioni::Visibilita(p);
    };
    const QHash<QString, bool> dimostrazione = vede(main_prg::CodiceDimostrazione), altra = vede("ALTRA");
    QStringList diverse;
    for (auto it = altra.cbegin(); it != altra.cend(); ++it)
        if (dimostrazione.value(it.key()) != it.value())
            diverse << it.key();
    // QHash gives its keys in no fixed order, so the differences are sorted before the comparison.
    // Capitals sort before small letters, which puts BtStradario first.
    std::sort(diverse.begin(), diverse.end());
    EXPECT_EQ(diverse, QStringList({"BtStradario", "btAppuntamento", "btGps", "btKM"}));
    const struct {
        const char *azienda;
        QStringList visibili;
    } casi[] = {
        {"DEMO", {"btAppuntamento", "btGps", "btKM"}},
        {"DULM", {"btAppuntamento", "btCambiaScadenza"}},
        {"XZ", {"btGps", "btKM"}},
        {"BOVINTA_ENERGIA", {"BtStradario"}},
        {"ALTRA", {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.azienda);
        const QHash<QString, bool> v = vede(c.azienda);
        // Every name is checked both ways: it must be visible if the case lists it and hidden if
        // it does not. ALTRA, with its empty list, must therefore show none of the five.
        for (const char *n : {"btAppuntamento", "btGps", "btKM", "BtStradario", "btCambiaScadenza"})
            EXPECT_EQ(v.value(n), c.visibili.contains(n)) << n;
    }
}

TEST_F(AvvioTest, ITimerPartonoPresto)
{
    // Replaces the DEMO written by SetUp and must come before avvia(), because the start reads the
    // installation from the settings. MULVO has the photo and OCR checks but no file production.
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "PARAMETRI", "Azienda", "MULVO");
    splash(0);
    frm_main w;
    avvia(w);
    EXPECT_TRUE(w.Timer_verifica_foto->isActive());
    EXPECT_EQ(w.Timer_verifica_foto->interval(), 1000);
    EXPECT_TRUE(w.Timer_verifica_ocr->isActive());
    EXPECT_EQ(w.Timer_verifica_ocr->interval(), 5000);
    EXPECT_FALSE(w.Timer_Produzione_Spontanea_File_Letture->isActive());
    // After the first tick each one checks once a minute.
    w.Timer_verifica_foto_Timer();
    // The handlers are called directly, so the test does not wait for the real ticks at one and
    // five seconds.
    w.Timer_verifica_ocr_Timer();
    EXPECT_EQ(w.Timer_verifica_foto->interval(), 60000);
    EXPECT_EQ(w.Timer_verifica_ocr->interval(), 60000);
    w.close();
    // Closing the window must stop the timers, or their handlers could still run after it.
    EXPECT_FALSE(w.Timer_verifica_foto->isActive());
    EXPECT_FALSE(w.Timer_verifica_ocr->isActive());
    main_prg::Azienda.clear();
}

} // namespace
