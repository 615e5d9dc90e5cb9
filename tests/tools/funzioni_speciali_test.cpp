// The special-functions console: its dispatcher table (installation and client tests, the
// work-order selection check, refusals, what each row starts), the lists it fills when it opens and
// the window itself, offscreen.

#include "fieldwork/frm_Autoletture_CUVELSTO2000.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Cripta.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/Caricamenti.h"
#include "startup/Installazione.h"
#include "startup/MySql_Prova.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"
#include "support/RichiesteViste.h"
#include "support/Schermate.h"
#include "support/StampaQt.h"
#include "tools/Funzioni_Speciali_Comandi.h"
#include "tools/Funzioni_Speciali_Liste.h"
#include "tools/Funzioni_Speciali_Servizi.h"
#include "tools/frm_Funzioni_Speciali.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

namespace fs = funzioni_speciali;

// How far prepara goes in choosing the work order: Nessuna leaves the list without a selected row,
// Una selects the row, Entrata also fills AppaltoCorrente. The selection check tells the three
// apart: a row that needs the work order entered answers Mancante for the first, DaEntrare for the
// second and goes on for the third.
enum class Selezione { Nessuna, Una, Entrata };

// What a press did: the boxes and windows asked through the seam and the procedures called, in order.
QStringList eventi;

// Registers a recorder under the name of each procedure the cases expect, so that a press leaves a
// line such as "CREA_RIPASSI_218(false,PRUV)" in eventi instead of doing the work. A procedure
// missing from this list is not recorded.
void registraRegistratori()
{
    for (const char *nome : {"CREA_RIPASSI_218", "AggiornaDataeFasciaOrariax218", "CaricaConsumiAnomali",
                             "CaricaNumeriDiTelefonoInCampoNoteContatore", "CreaArchivioFotograficoXEV",
                             "Identifica_Contatori_Senza_Foto_su_BLOB", "Identifica_Contatori_Senza_Foto_su_FTP",
                             "AggiornaUtentiConPreavvisox218", "CreaReportServiziPerCausale", "RIGENERA_LAVORAZIONE",
                             "ACQUISIZIONE_LAVORAZIONE"}) {
        const QString n = nome;
        fs::RegistraProcedura(n, [n](const QVariantList &a) {
            QStringList v;
            for (const QVariant &x : a)
                v << x.toString();
            eventi << n + "(" + v.join(",") + ")";
            // An argument equal to "ERR" makes the recorder report failure. The per-reason report
            // uses this: the choice "ERR-Guasto" passes ERR as the code, and the console must then
            // show its error box instead of the success one.
            return !v.contains("ERR");
        });
    }
}

// Fixture for the console cases. It offers its own two grids as the main window's lists, prepara
// puts a work order in them, and premi presses a button and returns what followed as text, which
// the tests compare with a list.
class Console : public zt::ProgramDbTest {
protected:
    static void SetUpTestSuite()
    {
        // The base suite is set up first. The recorders are registered once for the suite: they
        // keep nothing but eventi, which azzera empties before each test.
        ProgramDbTest::SetUpTestSuite();
        registraRegistratori();
        // Stand-ins for the readers' equipment windows, which read tables of their own when they load.
        zt::RegistraFinestreFinte({"frm_fascette_letturista", "frm_magazzino"});
    }
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        // SetUp runs before each test on the same database, so the column is added only when it is
        // not there yet.
        exec(siteDb(), "alter table letture add column if not exists lavorazione_id int(10) unsigned DEFAULT 0");
        // The columns are filled in this order, so "5\t77" gives lav = 5, the work order's number,
        // and id = 77. The console finds them by key.
        lav.FormatString("lav|id");
        lav.setColKey(0, "lav");
        lav.setColKey(1, "id");
        lav.setSelectionMode(QAbstractItemView::MultiSelection);
        // The source hands out pointers to grids that belong to this fixture, so TearDown must
        // empty it before the fixture is destroyed.
        Fuzioni::SorgenteListeMain = [this] {
            Fuzioni::ListeMain m;
            m.Griglia_Lav = &lav;
            m.Griglia_Carichi = &carichi;
            return m;
        };
        // The windows of other areas that rows open are closed at once.
        for (const char *nome : {"frm_contatori", "frm_Riordini_utenti_da_Excel", "frm_fascette_letturista",
                                 "frm_magazzino", "frm_Autoletture_CUVELSTO2000", "frm_NormalizzaLocalita"})
            port.onModal(nome, [](QObject *) { return 0; });
        azzera();
    }
    // Each case starts with no reading, no client, no selection and nothing current.
    void azzera()
    {
        exec(siteDb(), "delete from letture");
        Fuzioni::TabellaEnti = {};
        // One row is the heading alone. The work order added next by prepara therefore lands in
        // row 1, the row it then selects.
        lav.setRows(1);
        main_prg::AppaltoCorrente.clear();
        main_prg::LavorazioneCorrente.clear();
        main_prg::IdLavorazioneCorrente.clear();
        // Azienda is not reset here: a test sets the installation itself and TearDown empties it.
        // Tests that loop over cases call azzera again for each one, because a selected row or a
        // client left from the case before would change the outcome.
        eventi.clear();
    }
    void TearDown() override
    {
        // The source points into this object and the client table is shared by the whole program,
        // so both are emptied before the base fixture closes down.
        Fuzioni::SorgenteListeMain = {};
        Fuzioni::TabellaEnti = {};
        main_prg::Azienda.clear();
        ProgramDbTest::TearDown();
    }
    // The work order 5 (id 77) of client 9 named `ente`, selected in the main window's list.
    void prepara(Selezione s, const QString &ente)
    {
        if (!ente.isEmpty()) {
            // The key 9 must equal codice_ente in the reading: a command goes from work order id
            // 77 to a reading, from the reading to client 9, and from there to this name. With an
            // empty name no reading is written, and the client cannot be found.
            Fuzioni::TabellaEnti[9].ente_nome = ente;
            exec(siteDb(),
                 "insert into letture (progressivo, sequenza, lavorazione_id, codice_ente) values (5, 1, 77, 9)");
        }
        if (s == Selezione::Nessuna)
            return;
        lav.AddItem("5\t77");
        // The row is made both current and selected, as a click in the list would leave it.
        lav.setRow(1);
        lav.selectRow(1);
        if (s == Selezione::Entrata)
            main_prg::AppaltoCorrente = "3";
    }
    // Presses the button of the given index and returns the boxes as "type|title|text", the
    // windows as "finestra name", then the procedures called. Procedures come last whatever the
    // real order: a report's final box stands before the call that produced it. Requests of other
    // kinds, such as a typed code, are left out.
    QStringList premi(frm_Funzioni_Speciali &w, int indice)
    {
        // This drops the requests seen so far but keeps the queued answers and the window
        // handlers, so a test may queue its answers before calling premi.
        port.clear();
        w.btfunzione_Click(indice);
        QStringList visto;
        for (const ui::Request &r : port.requests) {
            if (r.kind == ui::Kind::Message)
                visto << r.type + "|" + r.title + "|" + r.text;
            else if (r.kind == ui::Kind::Modal)
                visto << "finestra " + r.windowName;
        }
        // eventi is added whole and is not emptied here. A test that presses twice must clear it
        // in between if the first press called a procedure, or that call appears again in the
        // second result.
        return visto + eventi;
    }
    platform::FlexGrid lav;
    platform::FlexGrid carichi;
};

