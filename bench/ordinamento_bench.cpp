// The route order on a large work order (20,000 readings in 800 streets by default): the street
// order's opening of every area and its save, the manual order's move of 100 readings and its
// renumbering (each worked out in memory and written by id), beside a server UPDATE of the same
// readings' order as the yardstick. Needs the test server: scripts/bench ordinamento
// (ZUX_BENCH_RECORD sets the number of readings).

#include "addresses/Ordinamento_Aree.h"
#include "addresses/Ordinamento_Manuale.h"
#include "addresses/Ordinamento_Spostamenti.h"
#include "startup/MySql.h"
#include "support/BasiBench.h"
#include "support/PassiBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

int numeroRecord()
{
    return zt::RecordBench(20000);
}

struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    QString errore;
};

// The readings in their first order: 25 per street, 800 streets over 8 municipalities.
bool riempi(QString &errore)
{
    return zt::EseguiBench(1, "delete from letture", errore) &&
           zt::EseguiBench(
               1,
               "insert into letture (id, lavorazione_id, progressivo, sequenza, comune, localita, zona, libro, "
               "indirizzo, civico, ordine_utenti, ordine_vie, ordine_civici) select seq, 1, 1, seq, "
               "concat('COMUNE ', seq mod 8), '', seq mod 8, 1, concat('VIA ', seq mod 800), seq div 800, seq, "
               "seq, 0 from seq_1_to_" +
                   QString::number(numeroRecord()),
               errore);
}

Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        x.errore = zt::ApriBasiBench(x.basi, "bench_ordinamento");
        if (x.errore.isEmpty())
            zt::EseguiBench(1, "alter table letture add column if not exists lavorazione_id int(10) unsigned DEFAULT 0",
                            x.errore) &&
                zt::EseguiBench(1,
                                "alter table letture add column if not exists progressivo_istruzione int(10) unsigned "
                                "DEFAULT 0",
                                x.errore);
        return x;
    }();
    return a;
}

// One step timed, the readings put back before it.
void misura(benchmark::State &state, const char *nome, const std::function<bool()> &passo)
{
    if (!zt::ProntoBench(state, ambiente().errore))
        return;
    const double secondi = zt::MisuraPassoBench(state, nome, riempi, passo);
    if (secondi < 0)
        return;
    printf("\n%s, %d readings: %.2f s\n", nome, numeroRecord(), secondi);
}

ordinamento::Filtro TutteLeAree()
{
    QVector<ordinamento::Area> aree;
    QString errore;
    ordinamento::CaricaAree(ordinamento::Finestra::Comuni, "1", aree, errore);
    for (ordinamento::Area &a : aree)
        a.spuntata = true;
    return ordinamento::FiltroAree(ordinamento::Finestra::Comuni, aree);
}

void ApriESalva(benchmark::State &state)
{
    misura(state, "street order: APRI of every area and Salva", [] {
        return ordinamento::ApriAree(ordinamento::Finestra::Comuni, "1", TutteLeAree()).ok &&
               ordinamento::Salva(ordinamento::Finestra::Comuni, "1").ok;
    });
}

void SpostamentoManuale(benchmark::State &state)
{
    misura(state, "manual order: 100 readings behind the tenth, written by id", [] {
        QVector<ordinamento::LetturaManuale> l;
        QString errore;
        if (!ordinamento::LeggiLettureManuali("1", true, l, errore))
            return false;
        QList<qint64> spostate;
        for (qint64 i = 0; i < 100; ++i)
            spostate << l[l.size() - 1 - i].id;
        return ordinamento::ScriviOrdine("1", "ordine_vie", ordinamento::Sposta(l, spostate, l[9].id)).ok;
    });
}

void RinumeraManuale(benchmark::State &state)
{
    misura(state, "manual order: renumbering after a gap at the head, written by id", [] {
        QVector<ordinamento::LetturaManuale> l;
        QString errore;
        if (!MySql::EseguiQuery(1, "update letture set ordine_utenti=ordine_utenti+1") ||
            !ordinamento::LeggiLettureManuali("1", false, l, errore))
            return false;
        return ordinamento::ScriviOrdine("1", "ordine_utenti", ordinamento::Rinumera(l)).ok;
    });
}

// The yardstick: the server changing the same readings' order by itself.
void AggiornamentoDelServer(benchmark::State &state)
{
    misura(state, "server UPDATE of every reading's order",
           [] { return MySql::EseguiQuery(1, "update letture set ordine_vie=ordine_vie+1 where lavorazione_id=1"); });
}

} // namespace

BENCHMARK(ApriESalva)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SpostamentoManuale)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RinumeraManuale)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AggiornamentoDelServer)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    return zt::MainBench(argc, argv);
}
