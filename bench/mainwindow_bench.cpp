// The main window on a work order of 200,000 readings: opening it (file and load panels and the
// first page of the readings grid), a filter change, grouped views and a jump to a far page. Needs
// the test server: run it with scripts/bench mainwindow.
#include "mainwindow/Letture_Viste.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "platform/gui/FlexGrid.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/LettureDiProva.h"
#include "support/ProgramDb.h"
#include "support/ScriptedPort.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int Letture = 200000;

struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    std::unique_ptr<zt::ScriptedPort> porta;
    std::unique_ptr<frm_main> finestra;
    QString errore;
};

// One database with the big work order for every benchmark of the run.
Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        x.basi = std::make_unique<zt::TestDatabases>("bench_main");
        if (!x.basi->ok) {
            x.errore = "no test server (run through scripts/bench): " + x.basi->error;
            return x;
        }
        zt::LavorazioneDiProva l;
        l.progressivo = 1;
        l.letture = Letture;
        l.file = 8;
        l.carichi = 40;
        l.nome = "Giro grande";
        if (!zt::CreaLavorazione(x.basi->connection(x.basi->main, "b_main"), x.basi->connection(x.basi->site, "b_site"),
                                 l, nullptr, &x.errore))
            return x;
        zt::configuraAccountProgramma(*x.basi);
        if (!MySql::Connetti(0) || !MySql::Connetti(1)) {
            x.errore = "no connection: " + MySql::UltimoErrore;
            return x;
        }
        x.porta = std::make_unique<zt::ScriptedPort>();
        x.finestra = std::make_unique<frm_main>();
        x.finestra->resize(1440, 900);
        x.finestra->PARTENZA_DEL_SISTEMA();
        x.finestra->timer_apertura->stop();
        x.finestra->APRI_LISTA_LAVORAZIONI({}, {}, {});
        return x;
    }();
    return a;
}

frm_main *finestra(benchmark::State &state)
{
    Ambiente &a = ambiente();
    if (!a.finestra) {
        state.SkipWithError(a.errore.toStdString().c_str());
        return nullptr;
    }
    a.porta->clear();
    return a.finestra.get();
}

void azzera(frm_main *w)
{
    w->btTipoGriglia_Click(letture::VistaUtenti);
    w->tComune->clear();
    w->tIndirizzo->clear();
    w->cStato->setCurrentText("NUL");
}

// Double-click on the work order: file list with counts, loads with counts and yields, first page.
void AperturaLavorazione(benchmark::State &state)
{
    frm_main *w = finestra(state);
    if (!w)
        return;
    azzera(w);
    for (auto _ : state)
        w->ApriLavorazioneDaRiga(1);
    state.counters["righe"] = w->Griglia->Rows() - 1;
}
BENCHMARK(AperturaLavorazione)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first page alone, with the filters as the start leaves them (state NUL, by sequence).
void PrimaPagina(benchmark::State &state)
{
    frm_main *w = finestra(state);
    if (!w)
        return;
    w->ApriLavorazioneDaRiga(1);
    azzera(w);
    for (auto _ : state)
        w->btFiltra_Click();
    state.counters["letture"] = w->Griglia->Modello()->Totale();
}
BENCHMARK(PrimaPagina)->Unit(benchmark::kMillisecond)->Iterations(10);

// The operator types a town and a street and presses Filtra, every state.
void CambioFiltro(benchmark::State &state)
{
    frm_main *w = finestra(state);
    if (!w)
        return;
    w->ApriLavorazioneDaRiga(1);
    azzera(w);
    w->cStato->setCurrentText(letture::TuttiGliStati);
    int k = 0;
    const QStringList comuni = {"SERIATE", "BRESCIA", "CHIARI"};
    for (auto _ : state) {
        w->tComune->setText(comuni[k++ % 3]);
        w->tIndirizzo->setText("GARIBALDI");
        w->btFiltra_Click();
    }
    state.counters["letture"] = w->Griglia->Modello()->Totale();
    azzera(w);
}
BENCHMARK(CambioFiltro)->Unit(benchmark::kMillisecond)->Iterations(10);

// A grouped view of the free readings, counted and grouped by the database.
void VistaRaggruppata(benchmark::State &state)
{
    frm_main *w = finestra(state);
    if (!w)
        return;
    w->ApriLavorazioneDaRiga(1);
    azzera(w);
    const int vista = int(state.range(0));
    for (auto _ : state) {
        w->btTipoGriglia_Click(vista);
        state.PauseTiming();
        w->Tipo_Griglia = letture::VistaUtenti;
        state.ResumeTiming();
    }
    state.SetLabel(letture::TitoloVista(vista).toStdString());
    state.counters["gruppi"] = w->Griglia_Indirizzi->Modello()->Totale();
    azzera(w);
}
BENCHMARK(VistaRaggruppata)
    ->Arg(letture::VistaVieCivici)
    ->Arg(letture::VistaVie)
    ->Arg(letture::VistaComuni)
    ->Arg(letture::VistaCondomini)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A jump far into the readings of every state: page 150 of 200.
void PaginaLontana(benchmark::State &state)
{
    frm_main *w = finestra(state);
    if (!w)
        return;
    w->ApriLavorazioneDaRiga(1);
    azzera(w);
    w->cStato->setCurrentText(letture::TuttiGliStati);
    w->btFiltra_Click();
    for (auto _ : state) {
        w->VaiAPagina(150);
        state.PauseTiming();
        w->VaiAPagina(0);
        state.ResumeTiming();
    }
    azzera(w);
}
BENCHMARK(PaginaLontana)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Ambiente &a = ambiente();
    a.finestra.reset();
    a.porta.reset();
    MySql::ChiudiConnessioni();
    a.basi.reset();
    return 0;
}
