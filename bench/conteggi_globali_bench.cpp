// The SQL console's plain counting export over 500,000 readings of one work order (ZUX_BENCH_RIGHE
// sets another number), read in pages of 20,000 by key and written line by line; beside it the
// server writing the same rows' columns to a file of its own (SELECT ... INTO OUTFILE) in the same
// run. Run with scripts/bench conteggi_globali.
#include "startup/MySql.h"
#include "support/BasiBench.h"
#include "support/PassiBench.h"
#include "support/ScriptedPort.h"
#include "tools/service/Conteggi_Globali.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Held at namespace scope because both benchmarks use the same databases; main resets it once the
// connections are closed.
std::unique_ptr<zt::TestDatabases> basi;
QString errore;
QTemporaryDir cartella;

// An unset or non-numeric variable reads as 0, so 0 and negative values fall back to 500,000. The
// same number bounds the rows inserted by prepara.
int numeroRighe()
{
    const int n = qEnvironmentVariableIntValue("ZUX_BENCH_RIGHE");
    return n > 0 ? n : 500000;
}

bool prepara()
{
    // Set before the work starts, so a failed attempt is not repeated: the second benchmark gets
    // its answer from errore alone.
    static bool fatto = false;
    if (fatto)
        return errore.isEmpty();
    fatto = true;
    errore = zt::ApriBasiBench(basi, "conteggiglobali");
    if (!errore.isEmpty())
        return false;
    // The rows made by the server itself: a sequence of numbers joined to itself.
    return zt::EseguiBench(1, "create table if not exists cifre_bench (n int primary key)", errore) &&
           zt::EseguiBench(1, "insert ignore into cifre_bench values (0),(1),(2),(3),(4),(5),(6),(7),(8),(9)",
                           errore) &&
           zt::EseguiBench(1,
                           "insert into letture (progressivo, sequenza, stato, terminale, codice_utente, pdr, utente, "
                           "indirizzo, civico, matricola, lettura_precedente_ente, lettura, data_lettura, segn1, "
                           "flag) select 741, s, if(s % 7 = 0, 'NUL', 'LET'), s % 50, s, 100000 + s, concat('UTENTE "
                           "', s), 'VIA ROMA', s % 200, concat('M', s), '100', if(s % 5 = 0, '', '150'), "
                           "'12/05/2023', if(s % 3 = 0, '17', ''), 'L' from (select a.n + 10 * b.n + 100 * c.n + "
                           "1000 * d.n + 10000 * e.n + 100000 * f.n + 1 as s from cifre_bench a, cifre_bench b, "
                           "cifre_bench c, cifre_bench d, cifre_bench e, cifre_bench f) x where s <= " +
                               QString::number(numeroRighe()),
                           errore);
}

void ConteggiGlobaliAPagine(benchmark::State &state)
{
    if (!prepara()) {
        state.SkipWithError(errore.toStdString().c_str());
        return;
    }
    qint64 righe = 0;
    for (auto _ : state) {
        // Removing the old file and filling in the parameters stay outside the measured time.
        state.PauseTiming();
        const QString file = cartella.filePath("conteggi.csv");
        QFile::remove(file);
        servizio::ParametriConteggi p;
        p.lavorazioni = {741};
        p.percorso = file;
        state.ResumeTiming();
        QString motivo;
        if (!servizio::EsportaConteggiGlobali(p, motivo, &righe)) {
            state.SkipWithError(motivo.toStdString().c_str());
            return;
        }
    }
    state.counters["righe"] = double(righe);
    // An iteration-invariant rate is multiplied by the iterations and divided by the elapsed time:
    // 400,000 rows in 8 seconds show as 50,000 per second.
    state.counters["righe/s"] = benchmark::Counter(double(righe), benchmark::Counter::kIsIterationInvariantRate);
}

void SelectIntoOutfileStesseRighe(benchmark::State &state)
{
    if (!prepara()) {
        state.SkipWithError(errore.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        QString motivo;
        // The helper measures the statement itself and gives back seconds; a negative value means
        // failure, with the reason in motivo.
        const double s = zt::SelectIntoOutfileBench(
            "flag_controllata, terminale, codice_utente, pdr, utente, indirizzo, civico, barrato, scala, piano, cap, "
            "matricola, ubicazione, note, lettura_precedente_ente, lettura, data_lettura_precedente_ente, "
            "data_lettura, ora_lettura, data_primo_passaggio, ora_primo_passaggio, stato, segn1, flag, nota, "
            "matricola_nuova, civico_nuovo, cifre_nuove, acc, acc_nuova, letmin, letmax, consumo_gg, libro, pagina",
            "from letture where progressivo in (741) and stato <> 'NUL' order by id", motivo);
        if (s < 0) {
            state.SkipWithError(motivo.toStdString().c_str());
            return;
        }
        // Needed because the benchmark is registered with UseManualTime: the library reports this
        // figure instead of its own clock.
        state.SetIterationTime(s);
    }
}

// Real time is used because the server works in another process, whose effort would not appear in
// this process's CPU time.
BENCHMARK(ConteggiGlobaliAPagine)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(SelectIntoOutfileStesseRighe)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    // The connections are closed before the databases object is destroyed, so nothing is still
    // connected to the databases when it goes.
    return zt::MainBench(argc, argv, zt::CorsaBench().Porta().Dopo([] {
        MySql::ChiudiConnessioni();
        basi.reset();
    }));
}
