// The customers' web self-readings viewer, on a second database of the test server made from
// db/selfreadings.sql: the typed start date and the picked client, one client's self-readings from
// that day on newest first in its layout, an installation that may not use it, a service database
// that cannot be opened (the password never shown) and a client without self-readings.

#include "fieldwork/gui/Autoletture_Web_Griglia.h"
#include "fieldwork/selfreadings/Autoletture_Web.h"
#include "platform/gui/FlexGrid.h"
#include "shared/frm_Griglia_Excel.h"
#include "startup/Installazione.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"
#include "support/Schermate.h"

#include <QTableWidgetItem>

namespace {

using namespace autoletture_web;

// A date must have two-digit day and month, four-digit year and slashes, and must exist:
// 29/02/2016 passes and becomes the integer 20160229, 31/02/2015 does not. The client id is what
// follows the last " - ", so a name may contain the separator itself: "ACQUE - NORD - 12" gives
// 12. An empty, negative or mixed tail gives no id.
TEST(AutoletturaWeb, TheStartDateAndTheClientIdAsTyped)
{
    const std::pair<const char *, std::optional<int>> date[] = {
        {"01/03/2015", 20150301},     {"1/3/2015", std::nullopt},
        {"31/02/2015", std::nullopt}, {"01-03-2015", std::nullopt},
        {"aa/bb/cccc", std::nullopt}, {"01/03/20155", std::nullopt},
        {"29/02/2016", 20160229},     {"", std::nullopt}};
    for (const auto &[testo, atteso] : date)
        EXPECT_EQ(DataPartenza(testo), atteso) << testo;
    const std::pair<const char *, std::optional<int>> voci[] = {
        {"TRESK_SERVIZI - 5", 5},   {"ACQUE - NORD - 12", 12},   {"SENZA", std::nullopt},
        {"VUOTO - ", std::nullopt}, {"MENO - -3", std::nullopt}, {"TESTO - 1; drop", std::nullopt}};
    for (const auto &[voce, atteso] : voci)
        EXPECT_EQ(IdEnte(voce), atteso) << voce;
}

TEST(AutoletturaWeb, EachClientsLayout)
{
    // The last field is the validation result, and the five rows cover its cases: 2 gives Sì and
    // No, 3 gives Sì twice, 1 and an empty value give No twice, and an unknown 9 leaves both
    // columns blank.
    const QList<Autolettura> righe{
        {"20150302", "M1", "U1", "123", "RSP web", "C1", "02/03/2015", "10:00", "2"},
        {"20150301", "M2", "U2", "45", "web", "C2", "01/03/2015", "11:00", ""},
        {"20150301", "M3", "U3", "46", "Rsp", "C3", "", "", "3"},
        {"20150301", "M4", "U4", "47", "x", "C4", "", "", "9"},
        {"20150301", "M5", "U5", "48", "x", "C5", "", "", "1"},
    };
    const Vista t = Componi("TRESK_SERVIZI", righe);
    EXPECT_EQ(t.intestazioni.join('|'), "DATA|MATRICOLA|CODICE UTENTE|LETTURA|ORIGINE|DATA COMUNICAZIONE|ORA "
                                        "COMUNICAZIONE|PRESA IN CARICO|ESITO VALIDAZIONE");
    // In this layout RSP at the start of the origin is written out in either letter case, and the
    // town code is left out.
    const QStringList attesi{"20150302|M1|U1|123|autorisponditore web|02/03/2015|10:00|Sì|No",
                             "20150301|M2|U2|45|web|01/03/2015|11:00|No|No",
                             "20150301|M3|U3|46|autorisponditore|||Sì|Sì", "20150301|M4|U4|47|x||||",
                             "20150301|M5|U5|48|x|||No|No"};
    for (int i = 0; i < attesi.size(); ++i)
        EXPECT_EQ(t.righe[i].join('|'), attesi[i]) << i;
    EXPECT_EQ(t.centrate, (QList<int>{0, 4, 5, 6, 7, 8}));
    // The client's name is compared with its letter case, so the lower-case one gets the general
    // layout: six columns, one width for each, and the origin untouched.
    const Vista a = Componi("tresk_servizi", righe);
    EXPECT_EQ(a.intestazioni.join('|'), "DATA|MATRICOLA|CODICE UTENTE|LETTURA|ORIGINE|COD. COMUNE");
    EXPECT_EQ(a.righe[0].join('|'), "20150302|M1|U1|123|RSP web|C1") << "another client's origin as stored";
    EXPECT_EQ(a.larghezze, (QList<int>{2500, 2500, 2500, 2500, 1500, 2500}));
}

// Builds the service database anew for each test, next to the usual test databases, and points the
// installation's settings at it. Leggi and the console procedure then find it by themselves, as
// neither is given a connection.
class AutoletturaWebDb : public zt::ProgramDbTest {
protected:
    QString servizio;

    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        servizio = dbs()->main + "_autoletture";
        QString errore;
        // Dropping it first means that no table or row of an earlier test is left before the
        // schema is loaded.
        ASSERT_TRUE(zt::runSqlScript({},
                                     "DROP DATABASE IF EXISTS `" + servizio + "`; CREATE DATABASE `" + servizio +
                                         "` DEFAULT CHARACTER SET latin1",
                                     &errore))
            << errore.toStdString();
        ASSERT_TRUE(zt::runSqlFile(servizio, zt::sourcePath("db/selfreadings.sql"), &errore)) << errore.toStdString();
        // SetUp runs once for each test, so the name is added only if it is not in the list yet.
        if (!dbs()->extraDatabases.contains(servizio))
            dbs()->extraDatabases << servizio;
        // User, password and database name are read from these settings when the viewer connects.
        // Writing them here for each test also undoes the wrong password that a later test stores.
        ASSERT_TRUE(main_prg::SalvaValoreInstallazione("autoletture", "user", MySql::Login));
        ASSERT_TRUE(main_prg::SalvaValoreInstallazione("autoletture", "password", MySql::Pwd));
        ASSERT_TRUE(main_prg::SalvaValoreInstallazione("autoletture", "database", servizio));
        // For client 5 the three dates lie just before, on and after 1 March 2015, so a start on
        // that day must give two rows. Client 6 has a single reading, on 1 May.
        exec(db(), "insert into autoletture (ente, data, matricola, codice_utente, lettura, origine, codice_comune, "
                   "data_comunicazione, ora_comunicazione, esito_validazione) values "
                   "(5, 20150228, 'M0', 'U0', '1', 'web', 'C', '28/02/2015', '09:00', 3), "
                   "(5, 20150301, 'M1', 'U1', '2', 'RSP', 'C', '01/03/2015', '09:30', 2), "
                   "(5, 20150415, 'M2', 'U2', '3', 'web', 'C', '15/04/2015', '10:00', 0), "
                   "(6, 20150501, 'M3', 'U3', '4', 'rsp', 'C', '01/05/2015', '11:00', 3)");
        exec(mainDb(), "delete from ente");
        // The entries to pick from are the name, " - " and the id, so these rows appear as
        // "TRESK_SERVIZI - 5" and "ACQUE - NORD - 6".
        exec(mainDb(), "insert into ente (ente_id, ente_nome) values (5, 'TRESK_SERVIZI'), (6, 'ACQUE - NORD')");
        main_prg::Azienda = "BASE";
    }
    // Uses a connection name of its own, so it does not interfere with the check that the viewer's
    // connection is gone.
    QSqlDatabase db() { return dbs()->connection(servizio, "zt_autoletture"); }
};

