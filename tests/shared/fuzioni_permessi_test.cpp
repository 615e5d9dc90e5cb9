/*
 * Checks who may enter a section, first by the rights of the logged-in user and then by the
 * password that locks the section. ScriptedPort stands in for the screen: a test queues the
 * answers before the call, then reads from the recorded requests which prompts and messages
 * appeared. The stored codes, the keys of the daily codes and the exempt workstation come from the
 * installation file, which is removed before and after each test. The globals set in SetUp are the
 * starting point, and tests change just the ones they are about.
 */
#include "shared/Fuzioni_Permessi.h"
#include "shared/Fuzioni_Postazione.h"
#include "shared/text/Fuzioni_Cripta.h"
#include "startup/Installazione.h"
#include "startup/main_prg_Globali.h"
#include "support/LogCatturato.h"
#include "support/ScriptedPort.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Fuzioni;

class Permessi : public ::testing::Test {
protected:
    // Access mode 2 is needed here because mode 0 opens every section and the checks on rights
    // would prove nothing. The folder and the workstation name are the two values that the
    // exemption is compared with.
    void SetUp() override
    {
        QFile::remove(main_prg::FileInstallazione());
        main_prg::ModalitaAccesso = 2;
        main_prg::PermessiUtilizzatore = {};
        main_prg::DirPrg = "/opt/zux/";
        main_prg::DescrizioneComputer = "Postazione 1";
    }
    void TearDown() override
    {
        main_prg::ModalitaAccesso = 0;
        QFile::remove(main_prg::FileInstallazione());
    }
    // Codes are stored enciphered, as the program expects to read them. ASSERT_TRUE leaves only
    // this helper, not the test that called it, so after a failed save the test goes on and fails
    // later.
    static void codice(const QString &chiave, const QString &valore)
    {
        ASSERT_TRUE(main_prg::SalvaValoreInstallazione("sezioni", chiave, CriptaDecripta(valore, "CRIPTA")));
    }
    zt::ScriptedPort port;
};

TEST_F(Permessi, RightsOfTheLoggedInUser)
{
    main_prg::PermessiUtilizzatore.carichi = true;
    main_prg::PermessiUtilizzatore.funzioni_speciali = true;
    // Names are matched whole and without regard to case, so "carico" is not taken for "carichi".
    // A refusal is normally announced, but "storico" is refused silently and its callers get just
    // the false result.
    struct Caso {
        const char *sezione;
        bool esito;
        bool messaggio;
    } casi[] = {
        {"carichi", true, false},  {"Carichi", true, false},  {"FUNZIONI_SPECIALI", true, false},
        {"edita", false, true},    {"importa", false, true},  {"letturisti", false, true},
        {"storico", false, false}, {"Storico", false, false}, {"fatturazioni", false, true},
        {"carico", false, true},   {"", false, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.sezione);
        port.clear();
        EXPECT_EQ(VerificaPermesso(c.sezione), c.esito);
        EXPECT_EQ(port.saw("#", "Non hai i permessi per accedere a questa funzionalità"), c.messaggio);
    }
}

TEST_F(Permessi, UnknownRightIsRefusedAndLogged)
{
    zt::LogCatturato log;
    // With these ten rights granted, the refusal below can come only from the unknown name;
    // "esporta" then passes with the same rights.
    main_prg::PermessiUtilizzatore = {true, true, true, true, true, true, true, true, true, true, {}};
    EXPECT_FALSE(VerificaPermesso("amministratore")); // not a right tested here
    EXPECT_TRUE(log.contiene("### Errore in VerificaPermesso: la sezione [ amministratore ] non è un permesso"));
    EXPECT_TRUE(VerificaPermesso("esporta"));
}

TEST_F(Permessi, WithoutLoginEverySectionOpens)
{
    main_prg::ModalitaAccesso = 0;
    for (const char *s : {"importa", "storico", "qualsiasi"})
        EXPECT_TRUE(VerificaPermesso(s));
    // No prompt and no message may appear when there is no login.
    EXPECT_EQ(port.requests.size(), 0);
}

