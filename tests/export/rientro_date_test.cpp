// Readings dated outside their file's period: the groups the export finds, their excess, the days
// offered and the move to the new date, which touches only readings still to be shipped.

#include "export/FixtureEsportazione.h"
#include "export/Rientro_Date.h"

namespace {

using esportazione::EsitoRun;
using esportazione::GruppoFuoriRange;

TEST(RientroDate, EsuberoDiUnGruppo)
{
    const struct {
        const char *data, *esubero, *prec, *succ;
    } casi[] = {
        {"27/02/2024", "-3", "27/02/2024", ""}, // three days before the start
        {"01/03/2024", "-0", "01/03/2024", ""}, // on the start day itself
        {"02/04/2024", "2", "", "02/04/2024"},  // two days after the end
        {"31/02/2024", "0", "", "31/02/2024"},  // not a date
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.data);
        GruppoFuoriRange g;
        g.datain = "01/03/2024";
        g.dataout = "31/03/2024";
        g.datasucc = c.data;
        EXPECT_EQ(esportazione::calcolaEsubero(g), c.esubero);
        EXPECT_EQ(g.dataprec, c.prec);
        EXPECT_EQ(g.datasucc, c.succ);
    }
}

TEST(RientroDate, GiorniDalPrimoInizioAllUltimaFine)
{
    GruppoFuoriRange a, b;
    a.datain = "01/03/2024";
    a.dataout = "31/03/2024";
    b.datain = "15/03/2024";
    b.dataout = "15/04/2024";
    const QStringList giorni = esportazione::GiorniProponibili({a, b});
    ASSERT_EQ(giorni.size(), 46);
    EXPECT_EQ(giorni.first(), "01/03/2024");
    EXPECT_EQ(giorni.last(), "15/04/2024");
    GruppoFuoriRange senza;
    senza.datain = "...";
    EXPECT_TRUE(esportazione::GiorniProponibili({senza}).isEmpty());
}

class RientroDateDb : public zt::EsportazioneProva {
protected:
    void SetUp() override
    {
        EsportazioneProva::SetUp();
        // Town A twice and a reading without town on 28/02, one of town A already shipped, one moved
        // before (it keeps its first date), one inside the period.
        fileConLetture(
            12, "F.TXT",
            {"sequenza", "stato", "extra", "codice_utente", "comune", "localita", "data_lettura", "data_reale_lettura"},
            {{"1", "SEL", "X", "101", "ALFA", "LOC", "28/02/2024", ""},
             {"2", "SEL", "X", "102", "ALFA", "LOC", "28/02/2024", ""},
             {"3", "SEL", "X", "103", "", "LOC", "28/02/2024", ""},
             {"4", "SPE", "X", "104", "ALFA", "LOC", "28/02/2024", ""},
             {"5", "SEL", "X", "105", "ALFA", "LOC", "02/04/2024", "20/02/2024"},
             {"6", "SEL", "X", "106", "ALFA", "LOC", "10/03/2024", ""}});
        exec(siteDb(), "update caricofile set caricofile_data_in='01/03/2024', caricofile_data_out='31/03/2024'");
    }
    QStringList date()
    {
        return righeQuery("select concat(data_lettura, '|', data_reale_lettura) from letture order by sequenza");
    }
};

TEST_F(RientroDateDb, GruppiENuoveDateSoloPerLeLettureDaSpedire)
{
    std::vector<GruppoFuoriRange> gruppi;
    ASSERT_TRUE(esportazione::GruppiFuoriRange(esportazione::CondizioneSpe(58, 7), "20240301", "20240331", gruppi));
    QStringList visti;
    for (const GruppoFuoriRange &g : gruppi)
        visti << QStringList{g.indicefile, g.nomeFile, g.comune, g.localita, g.datain, g.dataout, g.datasucc, g.letture}
                     .join('|');
    visti.sort();
    EXPECT_EQ(visti, (QStringList{"7|F.TXT|ALFA|LOC|01/03/2024|31/03/2024|02/04/2024|1",
                                  "7|F.TXT|ALFA|LOC|01/03/2024|31/03/2024|28/02/2024|2",
                                  "7|F.TXT||LOC|01/03/2024|31/03/2024|28/02/2024|1"}));

    for (GruppoFuoriRange &g : gruppi) {
        g.esubero = esportazione::calcolaEsubero(g);
        if (g.comune == u"ALFA")
            g.nuovadata = g.dataVecchia() == u"28/02/2024" ? "01/03/2024" : "31/03/2024";
        else
            g.nuovadata = "05/03/2024";
    }
    qint64 modificate = 0;
    ASSERT_TRUE(esportazione::ApplicaNuoveDate(gruppi, 58, modificate));
    EXPECT_EQ(modificate, 4);
    EXPECT_EQ(date(), (QStringList{"01/03/2024|28/02/2024", "01/03/2024|28/02/2024",
                                   "05/03/2024|28/02/2024", // no town: a group of its own
                                   "28/02/2024|",           // already shipped: never moved
                                   "31/03/2024|20/02/2024", "10/03/2024|"}));
}

