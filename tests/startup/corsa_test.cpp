// The run's mark: whatever its steps make of a failed statement, the run knows it failed.

#include "support/LogCatturato.h"
#include "support/ProgramDb.h"

#include "import/run/Scrittura_Parallela.h"
#include "platform/Failures.h"
#include "platform/Paths.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "startup/MySql.h"
#include "startup/MySql_Atteso.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Messaggi.h"

#include <QCoreApplication>
#include <functional>
#include <optional>

namespace {

class CorsaSegnata : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        ASSERT_TRUE(MySql::EseguiQuery(1, "create table if not exists t_corsa (n int primary key)"));
        ASSERT_TRUE(MySql::EseguiQuery(1, "delete from t_corsa"));
    }
};

// Each road of a failed statement marks the run, whatever the caller made of it, unless the caller
// said it expected it; the mark names the run's step and the procedure.
TEST_F(CorsaSegnata, AFailedStatementMarksTheRunUnlessItWasExpected)
{
    using Atteso = std::optional<MySql::ErroreAtteso::Segno>;
    const auto scrittura = [] { (void)MySql::Esegui(1, "insert into t_corsa (manca) values (1)", {}, "ScriviManca"); };
    const auto lettura = [] {
        MySql::Recordset rs;
        (void)MySql::ApriRecordset(1, rs, "select manca from t_corsa");
    };
    const auto diretta = [] {
        MySql::Recordset rs;
        (void)MySql::Esegui(1, rs, "select manca from t_corsa", {}, "LeggiManca", MySql::Origine::Tabelle);
    };
    const auto avanti = [] {
        (void)MySql::LeggiAvanti(1, "select manca from t_corsa", {}, "ScorriManca",
                                 [](MySql::Recordset &) { return true; });
    };
    const auto parallela = [] {
        importazione::ScritturaParallela s;
        (void)s.Accoda("insert into t_corsa (manca) values (1)");
        QString errore;
        (void)s.Conferma(errore);
    };
    const struct {
        const char *nome;
        std::function<void()> fallisce;
        Atteso atteso;
        const char *procedura; // "" when the run is not marked
    } casi[] = {
        {"a write whose failure only the log tells", scrittura, {}, "ScriviManca"},
        {"a read", lettura, {}, "corsa_test.cpp:"},
        {"a read of tables alone on its own connection", diretta, {}, "LeggiManca"},
        {"a read in blocks", avanti, {}, "ScorriManca"},
        {"a statement of the writing thread", parallela, {}, "ScritturaParallela"},
        {"an expected write", scrittura, MySql::ErroreAtteso::Segno::Nessuno, ""},
        {"an expected read", lettura, MySql::ErroreAtteso::Segno::Nessuno, ""},
        {"a statement of the writing thread queued as expected", parallela, MySql::ErroreAtteso::Segno::Nessuno, ""},
        {"an expected write the run must still tell", scrittura, MySql::ErroreAtteso::Segno::Corsa, "ScriviManca"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        main_prg::CorsaUnMessaggio corsa;
        corsa.Passo("prova");
        {
            std::optional<MySql::ErroreAtteso> atteso;
            if (c.atteso)
                atteso.emplace(1, *c.atteso);
            c.fallisce();
        }
        const bool segnata = *c.procedura != 0;
        EXPECT_EQ(corsa.Fallita(), segnata);
        if (segnata) {
            EXPECT_TRUE(corsa.Guasto().startsWith("prova: " + QString::fromLatin1(c.procedura)))
                << corsa.Guasto().toStdString();
            EXPECT_TRUE(corsa.Guasto().contains("manca")) << "the server's text";
        } else {
            EXPECT_EQ(corsa.Guasto(), "");
        }
        port.clear();
    }
}

// A run inside a run is part of it: the outer one is marked by the inner one's failure, the inner
// one only by its own.
TEST_F(CorsaSegnata, ARunInsideARunMarksBoth)
{
    main_prg::CorsaUnMessaggio esterna;
    EXPECT_FALSE(MySql::EseguiQuery(1, "insert into t_corsa (manca) values (1)"));
    {
        main_prg::CorsaUnMessaggio interna;
        EXPECT_FALSE(interna.Fallita()) << "what failed before it is not its own";
        EXPECT_FALSE(MySql::EseguiQuery(1, "insert into t_corsa (manca) values (2)"));
        EXPECT_TRUE(interna.Fallita());
    }
    EXPECT_TRUE(esterna.Fallita());
    main_prg::CorsaUnMessaggio dopo; // nested again: starts clean
    EXPECT_FALSE(dopo.Fallita());
}

// Outside any run, nothing is kept: a run begun later starts unmarked.
TEST_F(CorsaSegnata, ARunStartsUnmarked)
{
    EXPECT_FALSE(MySql::EseguiQuery(1, "insert into t_corsa (manca) values (1)"));
    main_prg::CorsaUnMessaggio corsa;
    EXPECT_FALSE(corsa.Fallita());
    EXPECT_TRUE(MySql::EseguiQuery(1, "insert into t_corsa values (1)"));
    EXPECT_FALSE(corsa.Fallita());
}

// Once an expected failure's scope ends, the next failure dooms the transaction and marks the run
// again: the guard takes its word back.
TEST_F(CorsaSegnata, AnExpectedFailureEndsWithItsScope)
{
    main_prg::CorsaUnMessaggio corsa;
    bool commit = true;
    {
        MySql::Transazione t(1);
        ASSERT_TRUE(t.Ok());
        ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_corsa values (1)"));
        {
            const MySql::ErroreAtteso atteso(1);
            EXPECT_FALSE(MySql::EseguiQuery(1, "insert into t_corsa (manca) values (2)"));
        }
        EXPECT_FALSE(corsa.Fallita());
        EXPECT_FALSE(MySql::EseguiQuery(1, "insert into t_corsa (manca) values (3)"));
        commit = t.Commit();
    }
    EXPECT_FALSE(commit);
    EXPECT_TRUE(corsa.Fallita());
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select count(*) as n from t_corsa"));
    EXPECT_EQ(rs.TxtNum("n"), "0");
}

// After the work, a failed refresh brings up no "Prego ripetere" box and does not mark the run: its
// closing says what was not refreshed.
TEST_F(CorsaSegnata, AFailedRefreshAfterTheWorkIsToldAsNotRefreshed)
{
    main_prg::CorsaUnMessaggio corsa;
    ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_corsa values (1)"));
    EXPECT_EQ(corsa.NonAggiornato(), "");
    {
        const main_prg::DopoIlLavoro dopo("l'elenco delle lavorazioni");
        MySql::Recordset rs;
        EXPECT_FALSE(MySql::ApriRecordset(1, rs, "select manca from t_corsa"));
    }
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
    {
        // The refresh's own error box is what it could not show again, too, told by the closing.
        const main_prg::DopoIlLavoro dopo("i conteggi della lavorazione");
        main_prg::MostraMessaggio("#", "Errore riallineo conteggi", "E' incorso un errore imprevisto");
    }
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
    EXPECT_FALSE(corsa.Fallita());
    EXPECT_TRUE(corsa.NonAggiornato().contains("i conteggi della lavorazione")) << corsa.NonAggiornato().toStdString();
    port.clear();
    EXPECT_TRUE(corsa.NonAggiornato().contains("l'elenco delle lavorazioni")) << corsa.NonAggiornato().toStdString();
    EXPECT_TRUE(corsa.NonAggiornato().contains("non va ripetuto"));
    // Outside the refresh, a failed read is told as before, but not as one to repeat: the run's
    // closing tells what to check.
    MySql::Recordset rs;
    EXPECT_FALSE(MySql::ApriRecordset(1, rs, "select manca from t_corsa"));
    EXPECT_TRUE(port.saw("#", "Il database non ha eseguito l'istruzione")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("#", "Prego ripetere")) << port.dump().toStdString();
}

// An information message of a run whose statement failed is told as the failure it was; outside a
// run, or in a clean one, as it was given.
TEST_F(CorsaSegnata, AnInformationMessageOfAFailedRunIsNoSuccess)
{
    {
        main_prg::CorsaUnMessaggio corsa;
        EXPECT_FALSE(MySql::EseguiQuery(1, "insert into t_corsa (manca) values (1)"));
        main_prg::MostraMessaggio("", "Fatto", "Processo concluso con successo");
    }
    EXPECT_TRUE(port.saw("#", "Processo concluso")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
    port.clear();
    {
        main_prg::CorsaUnMessaggio corsa;
        main_prg::MostraMessaggio("", "Fatto", "Ok");
    }
    main_prg::MostraMessaggio("", "Fatto", "Anche fuori");
    EXPECT_TRUE(port.saw("", "Ok"));
    EXPECT_TRUE(port.saw("", "Anche fuori"));
}

// A procedure of the special-functions console is a run of its own: its "Fatto" after a failed
// statement it did not look at is no success.
TEST_F(CorsaSegnata, AProcedureOfTheConsoleIsARun)
{
    funzioni_speciali::RegistraProcedura("prova_corsa", [](const QVariantList &) {
        (void)MySql::EseguiQuery(1, "update t_corsa set manca=1");
        main_prg::MostraMessaggio("", "Fatto", "Ok");
        return true;
    });
    EXPECT_TRUE(funzioni_speciali::Chiama("prova_corsa"));
    EXPECT_FALSE(port.saw("", "Ok")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "non è riuscito")) << port.dump().toStdString();
}

// Each road of a failed step that is no statement marks the run, and its closing names it; a
// warning, a question or an information message does not, nor a failure its caller expects.
TEST_F(CorsaSegnata, AFailedStepMarksTheRunAsAFailedStatementDoes)
{
    const auto rinomina = [] {
        QString perche;
        (void)platform::paths::replaceFile("/nessuna/cartella/a", "/nessuna/cartella/b", &perche);
    };
    const struct {
        const char *nome;
        std::function<void()> passo;
        const char *guasto; // a part of the run's mark; "" when the run is not marked
    } casi[] = {
        {"an error box", [] { main_prg::MostraMessaggio("#", "Report", "Impossibile scrivere il foglio"); },
         "Report [ Impossibile scrivere il foglio ]"},
        {"a warning that tells a failed step",
         [] { main_prg::MostraPassoFallito("File aggiuntivi", "E' possibile continuare"); }, "File aggiuntivi"},
        {"the step's own call", [] { main_prg::SegnalaPassoFallito("la foto 3 non copiata"); }, "la foto 3"},
        {"a platform writer", rinomina, "impossibile scrivere /nessuna/cartella/b"},
        {"a platform copy", [] { (void)platform::paths::copyFile("/nessuna/cartella/a", "/nessuna/cartella/c"); },
         "impossibile copiare /nessuna/cartella/a in /nessuna/cartella/c"},
        {"a platform move", [] { (void)platform::paths::renameFile("/nessuna/cartella/a", "/nessuna/cartella/d"); },
         "impossibile spostare /nessuna/cartella/a in /nessuna/cartella/d"},
        {"a platform writer its caller expects",
         [&rinomina] {
             const platform::failures::Expected atteso;
             rinomina();
         },
         ""},
        {"a warning", [] { main_prg::MostraMessaggio("!", "Carichi", "Nessuna lettura selezionata"); }, ""},
        {"a question",
         [this] {
             port.answerYes();
             (void)main_prg::MostraMessaggio("?", "Carichi", "Continuare?");
         },
         ""},
        {"the database's box of a read its caller expects",
         [] {
             const MySql::ErroreAtteso atteso(1);
             MySql::Recordset rs;
             (void)MySql::ApriRecordset(1, rs, "select manca from t_corsa");
         },
         ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        {
            main_prg::CorsaUnMessaggio corsa;
            corsa.Passo("prova");
            c.passo();
            const bool segnata = *c.guasto != 0;
            EXPECT_EQ(corsa.Fallita(), segnata) << corsa.Guasto().toStdString();
            EXPECT_TRUE(corsa.Guasto().contains(QString::fromUtf8(c.guasto))) << corsa.Guasto().toStdString();
            port.clear();
            corsa.Concludi("", "Fatto", "Operazione conclusa con successo");
            EXPECT_EQ(port.saw("", "con successo"), !segnata) << port.dump().toStdString();
            if (segnata) {
                EXPECT_TRUE(port.saw("#", "prova: ")) << port.dump().toStdString();
            }
        }
        port.clear();
    }
}

// Outside a run no closing tells a lost change: a failed write shows the database's box at once, as a
// failed read does, unless its caller expects it; the caller's own box for it is not a second one.
TEST_F(CorsaSegnata, AFailedWriteOutsideARunIsTold)
{
    // Nobody else tells it: the box comes once the program is back at its event loop.
    EXPECT_FALSE(MySql::EseguiQuery(1, "insert into t_corsa (manca) values (1)"));
    EXPECT_EQ(port.count("#"), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(port.saw("#", "Il database non ha eseguito l'istruzione")) << port.dump().toStdString();
    port.clear();
    // The caller tells it in its own words: one box.
    EXPECT_FALSE(MySql::EseguiQuery(1, "insert into t_corsa (manca) values (1)"));
    main_prg::MostraMessaggio("#", "Letturisti", "Impossibile salvare il letturista");
    QCoreApplication::processEvents();
    EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "Impossibile salvare il letturista"));
    port.clear();
    // So does a warning that tells the failed step.
    EXPECT_FALSE(MySql::EseguiQuery(1, "insert into t_corsa (manca) values (1)"));
    main_prg::MostraPassoFallito("Letturisti", "Il letturista non è stato salvato");
    QCoreApplication::processEvents();
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("!", "Il letturista non è stato salvato"));
    port.clear();
    // An information message that follows comes after it.
    EXPECT_FALSE(MySql::EseguiQuery(1, "insert into t_corsa (manca) values (1)"));
    main_prg::MostraMessaggio("", "Letturisti", "Letturista non salvato");
    const QString visti = port.dump();
    EXPECT_TRUE(visti.indexOf("Il database non ha eseguito") >= 0 &&
                visti.indexOf("Il database non ha eseguito") < visti.indexOf("Letturista non salvato"))
        << visti.toStdString();
    port.clear();
    {
        const MySql::ErroreAtteso atteso(1);
        EXPECT_FALSE(MySql::EseguiQuery(1, "insert into t_corsa (manca) values (1)"));
    }
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
}

