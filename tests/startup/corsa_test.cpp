// The run's mark: whatever its steps make of a failed statement, the run knows it failed.

#include "support/LogCatturato.h"
#include "support/ProgramDb.h"

#include "import/run/Scrittura_Parallela.h"
#include "startup/MySql.h"
#include "startup/MySql_Atteso.h"
#include "startup/main_prg_Corsa.h"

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
    EXPECT_FALSE(corsa.Fallita());
    EXPECT_TRUE(corsa.NonAggiornato().contains("l'elenco delle lavorazioni")) << corsa.NonAggiornato().toStdString();
    EXPECT_TRUE(corsa.NonAggiornato().contains("non va ripetuto"));
    // Outside the refresh, a failed read is told as before.
    MySql::Recordset rs;
    EXPECT_FALSE(MySql::ApriRecordset(1, rs, "select manca from t_corsa"));
    EXPECT_TRUE(port.saw("#", "Prego ripetere l'ultima operazione"));
}

} // namespace
