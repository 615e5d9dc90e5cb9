// The normalisation of a large work order (5,000 distinct addresses by default, three readings each,
// half of them known): the addresses' lists as the window loads them (one join), the same lists
// looked up one group at a time, and the confirmation of the mapping, beside a server UPDATE of the
// same readings as the yardstick, in one run. Needs the test server: scripts/bench normalizzazione
// (ZUX_BENCH_RECORD sets the number of distinct addresses).

#include "addresses/Normalizzazione_Conferma.h"
#include "addresses/Normalizzazione_Ricerche.h"
#include "startup/MySql.h"
#include "support/BasiBench.h"
#include "support/PassiBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

using namespace normalizzazione;

int numeroIndirizzi()
{
    return zt::RecordBench(5000);
}

struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    QString errore;
};

// Address i stands in locality i mod 50; the even ones have a canonical row, half of those a child
// spelling "V." that the readings carry.
bool riempi(QString &errore)
{
    const QString n = QString::number(numeroIndirizzi());
    return zt::EseguiBench(1, "truncate table letture", errore) &&
           zt::EseguiBench(1, "truncate table indirizzi_normalizzati", errore) &&
           zt::EseguiBench(1, "truncate table localita_indirizzi_ente", errore) &&
           zt::EseguiBench(1,
                           "insert into letture (progressivo, sequenza, provincia, comune, localita, cap, indirizzo) "
                           "select 1, seq, 'RM', 'ROMA', concat('LOCALITA ', (seq div 3) mod 50), '00100', "
                           "concat(if((seq div 3) mod 4 = 2, 'V. ', 'VIA '), seq div 3) from seq_0_to_" +
                               QString::number(3 * numeroIndirizzi() - 1),
                           errore) &&
           zt::EseguiBench(1,
                           "insert into indirizzi_normalizzati (id, provincia, comune, localita, cap, indirizzo, "
                           "normalizzato) select seq + 1, 'RM', 'ROMA', concat('LOCALITA ', seq mod 50), '00100', "
                           "concat('VIA ', seq), 1 from seq_0_to_" +
                               n + " where seq mod 2 = 0",
                           errore) &&
           zt::EseguiBench(1,
                           "insert into indirizzi_normalizzati (provincia, comune, localita, cap, indirizzo, "
                           "normalizzato, padre, indirizzo_padre) select 'RM', 'ROMA', concat('LOCALITA ', seq mod "
                           "50), '00100', concat('V. ', seq), 1, seq + 1, concat('VIA ', seq) from seq_0_to_" +
                               n + " where seq mod 4 = 2",
                           errore);
}

Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        x.errore = zt::ApriBasiBench(x.basi, "bench_normalizzazione");
        return x;
    }();
    return a;
}

void misura(benchmark::State &state, const char *nome, const std::function<bool()> &passo)
{
    if (!zt::ProntoBench(state, ambiente().errore))
        return;
    const double secondi = zt::MisuraPassoBench(state, nome, riempi, passo);
    if (secondi < 0)
        return;
    printf("\n%s, %d distinct addresses: %.2f s\n", nome, numeroIndirizzi(), secondi);
}

void ListeInUnaJoin(benchmark::State &state)
{
    misura(state, "address lists of the window (one join)", [] {
        QVector<Voce> sconosciuti, canonici, figli;
        QString errore;
        return NonRiconosciute(Lato::Indirizzi, "1", "1", {}, sconosciuti, errore) &&
               Canoniche(Lato::Indirizzi, {}, canonici, errore) && Figlie(Lato::Indirizzi, {}, figli, errore) &&
               sconosciuti.size() == numeroIndirizzi() / 2;
    });
}

void ListeUnaRicercaPerGruppo(benchmark::State &state)
{
    misura(state, "unknown addresses looked up one group at a time", [] {
        MySql::Recordset rs;
        if (!MySql::ApriRecordset(1, rs,
                                  "select provincia, comune, localita, cap, indirizzo from letture where "
                                  "progressivo=1 group by provincia, comune, localita, cap, indirizzo"))
            return false;
        int sconosciuti = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            qint64 esito = 0;
            QString errore;
            if (!CercaIndirizzo("1", {rs.Txt("provincia"), rs.Txt("comune"), rs.Txt("localita"), rs.Txt("cap")},
                                rs.Txt("indirizzo"), esito, errore))
                return false;
            sconosciuti += esito == 0;
        }
        return sconosciuti == numeroIndirizzi() / 2;
    });
}

void ConfermaIndirizzi(benchmark::State &state)
{
    misura(state, "mapping and confirmation of the known addresses (one transaction)", [] {
        QVector<Abbinamento> righe;
        QString errore;
        return Abbinamenti(Lato::Indirizzi, "1", "1", righe, errore) && Conferma(Lato::Indirizzi, righe, "1", "1").ok;
    });
}

// The yardstick: the server changing the same readings by itself.
void AggiornamentoDelServer(benchmark::State &state)
{
    misura(state, "server UPDATE of every reading of the work order",
           [] { return MySql::EseguiQuery(1, "update letture set ordine_vie=ordine_vie+1 where progressivo=1"); });
}

} // namespace

BENCHMARK(ListeInUnaJoin)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ListeUnaRicercaPerGruppo)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ConfermaIndirizzi)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AggiornamentoDelServer)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    return zt::MainBench(argc, argv);
}
