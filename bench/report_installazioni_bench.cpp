// The installations' reports of a month of 20 terminals in a table of 1,000,000 readings
// (ZUX_BENCH_LETTURE sets another number), each beside the yardstick measured in the same run: the
// server counting the same rows grouped by terminal. Run with scripts/bench report_installazioni.
#include "readers/reports/Report_Operativita.h"
#include "readers/reports/Report_Trumela.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/BasiBench.h"
#include "support/PassiBench.h"
#include "support/ScriptedPort.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

using namespace letturisti;

// The list of terminals holds only 20 of the 50 in the table, so the reports have to pick their
// rows instead of reading them all.
struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    std::unique_ptr<zt::ScriptedPort> porta;
    QString errore;
    qint64 letture = 1000000;
    PeriodoReport marzo;
    QStringList terminali;
};

// 50 terminals over four months of 2024, so that March of terminals 1 to 20 is some 190,000 rows:
// loads of 500 readings, notices, reply cards, old previous readings and two clients.
QString lettureDiProva(qint64 n)
{
    // Fifty consecutive numbers share day and state and cover the 50 terminals; 1400 (50 * 28)
    // complete a month, and the months run from February to May. Days stop at 28 so that the date
    // exists in each of them. For seq 1400: terminal 1, day 1 + 28 % 28 = 1, month 2 + 1 = 3, so
    // 01/03/2024. Client and terminal both follow seq, so odd terminals work for client 1 and even
    // ones for client 2.
    return QString("insert into letture (progressivo, lavorazione_id, appalto_id, codice_ente, terminale, stato, "
                   "carico, extra, data_lettura, data_reale_lettura, ora_inizio, ora_lettura, data_fine, "
                   "data_lettura_precedente_ditta, lettura, lettura_eseguita, segn1, segn2, acc, locazione, "
                   "modalita_preavviso, esito_contatto, indirizzo, civico, comune, latitudine, longitudine) "
                   "select 1 + seq % 20, 1 + seq % 20, 1, 1 + seq % 2, 1 + seq % 50, "
                   "elt(1 + (seq div 50) % 5, 'LET','SPE','SEL','CAR','NUL'), 1 + seq div 500, "
                   "concat('000000000000000GIRO', lpad(seq % 7, 3, '0')), "
                   "concat(lpad(1 + (seq div 50) % 28, 2, '0'), '/', lpad(2 + (seq div 1400) % 4, 2, '0'), "
                   "'/2024'), '', concat(lpad(7 + (seq div 1550) % 10, 2, '0'), ':', lpad(seq % 60, 2, '0')), "
                   "concat(lpad(7 + (seq div 1550) % 10, 2, '0'), ':', lpad((seq * 7) % 60, 2, '0'), ':00'), "
                   "'10/03/2024', if(seq % 17 = 0, '01/01/2023', ''), if(seq % 9 = 0, '', seq % 10000), "
                   "if(seq % 9 = 0, 'N', 'E'), if(seq % 11 = 0, '10', '0'), '0', elt(1 + seq % 3, 'A','N','P'), "
                   "seq % 3, if(seq % 13 = 0, 4, 0), if(seq % 13 = 0, concat(lpad(1 + (seq div 50) % 28, 2, "
                   "'0'), '/03/2024 06:30'), ''), 'VIA ROMA', seq % 100, 'PAVIA', '45.1234', '9.1234' "
                   "from seq_1_to_%1")
        .arg(n);
}

