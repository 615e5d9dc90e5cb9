// The reader reports on 1,000,000 readings of 50 readers in one month (ZUX_BENCH_LETTURE sets another
// number), each beside the yardstick measured in the same run: the server counting the same rows
// grouped by terminal. Run with scripts/bench report.
#include "readers/reports/Report_Elenchi.h"
#include "readers/reports/Report_Lavorazioni.h"
#include "readers/reports/Report_Orario.h"
#include "readers/reports/Report_Rendimenti.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/BasiBench.h"
#include "support/PassiBench.h"
#include "support/ScriptedPort.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

using namespace letturisti;

// One set of data for the whole run. The text in errore tells misura() not to time anything, and
// letture is also the number of items reported for each iteration.
struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    std::unique_ptr<zt::ScriptedPort> porta;
    QString errore;
    qint64 letture = 1000000;
    PeriodoReport marzo;
    QStringList terminali;
};

// Only success or failure comes back; the server's message is not kept, which is why ambiente()
// reports a general text.
[[nodiscard]] bool esegui(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql);
}

// The readings: 50 readers over the 31 days of March 2024, 20 work orders, states, values, notes,
// replacements, notices and check marks spread in a fixed way.
QString lettureDiProva(qint64 n)
{
    // Each column is worked out from seq, so two runs with the same n hold the same rows. Fifty
    // consecutive numbers cover the 50 terminals on one day, and 1550 (50 * 31) cover the month
    // before the hour moves on. For seq 1600: terminal 1, day 1 + 32 % 31 = 2, hour 7 + 1 = 8,
    // minute 40 and second 40, so 02/03/2024 at 08:40:40. The modulo signs are followed by a
    // space, so arg() finds only %1 to replace.
    return QString("insert into letture (progressivo, lavorazione_id, appalto_id, codice_ente, terminale, stato, "
                   "data_lettura, data_reale_lettura, ora_lettura, lettura, segn1, segn2, segn3, fornitura, acc, "
                   "periodicita, lettura_nuova, autolettura, modalita_preavviso, esito_contatto, controllata_da) "
                   "select 1 + seq % 20, 1 + seq % 20, 1, 1, 1 + seq % 50, "
                   "elt(1 + seq % 10, 'LET','LET','LET','SPE','SPE','SEL','LET','LET','SPE','NUL'), "
                   "concat(lpad(1 + (seq div 50) % 31, 2, '0'), '/03/2024'), '', "
                   "concat(lpad(7 + (seq div 1550) % 10, 2, '0'), ':', lpad(seq % 60, 2, '0'), ':', "
                   "lpad((seq * 7) % 60, 2, '0')), if(seq % 9 = 0, '', seq % 10000), "
                   "elt(1 + seq % 20, '12','40','11','07','55','0','0','0','0','0','0','0','0','0','0','0','0',"
                   "'0','0','0'), if(seq % 31 = 0, '12', '0'), '0', if(seq % 2 = 0, 'G', 'A'), "
                   "elt(1 + seq % 3, 'A','N','P'), if(seq % 40 = 0, 'Y', ''), if(seq % 40 = 0, '77', ''), "
                   "if(seq % 97 = 0, 1, 0), if(seq % 13 = 0, 4, 0), "
                   "if(seq % 13 = 0, concat(lpad(1 + (seq div 50) % 31, 2, '0'), '/03/2024 06:30'), ''), "
                   "if(seq % 11 = 0, concat('C;', lpad(1 + seq % 5, 3, '0'), ';', lpad(1 + (seq div 50) % 31, 2, "
                   "'0'), '/03/2024 10:00:00'), '') from seq_1_to_%1")
        .arg(n);
}

