// The readers' category counts under the pay and billing reports over 1,000,000 readings of 50
// terminals in one month, and the horizontal billing laid out from them, beside a server-side
// GROUP BY of the same readings by terminal. Run with scripts/bench conteggi.
#include "readers/pay/Conteggi_Letturisti.h"
#include "readers/pay/Fatturazione_Letturisti.h"
#include "startup/MySql.h"
#include "support/ProgramDb.h"
#include "support/ScriptedPort.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Rows written to the table, and the figure behind the items per second of all three benchmarks,
// which keeps their rates comparable.
constexpr int Letture = 1000000;
// Used as the modulus that spreads the readings, as the length of the terminal list and as the
// number of rows expected back.
constexpr int Terminali = 50;

// sede is the fixture's own connection, used for the insert and the yardstick; the counts go
// through the program's connections opened by MySql::Connetti(). Being declared after basi, it is
// destroyed before it.
struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    std::unique_ptr<zt::ScriptedPort> porta;
    QString errore;
    QSqlDatabase sede;
    QStringList terminali;
};

[[nodiscard]] bool esegui(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql);
}

Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        x.basi = std::make_unique<zt::TestDatabases>("bench_conteggi");
        if (!x.basi->ok) {
            x.errore = "no test server (run through scripts/bench): " + x.basi->error;
            return x;
        }
        // Each column below comes from seq by a modulus, so the data is the same on every run. Row
        // 84 gets terminal 35, stato LET, fornitura A, periodicita V, an empty lettura and the
        // date 01/03/2024. As 2 and 5 divide 50, a terminal has a single acc and a single
        // periodicita. The moduli are written with a space after the percent sign, which keeps
        // arg() from taking them for place markers.
        x.sede = x.basi->connection(x.basi->site, "b_site");
        // Every supply, cycle, accessibility and outcome, spread over March 2024.
        if (!esegui(x.sede,
                    QString("insert into letture (progressivo, terminale, stato, fornitura, periodicita, acc, "
                            "acc_nuova, lettura, data_lettura, data_reale_lettura, locazione, "
                            "locazione_nuova, localita, comune, indirizzo, indirizzo_nuovo, civico) select "
                            "seq % 40, 1 + seq % %2, elt(1 + seq % 4, 'LET','SPE','SEL','NUL'), elt(1 + seq % "
                            "3, 'A','G','E'), elt(1 + seq % 5, 'M','A','E','S','V'), elt(1 + seq % 2, 'A','N'), "
                            "if(seq % 7 = 0, 'A', ''), if(seq % 3 = 0, '', seq % 1000), concat(lpad(1 + seq % "
                            "28, 2, '0'), '/03/2024'), '', 1, seq % 11, 'BORGO', 'ROMA', 'VIA ROMA', if(seq % "
                            "13 = 0, 'VIA NUOVA', ''), seq % 90 from seq_1_to_%1")
                        .arg(Letture)
                        .arg(Terminali))) {
            x.errore = "readings not written";
            return x;
        }
        // The same numbers, 1 to 50, that the insert gives to terminale.
        for (int t = 1; t <= Terminali; ++t)
            x.terminali << QString::number(t);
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

// Returns null once the run is marked as failed, so callers must leave before using the pointer.
Ambiente *pronto(benchmark::State &state)
{
    Ambiente &a = ambiente();
    if (!a.errore.isEmpty()) {
        state.SkipWithError(a.errore.toStdString().c_str());
        return nullptr;
    }
    return &a;
}

// Has to cover the dates written by ambiente(), which run from 01/03/2024 to 28/03/2024; a change
// of month there needs one here.
letturisti::FiltriPeriodo marzo()
{
    return {{}, {}, 2, "2024", "2024"};
}

void ConteggiLetturisti(benchmark::State &state)
{
    Ambiente *a = pronto(state);
    if (!a)
        return;
    for (auto _ : state) {
        // Built anew in each iteration, so nothing a call might change in it reaches the next.
        letturisti::FiltriPeriodo f = marzo();
        const letturisti::EsitoConteggi e = letturisti::ConteggiLetturisti(a->terminali, f, false);
        // Every terminal has readings, so a full result has 50 rows.
        if (!e.esito.ok || e.righe.size() != Terminali)
            state.SkipWithError("counts failed");
    }
    state.SetItemsProcessed(state.iterations() * Letture);
}
BENCHMARK(ConteggiLetturisti)->Unit(benchmark::kMillisecond)->Iterations(3);

// The counts and the horizontal layout of the viewer's rows, totals included.
void FatturazioneOrizzontale(benchmark::State &state)
{
    Ambiente *a = pronto(state);
    if (!a)
        return;
    for (auto _ : state) {
        letturisti::FiltriPeriodo f = marzo();
        // The time covers the counts as well as the layout. The last argument is true here and
        // false in ConteggiLetturisti, so the difference between the two benchmarks is not the
        // layout alone.
        const letturisti::EsitoConteggi e = letturisti::ConteggiLetturisti(a->terminali, f, true);
        const letturisti::TabellaReport t = letturisti::FatturazioneOrizzontale(e.righe, {true, false, false});
        benchmark::DoNotOptimize(t.righe.size());
    }
    state.SetItemsProcessed(state.iterations() * Letture);
}
BENCHMARK(FatturazioneOrizzontale)->Unit(benchmark::kMillisecond)->Iterations(3);

// Yardstick: the server groups the same readings by terminal with two sums of its own.
void RiferimentoGroupBy(benchmark::State &state)
{
    Ambiente *a = pronto(state);
    if (!a)
        return;
    for (auto _ : state) {
        QSqlQuery q(a->sede);
        if (!q.exec("select terminale, count(*), sum(if(lettura<>'', 1, 0)) from letture where stato in "
                    "('LET','SPE') group by terminale"))
            state.SkipWithError("group by failed");
        int n = 0;
        // Fetching every group puts the transfer of the result inside the measured time.
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
    // The rate counts the whole table, although the stato condition keeps 500,000 rows, those with
    // seq % 4 equal to 0 or 1.
    state.SetItemsProcessed(state.iterations() * Letture);
}
BENCHMARK(RiferimentoGroupBy)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// There is no closing step here: the environment is a static object, destroyed when the program
// exits.
BENCHMARK_MAIN();
