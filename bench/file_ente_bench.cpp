// A client's side file of 10,000 rows applied to a work order of 20,000 readings: the positions by
// customer code (BRINZO's sheet, read from an .xlsx), the customer codes matched as numbers, beside
// the yardstick of the same rows already on the server written by one UPDATE ... JOIN. Needs the test
// server: scripts/bench file_ente (ZUX_BENCH_RECORD sets the readings, 20,000 by default; the sheet
// has half as many rows).

#include "import/sidefiles/Coordinate_Gps.h"
#include "platform/Spreadsheet.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/BasiBench.h"
#include "support/PassiBench.h"
#include "support/ScriptedPort.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

int numeroLetture()
{
    return zt::RecordBench(20000);
}

struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    std::unique_ptr<zt::ScriptedPort> porta;
    QTemporaryDir cartella;
    QString foglio, errore;
};

Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        x.errore = zt::ApriBasiBench(x.basi, "bench_file_ente");
        if (!x.errore.isEmpty())
            return x;
        // Codes stored with leading zeros, as clients deliver them; every second code is in the sheet.
        const int n = numeroLetture();
        if (!zt::EseguiBench(
                1,
                "insert into letture (lavorazione_id, progressivo, sequenza, stato, codice_utente, pdr, "
                "matricola) select 1, 1, seq, 'RIS', lpad(seq, 8, '0'), seq, concat('M', seq) from seq_1_to_" +
                    QString::number(n),
                x.errore) ||
            !zt::EseguiBench(
                1,
                "create table foglio_bench (codice bigint, latitudine varchar(20), longitudine varchar(20), "
                "key (codice))",
                x.errore))
            return x;
        platform::spreadsheet::SheetData s;
        s.textColumns = {0, 3, 4};
        for (int i = 1; i <= n; i += 2)
            s.rows << QStringList{QString::number(i), "", "", "45." + QString::number(i), "9." + QString::number(i)};
        x.foglio = x.cartella.filePath("coordinate.xlsx");
        if (!platform::spreadsheet::writeXlsx(x.foglio, {s}, &x.errore))
            return x;
        for (int da = 0; da < s.rows.size(); da += 1000) {
            QStringList valori;
            for (int i = da; i < std::min(int(s.rows.size()), da + 1000); ++i)
                valori << "('" + s.rows[i][0] + "','" + s.rows[i][3] + "','" + s.rows[i][4] + "')";
            if (!zt::EseguiBench(1, "insert into foglio_bench values " + valori.join(','), x.errore))
                return x;
        }
        main_prg::LavorazioneCorrente = "1";
        x.porta = std::make_unique<zt::ScriptedPort>();
        return x;
    }();
    return a;
}

void azzera(benchmark::State &state)
{
    state.PauseTiming();
    zt::Necessario(MySql::EseguiQuery(1, "update letture set latitudine = '', longitudine = ''"));
    state.ResumeTiming();
}

void FoglioDiCoordinate(benchmark::State &state)
{
    Ambiente &amb = ambiente();
    if (!zt::ProntoBench(state, amb.errore))
        return;
    for (auto _ : state) {
        azzera(state);
        QElapsedTimer t;
        t.start();
        const file_ente::EsitoFile e = file_ente::CoordinateBrinzo({"1", "1"}, amb.foglio);
        if (!e.ok || e.conteggio != numeroLetture() / 2) {
            state.SkipWithError(("updater failed: " + e.testo).toStdString().c_str());
            return;
        }
        printf("\nupdater: %d rows onto %d readings in %.2f s\n", e.lette, numeroLetture(), t.elapsed() / 1000.0);
    }
}

// The yardstick: the rows already on the server as numbers with an index, one statement.
void UpdateJoin(benchmark::State &state)
{
    Ambiente &amb = ambiente();
    if (!zt::ProntoBench(state, amb.errore))
        return;
    for (auto _ : state) {
        azzera(state);
        QElapsedTimer t;
        t.start();
        if (!MySql::EseguiQuery(1, "update letture l join foglio_bench f on f.codice = l.codice_utente + 0 "
                                   "set l.latitudine = f.latitudine, l.longitudine = f.longitudine "
                                   "where l.progressivo = 1")) {
            state.SkipWithError(("update join failed: " + MySql::UltimoErrore).toStdString().c_str());
            return;
        }
        printf("\nUPDATE ... JOIN: %lld readings in %.2f s\n", qint64(MySql::RigheModificate), t.elapsed() / 1000.0);
    }
}

} // namespace

BENCHMARK(FoglioDiCoordinate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(UpdateJoin)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    return zt::MainBench(argc, argv);
}
