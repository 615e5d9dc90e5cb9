// Every folder under tests/readers/conteggi/casi/ is one run of a report over the category counts
// (the pay report, the vertical and the horizontal billing) on a data set of conteggi/dati/; its
// table must be the expected one, cell by cell, with the widths.
//
// caso.txt: report (compensi, verticale, orizzontale), dati, terminali ("5,12" in selection
// order), mese (0 January), anno, dataIn, dataOut, localita, ignora, senzaCambi (1 for ticked);
// atteso.txt: the table as zt::TestoTabella writes it.

#include "readers/FixtureConteggi.h"
#include "readers/pay/Compensi_Letturisti.h"
#include "readers/pay/Fatturazione_Letturisti.h"
#include "support/CasiGolden.h"

#include <QFile>

namespace {

using zt::CasoGolden;
using namespace letturisti;

QString radice()
{
    return zt::testDataPath("readers/conteggi");
}

class CasiConteggi : public zt::ConteggiDbTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(CasiConteggi, TabellaAttesa)
{
    CasoGolden c;
    ASSERT_TRUE(zt::LeggiCaso(radice() + "/casi/" + QString::fromStdString(GetParam()), "caso.txt", c));
    carica(c.valore("dati", "categorie"));
    if (HasFatalFailure())
        return;
    FiltriPeriodo f{c.valore("dataIn"), c.valore("dataOut"), c.numero("mese", -1), c.valore("anno"), "2024"};
    OpzioniFatturazione o;
    o.perLocalita = c.numero("localita") == 1;
    o.ignoraAccessibilita = c.numero("ignora") == 1;
    o.senzaCambi = c.numero("senzaCambi") == 1;
    const QString report = c.valore("report");
    const EsitoConteggi e = ConteggiLetturisti(c.valore("terminali").split(',', Qt::SkipEmptyParts), f, o.perLocalita,
                                               report == "compensi" ? TitoloCompensi : TitoloConteggi);
    ASSERT_TRUE(e.esito.ok) << e.esito.testo.toStdString();
    TabellaReport t;
    if (report == "compensi")
        ASSERT_TRUE(TabellaCompensi(e.righe, t));
    else if (report == "verticale")
        t = FatturazioneVerticale(e.righe, o);
    else if (report == "orizzontale")
        t = FatturazioneOrizzontale(e.righe, o);
    else
        FAIL() << "report sconosciuto: " << report.toStdString();
    const QString ottenuto = zt::TestoTabella(t);
    zt::ConfrontaConAtteso(c.percorso("atteso.txt"), ottenuto);
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
}

std::vector<std::string> casi()
{
    std::vector<std::string> v;
    for (const QString &n : zt::CartelleCasi(radice() + "/casi"))
        v.push_back(n.toStdString());
    return v;
}

INSTANTIATE_TEST_SUITE_P(Conteggi, CasiConteggi, ::testing::ValuesIn(casi()),
                         [](const ::testing::TestParamInfo<std::string> &i) { return i.param; });

} // namespace