// A run that leaves the outage to its caller's box shows none at its end, and its text waits to be
// told; a run inside another, or one that told the outage already, or without one, leaves nothing.
TEST_F(CorsaSegnata, AnOutageLeftToTheCallerIsTheOutermostRunsAlone)
{
    const QString lasciato = "Attenzione! Il server del database non risponde: detto dal chiamante";
    const struct {
        const char *nome;
        bool annidata, perso, giaDetto, lasciata;
        const char *box; // the one box, from its beginning; "" for none
    } casi[] = {
        {"left to the caller", false, true, false, true, "Attenzione! Il server del database non risponde: detto"},
        {"inside another run", true, true, false, false,
         "Il server del database non risponde: l'operazione si è fermata."},
        {"told by the run", false, true, true, false, "Il server del database non risponde: fermo"},
        {"no outage", false, false, false, false, ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        port.clear();
        bool lasciata = false;
        {
            std::optional<main_prg::CorsaUnMessaggio> fuori;
            if (c.annidata)
                fuori.emplace();
            main_prg::CorsaUnMessaggio corsa;
            if (c.perso)
                main_prg::SegnalaServerPerso("prova");
            if (c.giaDetto)
                corsa.DiciServerNonRisponde("Prova", "fermo");
            lasciata = corsa.ServerPersoDettoDalChiamante("Prova", lasciato);
        }
        EXPECT_EQ(lasciata, c.lasciata);
        EXPECT_EQ(main_prg::ErroreInSospeso(lasciato), c.lasciata);
        main_prg::DiErroreInSospeso();
        EXPECT_EQ(port.count("#") + port.count("!"), *c.box ? 1 : 0) << port.dump().toStdString();
        if (*c.box) {
            EXPECT_TRUE(port.lastMessageText().startsWith(c.box)) << port.dump().toStdString();
        }
    }
}

// A refresh after the work outside a run asks nobody to repeat the work, and says what it could not
// show again.
TEST_F(CorsaSegnata, AFailedRefreshOutsideARunAsksNobodyToRepeat)
{
    {
        const main_prg::DopoIlLavoro dopo("la griglia dei ripassi");
        MySql::Recordset rs;
        EXPECT_FALSE(MySql::ApriRecordset(1, rs, "select manca from t_corsa"));
    }
    EXPECT_FALSE(port.saw("#", "Prego ripetere")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "non va ripetuto")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "la griglia dei ripassi")) << port.dump().toStdString();
}

