// The load of SOMBREL_SPA's anomalous-consumption CSV file on a generated file of 50,000 lines
// (ZUX_BENCH_RIGHE sets another number), checked line by line and inserted 500 to a statement in one
// transaction with its archive; and the same rows loaded by the server itself with LOAD DATA INFILE, for comparison.
// Run it with scripts/bench avvisi_consumi.

#include "fieldwork/notices/Avvisi_Consumi_File.h"
#include "shared/files/TestoAnsi.h"
#include "startup/MySql.h"
#include "support/BasiBench.h"
#include "support/PassiBench.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Kept at namespace scope because both benchmarks share it and main() has to release it after the
// last one.
std::unique_ptr<zt::TestDatabases> basi;
QString errore;
QTemporaryDir cartella;
avvisi_consumi::Cartelle cartelle;

// A variable that is unset, not a number, zero or negative gives 50,000. The file, the check of
// the load and the rates all take their count from here, so they stay in step.
int numeroRighe()
{
    const int n = qEnvironmentVariableIntValue("ZUX_BENCH_RIGHE");
    return n > 0 ? n : 50000;
}

// Builds the 23 fields that go under Intestazione23, in its order. Only the fifth to eighth change
// with the line: for i = 7 they are 7, 880007, 1007 and M7. No value holds a semicolon, so a plain
// join is enough, while the apostrophes in name and street make the load handle quotes.
QString riga(int i)
{
    return QStringList{"SOMBREL_SPA",
                       "PAVIA",
                       "REPORT_BENCH.csv",
                       "40",
                       QString::number(i),
                       "88000" + QString::number(i),
                       QString::number(1000 + i),
                       "M" + QString::number(i),
                       "ROSSI D'ANNA",
                       "VIA DELL'ORTO",
                       "3",
                       "B",
                       "CENTRO",
                       "PAVIA",
                       "AN",
                       "1200",
                       "01/03/2025",
                       "900",
                       "01/12/2024",
                       "2",
                       "a@b.it",
                       "300",
                       "G07"}
        .join(';');
}

// The generated file, copied into the incoming folder before each load (a load archives it).
QString modello()
{
    return cartella.filePath("REPORT_BENCH.csv");
}

bool prepara()
{
    // Set before the work starts, so a failed preparation is not tried again: later calls return
    // false with the first error still in errore.
    static bool fatto = false;
    if (fatto)
        return errore.isEmpty();
    fatto = true;
    errore = zt::ApriBasiBench(basi, "avvisiconsumi");
    if (!errore.isEmpty())
        return false;
    // The yardstick loads into a twin with the same columns and indexes, leaving the program's
    // table alone.
    if (!zt::EseguiBench(1, "create table avvisi_consumi_anomali_load like avvisi_consumi_anomali", errore))
        return false;
    cartelle = avvisi_consumi::CartelleAvvisi(cartella.path());
    avvisi_consumi::PreparaCartelle(cartelle);
    QFile f(modello());
    if (!f.open(QIODevice::WriteOnly)) {
        errore = "file non scritto";
        return false;
    }
    f.write(importazione::AdAnsi(avvisi_consumi::Intestazione23) + "\r\n");
    for (int i = 1; i <= numeroRighe(); ++i)
        f.write(importazione::AdAnsi(riga(i)) + "\r\n");
    return true;
}

void CaricaFileAvvisi(benchmark::State &state)
{
    if (!prepara()) {
        state.SkipWithError(errore.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        // Restoring the start state is not timed. The table is emptied so that rows do not pile
        // up, and any leftover file is removed first because QFile::copy() refuses to overwrite.
        state.PauseTiming();
        zt::Necessario(MySql::EseguiQuery(1, "delete from avvisi_consumi_anomali"));
        QFile::remove(cartelle.arrivo + "REPORT_BENCH.csv");
        zt::Necessario(QFile::copy(modello(), cartelle.arrivo + "REPORT_BENCH.csv"));
        state.ResumeTiming();
        const avvisi_consumi::EsitoCaricamento e =
            avvisi_consumi::CaricaFile(cartelle, "REPORT_BENCH.csv", QDateTime::currentDateTime());
        if (e.inserite != numeroRighe()) {
            state.SkipWithError("rows missing");
            return;
        }
    }
    // The rate multiplies the lines by the iterations and divides by the time: 50,000 lines in 2
    // seconds show as 25,000.
    state.counters["righe/s"] =
        benchmark::Counter(double(numeroRighe()), benchmark::Counter::kIsIterationInvariantRate);
}

// After CaricaFileAvvisi the rows of its last load are still in avvisi_consumi_anomali, because
// that benchmark deletes before a load and not after it.
void LoadDataStesseRighe(benchmark::State &state)
{
    if (!prepara()) {
        state.SkipWithError(errore.toStdString().c_str());
        return;
    }
    zt::LoadDataBench(state, "avvisi_consumi_anomali", "avvisi_consumi_anomali_load", numeroRighe());
}

// Wall-clock time is used because the server's work does not show in this process's CPU time.
BENCHMARK(CaricaFileAvvisi)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(LoadDataStesseRighe)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The program's connections are closed before the test databases are released. If prepara()
    // never ran, basi is null and the reset does nothing.
    return zt::MainBench(argc, argv, zt::CorsaBench().Porta().Dopo([] {
        MySql::ChiudiConnessioni();
        basi.reset();
    }));
}