TEST_F(AutoletturaWebDb, OneClientsSelfReadingsFromTheDayOnNewestFirst)
{
    const Lettura l = Leggi(5, 20150301);
    ASSERT_TRUE(l.ok) << l.testo.toStdString();
    QStringList visti;
    for (const Autolettura &a : l.righe)
        visti << a.data + ":" + a.matricola + ":" + a.esitoValidazione;
    // The reading of 28 February is left out, the one on the start day is kept, and April comes
    // before March.
    EXPECT_EQ(visti.join(' '), "20150415:M2:0 20150301:M1:2");
    EXPECT_TRUE(Leggi(6, 20150502).righe.isEmpty());
    // Qt keeps connections by name for the whole process, so one left behind would still be
    // registered at the next run.
    EXPECT_FALSE(QSqlDatabase::contains("zux_autoletture_web")) << "the run's connection is dropped";
}

TEST_F(AutoletturaWebDb, TheConsoleProcedureShowsTheViewer)
{
    int mostrato = 0;
    // The first date lacks its leading zeros and is refused; the second answers the repeated
    // question.
    port.answerChoiceText("TRESK_SERVIZI - 5").answerInput("1/3/2015").answerInput("01/03/2015");
    // The handler receives the real window when it is shown modally, so the checks read the grid
    // as the user would see it.
    port.onModal("frm_Griglia_Excel", [&](QObject *o) {
        auto *w = qobject_cast<frm_Griglia_Excel *>(o);
        platform::FlexGrid *g = w->griglia_excel;
        // One heading row and two readings. The older one, in row 2, has origin RSP and result 2,
        // hence "autorisponditore" and "Sì".
        EXPECT_EQ(g->Rows(), 3);
        EXPECT_EQ(g->TextMatrix(0, 7), "PRESA IN CARICO");
        EXPECT_EQ(g->TextMatrix(1, 1), "M2");
        EXPECT_EQ(g->TextMatrix(2, 4), "autorisponditore");
        EXPECT_EQ(g->TextMatrix(2, 7), "Sì");
        EXPECT_EQ(g->item(1, 4)->textAlignment(), int(Qt::AlignCenter));
        w->resize(1100, 400);
        zt::salvaSchermata(w, "autoletture_web");
        ++mostrato;
        return 0;
    });
    autoletture_web::autoletture_web();
    // Without this count the test would pass even if the window never opened, since the checks
    // inside the handler would not run.
    EXPECT_EQ(mostrato, 1) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("", "Data inserita non nel formato corretto")) << "a wrong date is asked again";
    EXPECT_EQ(port.pendingAnswers(), 0);
}

