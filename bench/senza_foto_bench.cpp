// The readings without stored photos on the photo table: 20,000 flagged readings of one work order
// against 60,000 stored photos (one reading in ten lacks one), found and marked by the server's one
// anti-join, beside one plain UPDATE of the work order's 20,000 readings. On the FTP store: 200
// flagged readings listed by a loopback page answering after 50 ms, beside 200 plain requests of
// that page one after another. Run with scripts/bench senza_foto.
#include "platform/Http.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/LocalServer.h"
#include "support/PassiBench.h"
#include "support/ProgramDb.h"
#include "support/ScriptedPort.h"
#include "tools/photos_check/Contatori_Senza_Foto.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Keep this a multiple of ten: one reading in ten lacks a photo, and the table benchmark requires
// exactly Letture / 10 of them, 2,000 of 20,000.
constexpr int Letture = 20000;
constexpr int LettureFtp = 200;

// The members are destroyed in reverse order, so the page server and the connection go before the
// databases they were opened beside; keep `basi` first.
struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    std::unique_ptr<zt::ScriptedPort> porta;
    QString errore;
    QSqlDatabase sede;
    std::unique_ptr<zt::LocalServer> pagine;
};

[[nodiscard]] bool esegui(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql);
}

// The steps run in order and stop at the first that fails, since the inserts fill
// `lavorazione_id`, which the first step adds where it is missing. The photo rows come from
// crossing each reading with the numbers 1 to 3: reading 10 gets photos 1 and 3 but not 2, while
// reading 11 gets all three. Work order 3 serves the table benchmarks; work order 4 has a single
// flag per reading and no photo rows.
bool prepara(Ambiente &x)
{
    return esegui(x.sede, "alter table letture add column if not exists lavorazione_id int unsigned default 0, "
                          "add index if not exists lavorazione_sequenza (lavorazione_id, sequenza)") &&
           esegui(x.sede, QString("insert into letture (lavorazione_id, progressivo, sequenza, flag_foto_1, "
                                  "flag_foto_2, flag_foto_3) select 3, 58, seq, 1, 1, 1 from seq_1_to_%1")
                              .arg(Letture)) &&
           esegui(x.sede, QString("insert into foto (lavorazione_id, sequenza, id_foto) select 3, s.seq, n.seq from "
                                  "seq_1_to_%1 s join seq_1_to_3 n where s.seq % 10 <> 0 or n.seq <> 2")
                              .arg(Letture)) &&
           esegui(x.sede, QString("insert into letture (lavorazione_id, progressivo, sequenza, flag_foto_1) select 4, "
                                  "59, seq, 1 from seq_1_to_%1")
                              .arg(LettureFtp));
}

// Built once, at the first call, and shared by the four benchmarks, so none of them pays for the
// inserts in its timed loop. A failed step leaves its reason in `errore` and returns the
// environment half built, which is why the benchmarks reach it through pronto().
Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        x.basi = std::make_unique<zt::TestDatabases>("bench_senza_foto");
        if (!x.basi->ok) {
            x.errore = "no test server (run through scripts/bench): " + x.basi->error;
            return x;
        }
        x.sede = x.basi->connection(x.basi->site, "b_site");
        if (!prepara(x)) {
            x.errore = "readings not written";
            return x;
        }
        zt::configuraAccountProgramma(*x.basi);
        if (!MySql::Connetti(0) || !MySql::Connetti(1)) {
            x.errore = "no connection: " + MySql::UltimoErrore;
            return x;
        }
        x.porta = std::make_unique<zt::ScriptedPort>();
        // The delay is in seconds: 0.05 is the 50 ms of each answer, so 200 requests in a row
        // cannot take less than 10 s.
        x.pagine = std::make_unique<zt::LocalServer>(zt::testDataPath("tools/strumenti_web_stub.py"),
                                                     QStringList{"ritardo=0.05"});
        // No early return is needed here: with `errore` set, pronto() stops each benchmark before
        // it uses the address stored below.
        if (!x.pagine->ok())
            x.errore = "no page server: " + x.pagine->error();
        main_prg::ftp_dir = x.pagine->url("/");
        return x;
    }();
    return a;
}

