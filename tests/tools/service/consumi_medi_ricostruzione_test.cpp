// The rebuild of the daily-consumption history on the real database: periods with the meter's
// turn-over, readings that give none, a new meter, the order of the periods, the questions, and a
// failed rebuild that leaves the table as it was.

#include "shared/readings/Consumi_Periodo.h"
#include "support/ProgramDb.h"
#include "support/TriggerDiProva.h"
#include "tools/service/Consumi_Medi_Ricostruzione.h"

#include <gtest/gtest.h>

namespace {

using namespace servizio;

// Checks the pure step that turns one reading into a period with a daily figure, then the rebuild
// of consumi_medi_gg on the test database. The fixture empties the source and target tables,
// plants one row for point 999 and fills the parameters. Tests queue their answers on the scripted
// port before calling RicostruisciConsumiMediGg, then compare the whole table through tabella().
// Row 999 is the witness: it is still there after a run that was stopped or failed, and gone after
// one that succeeded.
TEST(PeriodoConsumi, ProDieDaUnaLettura)
{
    using T = consumi::PassoConsumi::Tipo;
    struct Caso {
        const char *nome, *pre, *att, *dataPre, *dataAtt, *cifre;
        T tipo;
        // Both are compared as text. A turn-over adds the meter's full scale to the reading: 30 on
        // 5 digits becomes 100030, and (100030 - 99950) / 10 days gives 8. A computed figure is
        // ten characters long, sign and point included (12.5000000, 0.33333333, -1.0000000), while
        // a period that gives none has a bare 0.
        const char *letAtt, *proDie;
    } casi[] = {
        {"dieci giorni", "100", "225", "01/03/2026", "11/03/2026", "5", T::Aggiorna, "225", "12.5000000"},
        {"un terzo", "0", "1", "01/03/2026", "04/03/2026", "", T::Aggiorna, "1", "0.33333333"},
        {"giro del contatore", "99950", "30", "01/03/2026", "11/03/2026", "5", T::Aggiorna, "100030", "8.00000000"},
        {"precedente di 3 cifre", "950", "30", "01/03/2026", "11/03/2026", "5", T::Niente, "30", "0"},
        {"cifre vuote", "950", "30", "01/03/2026", "11/03/2026", "", T::Niente, "30", "0"},
        {"nessun consumo", "100", "100", "01/03/2026", "11/03/2026", "5", T::Ricalcolo, "100", "0.00000000"},
        {"stesso giorno", "100", "200", "01/03/2026", "01/03/2026", "5", T::Niente, "200", "0"},
        {"date al contrario", "100", "110", "11/03/2026", "01/03/2026", "5", T::Aggiorna, "110", "-1.0000000"},
        {"data non valida", "100", "110", "31/02/2026", "01/03/2026", "5", T::Ricalcolo, "110", "0"},
        {"lettura non numerica", "100", "1A0", "01/03/2026", "11/03/2026", "5", T::Ricalcolo, "1A0", "0"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const consumi::PassoConsumi p =
            consumi::PassoDaLettura({"12", "M1", "A", c.dataPre, c.dataAtt, c.pre, c.att, c.cifre});
        EXPECT_EQ(p.tipo, c.tipo);
        EXPECT_EQ(p.periodo.letAtt, c.letAtt);
        EXPECT_EQ(p.periodo.proDie, c.proDie);
    }
}

class Ricostruzione : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        // The history takes its columns from letture, so the same rows can stand in either source.
        // The table may already exist with rows in it, hence the delete that follows.
        exec(siteDb(), "create table if not exists storico_consumi like letture");
        exec(siteDb(), "delete from storico_consumi");
        exec(siteDb(), "delete from consumi_medi_gg");
        exec(siteDb(), "insert into consumi_medi_gg (pdr, fornitura, `1_ProDie`) values (999, 'A', '7')");
        p.storico = "storico_consumi";
        p.sede = "letture";
        // The range of work orders includes both ends; the test row of 155 falls outside it.
        p.primo = 152;
        p.ultimo = 154;
    }
    std::string tabella()
    {
        // concat_ws skips nulls, so ifnull keeps each empty column in its place between the bars.
        // Trimming the zeros leaves the point: an average of 8 reads "8." and one of 0 reads "0.".
        return scalar(siteDb(), "select group_concat(concat_ws('|', pdr, matricola, ifnull(`1_let_att`, ''), "
                                "ifnull(`1_ProDie`, ''), ifnull(`2_let_att`, ''), ifnull(`2_ProDie`, ''), "
                                "ifnull(`3_ProDie`, ''), trim(trailing '0' from ProDie_Attuale)) order by pdr "
                                "separator ' ') from consumi_medi_gg")
            .toStdString();
    }
    ParametriConsumi p;
};