// A window action that writes is a run: a failed step that no box told is told once as it ends,
// with what it did not store; one the action or the statement told is not told twice; a failed
// refresh after the work asks nobody to repeat it; inside another run that run tells it.
TEST_F(CorsaSegnata, AWindowActionTellsAFailedStepOnce)
{
    const auto scrittura = [] { (void)MySql::Esegui(1, "insert into t_corsa (manca) values (1)", {}, "ScriviManca"); };
    const auto lettura = [] {
        MySql::Recordset rs;
        (void)MySql::ApriRecordset(1, rs, "select manca from t_corsa");
    };
    const auto aggiornamento = [&lettura] {
        ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_corsa values (7)"));
        main_prg::AggiornaDopoIlLavoro("la griglia dei compensi", lettura);
    };
    const struct {
        const char *nome;
        std::function<void()> azione;
        int errori, avvisi; // boxes "#" and "!" shown
        const char *testo;  // a part of the one box shown, "" when none
    } casi[] = {
        {"a write whose failure nobody told", scrittura, 1, 0, "Il compenso non è stato aggiunto"},
        {"a write the action told itself",
         [&scrittura] {
             scrittura();
             main_prg::MostraMessaggio("#", "Compensi", "Impossibile aggiungere il compenso");
         },
         1, 0, "Impossibile aggiungere il compenso"},
        {"a read whose own box told it", lettura, 1, 0, "Il database non ha eseguito"},
        {"a success box after a failed write",
         [&scrittura] {
             scrittura();
             main_prg::MostraMessaggio("", "Compensi", "Compenso aggiunto con successo");
         },
         1, 0, "non è riuscito"},
        {"a failed refresh after the work", aggiornamento, 0, 1, "non va ripetuto"},
        {"a clean write", [] { ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_corsa values (8)")); }, 0, 0, ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        port.clear();
        {
            main_prg::AzioneFinestra azione("Compensi letturisti", "Il compenso non è stato aggiunto");
            c.azione();
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(port.count("#"), c.errori) << port.dump().toStdString();
        EXPECT_EQ(port.count("!"), c.avvisi) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("#", "Prego ripetere")) << port.dump().toStdString();
        if (*c.testo) {
            EXPECT_TRUE(port.dump().contains(QString::fromUtf8(c.testo))) << port.dump().toStdString();
        }
        ASSERT_TRUE(MySql::EseguiQuery(1, "delete from t_corsa"));
    }
    port.clear();
    {
        main_prg::CorsaUnMessaggio fuori;
        {
            main_prg::AzioneFinestra azione("Compensi letturisti", "Il compenso non è stato aggiunto");
            scrittura();
        }
        EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
        EXPECT_TRUE(fuori.Fallita());
    }
}

// The closing message as the run ended: a failed statement makes any message an error that names
// it, a refresh not done is told, and no "con successo" stays with either.
TEST(ChiusuraDellaCorsa, TheMessageSaysWhatTheRunDid)
{
    const main_prg::MessaggioCorsa riuscito{"", "Assegnazione letture", "Assegnazione letture terminata con successo"};
    struct Caso {
        const char *nome;
        main_prg::MessaggioCorsa m;
        const char *guasto, *nonAggiornato;
        const char *tipo;
        const char *testo; // a part of the text
    } casi[] = {
        {"clean", riuscito, "", "", "", "terminata con successo"},
        {"a statement failed", riuscito, "Passa: istruzione non eseguita", "", "#",
         "non è riuscito: Passa: istruzione non eseguita"},
        {"nothing else to say", {}, "Riassegna: istruzione non eseguita", "", "#", "Riassegna"},
        {"the refresh failed", riuscito, "", "non è stato possibile aggiornare i carichi", "!",
         "Assegnazione letture terminata\r\n\r\nnon è stato possibile aggiornare i carichi"},
        {"an error stays an error",
         {"#", "Esclusione letture", "NON RIUSCITA"},
         "",
         "non aggiornati",
         "#",
         "NON RIUSCITA"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const main_prg::MessaggioCorsa m = main_prg::ChiusuraDellaCorsa(c.m, c.guasto, c.nonAggiornato);
        EXPECT_EQ(m.tipo, c.tipo);
        EXPECT_TRUE(m.testo.contains(QString::fromUtf8(c.testo))) << m.testo.toStdString();
        EXPECT_EQ(m.testo.contains("con successo"), m.tipo.isEmpty()) << m.testo.toStdString();
        EXPECT_FALSE(m.titolo.isEmpty());
    }
}

} // namespace
