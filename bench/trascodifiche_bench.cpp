// Transcoding speed on the import and export paths: a full catalogue of 15,000 entries, values
// found and not found, and the classification of a reading.
#include "shared/database/MySql_Cataloghi.h"
#include "shared/database/MySql_Trascodifiche.h"
#include "shared/readings/main_prg_Classificazione.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/Caricamenti.h"

#include <benchmark/benchmark.h>

namespace {

// Refills the program's global tables, so each benchmark calls it before its loop and depends on
// no other having run.
void catalogoPieno()
{
    auto &t = caricamenti::TabellaCataloghi;
    // One slot more than the entries, so that entry k sits at index k. Slot 0 holds no entry: its
    // `codice` carries the last index as text. Entry 12, for example, is a "marca" of client 3,
    // from 12 % 4 = 0 and 1 + 12 % 5 = 3.
    t.resize(15001);
    const char *campi[] = {"marca", "modello", "fabbricante", "classe"};
    for (int k = 1; k <= 15000; ++k)
        t[size_t(k)] = {k, "C" + QString::number(k), "Descrizione " + QString::number(k), qint16(1 + k % 5),
                        campi[k % 4]};
    t[0].codice = "15000";
    // Raised after the filling, so that the new number stands for the complete table.
    ++caricamenti::GenerazioneCataloghi;
    for (int i = 1; i <= 2; ++i) {
        Fuzioni::TabellaAppalti[size_t(i)] = {};
        Fuzioni::TabellaAppalti[size_t(i)].ente_id = qint16(i == 1 ? 3 : 4);
        Fuzioni::TabellaAppalti[size_t(i)].ente_nome = i == 1 ? "ALFA" : "JOV";
    }
}

void ImportazionePerCodice(benchmark::State &state)
{
    catalogoPieno();
    int k = 0;
    for (auto _ : state) {
        // Steps of 20 keep both remainders, by 4 and by 5; the last of the 700 values is 13,992,
        // within the table.
        const int n = 12 + 20 * (k++ % 700); // the "marca" entries of client 3, all over the table
        benchmark::DoNotOptimize(MySql::TrascodificaCatalogo("marca", "C" + QString::number(n), ">", 1, "CODICE"));
    }
}
BENCHMARK(ImportazionePerCodice);

void ImportazioneSoloRicercaNonTrovata(benchmark::State &state)
{
    // The codes all start with C, so "99999" matches none of them.
    catalogoPieno();
    for (auto _ : state)
        benchmark::DoNotOptimize(MySql::TrascodificaCatalogo("modello", "99999", ">", 2, ""));
}
BENCHMARK(ImportazioneSoloRicercaNonTrovata);

void EsportazionePerId(benchmark::State &state)
{
    catalogoPieno();
    // 37 shares no factor with 15,000, so the ids run through the whole table before one repeats.
    int k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            MySql::Trascodifica("classe", QString::number(1 + (k++ * 37) % 15000), 1, "<", "CALGNUM"));
}
BENCHMARK(EsportazionePerId);

void ClassificazioneLettura(benchmark::State &state)
{
    catalogoPieno();
    for (auto _ : state)
        benchmark::DoNotOptimize(main_prg::ClassificaLettura("1520", "1400", "1410", "1600", 1, "01", "", "", "L", "5",
                                                             "10/03/2026", "10/12/2025", "480", {}));
}
BENCHMARK(ClassificazioneLettura);

} // namespace

BENCHMARK_MAIN();
