// The GOSK dump loader on a generated dump of 100,000 value rows (ZUX_BENCH_RIGHE sets another
// number), each read as data and inserted bound 500 to a statement; and the same rows loaded by the
// server itself with LOAD DATA INFILE, for comparison. Run it with scripts/bench dump_gosk.

#include "startup/MySql.h"
#include "support/BasiBench.h"
#include "support/PassiBench.h"
#include "support/ScriptedPort.h"
#include "tools/migration/Dump_Gosk.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

std::unique_ptr<zt::TestDatabases> basi;
QString errore;
QTemporaryDir cartella;

// An unset, non-numeric, zero or negative value gives 100,000. The dump, the loader's check and
// the comparison all take their row count from here.
int numeroRighe()
{
    const int n = qEnvironmentVariableIntValue("ZUX_BENCH_RIGHE");
    return n > 0 ? n : 100000;
}

// One place for the path, since prepara writes the file and the benchmark reads it back.
QString dump()
{
    return cartella.filePath("gosk.sql");
}

// A dump row as the other installation writes them: numbers, texts with quotes, Nulls.
QString riga(int id)
{
    QStringList v = {QString::number(id), "'EXTRA RECORD " + QString::number(id) + "'"};
    // Fills the row up to 149 values; v.size() is the index of the value about to be added. Index
    // 4 gives NULL, index 5 gives id * 7 (21 for id 3), and 6 and 7 give texts with a
    // backslash-escaped quote, then the pattern repeats.
    while (v.size() < 149)
        v << (v.size() % 4 == 0   ? "NULL"
              : v.size() % 4 == 1 ? QString::number(id * 7)
                                  : "'D\\'Amico " + QString::number(v.size()) + "'");
    return "(" + v.join(",") + "),";
}

bool prepara()
{
    static bool fatto = false;
    if (fatto)
        return errore.isEmpty();
    fatto = true;
    errore = zt::ApriBasiBench(basi, "dumpgosk");
    if (!errore.isEmpty())
        return false;
    QStringList colonne = {"id int primary key"};
    // The first name is skipped because id is declared above as the primary key.
    for (const QString &c : migrazione::ColonneGosk().mid(1))
        colonne << "`" + c + "` text";
    // The second table copies the first one's structure, so the loader and LOAD DATA fill
    // identical columns and keys.
    if (!zt::EseguiBench(1, "drop table if exists letture_gosk", errore) ||
        !zt::EseguiBench(1, "create table letture_gosk (" + colonne.join(", ") + ") default charset=latin1", errore) ||
        !zt::EseguiBench(1, "create table letture_gosk_load like letture_gosk", errore))
        return false;
    QFile f(dump());
    if (!f.open(QIODevice::WriteOnly)) {
        errore = "dump non scritto";
        return false;
    }
    f.write("INSERT INTO letture_gosk VALUES\r\n");
    for (int i = 1; i <= numeroRighe(); ++i)
        f.write(riga(i).toLatin1() + "\r\n");
    // The file is closed, and its buffer flushed, when f goes out of scope here, before the loader
    // opens it.
    return true;
}

void CaricaDumpGosk(benchmark::State &state)
{
    if (!prepara()) {
        state.SkipWithError(errore.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied outside the measured time; rows left from an earlier run would collide on the
        // primary key.
        zt::Necessario(MySql::EseguiQuery(1, "delete from letture_gosk"));
        state.ResumeTiming();
        const migrazione::EsitoDumpGosk e = migrazione::CaricaDumpGosk(dump());
        // The loader must report every generated row, otherwise the rate below would be computed
        // on rows that were not inserted.
        if (e.inserite != numeroRighe()) {
            state.SkipWithError("rows missing");
            return;
        }
    }
    state.counters["righe/s"] =
        benchmark::Counter(double(numeroRighe()), benchmark::Counter::kIsIterationInvariantRate);
}

void LoadDataStesseRighe(benchmark::State &state)
{
    if (!prepara()) {
        state.SkipWithError(errore.toStdString().c_str());
        return;
    }
    zt::LoadDataBench(state, "letture_gosk", "letture_gosk_load", numeroRighe());
}

// Benchmarks run in the order they are registered, so letture_gosk still holds the loader's rows
// when the second one passes it to LoadDataBench.
BENCHMARK(CaricaDumpGosk)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(LoadDataStesseRighe)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Connections first, then the databases they were open on.
    return zt::MainBench(argc, argv, zt::CorsaBench().Porta().Dopo([] {
        MySql::ChiudiConnessioni();
        basi.reset();
    }));
}