// Runs once, on the first call from whichever benchmark comes first, so a filtered run gets the
// same data. The order matters: databases, rows, warm pool, globals, and then the readers and the
// period that depend on them.
Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        if (const QByteArray n = qgetenv("ZUX_BENCH_LETTURE"); !n.isEmpty())
            x.letture = n.toLongLong();
        x.errore = zt::ApriBasiBench(x.basi, "bench_report");
        if (!x.errore.isEmpty())
            return x;
        // The registers (readers, work orders, clients, notes) go to the main database and the
        // readings to the site's, the one the yardstick queries as connection 1.
        QSqlDatabase principale = x.basi->connection(x.basi->main, "b_main");
        QSqlDatabase sede = x.basi->connection(x.basi->site, "b_site");
        // The numbers must cover those used by the readings: 50 readers for terminals 1 to 50, 20
        // work orders for ids 1 to 20, and note codes 01 to 60, which include 07, 11, 12, 40 and
        // 55. The chain stops at the first statement that fails.
        bool ok = esegui(principale, "insert into letturista (letturista_numero, letturista_nome, letturista_sede_id) "
                                     "select seq, concat('LETTURISTA ', seq), 1 from seq_1_to_50") &&
                  esegui(principale, "insert into lavorazione (lavorazione_id, lavorazione_sede_id, "
                                     "lavorazione_progressivo, lavorazione_nome, lavorazione_data_out, ente) select "
                                     "seq, 1, seq, concat('LAVORAZIONE ', seq), '20240331', 1 from seq_1_to_20") &&
                  esegui(principale, "insert into ente (ente_id, ente_nome) values (1, 'ACQUE DEMO')") &&
                  esegui(principale, "insert into segnalazioni (ente_id, sede_id, ordine, codice, Descrizione, g, a, "
                                     "flag_cartolina, flag_matricola) select 1, 1, seq, lpad(seq, 2, '0'), "
                                     "concat('Segnalazione ', seq), 1, 1, seq = 11, seq = 55 from seq_1_to_60") &&
                  esegui(sede, lettureDiProva(x.letture));
        if (!ok) {
            x.errore = "data not written";
            return x;
        }
        // The figures compare warm reads: the pool holds the table, read once before anything is timed.
        if (!zt::PoolCaldoBench({"letture"}, x.errore))
            return x;
        // The entry sits at index 1 because that is the appalto_id of every reading generated
        // above.
        Fuzioni::TabellaAppalti[1].ente_id = 1;
        Fuzioni::TabellaAppalti[1].ente_nome = "ACQUE DEMO";
        main_prg::Sede_id = "1";
        main_prg::Azienda = "BASE";
        x.porta = std::make_unique<zt::ScriptedPort>();
        // Called after the letturista rows are written and Sede_id is set to the site those rows
        // carry.
        caricamenti::CaricaLetturisti();
        // The period has to be March 2024, the month of every generated reading. With another one
        // the reports would come back empty, and tabella() would count them as failed.
        FiltriPeriodo f{"", "", 2, "2024", "2024"};
        LeggiPeriodoReport(f, x.marzo);
        for (int t = 1; t <= 50; ++t)
            x.terminali << QString::number(t);
        return x;
    }();
    return a;
}

// Times corpo alone, since ambiente() has already been called when the loop starts. A body that
// returns false marks the benchmark as failed instead of leaving a figure for a report that did
// not work.
void misura(benchmark::State &state, const std::function<bool()> &corpo)
{
    Ambiente &a = ambiente();
    if (!zt::ProntoBench(state, a.errore))
        return;
    // The server's counter is read before and after the loop, and the difference is published. A
    // value of 0 says that the reads of the run came from the pool, as the warm-up intends.
    const qint64 disco = zt::StatoBench("Innodb_buffer_pool_reads");
    for (auto _ : state)
        if (!corpo())
            state.SkipWithError("report failed");
    state.counters["letture_disco"] = double(zt::StatoBench("Innodb_buffer_pool_reads") - disco);
    // The items are the whole table for each iteration, not the rows a report selects: three
    // iterations over 1,000,000 readings give 3,000,000. This keeps the rates of different reports
    // on one scale.
    state.SetItemsProcessed(state.iterations() * a.letture);
}

// An empty result counts as a failure, otherwise a filter that matches nothing would pass for a
// very fast report.
bool tabella(const EsitoReport &e)
{
    return e.Ok() && !e.tabella.righe.isEmpty();
}

// The opening text carries the column name, so it must suit the query that receives it: the
// default uses the alias le, and some reports below are given the bare column instead.
CondizioneSql lettori(const QString &apertura = " le.terminale in (")
{
    return ListaLetturistiSelezionati(ambiente().terminali, apertura);
}

// Yardstick: the server counts the month's readings of the 50 readers, grouped by terminal.
void RiferimentoConteggioPerTerminale(benchmark::State &state)
{
    misura(state, [] {
        Ambiente &a = ambiente();
        // The pieces are appended in the order in which they stand in the statement, so that texts
        // and bound values stay in step. The period and the readers are the same ones given to the
        // reports.
        CondizioneSql sql{"select terminale, count(*) from letture le where ", {}};
        sql += lettori();
        sql += " and ";
        sql += CondizionePeriodo(ChiaveDataEffettiva("le."), a.marzo, true);
        sql += " group by terminale";
        MySql::Recordset rs;
        // Exactly one group for each reader is expected. With fewer than 50 readings some terminal
        // would have no row and the check would fail.
        return MySql::Esegui(1, rs, sql.testo, sql.valori, "bench") && rs.RecordCount() == 50;
    });
}