// Built on the first call and then reused, with the first error kept in errore. The registers are
// written before the readings, and the readers are loaded only when their rows and the site number
// are in place.
Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        if (const QByteArray n = qgetenv("ZUX_BENCH_LETTURE"); !n.isEmpty())
            x.letture = n.toLongLong();
        x.errore = zt::ApriBasiBench(x.basi, "bench_installazioni");
        if (!x.errore.isEmpty())
            return x;
        // Each client gets its own note codes from 0 to 29: seq 20 gives code 10 to client 1 and
        // seq 21 gives code 10 to client 2. The readings use 0 and 10, so both are found for
        // either client.
        for (const QString &sql :
             {QString("insert into letturista (letturista_numero, letturista_nome, letturista_sede_id) select seq, "
                      "concat('LETTURISTA ', seq), 1 from seq_1_to_50"),
              QString("insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                      "lavorazione_nome, ente) select seq, 1, seq, concat('GIRO ', seq), 1 from seq_1_to_20"),
              QString("insert into ente (ente_id, ente_nome) values (1, 'ACQUE DEMO'), (2, 'GAS DEMO')"),
              QString("insert into segnalazioni (ente_id, sede_id, ordine, codice, Descrizione) select 1 + seq % 2, 1, "
                      "seq, seq div 2, concat('Segnalazione ', seq) from seq_0_to_59")}) {
            if (!zt::EseguiBench(0, sql, x.errore))
                return x;
        }
        // The readings carry locazione 0, 1 or 2, and only 1 and 2 have a row here, so a third of
        // them refer to no location.
        if (!zt::EseguiBench(1, lettureDiProva(x.letture), x.errore) ||
            !zt::EseguiBench(1, "insert into locazioni (id, codice) values (1, 'I'), (2, 'E')", x.errore))
            return x;
        main_prg::Sede_id = "1";
        main_prg::Azienda = "SOMBREL_SPA";
        x.porta = std::make_unique<zt::ScriptedPort>();
        caricamenti::CaricaLetturisti();
        // The period must be March 2024, one of the four months generated; the readings of the
        // other three are there to be left out.
        FiltriPeriodo f{"", "", 2, "2024", "2024"};
        LeggiPeriodoReport(f, x.marzo);
        for (int t = 1; t <= 20; ++t)
            x.terminali << QString::number(t);
        return x;
    }();
    return a;
}

// Only corpo is timed, because the set-up happens in the call to ambiente() before the loop. A
// result of false is reported as an error, not as a time.
void misura(benchmark::State &state, const std::function<bool()> &corpo)
{
    Ambiente &a = ambiente();
    if (!zt::ProntoBench(state, a.errore))
        return;
    for (auto _ : state)
        if (!corpo())
            state.SkipWithError("report failed");
}

// Yardstick: the server counts the month's readings of the 20 terminals, grouped by terminal.
void RiferimentoConteggioPerTerminale(benchmark::State &state)
{
    misura(state, [] {
        Ambiente &a = ambiente();
        // The states are limited to LET and SPE, two of the five that the data rotates through.
        // The query has no alias, so both the list opening and ChiaveDataEffettiva() are given
        // none.
        CondizioneSql sql{"select terminale, count(*) from letture where stato in ('LET','SPE') and ", {}};
        sql += ListaLetturistiSelezionati(a.terminali, " terminale in (");
        sql += " and ";
        sql += CondizionePeriodo(ChiaveDataEffettiva(""), a.marzo, true);
        sql += " group by terminale";
        MySql::Recordset rs;
        // Each of the 20 terminals must have at least one row. The first March block in a counted
        // state is seq 1500 to 1549, so ZUX_BENCH_LETTURE must be at least 1519 for terminal 20 to
        // appear.
        return MySql::Esegui(1, rs, sql.testo, sql.valori, "bench") && rs.RecordCount() == 20;
    });
}

void Operativita(benchmark::State &state)
{
    misura(state, [] {
        Ambiente &a = ambiente();
        // Asking for more rows than there are terminals rejects a table with just one line for
        // each of them.
        const EsitoOperativita e = RendicontazioneOperativita(a.terminali, a.marzo);
        return e.report.Ok() && e.report.tabella.righe.size() > 20;
    });
}

void EsplosoPerOperatore(benchmark::State &state)
{
    misura(state, [] {
        Ambiente &a = ambiente();
        // The names are rebuilt with the same pattern used for the letturista rows, so number and
        // name agree with the database.
        QList<LetturistaScelto> scelti;
        for (const QString &t : a.terminali)
            scelti << LetturistaScelto{t, "LETTURISTA " + t};
        const EsitoReport e = EsplosoOperatorePeriodo(scelti, a.marzo);
        // A detailed listing of the month is expected, so a short table is a failure; a much
        // smaller ZUX_BENCH_LETTURE can fall below this limit.
        return e.Ok() && e.tabella.righe.size() > 1000;
    });
}

// The yardstick is registered first, so in a full run it is also the one that triggers the set-up,
// outside its timed loop.
BENCHMARK(RiferimentoConteggioPerTerminale)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Operativita)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(EsplosoPerOperatore)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