TEST_F(Ricostruzione, DalloStoricoInOrdineDiLavorazioneESequenza)
{
    // The rows go in out of order on purpose. Point 10 gives 12.5, then 20/2 = 10, then 100/10 =
    // 10, and its average is (12.5 + 10 + 10) / 3 = 10.8333. Supply G, no consumption and work
    // order 155 keep points 30, 40 and 50 out of the table.
    exec(siteDb(), "insert into storico_consumi (progressivo, sequenza, pdr, matricola, fornitura, cifre, "
                   "data_lettura_precedente_ente, data_lettura, lettura_precedente_ente, lettura) values "
                   "(153, 2, 10, 'M1', 'A', '5', '11/03/2026', '21/03/2026', '225', '325'), "
                   "(152, 1, 10, 'M1', 'A', '5', '01/03/2026', '11/03/2026', '100', '225'), "
                   "(153, 1, 10, 'M1', 'A', '5', '11/03/2026', '13/03/2026', '225', '245'), "
                   "(152, 2, 20, 'M2', 'A', '5', '01/03/2026', '11/03/2026', '99950', '30'), "
                   "(153, 3, 20, 'M9', 'A', '5', '11/03/2026', '21/03/2026', '30', '130'), "
                   "(152, 3, 30, 'M3', 'G', '5', '01/03/2026', '11/03/2026', '1', '100'), "
                   "(152, 4, 40, 'M4', 'A', '5', '01/03/2026', '11/03/2026', '100', '100'), "
                   "(155, 1, 50, 'M5', 'A', '5', '01/03/2026', '11/03/2026', '100', '200')");
    port.answerYes().answerYes();
    ASSERT_TRUE(RicostruisciConsumiMediGg(p)) << port.dump().toStdString();
    // Point 10: three periods, the last one read first; point 20: the new meter only renames it.
    EXPECT_EQ(tabella(), "10|M1|325|10.0000000|245|10.0000000|12.5000000|10.8333333333 "
                         "20|M9|100030|8.00000000||||8.");
    EXPECT_TRUE(port.saw("", "Fatto"));
}

TEST_F(Ricostruzione, LeRisposteSceglonoLaFonteOFermano)
{
    exec(siteDb(),
         "insert into letture (progressivo, sequenza, pdr, matricola, fornitura, data_lettura_precedente_ente, "
         "data_lettura, lettura_precedente_ente, lettura) values "
         "(152, 1, 60, 'M6', 'A', '01/03/2026', '11/03/2026', '0', '10')");
    // The first question offers the history; a no leads to the offer of letture, and a second no
    // leaves no source. After a yes to either source one more yes is needed before the table is
    // touched.
    port.answerNo().answerNo();
    EXPECT_FALSE(RicostruisciConsumiMediGg(p));
    port.answerYes().answerNo();
    EXPECT_FALSE(RicostruisciConsumiMediGg(p));
    EXPECT_EQ(tabella(), "999|||7||||0.");
    port.answerNo().answerYes().answerYes();
    EXPECT_TRUE(RicostruisciConsumiMediGg(p));
    EXPECT_EQ(tabella(), "60|M6|10|1.00000000||||1.");
}

TEST_F(Ricostruzione, UnaRicostruzioneFallitaLasciaLaTabella)
{
    exec(siteDb(), "insert into storico_consumi (progressivo, sequenza, pdr, matricola, fornitura, "
                   "data_lettura_precedente_ente, data_lettura, lettura_precedente_ente, lettura) values "
                   "(152, 1, 60, 'M6', 'A', '01/03/2026', '11/03/2026', '0', '10'), "
                   "(152, 2, 70, 'M7', 'A', '01/03/2026', '11/03/2026', '0', '10')");
    {
        // The second point's insert fails after the table was emptied and the first point written.
        zt::TriggerDiProva t(siteDb(), "rifiuta_70",
                             "before insert on consumi_medi_gg for each row begin if new.pdr = 70 then signal "
                             "sqlstate '45000' set message_text='rifiutato dalla prova'; end if; end");
        port.answerYes().answerYes();
        EXPECT_FALSE(RicostruisciConsumiMediGg(p));
        EXPECT_TRUE(port.saw("#", "Errore"));
        // Row 999 is back and point 60 is absent: the emptying and the first insert are undone
        // together with the refused one.
        EXPECT_EQ(tabella(), "999|||7||||0.");
    }
    p.storico = "storico; drop table letture";
    port.clear();
    port.answerYes().answerYes();
    EXPECT_FALSE(RicostruisciConsumiMediGg(p));
    EXPECT_TRUE(port.saw("#", "non è valido"));
}

} // namespace
