// The carried-over data of a shipment whose readings all share one supply point: the deletion of
// the points' earlier rows as the program writes it (a join on the points, read once) beside the
// former `pdr in (select ...)` form, with a server UPDATE of the same readings as the yardstick.
// Needs the test server: scripts/bench trasporto (ZUX_BENCH_RECORD sets the number of readings,
// 20,000 by default).

#include "export/run/Selezione_Letture.h"
#include "export/run/Trasporto_Dati.h"
#include "shared/tables/Fuzioni_Appalti.h"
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

// The earlier rows: one per reading on the shared point, ten times as many on points of their own.
bool riempiTrasporto(QString &errore)
{
    const QString n = QString::number(numeroRecord()), altri = QString::number(10 * numeroRecord());
    return zt::EseguiBench(1, "delete from trasporto_dati", errore) &&
           zt::EseguiBench(
               1, "insert into trasporto_dati (codice_ente, pdr, lettura) select 90, 1, seq from seq_1_to_" + n,
               errore) &&
           zt::EseguiBench(
               1,
               "insert into trasporto_dati (codice_ente, pdr, lettura) select 90, seq + 1, seq from seq_1_to_" + altri,
               errore);
}

Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        x.errore = zt::ApriBasiBench(x.basi, "bench_trasporto");
        if (!x.errore.isEmpty())
            return x;
        Fuzioni::RecordAppalto &c = Fuzioni::TabellaAppalti[12];
        c.appalto_id = 12;
        c.ente_id = 90;
        c.ente_nome = "ENTE GRANDE";
        if (zt::EseguiBench(
                1,
                "insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, sequenza, stato, "
                "codice_ente, pdr, lettura) select 1, 1, 7, 12, seq, 'SEL', 90, 1, seq from seq_1_to_" +
                    QString::number(numeroRecord()),
                x.errore))
            riempiTrasporto(x.errore);
        return x;
    }();
    return a;
}

// One statement timed, the earlier rows put back before it.
void misura(benchmark::State &state, const char *nome, const std::function<bool()> &passo)
{
    if (!zt::ProntoBench(state, ambiente().errore))
        return;
    const double secondi = zt::MisuraPassoBench(state, nome, riempiTrasporto, passo);
    if (secondi < 0)
        return;
    printf("\n%s, %d readings on one point: %.2f s (%d rows changed)\n", nome, numeroRecord(), secondi,
           MySql::RigheModificate);
}

const QString Scritte = QStringLiteral("progressivo=1 and indice_file=7 and stato='SEL'");

void CancellazioneConJoin(benchmark::State &state)
{
    misura(state, "delete by a join on the points", [] {
        return MySql::EseguiQuery(1, "delete t from trasporto_dati t join (select distinct pdr as chiave from letture "
                                     "where (" +
                                         Scritte +
                                         ") and codice_ente=90) s on t.pdr = s.chiave where t.codice_ente=90");
    });
}

void CancellazioneConSottoquery(benchmark::State &state)
{
    misura(state, "delete by pdr in (select ...)", [] {
        return MySql::EseguiQuery(1, "DELETE FROM trasporto_dati WHERE codice_ente=90 and pdr in (select pdr from "
                                     "letture where (" +
                                         Scritte + ") and codice_ente=90)");
    });
}

// The whole carried-over step of the program: the deletion and the copy of the shipped rows.
void SalvataggioCompleto(benchmark::State &state)
{
    misura(state, "the program's carried-over step (delete and copy)", [] {
        esportazione::Condizione c;
        c.testo = Scritte;
        return esportazione::SalvaTrasportoDati(c, 1, 12, "BENCH");
    });
}

// The yardstick: the server changing the state of the same readings by itself.
void AggiornamentoDelleLetture(benchmark::State &state)
{
    misura(state, "server UPDATE of the same readings",
           [] { return MySql::EseguiQuery(1, "update letture set numero_invio=numero_invio+1 where " + Scritte); });
}

} // namespace

BENCHMARK(AggiornamentoDelleLetture)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CancellazioneConJoin)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SalvataggioCompleto)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CancellazioneConSottoquery)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return zt::MainBench(argc, argv);
}
