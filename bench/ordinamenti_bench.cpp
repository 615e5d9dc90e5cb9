// A work order of 20,000 readings inheriting the customer order of a past one of 20,000 (matched by
// customer code and meter, street-mates slotted in, renumbered), beside a server-side UPDATE of the
// same 20,000 readings. Run with scripts/bench ordinamenti.
#include "shared/Funzioni_Speciali_Procedure.h"
#include "startup/MySql.h"
#include "support/BasiBench.h"
#include "support/PassiBench.h"
#include "support/ScriptedPort.h"
#include "tools/Ordinamenti_Lavorazione.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int Letture = 20000;

struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    std::unique_ptr<zt::ScriptedPort> porta;
    QString errore;
};

Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        x.errore = zt::ApriBasiBench(x.basi, "bench_ordinamenti");
        // Source 4 (id 66) in a route order; target 5 (id 77): nine in ten found by code, a few by
        // meter, the rest left to their streets.
        const bool scritte =
            x.errore.isEmpty() &&
            zt::EseguiBench(1,
                            QString("insert into letture (progressivo, lavorazione_id, sequenza, codice_utente, "
                                    "matricola, ordine_utenti, localita, indirizzo, civico) select 4, 66, seq, seq, "
                                    "concat('M', seq), %1 - seq, 'BORGO', concat('VIA ', seq div 50), seq % 50 from "
                                    "seq_1_to_%1")
                                .arg(Letture),
                            x.errore) &&
            zt::EseguiBench(1,
                            QString("insert into letture (progressivo, lavorazione_id, sequenza, codice_utente, "
                                    "matricola, localita, indirizzo, civico) select 5, 77, seq, if(seq % 10 = 0, "
                                    "seq + 1000000, seq), if(seq % 20 = 0, concat('M', seq), 'X'), 'BORGO', "
                                    "concat('VIA ', seq div 50), seq % 50 from seq_1_to_%1")
                                .arg(Letture),
                            x.errore);
        if (!scritte)
            return x;
        x.porta = std::make_unique<zt::ScriptedPort>();
        funzioni_speciali::RegistraOrdinamenti();
        funzioni_speciali::ConsoleAperta.lavorazioniSelezionate = [] {
            return QList<Fuzioni::RigaLavorazione>{{"5", "77", "", ""}, {"4", "66", "", ""}};
        };
        return x;
    }();
    return a;
}

Ambiente *pronto(benchmark::State &state)
{
    return zt::ProntoBench(state, ambiente().errore) ? &ambiente() : nullptr;
}

void RecuperaOrdinamentoUtenti(benchmark::State &state)
{
    Ambiente *a = pronto(state);
    if (!a)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        QString errore;
        if (!zt::EseguiBench(1, "update letture set ordine_utenti=0, ordine_vie=0 where lavorazione_id=77", errore)) {
            state.SkipWithError(qPrintable(errore));
            return;
        }
        a->porta->answerYes();
        state.ResumeTiming();
        if (!funzioni_speciali::RecuperaOrdUteDaLavPassate())
            state.SkipWithError("inheritance failed");
    }
    state.SetItemsProcessed(state.iterations() * Letture);
}
BENCHMARK(RecuperaOrdinamentoUtenti)->Unit(benchmark::kMillisecond)->Iterations(3);

// Yardstick: the server writes both orders of the same readings in one statement.
void RiferimentoUpdate(benchmark::State &state)
{
    Ambiente *a = pronto(state);
    if (!a)
        return;
    QString errore;
    for (int giro = 0; auto _ : state)
        if (!zt::EseguiBench(1,
                             QString("update letture set ordine_utenti=sequenza+%1, ordine_vie=sequenza+%1 where "
                                     "lavorazione_id=77")
                                 .arg(++giro),
                             errore))
            state.SkipWithError("update failed");
    state.SetItemsProcessed(state.iterations() * Letture);
}
BENCHMARK(RiferimentoUpdate)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