// The refusals are written in the form premi gives them, "type|title|text", so that they can be
// compared directly.
const QString NonUtilizzabile = "#|Funzioni speciali|ATTENZIONE! Questa funzione non è utilizzabile";
const QString Protetta = "!|Operazione Protetta|Spiacenti, ma non hai i permessi per utilizzare questa funzionalità";
const QString Mancante = "!|Selezione Mancante|Non hai selezionato alcuna lavorazione. Prego provvedere";
const QString DaEntrare = "!|Selezione Errata|Per questa funzionalità devi entrare nella lavorazione interessata";
const QString NonDisponibile = "!|Funzione non disponibile|Questa funzione non è disponibile in questa versione";
// A refusal because this installation does not use the command says so below its text.
QString NonUsato(const QString &rifiuto, const QString &azienda)
{
    // The installation code appears as it is stored: for "dorvasco" the text says dorvasco, in
    // lower case.
    return rifiuto + "\r\nQuesta installazione (" + azienda + ") non usa questo comando.";
}

// One row of the command table: the installation, selection and client to set up, the button to
// press, and the list premi must return. An empty atteso means that the press shows and calls
// nothing.
struct Caso {
    const char *nome;
    int indice;
    QString azienda;
    Selezione selezione;
    QString ente; // client of the work order; empty: it has no readings
    QStringList atteso;
};

// Pins the order of the checks. Row 41 at BASE with nothing selected gets the installation
// refusal, not Mancante, so the installation comes first. Row 20 at XZ with the work order not
// entered gets DaEntrare before its client is looked at. Row 23 differs: at an installation that
// does not use it, it still runs the selection check and then stays silent.
TEST_F(Console, TabellaDeiComandi)
{
    const auto E = Selezione::Entrata;
    const auto U = Selezione::Una;
    const auto N = Selezione::Nessuna;
    // Upper and lower case matter in places. Client names are raised before use, so "xev_2021"
    // reaches the procedure as XEV_2021. Row 59 compares the installation as stored and refuses
    // "dorvasco", while row 67 accepts it. Arguments differ too: row 68 passes the client's code
    // 9, and row 50 passes ZOLP even for a work order that has no readings.
    QList<Caso> casi = {
        {"49 mostra solo il suo avviso",
         49,
         "BASE",
         E,
         "",
         {"#|Funzioni speciali|ATTENZIONE! Questa funzione non è più utilizzabile"}},
        {"66 non fa nulla", 66, "BASE", E, "", {}},
        {"31 altrove non è utilizzabile", 31, "BASE", E, "", {NonUsato(NonUtilizzabile, "BASE")}},
        {"31 a DULM apre l'anagrafica", 31, "DULM", N, "", {"finestra frm_contatori"}},
        // The demonstration reaches the windows that need no client's own server; its code as stored.
        {"31 alla dimostrazione", 31, "DIMOSTRAZIONE", N, "", {"finestra frm_contatori"}},
        {"31 codice in minuscolo", 31, "dimostrazione", N, "", {NonUsato(NonUtilizzabile, "dimostrazione")}},
        {"46 alla dimostrazione", 46, "DIMOSTRAZIONE", E, "", {"finestra frm_NormalizzaLocalita"}},
        {"46 alla dimostrazione, prima il controllo",
         46,
         "DIMOSTRAZIONE",
         U,
         "",
         {DaEntrare, "#|Funzioni speciali|ATTENZIONE! Aprire prima una lavorazione."}},
        {"41 resta chiusa alla dimostrazione",
         41,
         "DIMOSTRAZIONE",
         E,
         "",
         {NonUsato(NonUtilizzabile, "DIMOSTRAZIONE")}},
        {"68 resta protetta alla dimostrazione",
         68,
         "DIMOSTRAZIONE",
         E,
         "ACQUE_GAMBRUZI_2020",
         {NonUsato(Protetta, "DIMOSTRAZIONE")}},
        {"23 altrove: solo il controllo", 23, "BASE", N, "", {Mancante}},
        {"23 altrove, selezione buona: nulla", 23, "BASE", E, "", {}},
        {"23 a VOBY chiama lo strumento", 23, "VOBY", E, "", {"CaricaNumeriDiTelefonoInCampoNoteContatore()"}},
        {"46 senza lavorazione aperta",
         46,
         "GPS",
         U,
         "",
         {DaEntrare, "#|Funzioni speciali|ATTENZIONE! Aprire prima una lavorazione."}},
        {"46 altrove", 46, "BASE", E, "", {NonUsato(NonUtilizzabile, "BASE")}},
        {"installazione prima del controllo", 41, "BASE", N, "", {NonUsato(NonUtilizzabile, "BASE")}},
        {"controllo chiuso senza selezione", 2, "BASE", N, "", {Mancante}},
        {"58 a CUVELSTO2000 apre le autoletture", 58, "CUVELSTO2000", N, "", {"finestra frm_Autoletture_CUVELSTO2000"}},
        {"58 altrove", 58, "BASE", N, "", {NonUsato(NonUtilizzabile, "BASE")}},
        {"finestra registrata", 1, "BASE", U, "", {"finestra frm_Riordini_utenti_da_Excel"}},
        {"20 BASE, ente fuori chiave", 20, "BASE", E, "Acque Qualsiasi", {"CREA_RIPASSI_218(false,ACQUE QUALSIASI)"}},
        {"20 BASE, lavorazione senza letture", 20, "BASE", E, "", {"CREA_RIPASSI_218(false,)"}},
        {"20 XZ, XEV_2021", 20, "XZ", E, "xev_2021", {"CREA_RIPASSI_218(true,XEV_2021)"}},
        {"20 XZ, PRUV", 20, "XZ", E, "PRUV", {"CREA_RIPASSI_218(false,PRUV)"}},
        {"20 XZ, ACQUE_SORVANTI", 20, "XZ", E, "ACQUE_SORVANTI", {NonUtilizzabile}},
        {"20 prima il controllo", 20, "XZ", U, "XEV", {DaEntrare}},
        {"59 DORVASCO, KINU", 59, "DORVASCO", E, "KINU", {"AggiornaDataeFasciaOrariax218(KINU)"}},
        {"59 DORVASCO, altro ente", 59, "DORVASCO", E, "PRUV", {NonUtilizzabile}},
        {"59 installazione come registrata", 59, "dorvasco", E, "KINU", {NonUsato(NonUtilizzabile, "dorvasco")}},
        {"67 installazione in maiuscolo", 67, "dorvasco", E, "ufe", {"CREA_RIPASSI_218(false,UFE)"}},
        {"67 altro ente", 67, "VUX_GOOGLE", E, "KINU", {NonUtilizzabile}},
        {"68 altrove protetta", 68, "XZ", E, "ACQUE_GAMBRUZI_2020", {NonUsato(Protetta, "XZ")}},
        {"68 ente non abilitato",
         68,
         "BASE",
         E,
         "KINU",
         {"!|Funzione speciale non abilitata per l'appalto di KINU|Contattare il Tavrek se interessa abilitarla per "
          "l'ente: KINU"}},
        {"68 ente abilitato", 68, "BASE", E, "ACQUE_GAMBRUZI_2020", {"CaricaConsumiAnomali(9)"}},
        {"70 altrove protetta", 70, "BASE", E, "BIMLA ACQUE", {NonUsato(Protetta, "BASE")}},
        {"71 prima dell'ente, il controllo", 71, "VYQ_PROD", N, "", {Mancante}},
        {"57 fascette", 57, "BASE", N, "", {"finestra frm_fascette_letturista"}},
        {"57 magazzino", 57, "GPS", N, "", {"finestra frm_magazzino"}},
        {"57 altrove", 57, "XZ", N, "", {NonUsato(NonUtilizzabile, "XZ")}},
        {"50 con il suo testo", 50, "ZAQ_METERS", E, "", {"AggiornaUtentiConPreavvisox218(ZOLP)"}},
    };
    // A procedure nobody has registered yet answers that it is not available.
    for (const fs::Comando &c : fs::Comandi())
        if (c.azione == fs::Azione::Procedura && c.aziende.isEmpty() && c.enti.isEmpty() &&
            c.controllo == fs::Controllo::Aperta && !fs::ProceduraRegistrata(c.nome)) {
            // The command is picked with no limit of installation or client and an open check, so
            // nothing can refuse it before the registry is asked. One such command is enough; if
            // each of them is registered, the table simply goes without this case.
            casi << Caso{"strumento non costruito", c.indice, "BASE", E, "", {NonDisponibile}};
            break;
        }
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // The state is rebuilt in this order: azzera empties it, the installation and the work
        // order are set, and a new window is made last, so no case depends on the one before.
        azzera();
        main_prg::Azienda = c.azienda;
        prepara(c.selezione, c.ente);
        frm_Funzioni_Speciali w;
        EXPECT_EQ(premi(w, c.indice), c.atteso);
    }
}

