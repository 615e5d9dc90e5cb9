// The console's bounds and flags recomputation on the real database: the standard consumption of
// the period by month, the flags' precedence, consumption and excess, and the refusals.

#include "support/ProgramDb.h"
#include "support/TriggerDiProva.h"
#include "tools/service/Limiti_Flag_Servizio.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace servizio;

TEST(ConsumoStandard, PerPeriodicitaEMese)
{
    struct Caso {
        const char *periodicita;
        int mese;
        const char *atteso;
    } casi[] = {
        {"M", 1, "2000"}, {"m", 6, "300"}, {"MENSILE", 1, "500"}, {"B", 4, "500"},
        {"B", 5, "300"},  {"B", 9, "300"}, {"B", 10, "500"},      {"", 12, "500"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(GetConsumoStandardPeriodo(c.periodicita, QDate(2026, c.mese, 15)), c.atteso)
            << c.periodicita << " " << c.mese;
}

class LimitiFlag : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        exec(siteDb(), "delete from letture");
    }
    std::string risultato()
    {
        return scalar(siteDb(), "select group_concat(concat_ws(':', sequenza, flag, consumo, oltre_al_max) order by "
                                "sequenza separator ' ') from letture where progressivo = 8")
            .toStdString();
    }
};

TEST_F(LimitiFlag, PrecedenzaDeiFlagConsumoEOltreAlMax)
{
    // sequenza, lettura, precedente, letmin, letmax
    exec(siteDb(), "insert into letture (progressivo, sequenza, lettura, lettura_precedente_ente, letmin, letmax, "
                   "flag) values "
                   "(8, 1, '150', '100', '100', '200', 'X'), " // L
                   "(8, 2, '90', '100', '95', '200', 'X'), "   // below both: I wins over B
                   "(8, 3, '98', '', '99', '200', 'X'), "      // B
                   "(8, 4, '100', '100', '0', '50', 'X'), "    // equal and above letmax: A
                   "(8, 5, '100', '100', '0', '200', 'X'), "   // N
                   "(8, 6, '', '100', '0', '200', 'X'), "      // not read: L, 0, 0
                   "(8, 7, '5', '', '', '0', 'X'), "           // letmax 0: no real upper bound
                   "(8, 8, '5', '', '', '99999999', 'A'), "    // no real upper bound
                   "(9, 1, '150', '100', '', '', 'X')");
    EXPECT_TRUE(RicalcolaFlag("000008-GIRO"));
    EXPECT_EQ(risultato(), "1:L:50:0 2:I:-10:0 3:B:0:0 4:A:0:50 5:N:0:0 6:L:0:0 7:L:0:0 8:L:0:0");
    EXPECT_EQ(scalar(siteDb(), "select flag from letture where progressivo = 9"), "X");
    EXPECT_TRUE(port.saw("", "Ok"));
}

TEST_F(LimitiFlag, MinMaxDalPrecedenteEDalConsumoDelPeriodo)
{
    exec(siteDb(), "insert into letture (progressivo, sequenza, lettura, lettura_precedente_ente, letmin, letmax) "
                   "values (8, 1, '700', '100', '1', '2'), (8, 2, '50', '', '1', '2'), (9, 1, '1', '1', '7', '7')");
    port.answerYes();
    EXPECT_TRUE(MinMaxPeriodo(
        "000008-GIRO", [] { return QString(" B "); }, QDate(2026, 4, 1)));
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat_ws(':', sequenza, letmin, letmax, flag, oltre_al_max) "
                               "order by sequenza separator ' ') from letture where progressivo = 8"),
              "1:100:600:A:100 2:0:99999999:L:0");
    EXPECT_EQ(scalar(siteDb(), "select concat(letmin, letmax) from letture where progressivo = 9"), "77");
    EXPECT_TRUE(port.saw("", "OK"));
}

// A step refused by the server: the command is one transaction, so every reading stays as it was,
// and the message names the failure instead of "OK".
TEST_F(LimitiFlag, UnPassoRifiutatoLasciaOgniLetturaComEraEDiceLErrore)
{
    exec(siteDb(), "insert into letture (progressivo, sequenza, lettura, lettura_precedente_ente, letmin, letmax, "
                   "flag, consumo) values (8, 1, '700', '100', '1', '2', 'X', '5')");
    // The consumption, after the bounds and the first flag steps were written.
    const zt::TriggerDiProva rifiuta(siteDb(), "rifiuta_consumo",
                                     "before update on letture for each row begin if not (new.consumo <=> "
                                     "old.consumo) then signal sqlstate '45000' set message_text='rifiutato dalla "
                                     "prova'; end if; end");
    struct Caso {
        const char *nome;
        std::function<bool()> comando;
        bool domanda;
        const char *riuscito; // the text that must not be shown
    } casi[] = {
        {"min e max", [] { return MinMaxPeriodo("000008-GIRO", [] { return QString("B"); }); }, true, "OK"},
        {"solo flag", [] { return RicalcolaFlag("000008-GIRO"); }, false, "Ok"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        port.clear();
        if (c.domanda)
            port.answerYes();
        EXPECT_FALSE(c.comando());
        EXPECT_TRUE(port.saw("#", "rifiutato dalla prova")) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("#", "Nessuna lettura è stata modificata"));
        EXPECT_FALSE(port.saw("", c.riuscito)) << port.dump().toStdString();
        EXPECT_EQ(scalar(siteDb(), "select concat_ws(':', letmin, letmax, flag, consumo) from letture"), "1:2:X:5");
    }
}

TEST_F(LimitiFlag, SenzaLavorazioneOPeriodicitaONoNonCambiaNulla)
{
    exec(siteDb(), "insert into letture (progressivo, sequenza, lettura, lettura_precedente_ente, letmin, letmax, "
                   "flag) values (8, 1, '700', '100', '1', '2', 'X')");
    struct Caso {
        const char *nome, *voce, *periodicita;
        bool no;
        int messaggi;
    } casi[] = {
        {"senza lavorazione", "", "B", false, 1},
        {"periodicita vuota", "000008-GIRO", "  ", false, 0},
        {"risposta no", "000008-GIRO", "B", true, 1},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        port.clear();
        if (c.no)
            port.answerNo();
        EXPECT_FALSE(MinMaxPeriodo(c.voce, [&] { return QString(c.periodicita); }));
        EXPECT_EQ(port.messages().size(), c.messaggi) << port.dump().toStdString();
        EXPECT_EQ(scalar(siteDb(), "select concat(letmin, letmax, flag) from letture"), "12X");
    }
    EXPECT_FALSE(RicalcolaFlag(""));
    EXPECT_TRUE(port.saw("!", "Lavorazione Non Specificata"));
}

} // namespace