// On null the caller must return at once, without entering its loop.
Ambiente *pronto(benchmark::State &state)
{
    Ambiente &a = ambiente();
    if (!zt::ProntoBench(state, a.errore))
        return nullptr;
    return &a;
}

void BM_SenzaFotoSuTabella(benchmark::State &state)
{
    Ambiente *a = pronto(state);
    if (!a)
        return;
    for (auto _ : state) {
        const senza_foto::EsitoSenzaFoto e = senza_foto::SuTabella("3");
        // The exact count is part of the measurement: a search that found too few or too many
        // readings would give a time for different work. Every pass must find the same 2,000, so
        // the marks left by one pass must not hide readings from the next.
        if (!e.ok || e.contatori != Letture / 10) {
            // SkipWithError only records the failure; the return is what leaves the loop.
            state.SkipWithError("the readings without photos were not found");
            return;
        }
    }
    state.counters["letture"] = Letture;
    // 60,000 less the 2,000 left out by prepara(): 58,000 rows.
    state.counters["foto"] = Letture * 3 - Letture / 10;
}

// The yardstick: the server rewriting the check mark of every reading of the work order.
void BM_UpdateSemplice(benchmark::State &state)
{
    Ambiente *a = pronto(state);
    if (!a)
        return;
    // Kept outside the loop so that the mark changes at each pass, 'X' on odd passes and empty on
    // even ones. The server does not rewrite a row whose value stays the same, so a constant mark
    // would make the later passes almost free.
    int giro = 0;
    for (auto _ : state)
        if (!esegui(a->sede, QString("update letture set flag_controllata = '%1' where lavorazione_id = 3")
                                 .arg(++giro % 2 ? "X" : ""))) {
            state.SkipWithError("update not run");
            return;
        }
    state.counters["letture"] = Letture;
}

void BM_SenzaFotoSuFtp(benchmark::State &state)
{
    Ambiente *a = pronto(state);
    if (!a)
        return;
    for (auto _ : state) {
        const senza_foto::EsitoSenzaFoto e = senza_foto::SuFtp("4", "59", main_prg::ftp_dir);
        // All 200 readings must be reported and none left in `nonControllate`, so a pass that
        // skipped some requests cannot count as a fast one.
        if (!e.ok || e.contatori != LettureFtp || e.nonControllate != 0) {
            state.SkipWithError("the readings were not checked");
            return;
        }
    }
    state.counters["letture"] = LettureFtp;
}

// The yardstick: the same number of page requests, one after another, nothing else.
void BM_PagineInFila(benchmark::State &state)
{
    Ambiente *a = pronto(state);
    if (!a)
        return;
    // Built once, outside the timed loop, from the same `ftp_dir` that SuFtp receives, so both
    // benchmarks wait on the same server.
    const QString pagina = senza_foto::IndirizzoElenco(main_prg::ftp_dir, "foto/", "000059_000001_");
    for (auto _ : state)
        for (int i = 0; i < LettureFtp; ++i) {
            // A new client for each request, so its construction is part of the time.
            platform::HttpClient http;
            if (!http.get(pagina).ok) {
                state.SkipWithError("page not read");
                return;
            }
        }
    state.counters["letture"] = LettureFtp;
}

BENCHMARK(BM_SenzaFotoSuTabella)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_UpdateSemplice)->Unit(benchmark::kMillisecond)->Iterations(5);
// Few passes, because the waiting dominates: the yardstick below needs at least 30 s for its
// three.
BENCHMARK(BM_SenzaFotoSuFtp)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PagineInFila)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return zt::MainBench(argc, argv);
}
