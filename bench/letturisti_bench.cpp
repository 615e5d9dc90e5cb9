// The readers' bulk paths against their yardsticks: the meter registry's CSV load of 400,000 lines
// (with the process's peak memory) beside a server-side INSERT ... SELECT of as many rows, and the readings-in-charge
// counters over 2,000,000 readings beside a server-side UPDATE that scans them. Run with scripts/bench letturisti.
#include "readers/equipment/Anagrafica_Contatori.h"
#include "readers/registry/Letturisti.h"
#include "startup/MySql.h"
#include "support/BasiBench.h"
#include "support/ProgramDb.h"
#include "support/ScriptedPort.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

namespace {

// The CSV writer, the load's check and the server's INSERT share this count, so the two
// benchmarks' items per second stay comparable.
constexpr int Righe = 400000;
constexpr int Letture = 2000000;

// Built once and shared by all the benchmarks. A non-empty errore means the setup stopped early
// and later members may be unset. Members are destroyed in reverse order, so the sede handle goes
// before the basi that opened it.
struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    std::unique_ptr<zt::ScriptedPort> porta;
    QTemporaryDir cartella;
    QString csv, errore;
    QSqlDatabase sede;
};

// The QSqlDatabase copy is a handle to the same connection. Only success or failure comes back, so
// callers must test the result.
[[nodiscard]] bool esegui(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql);
}

Ambiente &ambiente()
{
    // The first benchmark to ask pays for the setup, outside its timed loop. A failed setup is
    // kept as well, and later calls return the same error without retrying.
    static Ambiente a = [] {
        Ambiente x;
        x.basi = std::make_unique<zt::TestDatabases>("bench_letturisti");
        if (!x.basi->ok) {
            x.errore = "no test server (run through scripts/bench): " + x.basi->error;
            return x;
        }
        x.sede = x.basi->connection(x.basi->site, "b_site");
        // The remainders spread the readings evenly: seq 301 gets progressivo 21, terminale 1 and,
        // as 301 % 7 is 0, state NUL. Since 7 and 300 share no factor, each terminal from 0 to 299
        // has readings in all seven states.
        if (!esegui(x.sede, QString("insert into letture (progressivo, terminale, stato) select seq % 40, seq % 300, "
                                    "elt(1 + seq % 7, 'NUL','RIS','ASS','CAR','LET','SEL','SPE') from seq_1_to_%1")
                                .arg(Letture))) {
            x.errore = "readings not written";
            return x;
        }
        x.csv = x.cartella.filePath("contatori.csv");
        QFile f(x.csv);
        if (!f.open(QIODevice::WriteOnly)) {
            x.errore = "no CSV";
            return x;
        }
        // Semicolons separate the fields, so the decimal comma in 2,5 stays inside its own. Line i
        // = 51 carries MOD1, M51, R51 and K51: models repeat every 50 lines, serials never.
        f.write("marca;modello;dn;q3;r;matricola;radio;chiave;ddt;data\r\n");
        for (int i = 0; i < Righe; ++i)
            f.write("marca;MOD" + QByteArray::number(i % 50) + ";15;2,5;100;M" + QByteArray::number(i) + ";R" +
                    QByteArray::number(i) + ";K" + QByteArray::number(i) + ";DDT1;05/03/2024\r\n");
        f.close();
        zt::configuraAccountProgramma(*x.basi);
        if (!MySql::Connetti(0) || !MySql::Connetti(1)) {
            x.errore = "no connection: " + MySql::UltimoErrore;
            return x;
        }
        x.porta = std::make_unique<zt::ScriptedPort>();
        return x;
    }();
    return a;
}

// On null the run is already marked as skipped, and the caller must return without touching the
// environment.
Ambiente *pronto(benchmark::State &state)
{
    Ambiente &a = ambiente();
    if (!a.errore.isEmpty()) {
        state.SkipWithError(a.errore.toStdString().c_str());
        return nullptr;
    }
    return &a;
}

void CaricaContatoriCsv(benchmark::State &state)
{
    Ambiente *a = pronto(state);
    if (!a)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass needs an empty table, emptied off the clock, so that every load inserts the
        // same rows.
        zt::Necessario(esegui(a->sede, "truncate table anagrafica_contatori"));
        state.ResumeTiming();
        const letturisti::EsitoContatori e = letturisti::CaricaContatori(a->csv);
        if (!e.ok || e.inseriti != Righe)
            state.SkipWithError("load failed");
    }
    state.SetItemsProcessed(state.iterations() * Righe);
    // The load streams its rows: the peak stays near the program's own size, whatever the file's.
    rusage uso{};
    // ru_maxrss is the highest value since the process started, setup and earlier benchmarks
    // included, and never falls. Linux gives it in kilobytes: 51200 becomes 50 MB.
    getrusage(RUSAGE_SELF, &uso);
    state.counters["picco_memoria_MB"] = double(uso.ru_maxrss) / 1024;
}
BENCHMARK(CaricaContatoriCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

// Yardstick: the same number of rows made by the server itself.
void RiferimentoInsertSelect(benchmark::State &state)
{
    Ambiente *a = pronto(state);
    if (!a)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        zt::Necessario(esegui(a->sede, "truncate table anagrafica_contatori"));
        state.ResumeTiming();
        zt::Necessario(
            esegui(a->sede, QString("insert into anagrafica_contatori (marca, modello, DN, Q3, R, matricola, "
                                    "matricola_radio, chiave, ddt, data_ddt) select 'MARCA', concat('MOD', seq % 50), "
                                    "'15', '2,5', '100', concat('M', seq), concat('R', seq), concat('K', seq), 'DDT1', "
                                    "'2024-03-05' from seq_1_to_%1")
                                .arg(Righe)));
    }
    state.SetItemsProcessed(state.iterations() * Righe);
}
BENCHMARK(RiferimentoInsertSelect)->Unit(benchmark::kMillisecond)->Iterations(3);

void ConteggiInCarico(benchmark::State &state)
{
    if (!pronto(state))
        return;
    for (auto _ : state) {
        // A new hash for each pass keeps an earlier pass's entries from satisfying the size check.
        // The 300 expected keys are the terminals made by seq % 300.
        QHash<int, letturisti::InCarico> c;
        if (!letturisti::ConteggiInCarico("0", c) || c.size() != 300)
            state.SkipWithError("counters failed");
    }
    state.SetItemsProcessed(state.iterations() * Letture);
}
BENCHMARK(ConteggiInCarico)->Unit(benchmark::kMillisecond)->Iterations(3);

// Yardstick: a server-side UPDATE over the same readings (no row changes, every row read).
void RiferimentoUpdate(benchmark::State &state)
{
    Ambiente *a = pronto(state);
    if (!a)
        return;
    for (auto _ : state)
        zt::Necessario(
            esegui(a->sede, "update letture set terminale = terminale + 0 where stato in ('RIS','ASS','CAR')"));
    // The rate counts all 2,000,000 readings, though only three states in seven match the WHERE,
    // to compare with ConteggiInCarico.
    state.SetItemsProcessed(state.iterations() * Letture);
}
BENCHMARK(RiferimentoUpdate)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