TEST_F(RientroDateDb, UnErroreNonSpostaNulla)
{
    std::vector<GruppoFuoriRange> gruppi;
    ASSERT_TRUE(esportazione::GruppiFuoriRange(esportazione::CondizioneSpe(58, 7), "20240301", "20240331", gruppi));
    for (GruppoFuoriRange &g : gruppi)
        g.nuovadata = "15/03/2024";
    // The second group's statement fails: the first group's move is rolled back.
    exec(siteDb(), "create trigger nessuna_data before update on letture for each row begin if new.comune='' and "
                   "new.data_lettura<>old.data_lettura then signal sqlstate '45000' set message_text='bloccato'; "
                   "end if; end");
    qint64 modificate = -1;
    EXPECT_FALSE(esportazione::ApplicaNuoveDate(gruppi, 58, modificate));
    exec(siteDb(), "drop trigger nessuna_data");
    EXPECT_EQ(modificate, 0);
    EXPECT_EQ(date(), (QStringList{"28/02/2024|", "28/02/2024|", "28/02/2024|", "28/02/2024|", "02/04/2024|20/02/2024",
                                   "10/03/2024|"}));
}

// The export run with position 17 on offers the correction; without it the operator only chooses
// whether to ship the dates as they are.
TEST_F(RientroDateDb, LaSpedizioneCorreggeOFermaLeDateFuoriRange)
{
    exec(siteDb(), "update letture set stato='LET' where stato='SEL'");
    exec(siteDb(), "update letture set comune='ALFA' where sequenza=3");
    esportazione::FileDaSpedire f = riga(12, "F.TXT");
    f.dataIn = "01/03/2024";
    f.dataOut = "31/03/2024";
    esportazione::ParametriRun p = parametri();
    p.preferenze[16] = '1';

    // Refused dialog: nothing ships, the readings are let go with their dates.
    esportazione::Finestra rifiuto;
    int gruppiVisti = 0;
    rifiuto.correggiDate = [&](std::vector<GruppoFuoriRange> &g) {
        gruppiVisti = int(g.size());
        return false;
    };
    // The file, the dates after today's and the correction.
    port.answerYes().answerYes().answerYes();
    EsitoRun e = esportazione::ESPORTA_LETTURE({f}, p, rifiuto);
    EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Interrotto));
    EXPECT_EQ(gruppiVisti, 2);
    EXPECT_TRUE(port.saw("?", "Si desidera far partire la procedura di correzione date?")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("!", "Spedizione interrotta"));
    EXPECT_FALSE(QFile::exists(main_prg::DirOUT + "ENTE DI PROVA/ACQUA/F.TXT"));
    // Let go: LET again, with their dates.
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='SEL'"), "0");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione"), "0");

    // Dates moved by the dialog: the file carries the new dates.
    port.clear();
    esportazione::Finestra corregge;
    corregge.correggiDate = [](std::vector<GruppoFuoriRange> &g) {
        for (GruppoFuoriRange &x : g)
            x.nuovadata = "15/03/2024";
        qint64 n = 0;
        return esportazione::ApplicaNuoveDate(g, 58, n) && n == 4;
    };
    port.answerYes().answerYes().answerYes();
    e = esportazione::ESPORTA_LETTURE({f}, p, corregge);
    EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    EXPECT_EQ(leggi(main_prg::DirOUT + "ENTE DI PROVA/ACQUA/F.TXT"),
              QByteArray("00010120240315\r\n00010220240315\r\n00010320240315\r\n00010520240315\r\n"
                         "00010620240310\r\n"));

    // Position 17 off: one question, and the dates ship as they are.
    exec(siteDb(), "update letture set stato='LET', data_lettura='28/02/2024' where sequenza=1");
    port.clear();
    port.answerYes().answerYes();
    p.preferenze[16] = '0';
    f = riga(12, "F.TXT", 1);
    f.dataIn = "01/03/2024";
    f.dataOut = "31/03/2024";
    e = esportazione::ESPORTA_LETTURE({f}, p, rifiuto);
    EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("?", "Continuare con la spedizione?"));
}

} // namespace
