// The main window on a work order of 200,000 readings: opening it (file and load panels and the
// first page of the readings grid), a filter change, grouped views, a jump to a far page, the grid's
// every row as its save reads them (beside the earlier chunks and the server's OUTFILE of the same
// rows) and the panels' refresh after a load command; reserving and releasing 100,000 readings of a
// second work order beside the same UPDATE typed at the server. Needs the test server: run it with
// scripts/bench mainwindow.
#include "app/Registro_Aree.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/grid/Griglia_Modello.h"
#include "mainwindow/grid/Letture_Viste.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "mainwindow/loads/Carichi_Prenotazione.h"
#include "mainwindow/loads/Carichi_Stati.h"
#include "platform/gui/FlexGrid.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/main_prg_Conteggi.h"
#include "startup/MySql.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "startup/Versione_e_Aggiornamenti_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "support/BasiBench.h"
#include "support/LettureDiProva.h"
#include "support/PassiBench.h"
#include "support/ProgramDb.h"
#include "support/ScriptedPort.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

constexpr int Letture = 200000;
constexpr int DaRiservare = 100000; // the free readings of work order 2

// Work order 2 and its load as the database numbered them.
struct DaRiservareIds {
    QString lavorazione, numero, appalto, carico, terminale;
};

struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    DaRiservareIds ids;
    std::unique_ptr<zt::ScriptedPort> porta;
    std::unique_ptr<frm_main> finestra;
    QString errore;
};

// The ids of work order 2 and of its load, read back: a cluster steps its counters apart.
bool leggiIds(QSqlDatabase principale, QSqlDatabase sede, DaRiservareIds &ids, QString &errore)
{
    QSqlQuery q(principale);
    if (!q.exec("select lavorazione_id, lavorazione_progressivo from lavorazione where lavorazione_progressivo=2") ||
        !q.next()) {
        errore = "work order 2 not found: " + q.lastError().text();
        return false;
    }
    ids.lavorazione = q.value(0).toString();
    ids.numero = q.value(1).toString();
    QSqlQuery c(sede);
    if (!c.exec("select caricoterminali_id, caricoterminali_terminale from caricoterminali where "
                "caricoterminali_lavorazione_id=" +
                ids.numero) ||
        !c.next()) {
        errore = "the load of work order 2 not found: " + c.lastError().text();
        return false;
    }
    ids.carico = c.value(0).toString();
    ids.terminale = c.value(1).toString();
    QSqlQuery a(sede);
    if (!a.exec("select appalto_id from letture where progressivo=" + ids.numero + " limit 1") || !a.next()) {
        errore = "the readings of work order 2 not found: " + a.lastError().text();
        return false;
    }
    ids.appalto = a.value(0).toString();
    return true;
}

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
        // The second work order, every reading free, for the reservation benchmarks.
        zt::LavorazioneDiProva d;
        d.progressivo = 2;
        d.letture = DaRiservare;
        d.file = 4;
        d.carichi = 1;
        d.nome = "Giro da riservare";
        if (!zt::CreaLavorazione(x.basi->connection(x.basi->main, "b_main"), x.basi->connection(x.basi->site, "b_site"),
                                 d, nullptr, &x.errore))
            return x;
        // The columns and the index that the upgrade ladder gives the branch database.
        for (const char *sql :
             {"ALTER TABLE letture ADD COLUMN IF NOT EXISTS lavorazione_id int(10) unsigned DEFAULT 0",
              "UPDATE letture SET lavorazione_id=progressivo, extra='X'",
              "UPDATE letture SET stato='NUL', carico=0, terminale=0 WHERE progressivo=2",
              "CREATE INDEX IF NOT EXISTS lavorazione_stato_carico ON letture (lavorazione_id, stato, carico, "
              "terminale)"}) {
            QSqlQuery q(x.basi->connection(x.basi->site, "b_site"));
            if (!q.exec(QString::fromLatin1(sql))) {
                x.errore = q.lastError().text();
                return x;
            }
        }
        // `letture`'s indexes as the ladder leaves them.
        using namespace Versione_e_Aggiornamenti;
        for (const char *const *script : Tabelle::IndiciLettureDellaScala)
            for (const QString &sql : IstruzioniScript(*script)) {
                QSqlQuery q(x.basi->connection(x.basi->site, "b_site"));
                if (!q.exec(sql)) {
                    x.errore = q.lastError().text();
                    return x;
                }
            }
        for (const char *sql : {"ALTER TABLE lavorazione ADD COLUMN IF NOT EXISTS SEL int DEFAULT 0",
                                "ALTER TABLE lavorazione ADD COLUMN IF NOT EXISTS RILEVATE int DEFAULT 0"}) {
            QSqlQuery q(x.basi->connection(x.basi->main, "b_main"));
            if (!q.exec(QString::fromLatin1(sql))) {
                x.errore = q.lastError().text();
                return x;
            }
        }
        if (!leggiIds(x.basi->connection(x.basi->main, "b_main"), x.basi->connection(x.basi->site, "b_site"), x.ids,
                      x.errore))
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

