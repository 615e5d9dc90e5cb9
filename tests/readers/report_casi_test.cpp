// Every folder under tests/readers/report/casi/ is one run of a reader report on a hand-made data
// set; its table must be the expected one, cell by cell, with the grid's look.
//
// A case folder holds:
//   caso.txt    key=value: report (the report's key below), dati (the data set under report/dati/),
//               the panel: dataIn, dataOut, mese (0 January), anno, terminali ("5,12" in selection
//               order), lavorazione (the work-order number), fornitura, azienda, soglia, dettaglio,
//               voce, meseNome, numerica, archivio; for a refused run the message: tipo, titolo, testo;
//   atteso.txt  the table as zt::TestoTabella writes it (absent for a refused run).

#include "readers/FixtureReport.h"
#include "readers/Report_Elenchi.h"
#include "readers/Report_Lavorazioni.h"
#include "readers/Report_Orario.h"
#include "readers/Report_Rendimenti.h"
#include "support/CasiGolden.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

using zt::CasoGolden;
using namespace letturisti;

struct Esecuzione {
    EsitoReport esito;
    esiti::Esito periodo = esiti::Esito::Riuscito();
};

FiltriPeriodo filtri(const CasoGolden &c)
{
    FiltriPeriodo f;
    f.dataIn = c.valore("dataIn");
    f.dataOut = c.valore("dataOut");
    f.mese = c.numero("mese", -1);
    f.anno = c.valore("anno");
    f.primoAnno = "2024";
    return f;
}

QStringList terminali(const CasoGolden &c)
{
    return c.valore("terminali").split(',', Qt::SkipEmptyParts);
}

// Each report with the period step it takes.
const QHash<QString, std::function<Esecuzione(const CasoGolden &)>> &rapporti()
{
    using F = std::function<Esecuzione(const CasoGolden &)>;
    auto conPeriodo = [](auto corpo) {
        return F([corpo](const CasoGolden &c) {
            FiltriPeriodo f = filtri(c);
            PeriodoReport p;
            Esecuzione e;
            e.periodo = LeggiPeriodoReport(f, p);
            if (e.periodo.ok)
                e.esito = corpo(c, p);
            return e;
        });
    };
    auto lettori = [](const CasoGolden &c, const QString &apertura = " le.terminale in (") {
        return ListaLetturistiSelezionati(terminali(c), apertura);
    };
    static const QHash<QString, F> r{
        {"sommario_periodo",
         conPeriodo([](const CasoGolden &, const PeriodoReport &p) { return SommarioLavorazionePerPeriodo(p); })},
        {"segnalazioni_letturista", conPeriodo([lettori](const CasoGolden &c, const PeriodoReport &p) {
             return SegnalazioniPerLetturista(lettori(c), p);
         })},
        {"rendimento_segnalazioni", conPeriodo([lettori](const CasoGolden &c, const PeriodoReport &p) {
             return RendimentoLetturistiPerSegnalazione(lettori(c), p);
         })},
        {"rendimento_giornaliero", conPeriodo([lettori](const CasoGolden &c, const PeriodoReport &p) {
             return RendimentoGiornalieroPerLavorazione(lettori(c), p, c.numero("dettaglio") == 1);
         })},
        {"orario", conPeriodo([](const CasoGolden &c, const PeriodoReport &p) {
             RichiestaOrario o;
             o.terminali = terminali(c);
             o.periodo = p;
             o.azienda = c.valore("azienda", "BASE");
             o.sogliaMinuti = c.numero("soglia");
             return OrarioLavorativoLetturista(o);
         })},
        {"orario_intervalli", conPeriodo([](const CasoGolden &c, const PeriodoReport &p) {
             return OrarioLavorativoConIntervalli(terminali(c), p);
         })},
        {"elenco_segnalazione", conPeriodo([](const CasoGolden &c, const PeriodoReport &p) {
             return ElencoMisuratoriPerSegnalazione(p, c.valore("voce"));
         })},
        {"elenco_accessibilita", conPeriodo([](const CasoGolden &c, const PeriodoReport &p) {
             return ElencoMisuratoriPerAccessibilita(p, c.valore("voce"));
         })},
        {"giorni_mese",
         [lettori](const CasoGolden &c) {
             FiltriPeriodo f = filtri(c);
             PeriodoReport p;
             Esecuzione e;
             e.periodo = LeggiPeriodoDate(f, p, "Orario lavorativo Letturista");
             if (e.periodo.ok)
                 e.esito = RiepilogoGiorniPerMese(lettori(c), p);
             return e;
         }},
        {"giorni_ore", conPeriodo([lettori](const CasoGolden &c, const PeriodoReport &p) {
             return RiepilogoGiorniEOreLavorate(lettori(c), p);
         })},
        {"riepilogo_segnalazioni",
         [](const CasoGolden &c) {
             return Esecuzione{SommarioSegnalazioni(c.numero("lavorazione"), c.valore("fornitura"))};
         }},
        {"riepilogo_lavorazione",
         [](const CasoGolden &c) { return Esecuzione{RiepilogoSegnalazioniLavorazione(c.numero("lavorazione"))}; }},
        {"sommario_lavorazione",
         [](const CasoGolden &c) {
             return Esecuzione{SommarioLavorazione(c.numero("lavorazione"), c.valore("azienda", "BASE"))};
         }},
        {"sommario_esiti",
         [](const CasoGolden &c) { return Esecuzione{SommarioEsitiLavorazione(c.numero("lavorazione"))}; }},
        {"sostituzioni",
         [lettori](const CasoGolden &c) {
             PeriodoReport p;
             Esecuzione e;
             e.periodo = LeggiPeriodoAnno(filtri(c), p, "Prego selezionare un anno", TitoloSostituzioni);
             if (e.periodo.ok)
                 e.esito = SostituzioneContatori(lettori(c, " terminale in ("), p);
             return e;
         }},
        {"rendimenti_ora", conPeriodo([lettori](const CasoGolden &c, const PeriodoReport &p) {
             return RendimentiGiornalieriPerOra(lettori(c, " terminale in ("), p, c.numero("archivio") == 1);
         })},
        {"rendimenti_orari", conPeriodo([lettori](const CasoGolden &c, const PeriodoReport &p) {
             return RendimentiOrariLetturisti(lettori(c, " terminale in ("), p);
         })},
        {"controlli",
         conPeriodo([](const CasoGolden &, const PeriodoReport &p) { return StatisticheControlliOperatori(p); })},
        {"per_segnalazione", conPeriodo([](const CasoGolden &c, const PeriodoReport &p) {
             return ReportPerSegnalazione(terminali(c), p, c.valore("meseNome"), c.numero("numerica") == 1);
         })},
        {"carichi",
         [](const CasoGolden &c) {
             QList<CaricoLetturista> carichi;
             Esecuzione e;
             if (!CarichiLetturisti(terminali(c), carichi)) {
                 e.esito = Rifiuto(GiaSegnalato());
                 return e;
             }
             // One table of every reader's workbook rows, each reader's after a row naming it.
             TabellaReport &t = e.esito.tabella;
             t.intestazione = {"file"};
             for (const CaricoLetturista &x : carichi) {
                 QList<int> g = x.grassetto.values();
                 std::sort(g.begin(), g.end());
                 QStringList righe;
                 for (int n : g)
                     righe << QString::number(n);
                 t.righe << QStringList{"== " + x.terminale + " grassetto " + righe.join(',')};
                 t.righe << x.righe;
             }
             return e;
         }},
    };
    return r;
}

