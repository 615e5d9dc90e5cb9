// Every folder under tests/readers/report/casi/ is one run of a reader report on a hand-made data
// set; its table must be the expected one, cell by cell, with the grid's look.
//
// A case folder holds:
//   caso.txt    key=value: report (the report's key below), dati (the data set under report/dati/),
//               the panel: dataIn, dataOut, mese (0 January), anno, terminali ("5,12" in selection
//               order), lavorazione (the work-order number), fornitura, azienda, soglia, dettaglio,
//               voce, meseNome, numerica, archivio, nomi (the grid's names of `terminali`), ente,
//               stato (the billing-state answer); for a refused run the message: tipo, titolo, testo;
//   atteso.txt  the table as zt::TestoTabella writes it (absent for a refused run).

#include "readers/FixtureReport.h"
#include "readers/reports/Report_Consuntivi.h"
#include "readers/reports/Report_Dulm.h"
#include "readers/reports/Report_Elenchi.h"
#include "readers/reports/Report_Fatturazione.h"
#include "readers/reports/Report_Lavorazioni.h"
#include "readers/reports/Report_Operativita.h"
#include "readers/reports/Report_Orario.h"
#include "readers/reports/Report_PrimoPassaggio.h"
#include "readers/reports/Report_Rendimenti.h"
#include "readers/reports/Report_Resa.h"
#include "readers/reports/Report_Trumela.h"
#include "readers/reports/Report_U7U.h"
#include "support/CasiGolden.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

using zt::CasoGolden;
using namespace letturisti;

// Carries the outcome of one run in two parts: the report's own result, and the period step before
// it. The period part starts as succeeded, so entries that build Esecuzione{...} from a report
// result alone pass the test's check on it.
struct Esecuzione {
    EsitoReport esito;
    esiti::Esito periodo = esiti::Esito::Riuscito();
};

// Builds the period panel from the case. The month falls back to -1 because 0 already means
// January: a case without "mese" has to differ from one that chooses January.
FiltriPeriodo filtri(const CasoGolden &c)
{
    FiltriPeriodo f;
    f.dataIn = c.valore("dataIn");
    f.dataOut = c.valore("dataOut");
    f.mese = c.numero("mese", -1);
    f.anno = c.valore("anno");
    // The same for each case, with no key in caso.txt to change it.
    f.primoAnno = "2024";
    return f;
}

// Keeps the order of the case file. Empty parts are dropped, so an empty value gives an empty
// list, not a list holding one empty terminal; "5,12" gives "5" and "12".
QStringList terminali(const CasoGolden &c)
{
    return c.valore("terminali").split(',', Qt::SkipEmptyParts);
}

using Rapporto = std::function<Esecuzione(const CasoGolden &)>;

// A refusal of a step before the report's statement, as the run's outcome.
Esecuzione rifiutata(const esiti::Esito &e)
{
    // The refusal goes into the report result and the period part stays succeeded. The test
    // therefore reaches its comparison of type, title and text, and a case can expect this
    // refusal.
    return Esecuzione{Rifiuto(e)};
}

// Pairs terminals and names by position. The list's size before the append is the index of the
// current terminal, and QStringList::value() gives an empty string past the end: terminals "5,12"
// with names "ROSSI" give 5 with ROSSI and 12 with no name. Empty names are kept by the split, so
// a gap does not shift the names after it.
QList<LetturistaScelto> scelti(const CasoGolden &c)
{
    const QStringList nomi = c.valore("nomi").split(',');
    QList<LetturistaScelto> l;
    for (const QString &n : terminali(c))
        l << LetturistaScelto{n, nomi.value(int(l.size()))};
    return l;
}