TEST_F(AutoletturaWebDb, NothingIsShownWhereItMayNotBeUsedCannotBeReadOrFindsNothing)
{
    // A case prepares the answers or the settings and names the message to expect; a null message
    // means that none is looked for.
    struct Caso {
        const char *nome;
        std::function<void(zt::ScriptedPort &)> prepara;
        const char *tipo;
        const char *messaggio;
    } casi[] = {
        {"another installation", [](zt::ScriptedPort &) { main_prg::Azienda = "ZOLP"; }, "!",
         "Spiacenti, ma non hai i permessi per utilizzare questa funzionalità"},
        {"no client picked", [](zt::ScriptedPort &p) { p.cancel(); }, nullptr, nullptr},
        {"no date", [](zt::ScriptedPort &p) { p.answerChoiceText("TRESK_SERVIZI - 5").cancel(); }, nullptr, nullptr},
        {"nothing since the day",
         [](zt::ScriptedPort &p) { p.answerChoiceText("ACQUE - NORD - 6").answerInput("02/05/2015"); }, "!",
         "Non ci sono autoletture"},
        {"a wrong password",
         [](zt::ScriptedPort &p) {
             // The database is tried only after client and date are given, so both answers are
             // used up here too. The loop does not put the right password back, so a case added
             // after this one would still meet the wrong one.
             main_prg::SalvaValoreInstallazione("autoletture", "password", "Segreta-99");
             p.answerChoiceText("TRESK_SERVIZI - 5").answerInput("01/03/2015");
         },
         "!", "Impossibile collegarsi al database delle autoletture"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // In none of the cases may the viewer open, so its mere appearance is a failure.
        port.onModal("frm_Griglia_Excel", [](QObject *) {
            ADD_FAILURE() << "no viewer";
            return 0;
        });
        c.prepara(port);
        autoletture_web::autoletture_web();
        if (c.messaggio) {
            EXPECT_TRUE(port.saw(c.tipo, c.messaggio)) << port.dump().toStdString();
        }
        EXPECT_FALSE(port.dump().contains("Segreta-99")) << "the password is never shown";
        EXPECT_EQ(port.pendingAnswers(), 0);
        // Clears what this case showed, so that its messages cannot satisfy the check of the next
        // one.
        port.clear();
        // The first case changes this global, and the others need the installation that may use
        // the viewer.
        main_prg::Azienda = "BASE";
    }
}

} // namespace