// The list's row of the 200,000-reading work order (number 1; the second one is listed first).
int rigaGrande(frm_main *w)
{
    return w->Griglia_Lav->FindRow("1", w->Griglia_Lav->ColIndex("lav"));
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
        w->ApriLavorazioneDaRiga(rigaGrande(w));
    state.counters["righe"] = w->Griglia->Rows() - 1;
}
BENCHMARK(AperturaLavorazione)->Unit(benchmark::kMillisecond)->Iterations(5);

// "Aggiorna lista" (F6): the work-order list again, the 300,000 readings of its two work orders
// counted as it shows them.
void AggiornaLista(benchmark::State &state)
{
    frm_main *w = finestra(state);
    if (!w)
        return;
    QAction *f6 = w->findChild<QAction *>("menu_aggiorna_lavorazioni");
    if (!f6) {
        state.SkipWithError("no menu_aggiorna_lavorazioni");
        return;
    }
    for (auto _ : state)
        f6->trigger();
    state.counters["lavorazioni"] = w->Griglia_Lav->Rows() - 1;
}
BENCHMARK(AggiornaLista)->Unit(benchmark::kMillisecond)->Iterations(10);

// The first page alone, with the filters as the start leaves them (state NUL, by sequence).
void PrimaPagina(benchmark::State &state)
{
    frm_main *w = finestra(state);
    if (!w)
        return;
    w->ApriLavorazioneDaRiga(rigaGrande(w));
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
    w->ApriLavorazioneDaRiga(rigaGrande(w));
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
    w->ApriLavorazioneDaRiga(rigaGrande(w));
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
    w->ApriLavorazioneDaRiga(rigaGrande(w));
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

// Runs a statement on the benchmark's own connection (the server-side yardsticks and the resets).
void server(const QString &sql)
{
    QSqlQuery q(ambiente().basi->connection(ambiente().basi->site, "b_site"));
    q.exec(sql);
}

// The yardstick of the window's figures: the server reads every reading of the 200,000-reading work
// order once (typed at the server, nothing sent back but one number).
void LetturaServer200000(benchmark::State &state)
{
    if (!finestra(state))
        return;
    for (auto _ : state)
        server("select sum(length(utente)) from letture where progressivo=1");
}
BENCHMARK(LetturaServer200000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The yardstick of "Aggiorna lista": the server counts the 300,000 readings of the list's two work
// orders by state (typed at the server, the few rows of counts sent back).
void ConteggioServer300000(benchmark::State &state)
{
    if (!finestra(state))
        return;
    for (auto _ : state)
        server("select progressivo, stato, count(*) from letture where progressivo in (1, 2) group by progressivo, "
               "stato");
}
BENCHMARK(ConteggioServer300000)->Unit(benchmark::kMillisecond)->Iterations(10);

// ---- the grid saved whole ----------------------------------------------------------------------

// The grid of every reading of the 200,000-reading work order, as "Salva griglia in Excel" reads it.
const griglia::Interrogazione *grigliaIntera(frm_main *w)
{
    w->ApriLavorazioneDaRiga(rigaGrande(w));
    azzera(w);
    w->cStato->setCurrentText(letture::TuttiGliStati);
    w->btFiltra_Click();
    return &w->Griglia->Modello()->Query();
}

// Every row of the grid through the forward reader, one statement (the program's way).
void GrigliaIntera200000(benchmark::State &state)
{
    frm_main *w = finestra(state);
    if (!w)
        return;
    grigliaIntera(w);
    QList<QStringList> righe;
    for (auto _ : state)
        if (!w->Griglia->Modello()->TutteLeRighe(righe)) {
            state.SkipWithError(MySql::UltimoErrore.toStdString().c_str());
            break;
        }
    state.counters["righe"] = double(righe.size() - 1);
    azzera(w);
}
BENCHMARK(GrigliaIntera200000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same rows as the grid read them before: a recordset of 5,000 rows per statement, by LIMIT and
// OFFSET.
void GrigliaAPezzi200000(benchmark::State &state)
{
    frm_main *w = finestra(state);
    if (!w)
        return;
    const griglia::Interrogazione &q = *grigliaIntera(w);
    qint64 n = 0;
    for (auto _ : state) {
        QList<QStringList> righe;
        for (int offset = 0;; offset += 5000) {
            MySql::Recordset rs;
            if (!MySql::Esegui(q.target, rs, q.SqlPagina(offset, 5000), {}, "bench")) {
                state.SkipWithError(MySql::UltimoErrore.toStdString().c_str());
                return;
            }
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList r;
                for (int c = 0; c < rs.FieldCount(); ++c)
                    if (!q.colonne[c].nascosta)
                        r << Fuzioni::TXT(rs.Field(c));
                righe << r;
            }
            if (rs.RecordCount() < 5000)
                break;
        }
        n = righe.size();
    }
    state.counters["righe"] = double(n);
    azzera(w);
}
BENCHMARK(GrigliaAPezzi200000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The yardstick: the server writes the same columns of the same rows, in the same order, to a file.
void GrigliaOutfile200000(benchmark::State &state)
{
    frm_main *w = finestra(state);
    if (!w)
        return;
    const griglia::Interrogazione &q = *grigliaIntera(w);
    QStringList elenco;
    for (const griglia::Colonna &c : q.colonne)
        elenco << (c.espressione.isEmpty() ? c.chiave : c.espressione + " as " + c.chiave);
    const QString daDove = "from " + q.tabella + (q.where.isEmpty() ? QString() : " where " + q.where) +
                           (q.ordine.isEmpty() ? QString() : " order by " + q.ordine);
    for (auto _ : state) {
        QString errore;
        const double secondi = zt::SelectIntoOutfileBench(elenco.join(", "), daDove, errore);
        if (secondi < 0) {
            state.SkipWithError(errore.toStdString().c_str());
            break;
        }
        state.SetIterationTime(secondi);
    }
    azzera(w);
}
BENCHMARK(GrigliaOutfile200000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- load commands ------------------------------------------------------------------------------

const DaRiservareIds &ids()
{
    return ambiente().ids;
}

QString liberaLavorazione2()
{
    return "update letture set stato='NUL', carico=0, terminale=0 where lavorazione_id=" + ids().lavorazione;
}

// Every reading of work order 2 reserved into its load, as the server would.
QString riservaLavorazione2()
{
    return "update letture set stato='RIS', carico=" + ids().carico + ", terminale=" + ids().terminale +
           " where lavorazione_id=" + ids().lavorazione;
}

carichi::LavorazioneAperta lavorazione2()
{
    return {ids().lavorazione, ids().numero, ids().appalto};
}

// The readings of work order 2 in that state.
qint64 contaStato(const QString &stato)
{
    QSqlQuery q(ambiente().basi->connection(ambiente().basi->site, "b_site"));
    return q.exec("select count(*) from letture where stato='" + stato + "' and lavorazione_id=" + ids().lavorazione) &&
                   q.next()
               ? q.value(0).toLongLong()
               : -1;
}

// The load of work order 2.
carichi::Prenotazione prenotazioneLavorazione2()
{
    carichi::Prenotazione p;
    p.carico = ids().carico;
    p.terminale = ids().terminale;
    p.sorgente = "LAVORAZIONE";
    p.lav = lavorazione2();
    return p;
}

// The whole-work-order reservation of 100,000 free readings: checks, one statement, recount.
void Prenotazione100000(benchmark::State &state)
{
    if (!finestra(state))
        return;
    qint64 riservate = 0;
    for (auto _ : state) {
        riservate = carichi::Riserva(prenotazioneLavorazione2()).riservate;
        state.PauseTiming();
        server(liberaLavorazione2());
        state.ResumeTiming();
    }
    state.counters["letture"] = double(riservate);
}
BENCHMARK(Prenotazione100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same rows changed by one UPDATE typed at the server: the yardstick of the reservation.
void UpdateServer100000(benchmark::State &state)
{
    if (!finestra(state))
        return;
    for (auto _ : state) {
        server(riservaLavorazione2() + " and carico=0 and terminale=0 and stato='NUL'");
        state.PauseTiming();
        server(liberaLavorazione2());
        state.ResumeTiming();
    }
}
BENCHMARK(UpdateServer100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Releasing the 100,000 reserved readings of the load (RIS to ASS), one statement for the load.
void Rilascio100000(benchmark::State &state)
{
    if (!finestra(state))
        return;
    server(riservaLavorazione2());
    qint64 rilasciate = 0;
    for (auto _ : state) {
        const carichi::EsitoComando r = carichi::CambiaStato(lavorazione2(), {ids().carico}, "RIS", "ASS");
        state.PauseTiming();
        rilasciate = contaStato("ASS");
        server("update letture set stato='RIS' where lavorazione_id=" + ids().lavorazione);
        state.ResumeTiming();
        benchmark::DoNotOptimize(r.Totale());
    }
    state.counters["letture"] = double(rilasciate);
    server(liberaLavorazione2());
}
BENCHMARK(Rilascio100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same release typed at the server.
void UpdateRilascioServer100000(benchmark::State &state)
{
    if (!finestra(state))
        return;
    server(riservaLavorazione2());
    for (auto _ : state) {
        server("update letture set stato='ASS' where stato='RIS' and carico=" + ids().carico +
               " and lavorazione_id=" + ids().lavorazione);
        state.PauseTiming();
        server("update letture set stato='RIS' where lavorazione_id=" + ids().lavorazione);
        state.ResumeTiming();
    }
    server(liberaLavorazione2());
}
BENCHMARK(UpdateRilascioServer100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the main window does after a load command on the 200,000-reading work order: the work
// order's counters, the work-order list, the readings grid, the file and load panels.
void AggiornaPannelli(benchmark::State &state)
{
    frm_main *w = finestra(state);
    if (!w)
        return;
    w->ApriLavorazioneDaRiga(rigaGrande(w));
    azzera(w);
    for (auto _ : state)
        if (!w->AggiornaDopoComandoCarichi())
            state.SkipWithError("conteggi non ricalcolati");
    state.counters["carichi"] = w->Griglia_Carichi->Rows() - 1;
    // Where the time goes, step by step (one more pass, outside the timing).
    QElapsedTimer t;
    const auto passo = [&](const char *nome, const std::function<void()> &f) {
        t.start();
        f();
        state.counters[nome] = double(t.nsecsElapsed()) / 1e6;
    };
    passo("conteggi_ms", [&] {
        if (!main_prg::RiallineaConteggi(main_prg::IdLavorazioneCorrente, main_prg::LavorazioneCorrente, true))
            state.SkipWithError("conteggi non ricalcolati");
    });
    passo("lista_ms", [&] { w->APRI_LISTA_LAVORAZIONI({}, {}, {}); });
    passo("letture_ms", [&] { w->APRI_LAVORAZIONE(); });
    passo("file_ms", [&] { w->ApriListaFile(); });
    passo("carichi_ms", [&] { w->APRI_CARICHI(false); });
}
BENCHMARK(AggiornaPannelli)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    // The main window's hooks, as the program sets them (its file list fills the totals grid).
    return zt::MainBench(argc, argv, zt::CorsaBench().Finestre().Dopo([] {
        Ambiente &a = ambiente();
        a.finestra.reset();
        a.porta.reset();
        MySql::ChiudiConnessioni();
        a.basi.reset();
    }));
}
