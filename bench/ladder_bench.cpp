// The schema upgrade ladder on a fresh database (base schema and demo data), and once more on a
// database already at the program's version. Needs a test server: run it with the ZUX_TEST_DB_*
// environment that scripts/test sets up for its server.
#include "support/LadderDb.h"
#include "support/ProgramDb.h"

#include "startup/MySql.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "support/PassiBench.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace Versione_e_Aggiornamenti;

std::unique_ptr<zt::TestDatabases> nuoveBasi()
{
    auto dbs = std::make_unique<zt::TestDatabases>("bench_scala");
    if (!dbs->ok || !zt::runSqlScript(dbs->main, zt::demoScript(dbs->site)))
        return nullptr;
    zt::configuraAccountProgramma(*dbs);
    if (!MySql::Connetti(0) || !MySql::Connetti(1))
        return nullptr;
    return dbs;
}

int scalaIntera()
{
    QString raggiunta = "1.0.1";
    int r;
    while ((r = AggiornaStrutturaDb(raggiunta, raggiunta)) == ScalaRiavvio) {
    }
    return r;
}

void ScalaDaBase(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto dbs = nuoveBasi();
        if (!dbs) {
            state.SkipWithError("no test server (ZUX_TEST_DB_* not set?)");
            break;
        }
        state.ResumeTiming();
        if (scalaIntera() != ScalaCompletata)
            state.SkipWithError("the ladder failed");
        state.PauseTiming();
        MySql::ChiudiConnessioni();
        dbs.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ScalaDaBase)->Unit(benchmark::kMillisecond)->Iterations(3);

void ScalaGiaAggiornata(benchmark::State &state)
{
    auto dbs = nuoveBasi();
    if (!dbs || scalaIntera() != ScalaCompletata) {
        state.SkipWithError("no test server, or the ladder failed");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(scalaIntera());
    MySql::ChiudiConnessioni();
}
BENCHMARK(ScalaGiaAggiornata)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return zt::MainBench(argc, argv, zt::CorsaBench().Porta());
}