TEST_F(Permessi, SectionLockComparesTheStoredCodes)
{
    codice("admin", "Adm1n");
    codice("clean", "Pulisci");
    // Trailing blanks in the answer are ignored but case counts, so "Adm1n " opens and "adm1n"
    // does not. The admin code also opens "sistema" but not "clean". "piattaforme" has no stored
    // code, and an empty answer must not be taken as equal to the missing one.
    struct Caso {
        const char *sezione;
        const char *immesso; // nullptr: the prompt is cancelled
        bool esito;
    } casi[] = {
        {"admin", "Adm1n", true},    {"admin", "Adm1n ", true},  {"ADMIN", "adm1n", false},
        {"SISTEMA", "Adm1n", true},  {"sistema", "Adm1n", true}, {"CLEAN", "Adm1n", false},
        {"clean", "Pulisci", true},  {"piattaforme", "", false}, {"piattaforme", "Adm1n", false},
        {"CRITICA", "Adm1n", false}, {"altro", "Adm1n", false},  {"admin", nullptr, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.sezione) + " " + (c.immesso ? c.immesso : "(annulla)"));
        // A wrong code is said and asked again: the second prompt is cancelled.
        const bool sbagliato = c.immesso && *c.immesso && !c.esito;
        if (c.immesso)
            port.answerInput(c.immesso);
        else
            port.cancel();
        if (sbagliato)
            port.cancel();
        // The answers queued above must still be there for the call; what is emptied is the list
        // of recorded requests, so that requests[0] is the first prompt of this case.
        port.clear();
        EXPECT_EQ(VerificaPasswordSezione(c.sezione), c.esito);
        // A wrong code leaves three requests: the prompt, the message and the second prompt, which
        // is cancelled.
        ASSERT_EQ(port.requests.size(), sbagliato ? 3 : 1) << port.dump().toStdString();
        EXPECT_EQ(port.requests[0].title, "Questa sezione è protetta");
        EXPECT_EQ(port.requests[0].text, QString("Password ") + c.sezione);
        EXPECT_EQ(port.requests[0].type, "PWD");
        EXPECT_EQ(port.count("!"), sbagliato ? 1 : 0);
        EXPECT_EQ(port.saw("!", QString("La password della sezione ") + c.sezione + " non è corretta. Riprovare"),
                  sbagliato);
        EXPECT_EQ(port.count("#"), 0);
    }
}

// The third wrong answer ends with the refusal message in place of another prompt. With "x", "y",
// "z" there are three prompts and access is denied; with "x", "Adm1n" the second prompt is enough.
TEST_F(Permessi, AWrongCodeIsAskedAgainThreeTimesAtMost)
{
    codice("admin", "Adm1n");
    struct Caso {
        QStringList immessi;
        bool esito;
        int domande;
    } casi[] = {
        {{"x", "Adm1n"}, true, 2},
        {{"x", "y", "Adm1n"}, true, 3},
        {{"x", "y", "z"}, false, 3},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.immessi.join(",").toStdString());
        port.clear();
        for (const QString &i : c.immessi)
            port.answerInput(i);
        EXPECT_EQ(VerificaPasswordSezione("admin"), c.esito);
        // Messages are recorded in the same list, so the prompts are counted by their kind.
        int domande = 0;
        for (const ui::Request &r : port.requests)
            domande += r.kind == ui::Kind::Input;
        EXPECT_EQ(domande, c.domande);
        EXPECT_EQ(port.saw("!", "La password della sezione admin non è corretta: accesso negato"), !c.esito);
    }
}