// Defines a benchmark and registers it on the spot, so the order of these lines is the order of
// the run. The expression is evaluated inside the lambda and can use a; Q_UNUSED covers the
// reports that do not. The benchmark often has the name of its report, so the calls are written
// with letturisti:: to reach the report itself.
#define REPORT(nome, espressione)                                                                                      \
    void nome(benchmark::State &state)                                                                                 \
    {                                                                                                                  \
        misura(state, [] {                                                                                             \
            Ambiente &a = ambiente();                                                                                  \
            Q_UNUSED(a)                                                                                                \
            return espressione;                                                                                        \
        });                                                                                                            \
    }                                                                                                                  \
    BENCHMARK(nome)->Unit(benchmark::kMillisecond)->Iterations(1)

// Registered before the reports and again after them, with three iterations where a report has
// one.
BENCHMARK(RiferimentoConteggioPerTerminale)->Unit(benchmark::kMillisecond)->Iterations(3);
REPORT(SommarioLavorazionePerPeriodo, tabella(letturisti::SommarioLavorazionePerPeriodo(a.marzo)));
REPORT(SegnalazioniPerLetturista, tabella(letturisti::SegnalazioniPerLetturista(lettori(), a.marzo)));
REPORT(RendimentoGiornalieroConDettaglio,
       tabella(letturisti::RendimentoGiornalieroPerLavorazione(lettori(), a.marzo, true)));
// The commas inside the braces do not split the macro's arguments because the parentheses of
// tabella() enclose them.
REPORT(OrarioLavorativoLetturista, tabella(letturisti::OrarioLavorativoLetturista({a.terminali, a.marzo, "XZ", 14})));
REPORT(OrarioLavorativoConIntervalli, tabella(letturisti::OrarioLavorativoConIntervalli(a.terminali, a.marzo)));
// The text joins a code and a description as ambiente() writes them. Note 40 is on the readings
// with seq % 20 = 1, that is 50,000 in 1,000,000.
REPORT(ElencoMisuratoriPerSegnalazione,
       tabella(letturisti::ElencoMisuratoriPerSegnalazione(a.marzo, "40-Segnalazione 40")));
REPORT(ElencoMisuratoriPerAccessibilita,
       tabella(letturisti::ElencoMisuratoriPerAccessibilita(a.marzo, "Parzialmente accessibile")));
REPORT(RiepilogoGiorniPerMese, tabella(letturisti::RiepilogoGiorniPerMese(lettori(), a.marzo)));
REPORT(RiepilogoGiorniEOreLavorate, tabella(letturisti::RiepilogoGiorniEOreLavorate(lettori(), a.marzo)));
// Work order 3 holds the readings with seq % 20 = 2, which are all in state LET, of supply G and
// with 11 as first note. Changes to the cycles in lettureDiProva() can therefore change what the
// reports on this work order find.
REPORT(SommarioSegnalazioni, tabella(letturisti::SommarioSegnalazioni(3, "G")));
REPORT(SommarioLavorazione, tabella(letturisti::SommarioLavorazione(3, "BASE")));
// Replacements are the readings with seq % 40 = 0: 25,000 in 1,000,000, all in state LET and all
// on terminals 1, 11, 21, 31 and 41.
REPORT(SostituzioneContatori, tabella(letturisti::SostituzioneContatori(lettori(" terminale in ("), a.marzo)));
REPORT(RendimentiGiornalieriPerOra,
       tabella(letturisti::RendimentiGiornalieriPerOra(lettori(" terminale in ("), a.marzo, true)));
// Check marks are on one reading in 11, about 90,900 in 1,000,000, spread over the five codes 001
// to 005.
REPORT(StatisticheControlliOperatori, tabella(letturisti::StatisticheControlliOperatori(a.marzo)));
REPORT(ReportPerSegnalazione, tabella(letturisti::ReportPerSegnalazione(a.terminali, a.marzo, "Marzo")));
REPORT(RendimentoLetturistiPerSegnalazione,
       tabella(letturisti::RendimentoLetturistiPerSegnalazione(lettori(), a.marzo)));
REPORT(RiepilogoSegnalazioniLavorazione, tabella(letturisti::RiepilogoSegnalazioniLavorazione(3)));
REPORT(SommarioEsitiLavorazione, tabella(letturisti::SommarioEsitiLavorazione(3)));
REPORT(RendimentiOrariLetturisti, tabella(letturisti::RendimentiOrariLetturisti(lettori(" terminale in ("), a.marzo)));
// The same report as ReportPerSegnalazione with its last argument set to true, under a name of its
// own because two benchmark functions with the same signature cannot share one.
REPORT(ReportPerSegnalazioneNumerica, tabella(letturisti::ReportPerSegnalazione(a.terminali, a.marzo, "Marzo", true)));

// The yardstick again after the reports, so that a figure does not depend on where it stands in the run.
void RiferimentoConteggioPerTerminaleDopo(benchmark::State &state)
{
    RiferimentoConteggioPerTerminale(state);
}
BENCHMARK(RiferimentoConteggioPerTerminaleDopo)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
