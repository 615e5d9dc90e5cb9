// The reading band from consumption and days, with each client's percentages, and from the raw
// record's minimum and maximum consumption; written by pdr on the import's rows only.

#include "import/FixtureImportazione.h"
#include "import/finishing/Minimo_Massimo.h"
#include "shared/Interruzioni.h"
#include "shared/tables/Fuzioni_Appalti.h"

using namespace Fuzioni;

// Checks the lower and upper reading limits in two stages. Table-driven tests call the band
// functions directly and compare the result, joined with bars, with fixed text. The database tests
// then run the steps on staged rows and look at the stored limits and the operator's messages. A
// band is the previous reading plus a low and a high consumption; when the input gives none, it
// runs from 0 to 99999999.
TEST(MinimoMassimo, TheBandFollowsTheClientsPercentages)
{
    const QDate oggi(2026, 6, 30);
    // Counted back from a fixed day, 22/03/2026 here, so the expected figures hold whenever the
    // test runs.
    const QString cento = oggi.addDays(-100).toString("dd/MM/yyyy");
    struct Caso {
        QString chiave, consumo, precedente, data, atteso;
    };
    // A yearly 3650 is 10 a day, so 1000 over 100 days: 50% and 150% of it on a previous 1000 give
    // 1500|2500, while 30% and 130% give 1300|2300. In the last two cases a comma ends the
    // previous reading at 2468, while a point keeps its half.
    const QList<Caso> casi{
        {"ACQUETORSIE", "3650", "1000", cento, "1500|2500"},
        {"ACQUE_DEL_DORSEDO", "3650", "1000", cento, "1300|2300"},
        {"CENTRO_GOSTRA_SERVIZI2017", "3650", "1000", cento, "1500|2500"},
        {"ACQUETORSIE", "1000", "1000", oggi.addDays(-10).toString("dd/MM/yyyy"), "1013|1040"},
        {"CENTRO_GOSTRA_SERVIZI", "10", "1000", cento, "1500|2500"}, // a daily figure
        {"ACQUETORSIE", "0", "1000", cento, "0|99999999"},           // an equal pair means no band
        {"ACQUETORSIE", "abc", "1000", cento, "0|99999999"},
        {"ACQUETORSIE", "3650", "1000", "31/02/2026", "0|99999999"},
        {"ACQUETORSIE", "3650", "1000", "", "0|99999999"},
        {"ACQUETORSIE", "3650", "1000", oggi.addDays(100).toString("dd/MM/yyyy"), "500|-500"},
        {"CENTRO_GOSTRA_SERVIZI", "1", "2468,5", oggi.addDays(-1).toString("dd/MM/yyyy"), "2468|2469"},
        {"CENTRO_GOSTRA_SERVIZI", "1", "2468.5", oggi.addDays(-1).toString("dd/MM/yyyy"), "2469|2470"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE((c.chiave + " " + c.consumo + " " + c.precedente + " " + c.data).toStdString());
        EXPECT_EQ(MinimoMassimo(c.chiave, c.consumo, c.precedente, c.data, oggi).join('|'), c.atteso);
    }
}

namespace {

// A NORB record: dates at 7 and 15, previous reading at 25, daily minimum at 40 and maximum at 47.
QString norb(const QString &da, const QString &a, const QString &prec, const QString &min, const QString &max)
{
    // leftJustified pads but does not cut, so a value over seven characters would shift the
    // columns after it.
    return "xxxxxx" + da + a + "xx" + prec.leftJustified(7) + QString(8, ' ') + min.leftJustified(7) +
           max.leftJustified(7);
}

QString totali(const QString &prec, const QString &min, const QString &max)
{
    // Counted from one, the previous reading starts at 336, the minimum at 350 and the maximum at
    // 364.
    return QString(335, 'x') + prec.leftJustified(14) + min.leftJustified(14) + max.leftJustified(14);
}

} // namespace

TEST(MinimoMassimo, TheRawRecordsConsumptionGivesTheBand)
{
    struct Caso {
        QString chiave, extra, indirizzo, atteso;
    };
    // Daily limits are multiplied by the days: 2,5 and 10 over 10 days add 25 and 100 to 1000. A
    // bad date drops the band, but the address is still split. The other layout's limits are added
    // as they are, and a blank minimum gives 0, not the previous reading.
    const QList<Caso> casi{
        {"NORB", norb("20260101", "20260111", "1000", "2,5", "10"), "VIA ROMA NR 3 SC B", "1025|1100|VIA ROMA|3||B"},
        {"NORB", norb("00000000", "20260111", "1000", "2", "10"), "VIA ROMA NR 3", "0|99999999|VIA ROMA|3||"},
        {"NORB", norb("20261301", "20260111", "1000", "2", "10"), "VIA PO", "0|99999999|VIA PO|||"},
        {"NORB", norb("20260101", "20260111", "1000", "", "x"), "", "0|99999999||||"},
        {"NORB2017", totali("1000", "", "300,5"), "", "0|1300"},
        {"ILVO VASTRONE 2017", totali("1000abc", "50", "300"), "", "1050|1300"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.extra.trimmed().toStdString());
        EXPECT_EQ(MinimoMassimoDaExtra(c.chiave, c.extra, c.indirizzo).join('|'), c.atteso);
    }
}

class MinimoMassimoDb : public zt::ImportazioneDbTest {
protected:
    void SetUp() override
    {
        ImportazioneDbTest::SetUp();
        exec(siteDb(), "delete from importazione_letture");
        contratto(41, "Acque_del_Dorsedo");
        contratto(42, "AcqueTorsie");
        // CreaMinimoMassimo is passed no day, so this date has to follow the clock to stay 100
        // days back.
        const QString data = QDate::currentDate().addDays(-100).toString("dd/MM/yyyy");
        // Rows 2 and 3 share pdr 600 but not the file, so an update matched on pdr alone would
        // overwrite the 'x' marks of row 3.
        exec(siteDb(), "insert into importazione_letture (lavorazione_id, progressivo, sequenza, indice_file, pdr, "
                       "appalto_id, consumo_annuo, lettura_precedente_ente, data_lettura_precedente_ente, letmin, "
                       "letmax) values "
                       "(7, 3, 1, 15, 500, 41, '3650', '1000', '" +
                           data +
                           "', 'x', 'x'),"
                           "(7, 3, 2, 15, 600, 42, '3650', '1000', '" +
                           data +
                           "', 'x', 'x'),"
                           "(7, 3, 3, 99, 600, 42, '3650', '1000', '" +
                           data + "', 'x', 'x')");
    }
};

TEST_F(MinimoMassimoDb, EachRowTakesItsOwnContractsRule)
{
    CreaMinimoMassimo("importazione_letture", "lavorazione_id=7 and indice_file in (15)");
    EXPECT_EQ(righe("select concat_ws('|', letmin, letmax) from importazione_letture order by sequenza"),
              (QStringList{"1300|2300", "1500|2500", "x|x"}));
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
}

TEST_F(MinimoMassimoDb, AFailureOfTheRawRecordRuleEndsTheStep)
{
    // The unknown column makes the query fail; the caller must get the exception and the operator
    // the message.
    EXPECT_THROW(CreaMinimoMassimoEIndirizzo("importazione_letture", "NORB", "colonna_che_non_esiste=1"),
                 interruzioni::Guasto);
    EXPECT_TRUE(port.saw("!", "IMPORTAZIONE ANNULLATA")) << port.dump().toStdString();
}