// The reports that only some installations list.
QHash<QString, Rapporto> rapportiInstallazioni()
{
    // The period when one is chosen, else none.
    auto facoltativo = [](auto corpo) {
        // The body runs even when no period was chosen, and learns it from its third argument. It
        // returns a whole Esecuzione, so it can itself refuse at a later step, as lavorazioniEnte
        // does.
        return Rapporto([corpo](const CasoGolden &c) {
            FiltriPeriodo f = filtri(c);
            PeriodoReport p;
            bool presente = false;
            const esiti::Esito e = LeggiPeriodoFacoltativo(f, p, presente, "Avviso");
            return e.ok ? corpo(c, p, presente) : rifiutata(e);
        });
    };
    // For reports that share one signature and work on a selection made beforehand. There are two
    // places to refuse, the period and then the selection of the works; the report is called only
    // when both succeed.
    auto lavorazioniEnte = [facoltativo](EsitoReport (*report)(const LavorazioniEnte &)) {
        return facoltativo([report](const CasoGolden &c, const PeriodoReport &p, bool presente) {
            LavorazioniEnte lav;
            const esiti::Esito e = SelezionaLavorazioniEnte(c.numero("ente"), c.valore("stato"), p, presente, lav);
            return e.ok ? Esecuzione{report(lav)} : rifiutata(e);
        });
    };
    // Unlike the helper of the same name in rapporti(), this one puts a refused period into the
    // report result, where a case can check its message. The body returns an EsitoReport, which is
    // wrapped here.
    auto conPeriodo = [](auto corpo) {
        return Rapporto([corpo](const CasoGolden &c) {
            FiltriPeriodo f = filtri(c);
            PeriodoReport p;
            const esiti::Esito e = LeggiPeriodoReport(f, p);
            return e.ok ? Esecuzione{corpo(c, p)} : rifiutata(e);
        });
    };
    return {
        {"resa_mensile",
         [](const CasoGolden &c) {
             // The period comes from the month and year of the panel, not from its two dates.
             PeriodoReport p;
             const esiti::Esito e = PeriodoMeseAnno(filtri(c), p);
             return e.ok ? Esecuzione{ResaMensileLetturista(
                               ListaLetturistiSelezionati(terminali(c), " le.terminale in ("), p)}
                         : rifiutata(e);
         }},
        {"attivita", [](const CasoGolden &c) { return Esecuzione{AttivitaLetturisti(c.numero("lavorazione"))}; }},
        {"esploso",
         conPeriodo([](const CasoGolden &c, const PeriodoReport &p) { return EsplosoOperatorePeriodo(scelti(c), p); })},
        {"produttivita", conPeriodo([](const CasoGolden &c, const PeriodoReport &p) {
             return ProduttivitaOperatorePeriodo(scelti(c), p);
         })},
        {"fatturazione", conPeriodo([](const CasoGolden &c, const PeriodoReport &p) {
             // Two steps fill the work before the report may run. The second is tried only after
             // the first succeeds, so the message of the first refusal is the one that is
             // returned.
             LavorazioneFatturata l;
             esiti::Esito e = LavorazioneFatturataDaCombo(c.valore("voce"), l);
             if (e.ok)
                 e = FileDellaLavorazione(l);
             if (!e.ok)
                 return Rifiuto(e);
             // The row added below puts values held in the work, not in the table, under the
             // comparison with atteso.txt. It is added whatever the outcome, which does not matter
             // for a refusal: there the test compares the message only.
             EsitoReport r = FatturazionePerDateLavorazione(l, p);
             // What the publication will carry.
             r.tabella.righe << QStringList{"== file " + l.idFile + " ente " + l.nomeEnte};
             return r;
         })},
        {"consuntivazione", facoltativo([](const CasoGolden &c, const PeriodoReport &p, bool presente) {
             return Esecuzione{ConsuntivazioneEnte(c.numero("ente"), p, presente)};
         })},
        {"resa_operatore", lavorazioniEnte(&ResaOperatore)},
        {"riepilogo_lavorazioni", lavorazioniEnte(&RiepilogoLavorazioni)},
        {"operativita", conPeriodo([](const CasoGolden &c, const PeriodoReport &p) {
             // The count is returned beside the table, so it is added as a last row for atteso.txt
             // to cover it too.
             EsitoOperativita o = RendicontazioneOperativita(terminali(c), p);
             if (o.report.Ok())
                 o.report.tabella.righe << QStringList{"== vecchie " + QString::number(o.vecchie)};
             return o.report;
         })},
        {"primo_passaggio", conPeriodo([](const CasoGolden &c, const PeriodoReport &p) {
             // Everything in the request comes from the case except the list of enti, which is
             // asked of the program itself.
             RichiestaPrimoPassaggio r;
             r.terminali = terminali(c);
             r.periodo = p;
             r.azienda = c.valore("azienda", "BASE");
             r.sogliaMinuti = c.numero("soglia");
             r.enti = EntiPrimoPassaggio();
             return OrarioLavorativoPrimoPassaggio(r);
         })},
        {"resa_letture", conPeriodo([](const CasoGolden &, const PeriodoReport &p) { return ResaLetture(p); })},
        {"resa_senza_filtri",
         conPeriodo([](const CasoGolden &, const PeriodoReport &p) { return ResaLettureSenzaFiltri(p); })},
    };
}