// A window no area has registered answers that it is not available (every window of the console is
// built: one is taken out for the case).
TEST_F(Console, UnaFinestraNonCostruitaNonEDisponibile)
{
    // Registering a null maker takes the window out of the registry. The registry outlives the
    // test, so the real maker is put back below; the check in between is an EXPECT, which does not
    // stop the test before that happens.
    ui::registerWindow("frm_Autoletture_CUVELSTO2000", nullptr);
    main_prg::Azienda = "CUVELSTO2000";
    frm_Funzioni_Speciali w;
    EXPECT_EQ(premi(w, 58), QStringList{NonDisponibile});
    ui::registerWindow("frm_Autoletture_CUVELSTO2000", [] { return new frm_Autoletture_CUVELSTO2000; });
    EXPECT_EQ(premi(w, 58), QStringList{"finestra frm_Autoletture_CUVELSTO2000"});
}

// The next reading cycle and the meters added to the last work order belong to BRUV: elsewhere they
// are protected; there the cycle asks the system section's code and the meters a question, and both
// need the special-functions right like every row.
TEST_F(Console, ICicliDiBRUVConLeLoroVerifiche)
{
    // The code is stored enciphered in the installation file, which is where the system section
    // looks it up. The file is removed at the end so that other tests do not find a code in it.
    ASSERT_TRUE(main_prg::SalvaValoreInstallazione("sezioni", "admin", Fuzioni::CriptaDecripta("271828", "CRIPTA")));
    const QString domanda = "?|Acquisizione contatori - BRUV|Attenzione! Lanciando questa procedura verranno aggiunti "
                            "all'ultima lavorazione i contatori del file scelto che non vi sono ancora.\r\nDesideri "
                            "procedere?";
    const QString negato = "#|Accesso Negato|Non hai i permessi per accedere a questa funzionalità";
    // Each case queues its own answers through risposte. The wrong code is asked for three times:
    // the first two failures invite another try, the third denies access. The cases without the
    // right queue no answer, since the refusal comes before any code or question.
    struct {
        const char *nome;
        int indice;
        const char *azienda;
        bool diritto;
        std::function<void(zt::ScriptedPort &)> risposte;
        QStringList atteso;
    } casi[] = {
        {"72 altrove", 72, "BASE", true, [](zt::ScriptedPort &) {}, {NonUsato(Protetta, "BASE")}},
        {"73 altrove", 73, "BASE", true, [](zt::ScriptedPort &) {}, {NonUsato(Protetta, "BASE")}},
        {"72 senza codice", 72, "BRUV", true, [](zt::ScriptedPort &p) { p.cancel(); }, {}},
        {"72 codice sbagliato",
         72,
         "BRUV",
         true,
         [](zt::ScriptedPort &p) { p.answerInput("1").answerInput("2").answerInput("3"); },
         {"!|Password errata|La password della sezione sistema non è corretta. Riprovare",
          "!|Password errata|La password della sezione sistema non è corretta. Riprovare",
          "!|Password errata|La password della sezione sistema non è corretta: accesso negato"}},
        {"72 con il codice",
         72,
         "BRUV",
         true,
         [](zt::ScriptedPort &p) { p.answerInput("271828"); },
         {"RIGENERA_LAVORAZIONE()"}},
        {"72 senza diritto", 72, "BRUV", false, [](zt::ScriptedPort &) {}, {negato}},
        {"73 risposta no", 73, "BRUV", true, [](zt::ScriptedPort &p) { p.answerNo(); }, {domanda}},
        {"73 risposta sì",
         73,
         "BRUV",
         true,
         [](zt::ScriptedPort &p) { p.answerYes(); },
         {domanda, "ACQUISIZIONE_LAVORAZIONE()"}},
        {"73 senza diritto", 73, "BRUV", false, [](zt::ScriptedPort &) {}, {negato}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        azzera();
        main_prg::Azienda = c.azienda;
        // The mode and the right are set together because the refusal needs both: under mode 2 a
        // user without the right is stopped, while the table of commands above, which sets
        // neither, sees its rows run.
        main_prg::ModalitaAccesso = 2;
        main_prg::PermessiUtilizzatore.funzioni_speciali = c.diritto;
        frm_Funzioni_Speciali w;
        c.risposte(port);
        EXPECT_EQ(premi(w, c.indice), c.atteso);
        // An answer left in the queue would mean that a prompt never came, for example that the
        // code was asked for twice rather than three times.
        EXPECT_EQ(port.pendingAnswers(), 0);
    }
    // TearDown does not touch these globals, so the test puts them back itself; otherwise later
    // cases would meet the check on the right.
    main_prg::ModalitaAccesso = 0;
    main_prg::PermessiUtilizzatore.funzioni_speciali = false;
    QFile::remove(main_prg::FileInstallazione());
    // The main window of BRUV, whose console is closed, offers these rows.
    EXPECT_EQ(fs::ComandiDellInstallazione("BRUV"), (QList<int>{72, 73}));
    EXPECT_FALSE(fs::ComandiDellInstallazione("BASE").contains(72));
}

// The two rows share two cells of the grid, each caption on its one line, inside the window.
TEST_F(Console, LeRigheAggiunteStannoNellaGriglia)
{
    frm_Funzioni_Speciali w;
    // The window has to be shown before measuring: isVisible is false for a button whose window is
    // hidden, and a layout may not have placed it yet.
    w.show();
    const struct {
        int sopra, sotto;
        const char *didascalia;
    } celle[] = {{37, 72, "Rigenera lavorazione"},
                 {30, 73, "Acquisisci contatori"},
                 {46, 45, "Normalizza Anagrafiche"},
                 {70, 71, "Togli segn da C"}};
    for (const auto &c : celle) {
        SCOPED_TRACE(c.didascalia);
        const QRect a = w.btfunzione[c.sopra]->geometry(), b = w.btfunzione[c.sotto]->geometry();
        EXPECT_EQ(w.btfunzione[c.sotto]->text(), c.didascalia);
        EXPECT_TRUE(w.btfunzione[c.sotto]->isVisible());
        EXPECT_EQ(a.left(), b.left());
        // QRect::bottom() is the last row of pixels inside the rectangle, so the two buttons touch
        // when the next row is the lower one's top: with top 100 and height 20, bottom() is 119
        // and the other must start at 120.
        EXPECT_EQ(a.bottom() + 1, b.top());
        EXPECT_FALSE(a.intersects(b));
        EXPECT_TRUE(w.rect().contains(b));
        // Both captions of the pair are measured in the button's own font and must leave at least
        // 6 pixels of its width free, otherwise the text would be cut.
        for (const QPushButton *m : {w.btfunzione[c.sopra], w.btfunzione[c.sotto]})
            EXPECT_LE(m->fontMetrics().horizontalAdvance(m->text()), m->width() - 6) << m->text().toStdString();
    }
    // A picture that was not saved counts as a failure only when ZUX_GRAB_DIR names a place for
    // it.
    EXPECT_TRUE(zt::salvaSchermata(&w, "frm_Funzioni_Speciali_righe_aggiunte") ||
                qEnvironmentVariableIsEmpty("ZUX_GRAB_DIR"));
}

// The export of particular readings, which no command starts: it asks for the client of the console's
// list, then reports that it exported nothing, and writes nothing.
TEST_F(Console, LeLettureParticolariChiedonoLEnteENonScrivonoNulla)
{
    exec(siteDb(), "insert into letture (progressivo, sequenza, lavorazione_id, stato, autolettura) values "
                   "(5, 1, 77, 'LET', 1), (5, 2, 77, 'SPE', 0)");
    // Gives the readings as one text, here "1:LET:1,2:SPE:0". The order by keeps the text the same
    // from one read to the next, so comparing it before and after shows whether a state or a
    // self-reading mark changed.
    const auto letture = [this] {
        return scalar(siteDb(), "select group_concat(concat_ws(':', sequenza, stato, autolettura) order by sequenza) "
                                "from letture");
    };
    const QString prima = letture();
    frm_Funzioni_Speciali w;
    w.cEnte->clear();
    w.cEnte->addItems({"KINU", "VEJ"});
    // Index -1 is a list with nothing chosen and must give the request to pick a client; index 1
    // is VEJ and must reach the report of 0 readings.
    for (int scelta : {-1, 1}) {
        SCOPED_TRACE(scelta);
        w.cEnte->setCurrentIndex(scelta);
        port.clear();
        // The method is invoked by name through Qt's meta-object, since no button leads to it. A
        // true result also proves that the name exists.
        EXPECT_TRUE(QMetaObject::invokeMethod(&w, "Esporta_Letture_Particolari"));
        ASSERT_EQ(port.messages().size(), 1) << port.dump().toStdString();
        const ui::Request m = port.messages().first();
        EXPECT_EQ(m.type + "|" + m.title + "|" + m.text,
                  scelta < 0 ? "!|Selezionare mancante|Prego selezionare un ente dal menù a tendina"
                             : "|Esportazione Letture particolati|Sono state esportate 0 letture");
    }
    EXPECT_EQ(letture(), prima);
}

// The client of the work order is what a command works for: a read of it that failed refuses the
// command, told, rather than run it for no client.
TEST_F(Console, UnClienteNonLettoNonFaPartireIlComando)
{
    main_prg::Azienda = "GPS";
    prepara(Selezione::Entrata, "NORB");
    frm_Funzioni_Speciali w;
    // Number of the statement that reads the client, learned from a press that succeeds. It stays
    // 0 if no statement has that context, and the test then stops at the ASSERT instead of failing
    // an arbitrary statement.
    qint64 k = 0;
    {
        // The first observer lives only in this block, so it is gone before the second one is set
        // up.
        const MySql::prova::Osservatore o;
        EXPECT_EQ(premi(w, 48), QStringList{"AggiornaDataeFasciaOrariax218(NORB)"});
        for (const MySql::prova::Istruzione &i : o.Elenco())
            if (i.contesto == u"IdentificaLavorazione")
                k = i.numero;
    }
    ASSERT_GT(k, 0);
    // Without this the call recorded by the successful press would be in the second result as
    // well, and its size would be 2.
    eventi.clear();
    MySql::prova::Osservatore o;
    // The number is good for the second press because the same button runs the same statements in
    // the same order. The check on Rifiutata() confirms that the refused one was indeed the read
    // of the client.
    o.FallisciLa(k);
    const QStringList visto = premi(w, 48);
    EXPECT_EQ(o.Rifiutata().contesto, "IdentificaLavorazione");
    ASSERT_EQ(visto.size(), 1) << visto.join("\n").toStdString();
    // The type of the box is compared and its text is not: one error box and no procedure call is
    // what matters here.
    EXPECT_TRUE(visto[0].startsWith("#|")) << visto[0].toStdString();
}

// The same window is pressed twice. After "no" the list holds the question alone, which shows that
// the procedure was not called; after "yes" the call follows it. No work order is prepared, so
// this row does not need one.
TEST_F(Console, DomandaPrimaDellArchivioFotografico)
{
    main_prg::Azienda = "XZ";
    frm_Funzioni_Speciali w;
    port.answerNo();
    const QString domanda = "?|Crea Archivio fotografico XEV - XZ|Attenzione! Lanciando questa procedura verrà creato "
                            "l'archivio fotografico per XEV con tutte le letture spedite.\r\nDesideri procedere?";
    EXPECT_EQ(premi(w, 61), QStringList{domanda});
    port.answerYes();
    EXPECT_EQ(premi(w, 61), (QStringList{domanda, "CreaArchivioFotograficoXEV()"}));
}

TEST_F(Console, ReportPerCausale)
{
    exec(mainDb(), "delete from segnalazioni");
    // The picker's entries are code, dash, description. The reason with an empty code therefore
    // reads "-Senza codice", which lets the test choose an entry that has a description but no
    // code.
    exec(mainDb(), "insert into segnalazioni (ente_id, codice, descrizione) values (6, 'M', 'Mancata-lettura'), "
                   "(6, '', 'Senza codice'), (6, 'ERR', 'Guasto')");
    main_prg::Azienda = "DULM";
    prepara(Selezione::Entrata, "");
    frm_Funzioni_Speciali w;
    const QString titolo = "Funzioni speciali|";
    struct {
        const char *nome;
        QString scelta; // empty: the picker is cancelled
        QStringList atteso;
    } casi[] = {
        {"nessuna scelta",
         "",
         {"#|" + titolo + "ATTENZIONE! non è stata indicata una segnalazione la procedura viene fermata!"}},
        {"senza codice",
         "-Senza codice",
         {"#|" + titolo + "ATTENZIONE! Impossibile creare il report senza una causale!"}},
        {"fatto",
         "M-Mancata-lettura",
         {"|" + titolo + "Il report servizi per causale di Dulm è stato creato!",
          "CreaReportServiziPerCausale(M,Mancata-lettura)"}},
        {"errore",
         "ERR-Guasto",
         {"#|" + titolo +
              "ATTENZIONE! E' stato riscontrato un errore nella generazione del report per causale di DULM!",
          "CreaReportServiziPerCausale(ERR,Guasto)"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        eventi.clear();
        // An answer is queued for each case before the press: cancelling the picker and choosing
        // an entry without a code must give two different warnings, and neither may start the
        // report.
        if (c.scelta.isEmpty())
            port.cancel();
        else
            port.answerChoiceText(c.scelta);
        QStringList visti = premi(w, 63);
        EXPECT_EQ(visti, c.atteso) << port.dump().toStdString();
    }
    // The choice is split at its first dash: "M-Mancata-lettura" gives code M and description
    // Mancata-lettura. Without a dash the code is empty, and blanks around it are kept, so " M -
    // x" gives " M ".
    EXPECT_EQ(fs::CausaleDaScelta("senza trattino").codice, "");
    EXPECT_EQ(fs::CausaleDaScelta(" M - x").codice, " M ");
}

TEST_F(Console, FotoControlliConILetturistiDellaLavorazione)
{
    exec(mainDb(), "alter table letturista add column if not exists letturista_attivo tinyint(1) DEFAULT 1");
    exec(mainDb(), "delete from letturista");
    // Four readers for three reasons: 12 and 3 are active and work on the order, 4 works on it but
    // is not active, 5 is active but has readings only in work order 6.
    exec(mainDb(), "insert into letturista (letturista_numero, letturista_nome, letturista_attivo) values "
                   "(12, 'Bianchi', 1), (3, 'Verdi', 1), (4, 'Neri', 0), (5, 'Altrove', 1)");
    main_prg::Azienda = "VUX_GOOGLE";
    prepara(Selezione::Entrata, "");
    exec(siteDb(), "insert into letture (progressivo, sequenza, terminale) values (5, 2, 12), (5, 3, 3), (5, 4, 3), "
                   "(5, 5, 4), (6, 1, 5)");
    frm_Funzioni_Speciali w;
    EXPECT_TRUE(premi(w, 65).isEmpty());
    // isVisibleTo asks whether the frame would show if the window did; the window itself is not
    // shown here, so isVisible would be false.
    EXPECT_TRUE(w.frSelezioneParametriPerFotoControlli->isVisibleTo(&w));
    EXPECT_EQ(w.lData->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    QStringList voci;
    for (int i = 0; i < w.cmbTerminali->count(); ++i)
        voci << w.cmbTerminali->itemText(i);
    // Terminal 3 has two readings and is listed once. The order is by number: sorted as text, 12
    // would come before 3.
    EXPECT_EQ(voci, (QStringList{"3 - Verdi", "12 - Bianchi"}));
    // A work order whose terminals are none of the active readers leaves the list as it was.
    exec(siteDb(), "delete from letture where progressivo = 5 and terminale <> 4");
    premi(w, 65);
    EXPECT_EQ(w.cmbTerminali->count(), 2);
}

TEST_F(Console, FotoMancantiSecondoDoveSonoTenute)
{
    main_prg::Azienda = "BASE";
    prepara(Selezione::Una, "");
    frm_Funzioni_Speciali w;
    for (const bool blob : {true, false}) {
        // The flag is read at the press, not when the window is built: the same window starts the
        // other procedure once the flag changes.
        main_prg::Foto_su_Blob = blob;
        eventi.clear();
        EXPECT_EQ(premi(w, 12), QStringList{blob ? "Identifica_Contatori_Senza_Foto_su_BLOB()"
                                                 : "Identifica_Contatori_Senza_Foto_su_FTP()"});
    }
    // The check made the selected row the current work order, and it stays so.
    EXPECT_EQ(main_prg::LavorazioneCorrente, "5");
    // prepara puts 5 and 77 in the grid alone, so finding them in the globals shows that the check
    // copied them from the selected row.
    EXPECT_EQ(main_prg::IdLavorazioneCorrente, "77");
    // The flag is a global that TearDown leaves alone.
    main_prg::Foto_su_Blob = false;
}

TEST_F(Console, LeDateDelleEtichetteAllaPressione)
{
    main_prg::Azienda = "BASE";
    frm_Funzioni_Speciali w;
    w.lDataIn->setText("05/03/2024");
    // Row 66 has no action of its own, so what changes here is what the press does before it looks
    // up the command: it copies the two labels into DataIn and DataOut. The empty label gives an
    // empty date.
    w.btfunzione_Click(66);
    EXPECT_EQ(w.DataIn, "05/03/2024");
    EXPECT_EQ(w.DataOut, "");
}

TEST_F(Console, DataInPosterioreScambiaLeDate)
{
    frm_Funzioni_Speciali w;
    w.lDataOut->setText("01/03/2024");
    // The start date picked, 20 March, is later than the end date on the label, 1 March, so the
    // two are exchanged: the start becomes 01/03/2024 and the end 20/03/2024. Cancelling the
    // calendar afterwards must leave the end label as it is.
    port.answerDate(QDate(2024, 3, 20));
    w.btCalendarioIn_Click();
    EXPECT_EQ(w.lDataIn->text(), "01/03/2024");
    EXPECT_EQ(w.lDataOut->text(), "20/03/2024");
    port.cancel();
    w.btCalendarioOut_Click();
    EXPECT_EQ(w.lDataOut->text(), "20/03/2024");
}

TEST_F(Console, ListeAllApertura)
{
    main_prg::Azienda = "BASE";
    Fuzioni::TabellaEnti[0].ente_id = 1;
    Fuzioni::TabellaEnti[1].ente_nome = "KINU";
    // A reader's position in this table is the number shown in the list: the name at 7 becomes
    // "007 - Rossi". The name at 8 is only blanks and is skipped, and the one at 1000 stays out of
    // the list too, so one entry is expected.
    caricamenti::TabellaLetturisti = std::vector<caricamenti::RecordLetturista>(1501);
    caricamenti::TabellaLetturisti[7].nome = "Rossi";
    caricamenti::TabellaLetturisti[8].nome = "   ";
    caricamenti::TabellaLetturisti[1000].nome = "Oltre";
    carichi.FormatString("id|descrizione");
    carichi.setColKey(0, "id");
    carichi.setColKey(1, "descrizione");
    // The load's id is padded to six digits in the list, 42 becoming 000042.
    carichi.AddItem("42\tMattina");
    main_prg::LavorazioneCorrente = "5";
    // Work order 5 has the localities Borgo, Alba and an empty one, which are listed sorted with
    // the empty one first. Its two municipalities, Alba twice and Crea, count once each. The
    // reading of work order 6 must appear in neither list.
    exec(siteDb(), "insert into letture (progressivo, sequenza, localita, comune) values (5, 1, 'Borgo', 'Alba'), "
                   "(5, 2, 'Alba', 'Alba'), (5, 3, '', 'Crea'), (6, 1, 'Altrove', 'Altrove')");
    frm_Funzioni_Speciali w;
    // The timer's handler is called directly, so the lists are filled at once and the test does
    // not wait for the window's timer.
    w.TimerApertura_Timer();
    EXPECT_EQ(w.cEnte->currentText(), "KINU");
    ASSERT_EQ(w.cLetturista->count(), 1);
    EXPECT_EQ(w.cLetturista->itemText(0), "007 - Rossi");
    EXPECT_EQ(w.cLetturista->currentIndex(), -1);
    EXPECT_EQ(w.cCarico->itemText(0), "000042 - Mattina");
    QStringList localita;
    for (int i = 0; i < w.cLocalita->count(); ++i)
        localita << w.cLocalita->itemText(i);
    EXPECT_EQ(localita, (QStringList{"", "Alba", "Borgo"}));
    EXPECT_EQ(w.campoLocalitaComune, "localita");
    EXPECT_EQ(w.cComune->count(), 2);
    // BASE with no work order entered.
    EXPECT_EQ(w.btfunzione[20]->text(), "Crea ripassi C");
    EXPECT_FALSE(w.btfunzione[30]->isEnabled());
    EXPECT_TRUE(zt::salvaSchermata(&w, "frm_Funzioni_Speciali") || qEnvironmentVariableIsEmpty("ZUX_GRAB_DIR"));
    // The readers' table is shared by the program and is not reset by TearDown, so it goes back to
    // blank records here.
    caricamenti::TabellaLetturisti = std::vector<caricamenti::RecordLetturista>(1501);
}

TEST_F(Console, LocalitaTutteVuoteDannoIComuni)
{
    // One locality is empty and the other a single space: both count as blank, so the
    // municipalities are listed instead and campo names the column they came from. A work order
    // that is not a number gives an empty list.
    exec(siteDb(), "insert into letture (progressivo, sequenza, localita, comune) values (5, 1, '', 'Alba'), "
                   "(5, 2, ' ', 'Crea')");
    const fs::Localita l = fs::VociLocalita("5");
    EXPECT_EQ(l.campo, "comune");
    EXPECT_EQ(l.voci, (QStringList{"Alba", "Crea"}));
    EXPECT_TRUE(fs::VociLocalita("x").voci.isEmpty());
}

TEST_F(Console, DidascalieDiInstallazione)
{
    // The client of contract 3 is stored in lower case and still recognised. With it BASE gets the
    // "218" caption and without it the "C" one; DULM keeps "C" even with that contract, and XZ has
    // "218" with none.
    Fuzioni::TabellaAppalti[3].ente_nome = "acquetorsie";
    struct {
        QString azienda, appalto, ripassi;
    } casi[] = {{"XZ", "", "Crea ripassi 218"},
                {"BASE", "", "Crea ripassi C"},
                {"BASE", "3", "Crea ripassi 218"},
                {"DULM", "3", "Crea ripassi C"}};
    for (const auto &c : casi)
        EXPECT_EQ(fs::DidascaliaRipassi(c.azienda, c.appalto), c.ripassi) << c.azienda.toStdString();
    // prepara uses contract 3 as the entered one, so a name left here would change what later
    // tests see.
    Fuzioni::TabellaAppalti[3] = {};
    EXPECT_EQ(fs::DidascaliaDuplica("VOLGRA_2"), "Duplica Lavorazione");
    EXPECT_EQ(fs::DidascaliaDuplica("GULVARO"), "Crea lavorazione sostituzioni");
    EXPECT_TRUE(fs::AbilitaLegge117("VOBY"));
    EXPECT_FALSE(fs::AbilitaLegge117("voby"));
}

TEST_F(Console, ServiziDellaFinestra)
{
    exec(siteDb(), "insert into letture (progressivo, sequenza, lavorazione_id, codice_ente, appalto_id) values "
                   "(5, 1, 77, 9, 4)");
    // Client and contract are taken from a reading of the given work order id. Work order 78 has
    // no readings and gives 0, so a caller must treat 0 as not found.
    EXPECT_EQ(fs::IdentificaEnteLavorazione(77), 9);
    EXPECT_EQ(fs::IdentificaAppaltoLavorazione(77), 4);
    EXPECT_EQ(fs::IdentificaEnteLavorazione(78), 0);
    // The name is what follows the last backslash; a path without one is returned whole.
    EXPECT_EQ(fs::GetFileNameFromPath("C:\\dati\\file.csv"), "file.csv");
    EXPECT_EQ(fs::GetFileNameFromPath("file.csv"), "file.csv");
}

TEST_F(Console, LaFinestraSiApreDalMenuPerNome)
{
    // The window is made by its registered name, as the menu does, and the caller owns it: the
    // unique_ptr destroys it at the end.
    std::unique_ptr<QObject> w(ui::makeWindow("frm_Funzioni_Speciali"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "frm_Funzioni_Speciali");
    auto *f = qobject_cast<frm_Funzioni_Speciali *>(w.get());
    ASSERT_TRUE(f);
    // The indices run from 0 to 73, so 74 buttons include the two rows 72 and 73.
    EXPECT_EQ(f->btfunzione.size(), 74);
    EXPECT_EQ(f->btfunzione[0]->text(), "Chiudi non trattati");
    EXPECT_EQ(f->btfunzione[40]->toolTip(),
              "Spedisce tutti gli utenti extra rilevati dai letturisti sul territorio PER DATA");
    // The menu's methods forward to the registry: a built command opens its window, the duplicate of a
    // work order asks for the work order first.
    port.clear();
    // The handler closes the search window at once; without a handler the test would have no set
    // answer for it.
    port.onModal("frm_ricerca_lavorazioni", [](QObject *) { return 0; });
    EXPECT_TRUE(QMetaObject::invokeMethod(f, "RicercaSuLavorazioni"));
    EXPECT_EQ(zt::RichiesteViste(port.requests), QStringList{"finestra frm_ricerca_lavorazioni"});
    port.clear();
    EXPECT_TRUE(QMetaObject::invokeMethod(f, "duplica_lavorazione"));
    EXPECT_TRUE(port.saw("", "Questa funzione richiede la selezione di una lavorazione")) << port.dump().toStdString();
}

} // namespace

namespace {

// Readings of work order 77 and of others, for the mass note change: id, work order, client, state,
// first note code.
const char *LettureSegnalazioni =
    "insert into letture (id, progressivo, sequenza, lavorazione_id, codice_ente, stato, segn1) values "
    "(101, 5, 1, 77, 9, 'LET', 'M '), (102, 5, 2, 77, 9, 'LET', 'M'), (103, 5, 3, 77, 9, 'SEL', 'M'), "
    "(104, 5, 4, 77, 8, 'LET', 'M'), (105, 6, 1, 78, 9, 'LET', 'M'), (106, 5, 5, 77, 9, 'LET', 'C'), "
    "(107, 5, 6, 77, 9, 'LET', 'M')";

} // namespace

// Follows the mass change of the note code from the press to the table. In the first case six
// readings are selected and two change: 106 has another note, 103 is in state SEL, 104 belongs to
// client 8 and 105 to work order 78. Reading 107 meets the conditions but is not selected, so it
// keeps its M.
TEST_F(Console, CambioSegnalazioneSulleLettureSelezionate)
{
    // Reading 101 is stored as "M " with a trailing blank and must count as M all the same. Its
    // blank is kept here, so an untouched reading can be told from one that was rewritten.
    const QString prima = "101:M |102:M|103:M|104:M|105:M|106:C|107:M";
    const QString seleziona = "!|Selezione errata|";
    const QString nessunaM = seleziona + "Non sono state trovate letture allo stato LET con segnalazione M per Bimla "
                                         "Acque nelle righe selezionate!";
    // %1 is the number of readings that will change, not of the rows selected: the first case
    // selects six and asks about 2.
    const QString domandaMF = "?|Cambio segnalazione massiva da M a F Acque Bimla |Attenzione! Lanciando questa "
                              "procedura verranno modificate %1 letture\r\nDesideri procedere?";
    const QString fatto = "|Letture aggiornate|Sono state aggiornate: %1 letture con successo";
    struct {
        const char *nome;
        int indice;
        QString ente; // name of client 9
        QStringList selezionati;
        bool diritto; // the user holds "funzioni_speciali"
        bool si;      // the answer to the question
        QStringList atteso;
        QString dopo; // every reading's first note code afterwards
    } casi[] = {
        {"solo le LET M dell'ente e della lavorazione",
         70,
         "Bimla Acque",
         {"106", "101", "103", "104", "105", "102"},
         true,
         true,
         {domandaMF.arg(2), fatto.arg(2)},
         "101:F|102:F|103:M|104:M|105:M|106:C|107:M"},
        {"righe d'altro ente, stato o lavorazione",
         70,
         "BIMLA ACQUE",
         {"103", "104", "105"},
         true,
         true,
         {nessunaM},
         prima},
        {"risposta no", 70, "BIMLA ACQUE", {"101"}, true, false, {domandaMF.arg(1)}, prima},
        {"71 toglie la C",
         71,
         "BIMLA ACQUE",
         {"101", "106"},
         true,
         true,
         {"?|Rimozione segnalazione C Acque Bimla |Attenzione! Lanciando questa procedura verranno modificate 1 "
          "letture\r\nDesideri procedere?",
          fatto.arg(1)},
         "101:M |102:M|103:M|104:M|105:M|106:|107:M"},
        {"71 senza C tra le selezionate",
         71,
         "BIMLA ACQUE",
         {"101"},
         true,
         true,
         {seleziona + "Non sono state trovate letture allo stato LET con segnalazione C per Bimla Acque nelle righe "
                      "selezionate!"},
         prima},
        {"nessuna riga selezionata",
         70,
         "BIMLA ACQUE",
         {},
         true,
         true,
         {seleziona + "E' necessario selezionare almeno una riga per eseguire la funzione!"},
         prima},
        {"ente non abilitato",
         70,
         "KINU",
         {"101"},
         true,
         true,
         {"!|Operazione Protetta|Spiacenti, ma l'ente selezionato non hai i permessi per utilizzare questa "
          "funzionalità"},
         prima},
        {"id che non è un numero", 70, "BIMLA ACQUE", {"101) or (1=1"}, true, true, {}, prima},
        {"senza il diritto",
         70,
         "BIMLA ACQUE",
         {"101"},
         false,
         true,
         {"#|Accesso Negato|Non hai i permessi per accedere a questa funzionalità"},
         prima},
    };
    QStringList selezionati;
    // The source reads the local list by reference, so a case only has to assign the list; it must
    // be emptied before the test ends, when the list is gone.
    Fuzioni::IdLettureSelezionate = [&] { return selezionati; };
    main_prg::Azienda = "VYQ_PROD";
    main_prg::ModalitaAccesso = 1;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        azzera();
        // The empty name keeps prepara from adding a reading of its own, which would enter the
        // counts and the final comparison.
        prepara(Selezione::Entrata, "");
        Fuzioni::TabellaEnti[9].ente_nome = c.ente;
        // Client 8 has the same name as client 9, so reading 104 can only be left out by its
        // client code.
        Fuzioni::TabellaEnti[8].ente_nome = "BIMLA ACQUE";
        exec(siteDb(), LettureSegnalazioni);
        main_prg::PermessiUtilizzatore.funzioni_speciali = c.diritto;
        selezionati = c.selezionati;
        frm_Funzioni_Speciali w;
        port.clear();
        // Only a command that gets as far as its question is given an answer.
        if (!c.atteso.isEmpty() && c.atteso.first().startsWith("?|")) {
            if (c.si)
                port.answerYes();
            else
                port.answerNo();
        }
        // The button is pressed directly and each request is listed whatever its kind, since no
        // procedure or window is expected. An empty list, as for the id that is not a number,
        // means that nothing was asked or told.
        w.btfunzione_Click(c.indice);
        QStringList visto;
        for (const ui::Request &r : port.requests)
            visto << r.type + "|" + r.title + "|" + r.text;
        EXPECT_EQ(visto, c.atteso);
        // The whole table is compared, not just the selected readings, so a change that reached
        // another client or work order would show.
        EXPECT_EQ(
            scalar(siteDb(), "select group_concat(concat(id, ':', segn1) order by id separator '|') from letture"),
            c.dopo);
    }
    // Mode, rights and the source of the selected readings are globals that the fixture does not
    // reset.
    main_prg::ModalitaAccesso = 0;
    main_prg::PermessiUtilizzatore = {};
    Fuzioni::IdLettureSelezionate = {};
}

// The two updates succeed or fail together: the trigger refuses reading 102, and 101 must come
// back to what it was.
TEST_F(Console, CambioSegnalazioneTuttoONiente)
{
    // The log is emptied first, so the queries below find the one row this press writes.
    exec(mainDb(), "delete from utilizzatori_logs");
    main_prg::Azienda = "VYQ_TEST";
    prepara(Selezione::Entrata, "");
    Fuzioni::TabellaEnti[9].ente_nome = "BIMLA ACQUE";
    exec(siteDb(), LettureSegnalazioni);
    // The work order number is set by hand here because the log row is expected to carry it.
    main_prg::LavorazioneCorrente = "5";
    // The second reading cannot be written: the first must not stay changed either.
    exec(siteDb(), "create trigger rifiuta_102 before update on letture for each row begin if new.id = 102 then "
                   "signal sqlstate '45000' set message_text = 'rifiutata'; end if; end");
    Fuzioni::IdLettureSelezionate = [] { return QStringList{"101", "102"}; };
    main_prg::IdUtilizzatore = 4;
    frm_Funzioni_Speciali w;
    port.answerYes();
    w.btfunzione_Click(70);
    // The trigger is dropped before the checks, since the table serves the other tests too and
    // updates of a reading 102 would go on failing.
    exec(siteDb(), "drop trigger rifiuta_102");
    main_prg::IdUtilizzatore = 0;
    Fuzioni::IdLettureSelezionate = {};
    EXPECT_TRUE(port.saw("#", "Errore imprevisto nel cambio segnalazione massiva da M a F"))
        << port.dump().toStdString();
    // "M " with its blank shows that the first reading was put back exactly, not set to M again.
    EXPECT_EQ(
        scalar(siteDb(), "select group_concat(segn1 order by id separator '|') from letture where id in (101, 102)"),
        "M |M");
    // The attempt is in the user's log all the same, with its statement.
    EXPECT_EQ(scalar(mainDb(), "select concat(id_utilizzatore, '|', azione, '|', lavorazione_progressivo) from "
                               "utilizzatori_logs"),
              "4|Funzione Speciale|5");
    // The quotes of the statement are written as ^ in the log, so segn1='F' is found as segn1=^F^.
    const QString riga = scalar(mainDb(), "select log from utilizzatori_logs");
    EXPECT_TRUE(riga.contains("Cambio segn da M a F - Acque Bimla per la lav. 5 Query: update letture set segn1=^F^ "
                              "where lavorazione_id=77 and codice_ente=9"))
        << riga.toStdString();
}