TEST_F(Permessi, DailyCodesChangeEveryDayAndNeedTheirKey)
{
    EXPECT_EQ(CodiceGiornaliero("SISTEMA", QDate(2026, 12, 17)), ""); // no key: no daily code
    // Without a key the daily code is empty, and an empty answer must not match it.
    port.answerInput("");
    EXPECT_FALSE(VerificaPasswordSezione("SISTEMA"));

    // Each section has its own key, so the code of one does not open the other on the same day.
    codice("chiave_sistema", "k-sistema");
    codice("chiave_critica", "k-critica");
    const QString oggi = CodiceGiornaliero("SISTEMA", QDate::currentDate());
    EXPECT_EQ(oggi.size(), 8);
    EXPECT_TRUE(oggi.toLongLong() >= 0);
    EXPECT_NE(CodiceGiornaliero("SISTEMA", QDate::currentDate().addDays(1)), oggi);
    EXPECT_NE(CodiceGiornaliero("CRITICA", QDate::currentDate()), oggi);
    // The section name is matched without regard to case, while ADMIN has no daily code at all.
    EXPECT_EQ(CodiceGiornaliero("sistema", QDate::currentDate()), oggi);
    EXPECT_EQ(CodiceGiornaliero("ADMIN", QDate::currentDate()), "");

    // No admin code is stored in this test, so the section can open only through the daily code.
    port.answerInput(oggi);
    EXPECT_TRUE(VerificaPasswordSezione("sistema"));
    // The cancel answers the second prompt that follows a wrong code; without it the call would
    // ask for an answer that was never queued.
    port.answerInput(oggi).cancel();
    EXPECT_FALSE(VerificaPasswordSezione("CRITICA"));
    port.answerInput(CodiceGiornaliero("CRITICA", QDate::currentDate()));
    EXPECT_TRUE(VerificaPasswordSezione("CRITICA"));
    // Yesterday's code has expired: a code is good for its own date.
    port.answerInput(CodiceGiornaliero("SISTEMA", QDate::currentDate().addDays(-1))).cancel();
    EXPECT_FALSE(VerificaPasswordSezione("SISTEMA"));
}

TEST_F(Permessi, ExemptWorkstationIsNotAsked)
{
    codice("admin", "Adm1n");
    // The exemption needs both the program folder and the workstation name to match. This value
    // equals the folder set in SetUp, so from here on the name decides.
    ASSERT_TRUE(main_prg::SalvaValoreInstallazione("sezioni", "cartella_esente", "/opt/zux/"));
    port.answerInput("x").cancel(); // the folder alone exempts nobody
    EXPECT_FALSE(VerificaPasswordSezione("admin"));
    // Drops the requests of the refused attempt, so that the empty list below speaks for the
    // exempt call alone.
    port.clear();
    ASSERT_TRUE(main_prg::SalvaValoreInstallazione("sezioni", "postazione_esente", "Postazione 1"));
    EXPECT_TRUE(VerificaPasswordSezione("admin"));
    EXPECT_TRUE(port.requests.isEmpty());
    // The folder still matches, but another workstation name is enough to bring the prompt back.
    main_prg::DescrizioneComputer = "Postazione 2";
    port.answerInput("x").cancel();
    EXPECT_FALSE(VerificaPasswordSezione("admin"));
}

TEST_F(Permessi, SpecialFunctionsClosedOnThreeInstallations)
{
    // The company name is compared whole: "BRUV" is blocked and "BRUV2" is not. An empty name is
    // blocked too, so an installation that has not set its company does not get in.
    struct Caso {
        const char *azienda;
        bool bloccata;
    } casi[] = {{"NORB", true}, {"BRUV", true}, {"U7U", true}, {"", true}, {"BRUV2", false}, {"SOMBREL", false}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.azienda);
        main_prg::Azienda = c.azienda;
        port.clear();
        EXPECT_EQ(IsFunzioneBloccataPerPiattaforma(), c.bloccata);
        EXPECT_EQ(port.saw("!", "Spiacente, ma non sei autorizzato ad accedere a questa funzionalità"), c.bloccata);
    }
    // TearDown does not reset the company, so it is cleared here for the tests that follow.
    main_prg::Azienda.clear();
}
