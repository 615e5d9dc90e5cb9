// The client's billing counts and the summaries of new places and addresses: the common front
// (client, work order, period, work orders) with its refusals, and every folder of
// tests/readers/conteggi/casi_ente/ as one run against its atteso.txt.
//
// caso.txt: report (ente, or a summary kind as the list holds it), dati, ente (the client entry),
// lavorazione (the work-order entry), terminali, mese (0 January), anno, dataIn, dataOut; for a
// refused run tipo, titolo, testo.

#include "readers/FixtureConteggi.h"
#include "readers/billing/Fatturazione_Ente.h"
#include "readers/pay/Conteggi_Letturisti.h"
#include "support/CasiGolden.h"

namespace {

using zt::CasoGolden;
using namespace letturisti;

QString radice()
{
    return zt::testDataPath("readers/conteggi");
}

class FatturazioneEnteTest : public zt::ConteggiDbTest {
protected:
    // The whole run of a case: the front, then the report of its kind.
    EsitoReport esegui(const CasoGolden &c, FronteEnte &fronte)
    {
        FiltriPeriodo f{c.valore("dataIn"), c.valore("dataOut"), c.numero("mese", -1), c.valore("anno"), "2024"};
        const QString report = c.valore("report");
        const QString tipo = report.toUpper();
        const bool ente = report == "ente";
        if (!ente && ConsuntivoPerLetturista(tipo) && c.valore("terminali").isEmpty())
            return Rifiuto(NessunLetturista(TitoloConteggi,
                                            "Prego selezionare almeno un letturista al quale eseguire una stampa "
                                            "rendimenti"));
        const esiti::Esito e =
            ente ? LeggiFronteEnte(c.valore("ente"), c.valore("lavorazione"), f, fronte,
                                   "Prego selezionare un Ente dal menù a tendina qui sopra", TitoloFatturazioneEnte)
                 : LeggiFronteEnte(c.valore("ente"), c.valore("lavorazione"), f, fronte,
                                   "Prego selezionare un Ente dal menù a tendina qui sotto");
        if (!e.ok)
            return Rifiuto(e);
        return ente ? FatturazioneEnte(fronte)
                    : ConsuntiviEnte(fronte, tipo, c.valore("terminali").split(',', Qt::SkipEmptyParts));
    }
};

class CasiEnte : public FatturazioneEnteTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(CasiEnte, TabellaAttesa)
{
    CasoGolden c;
    ASSERT_TRUE(zt::LeggiCaso(radice() + "/casi_ente/" + QString::fromStdString(GetParam()), "caso.txt", c));
    carica(c.valore("dati", "ente"));
    if (HasFatalFailure())
        return;
    FronteEnte fronte;
    const EsitoReport e = esegui(c, fronte);
    if (c.valori.contains("testo")) {
        EXPECT_FALSE(e.Ok());
        EXPECT_EQ(e.esito.tipo, c.valore("tipo"));
        EXPECT_EQ(e.esito.titolo, c.valore("titolo"));
        EXPECT_EQ(e.esito.testo, c.valore("testo"));
        return;
    }
    ASSERT_TRUE(e.Ok()) << e.esito.testo.toStdString();
    zt::ConfrontaConAtteso(c.percorso("atteso.txt"), DidascaliaMesi(fronte) + "\n" + zt::TestoTabella(e.tabella));
}

std::vector<std::string> casi()
{
    std::vector<std::string> v;
    for (const QString &n : zt::CartelleCasi(radice() + "/casi_ente"))
        v.push_back(n.toStdString());
    return v;
}

INSTANTIATE_TEST_SUITE_P(Ente, CasiEnte, ::testing::ValuesIn(casi()),
                         [](const ::testing::TestParamInfo<std::string> &i) { return i.param; });

TEST_F(FatturazioneEnteTest, MesiInteriELavorazioniDelMesePrima)
{
    carica("ente");
    const struct {
        const char *dataIn, *dataOut;
        int mese;
        const char *anno, *primo, *ultimo;
        QList<qint64> lavorazioni;
    } casi[] = {
        // Days stand for their whole months; the work orders from the month before the first.
        {"10/03/2024", "20/03/2024", -1, "", "202403", "202403", {10, 12}},
        {"28/01/2024", "03/02/2024", -1, "", "202401", "202402", {10, 11, 12}},
        {"", "15/03/2024", -1, "", "202403", "202403", {10, 12}},
        {"15/02/2024", "", -1, "", "202402", "202402", {10, 11, 12}},
        {"", "", 3, "", "202404", "202404", {12}}, // a month alone takes the current year
        {"", "", -1, "2024", "202401", "202412", {10, 11, 12}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.dataIn) + "-" + c.dataOut + " " + std::to_string(c.mese) + " " + c.anno);
        FiltriPeriodo f{c.dataIn, c.dataOut, c.mese, c.anno, "2024"};
        FronteEnte fronte;
        const esiti::Esito e = LeggiFronteEnte("007 - ACQUE DEMO", "", f, fronte);
        ASSERT_TRUE(e.ok) << e.testo.toStdString();
        EXPECT_EQ(fronte.ente, 7);
        EXPECT_EQ(fronte.primoMese, c.primo);
        EXPECT_EQ(fronte.ultimoMese, c.ultimo);
        EXPECT_EQ(fronte.lavorazioni, c.lavorazioni);
        if (c.mese >= 0) {
            EXPECT_EQ(f.anno, "2024");
        }
    }
}

TEST_F(FatturazioneEnteTest, CambioIndirizzoDaListare)
{
    const struct {
        const char *loc, *indirizzo, *civico, *locNuova, *indirizzoNuovo, *civicoNuovo;
        bool cambiato;
    } casi[] = {
        {"BORGO", "VIA D'ORO", "1", "", "VIA D^ORO", "", false},
        {"BORGO", "VIA ROMA", "1", "", "via roma", "", true},
        {"BORGO", "VIA ROMA", "3", "", "", "3 ", true},
        {"BORGO", "VIA ROMA", "3", "", "", "   ", false},
        {"ROMA", "VIA ROMA", "3", "ROMA", "", "", false},
        {"L'AQUILA", "VIA ROMA", "3", "L^AQUILA", "", "", false},
        {"BORGO", "VIA ROMA", "3", "CENTRO", "", "", true},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.indirizzoNuovo) + "|" + c.civicoNuovo + "|" + c.locNuova);
        EXPECT_EQ(IndirizzoCambiato(c.loc, c.indirizzo, c.civico, c.locNuova, c.indirizzoNuovo, c.civicoNuovo),
                  c.cambiato);
    }
}

} // namespace