QString radice()
{
    return zt::testDataPath("readers/report");
}

class CasiReport : public zt::ReportDbTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(CasiReport, TabellaAttesa)
{
    CasoGolden c;
    ASSERT_TRUE(zt::LeggiCaso(radice() + "/casi/" + QString::fromStdString(GetParam()), "caso.txt", c)) << GetParam();
    const auto r = rapporti().constFind(c.valore("report"));
    ASSERT_NE(r, rapporti().constEnd()) << "report sconosciuto: " << c.valore("report").toStdString();
    caricaDati(radice() + "/dati/" + c.valore("dati"));
    if (HasFatalFailure())
        return;
    main_prg::Azienda = c.valore("azienda", "BASE");
    const Esecuzione e = (*r)(c);
    ASSERT_TRUE(e.periodo.ok) << e.periodo.testo.toStdString();
    if (c.valori.contains("testo")) {
        EXPECT_FALSE(e.esito.Ok());
        EXPECT_EQ(e.esito.esito.tipo, c.valore("tipo"));
        EXPECT_EQ(e.esito.esito.titolo, c.valore("titolo"));
        EXPECT_EQ(e.esito.esito.testo, c.valore("testo"));
        return;
    }
    ASSERT_TRUE(e.esito.Ok()) << e.esito.esito.testo.toStdString() << " " << port.dump().toStdString();
    const QString ottenuto = zt::TestoTabella(e.esito.tabella);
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

INSTANTIATE_TEST_SUITE_P(Report, CasiReport, ::testing::ValuesIn(casi()),
                         [](const ::testing::TestParamInfo<std::string> &i) { return i.param; });

} // namespace
