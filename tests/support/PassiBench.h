#pragma once
// What every benchmark program repeats: its main (the Qt application its steps need, the benchmarks,
// what must go while the application still runs), the check that its databases are ready, and the
// loop that puts the rows back untimed before each timed step.

#include "app/Registro_Aree.h"
#include "startup/MySql.h"
#include "support/ScriptedPort.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>

namespace zt {

struct CorsaBench {
    bool finestre = false;                     // a widget application on the offscreen platform, every area registered
    bool porta = false;                        // a scripted seam for the whole run, handed to `prima`
    std::function<void(ScriptedPort *)> prima; // once the application runs, before the benchmarks
    std::function<void()> dopo;                // after the benchmarks, while the application still runs

    CorsaBench &Finestre()
    {
        finestre = true;
        return *this;
    }
    CorsaBench &Porta(std::function<void(ScriptedPort *)> fa = {})
    {
        porta = true;
        prima = std::move(fa);
        return *this;
    }
    CorsaBench &Dopo(std::function<void()> fa)
    {
        dopo = std::move(fa);
        return *this;
    }
};

inline int MainBench(int argc, char **argv, const CorsaBench &corsa = {})
{
    std::unique_ptr<QCoreApplication> app;
    if (corsa.finestre) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
        registro::aree();
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    std::unique_ptr<ScriptedPort> porta;
    if (corsa.porta)
        porta = std::make_unique<ScriptedPort>();
    if (corsa.prima)
        corsa.prima(porta.get());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (corsa.dopo)
        corsa.dopo();
    return 0;
}

// The size of a benchmark's data: ZUX_BENCH_RECORD when set, else `predefinito`.
inline int RecordBench(int predefinito)
{
    const int n = qEnvironmentVariableIntValue("ZUX_BENCH_RECORD");
    return n > 0 ? n : predefinito;
}

// False, with the run skipped, when the benchmark's databases are not ready (`errore` says why).
inline bool ProntoBench(benchmark::State &state, const QString &errore)
{
    if (!errore.isEmpty())
        state.SkipWithError(errore.toStdString().c_str());
    return errore.isEmpty();
}

// Each iteration puts back what the step changes (`riempi`, untimed), then times `passo`. The
// seconds of the last iteration, or -1 when either failed (the run is then skipped with the error).
inline double MisuraPassoBench(benchmark::State &state, const QString &nome,
                               const std::function<bool(QString &errore)> &riempi, const std::function<bool()> &passo)
{
    double secondi = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QString errore;
        if (riempi && !riempi(errore)) {
            state.SkipWithError(errore.toStdString().c_str());
            return -1;
        }
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        if (!passo()) {
            state.SkipWithError((nome + ": " + MySql::UltimoErrore).toStdString().c_str());
            return -1;
        }
        secondi = double(t.elapsed()) / 1000;
    }
    return secondi;
}

// The yardstick of a file load: the rows a step loaded (`tabella`) written by the server to a file of
// its own, then loaded back by the server itself into `copia` (LOAD DATA INFILE) at each iteration.
inline void LoadDataBench(benchmark::State &state, const QString &tabella, const QString &copia, qint64 righe)
{
    const QString cartellaServer = qEnvironmentVariable("ZUX_TEST_DB_FILES");
    if (cartellaServer.isEmpty()) {
        state.SkipWithError("ZUX_TEST_DB_FILES not set: the server cannot read a file");
        return;
    }
    const QString file = QDir(cartellaServer).filePath("righe_" + tabella + ".tsv");
    QFile::remove(file);
    if (!MySql::EseguiQuery(1, "select * into outfile '" + file + "' from " + tabella)) {
        state.SkipWithError("select into outfile failed (run the load first)");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!MySql::EseguiQuery(1, "delete from " + copia)) {
            state.SkipWithError("delete failed");
            return;
        }
        state.ResumeTiming();
        if (!MySql::EseguiQuery(1, "load data infile '" + file + "' into table " + copia) ||
            MySql::RigheModificate != righe) {
            state.SkipWithError("load data failed");
            return;
        }
    }
    state.counters["righe/s"] = benchmark::Counter(double(righe), benchmark::Counter::kIsIterationInvariantRate);
    QFile::remove(file);
}

} // namespace zt
