#pragma once
// What a benchmark's figure says beside its time: the process's peak memory while it ran, the pages
// the server read from disk meanwhile, its ratio to the yardstick of its round and the machine's load
// average; and the step timed once with all of them.

#include "support/BasiBench.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <functional>
#include <malloc.h>

namespace zt {

// The process's peak memory starts again from what it holds now, freed memory given back first.
inline void AzzeraPiccoBench()
{
    malloc_trim(0);
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// The process's peak memory since the last AzzeraPiccoBench, in MB; -1 when it cannot be read.
inline double PiccoMBBench()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &riga : f.readAll().split('\n'))
        if (riga.startsWith("VmHWM:"))
            return riga.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}

// The machine's load average of the last minute; -1 when it cannot be read.
inline double CaricoBench()
{
    QFile f("/proc/loadavg");
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

// Times `corpo` once: it gives back what was wrong (empty when it read what it should; otherwise the
// run is skipped with it). Beside its time: the pages the server read from disk meanwhile
// (letture_disco), the process's peak memory (picco_MB), its ratio to `yardstick`, the seconds of the
// yardstick of its round (x_outfile; 0 when there is none), and the machine's load (carico).
inline void MisuraUnaVoltaBench(benchmark::State &state, double yardstick, const std::function<QString()> &corpo)
{
    for (auto _ : state) {
        AzzeraPiccoBench();
        const qint64 disco = StatoBench("Innodb_buffer_pool_reads");
        QElapsedTimer t;
        t.start();
        const QString sbagliato = corpo();
        const double secondi = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(secondi);
        state.counters["letture_disco"] = double(StatoBench("Innodb_buffer_pool_reads") - disco);
        if (!sbagliato.isEmpty()) {
            state.SkipWithError(sbagliato.toStdString().c_str());
            return;
        }
        state.counters["picco_MB"] = PiccoMBBench();
        state.counters["x_outfile"] = yardstick > 0 ? secondi / yardstick : 0;
        state.counters["carico"] = CaricoBench();
    }
}

// The yardstick timed once: the server writes `colonne` of the rows of `daDove` ("from ... where ...")
// to a file of its own (SelectIntoOutfileBench). Its seconds, or -1 with the run skipped.
inline double OutfileUnaVoltaBench(benchmark::State &state, const QString &colonne, const QString &daDove)
{
    double secondi = -1;
    for (auto _ : state) {
        QString errore;
        const qint64 disco = StatoBench("Innodb_buffer_pool_reads");
        secondi = SelectIntoOutfileBench(colonne, daDove, errore);
        if (secondi < 0) {
            state.SkipWithError(errore.toStdString().c_str());
            return -1;
        }
        state.SetIterationTime(secondi);
        state.counters["letture_disco"] = double(StatoBench("Innodb_buffer_pool_reads") - disco);
        state.counters["carico"] = CaricoBench();
    }
    return secondi;
}

} // namespace zt