// Each report with the period step it takes.
const QHash<QString, std::function<Esecuzione(const CasoGolden &)>> &rapporti()
{
    using F = std::function<Esecuzione(const CasoGolden &)>;
    // A refused period stays in its own field and the body is not run. The body is captured by
    // copy because the stored function outlives this call.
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
    // Builds the SQL condition on the chosen terminals. The default opening names the column
    // through the alias le; the entries that pass " terminale in (" need it without the alias. The
    // entries capture this lambda by value, since they live in a static table after this function
    // has returned.
    auto lettori = [](const CasoGolden &c, const QString &apertura = " le.terminale in (") {
        return ListaLetturistiSelezionati(terminali(c), apertura);
    };
    static QHash<QString, F> r{
        {"sommario_periodo",
         conPeriodo([](const CasoGolden &, const PeriodoReport &p) { return SommarioLavorazionePerPeriodo(p); })},
        {"segnalazioni_letturista", conPeriodo([lettori](const CasoGolden &c, const PeriodoReport &p) {
             return SegnalazioniPerLetturista(lettori(c), p);
         })},
        {"rendimento_segnalazioni", conPeriodo([lettori](const CasoGolden &c, const PeriodoReport &p) {
             return RendimentoLetturistiPerSegnalazione(lettori(c), p);
         })},
        {"rendimento_giornaliero", conPeriodo([lettori](const CasoGolden &c, const PeriodoReport &p) {
             // Only the value 1 turns the detail on; any other number leaves it off. The flags
             // "archivio" and "numerica" work the same way.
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
             // Written out in full because the period is read by LeggiPeriodoDate, which also
             // takes a title, and not by the step inside conPeriodo.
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
             // No period is read here, so that part of the run keeps its initial success.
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
             // Takes a whole year as its period, with the message and title for a missing year
             // passed in.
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
             // On failure the run becomes a refusal at once, so a partly filled list never reaches
             // the table.
             if (!CarichiLetturisti(terminali(c), carichi)) {
                 e.esito = Rifiuto(GiaSegnalato());
                 return e;
             }
             // One table of every reader's workbook rows, each reader's after a row naming it.
             TabellaReport &t = e.esito.tabella;
             t.intestazione = {"file"};
             for (const CaricoLetturista &x : carichi) {
                 // Sorted so that the text does not depend on the order in which values() returns
                 // the rows. The sort is on numbers, before they become text, so 2 comes before
                 // 10: terminal 5 with bold rows 10 and 2 gives "== 5 grassetto 2,10".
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
    // The initializer of a static runs once, so the merge happens on the first call only.
    // Repeating it on each call would modify the table and could invalidate iterators already
    // taken from it. A key present in both tables would end up with the entry merged here.
    static const bool installazioni = [] {
        r.insert(rapportiInstallazioni());
        return true;
    }();
    Q_UNUSED(installazioni)
    return r;
}

// Root of the test data: the case folders are under casi/, the data sets they name under dati/.
QString radice()
{
    return zt::testDataPath("readers/report");
}

// The parameter is the name of a case folder, so each folder becomes a test of its own with the
// database fixture around it.
class CasiReport : public zt::ReportDbTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(CasiReport, TabellaAttesa)
{
    CasoGolden c;
    ASSERT_TRUE(zt::LeggiCaso(radice() + "/casi/" + QString::fromStdString(GetParam()), "caso.txt", c)) << GetParam();
    // The iterator is compared with the end taken from a second call, which is valid because
    // rapporti() returns a reference to the same static table each time.
    const auto r = rapporti().constFind(c.valore("report"));
    ASSERT_NE(r, rapporti().constEnd()) << "report sconosciuto: " << c.valore("report").toStdString();
    caricaDati(radice() + "/dati/" + c.valore("dati"));
    // A fatal assertion inside caricaDati leaves only that function, so the test has to stop
    // itself here or it would run the report on incomplete data.
    if (HasFatalFailure())
        return;
    // Set before the run, from the same key and with the same default that the entries use when
    // they pass the company explicitly.
    main_prg::Azienda = c.valore("azienda", "BASE");
    const Esecuzione e = (*r)(c);
    // A period refused by the helpers of rapporti() fails the case here, even if caso.txt expects
    // a message. Only refusals held in the report result get to the comparison below.
    ASSERT_TRUE(e.periodo.ok) << e.periodo.testo.toStdString();
    // The presence of the key decides, not its content: an empty "testo" still expects a refusal,
    // with an empty text.
    if (c.valori.contains("testo")) {
        EXPECT_FALSE(e.esito.Ok());
        EXPECT_EQ(e.esito.esito.tipo, c.valore("tipo"));
        EXPECT_EQ(e.esito.esito.titolo, c.valore("titolo"));
        EXPECT_EQ(e.esito.esito.testo, c.valore("testo"));
        return;
    }
    // The messages shown so far are printed as well, because a refusal made from GiaSegnalato()
    // stands for an error reported elsewhere.
    ASSERT_TRUE(e.esito.Ok()) << e.esito.esito.testo.toStdString() << " " << port.dump().toStdString();
    const QString ottenuto = zt::TestoTabella(e.esito.tabella);
    zt::ConfrontaConAtteso(c.percorso("atteso.txt"), ottenuto);
    // A correct table is not enough: a successful run must also have shown no message.
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
}

// Called while the tests are being registered, before any fixture is set up, so it may rely on the
// file system but not on the database. A new folder becomes a new test without a change to this
// code.
std::vector<std::string> casi()
{
    std::vector<std::string> v;
    for (const QString &n : zt::CartelleCasi(radice() + "/casi"))
        v.push_back(n.toStdString());
    return v;
}

// The folder name becomes the last part of the test name, so it must be unique and made of
// letters, digits and underscores; GoogleTest rejects other names, such as one with a hyphen. A
// folder orario_base runs as Report/CasiReport.TabellaAttesa/orario_base.
INSTANTIATE_TEST_SUITE_P(Report, CasiReport, ::testing::ValuesIn(casi()),
                         [](const ::testing::TestParamInfo<std::string> &i) { return i.param; });

} // namespace
