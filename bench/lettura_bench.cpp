// A large read: 1,000,000 rows of `letture` (ZUX_BENCH_RECORD sets another number), its 40 widest
// columns, filled with values like an imported delivery's, read in three rounds (ZUX_BENCH_GIRI):
// in each, the yardstick (the server writing the same columns to a file of its own, SELECT … INTO
// OUTFILE), then a recordset filled by the program's earlier way (a forward-only QSqlQuery over
// Qt's ODBC driver), a recordset filled through the bound row arrays, the forward-only reader
// dropping the values and the forward-only reader reading every value as text. Each figure says
// its ratio to the round's yardstick (x_outfile), the peak memory of the process while it ran
// (picco_MB) and the machine's load (carico). Run with scripts/bench lettura.
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "support/BasiBench.h"
#include "support/LetturaQSqlQuery.h"
#include "support/PassiBench.h"

#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

const QStringList Colonne = {"extra",
                             "chiave_univoca",
                             "note",
                             "note_nuove",
                             "nota",
                             "utente",
                             "utente_nuovo",
                             "indirizzo",
                             "indirizzo_nuovo",
                             "localita",
                             "localita_nuova",
                             "comune",
                             "comune_nuovo",
                             "ubicazione",
                             "ubicazione_nuova",
                             "censimenti",
                             "chiave_decriptazione",
                             "toponomastica",
                             "provincia",
                             "misuratore",
                             "segn1_causa",
                             "segn2_causa",
                             "segn3_causa",
                             "intervento",
                             "matricola",
                             "matricola_nuova",
                             "matricola_correttore",
                             "matricola_correttore_nuova",
                             "pdp",
                             "matricola_radio",
                             "pdr",
                             "codice_utente",
                             "civico",
                             "civico_nuovo",
                             "barrato",
                             "barrato_nuovo",
                             "scala",
                             "piano",
                             "interno",
                             "tipo_quadrante"};

// The values of an imported delivery: the client's record in `extra`, names, addresses with their
// accents, notes on some readings only, serials and keys.
QString riempimento(qint64 n)
{
    return QString(
               "insert into letture (progressivo, lavorazione_id, stato, extra, chiave_univoca, note, note_nuove, "
               "nota, utente, utente_nuovo, indirizzo, indirizzo_nuovo, localita, localita_nuova, comune, "
               "comune_nuovo, ubicazione, ubicazione_nuova, censimenti, chiave_decriptazione, toponomastica, "
               "provincia, misuratore, segn1_causa, segn2_causa, segn3_causa, intervento, matricola, "
               "matricola_nuova, matricola_correttore, matricola_correttore_nuova, pdp, matricola_radio, pdr, "
               "codice_utente, civico, civico_nuovo, barrato, barrato_nuovo, scala, piano, interno, tipo_quadrante) "
               "select 1, 1, 'LET', concat('REC', lpad(seq, 9, '0'), ';', repeat('0123456789', 10), ';', seq % 97), "
               "concat('K', md5(seq)), if(seq % 5 = 0, concat('Nota del cliente n° ', seq), ''), '', "
               "if(seq % 7 = 0, 'Contatore in cantina, chiedere al custode', ''), concat('CLIENTE ', seq, ' ROSSI "
               "MARIO'), '', elt(1 + seq % 5, 'VIA ROMA', 'VIA DELL''ORTO', 'PIAZZA DUOMO', 'VIALE EUROPA', "
               "'CORSO ITALIA'), '', elt(1 + seq % 3, 'CENTRO', 'SANT''ANNA', 'BORGO'), '', elt(1 + seq % 4, "
               "'BERGAMO', 'BRESCIA', 'CANTÙ', 'CITTÀ DI CASTELLO'), '', if(seq % 3 = 0, 'Esterno, nicchia sul "
               "muro', 'Interno'), '', '', lpad(seq * 31 % 1000000007, 16, '0'), 'VIA', elt(1 + seq % 3, 'BG', "
               "'BS', 'PG'), concat('GAS G', 4 + seq % 3), '', '', '', '', concat('M', lpad(seq, 10, '0')), '', "
               "'', '', concat('PDP', seq), '', 10000000 + seq, seq * 13, seq % 200, '', if(seq % 9 = 0, 'A', ''), "
               "'', '', if(seq % 4 = 0, 1 + seq % 6, ''), '', 'ANALOGICO' from seq_1_to_%1")
        .arg(n);
}

struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    QString errore;
    qint64 righe = 0;
    QString sql;
    double outfile = 0; // seconds of the round's yardstick
};

Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        x.righe = zt::RecordBench(1000000);
        x.errore = zt::ApriBasiBench(x.basi, "bench_lettura");
        if (!x.errore.isEmpty())
            return x;
        if (!zt::EseguiBench(1, riempimento(x.righe), x.errore))
            return x;
        x.sql = "select " + Colonne.join(", ") + " from letture";
        // The figures compare warm reads: the rows are read once before anything is timed.
        zt::EseguiBench(1, "select count(*), max(extra), max(nota), max(tipo_quadrante) from letture", x.errore);
        return x;
    }();
    return a;
}

// The process's peak memory since the last reset, in MB; the reset first gives back freed memory.
void azzeraPicco()
{
    malloc_trim(0);
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}
double piccoMB()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &riga : f.readAll().split('\n'))
        if (riga.startsWith("VmHWM:"))
            return riga.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}
double carico()
{
    QFile f("/proc/loadavg");
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

// Times `corpo` once (it says how many rows it read), beside the round's yardstick.
void misura(benchmark::State &state, const std::function<qint64()> &corpo)
{
    Ambiente &a = ambiente();
    if (!zt::ProntoBench(state, a.errore))
        return;
    for (auto _ : state) {
        azzeraPicco();
        QElapsedTimer t;
        t.start();
        const qint64 lette = corpo();
        const double secondi = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(secondi);
        if (lette != a.righe) {
            state.SkipWithError(
                ("rows read: " + QString::number(lette) + " " + MySql::UltimoErrore).toStdString().c_str());
            return;
        }
        state.counters["picco_MB"] = piccoMB();
        state.counters["x_outfile"] = a.outfile > 0 ? secondi / a.outfile : 0;
        state.counters["carico"] = carico();
    }
    state.SetItemsProcessed(state.iterations() * a.righe);
}

void SelectIntoOutfile(benchmark::State &state)
{
    Ambiente &a = ambiente();
    if (!zt::ProntoBench(state, a.errore))
        return;
    for (auto _ : state) {
        QString errore;
        const double s = zt::SelectIntoOutfileBench(Colonne.join(", "), "from letture", errore);
        if (s < 0) {
            state.SkipWithError(errore.toStdString().c_str());
            return;
        }
        state.SetIterationTime(s);
        a.outfile = s;
        state.counters["carico"] = carico();
    }
}

void RecordsetQSqlQuery(benchmark::State &state)
{
    misura(state, [] {
        MySql::Recordset rs;
        return zt::RiempiConQSqlQuery(MySql::Connessione(1), ambiente().sql, rs) ? qint64(rs.RecordCount()) : -1;
    });
}

void Recordset(benchmark::State &state)
{
    misura(state, [] {
        MySql::Recordset rs;
        return MySql::ApriRecordset(1, rs, ambiente().sql) ? qint64(rs.RecordCount()) : -1;
    });
}

void LeggiAvanti(benchmark::State &state)
{
    misura(state, [] {
        qint64 n = 0;
        const bool ok = MySql::LeggiAvanti(1, ambiente().sql, {}, "bench", [&](MySql::Recordset &b) {
            n += b.RecordCount();
            return true;
        });
        return ok ? n : -1;
    });
}

void LeggiAvantiTesti(benchmark::State &state)
{
    misura(state, [] {
        qint64 n = 0, caratteri = 0;
        const bool ok = MySql::LeggiAvanti(1, ambiente().sql, {}, "bench", [&](MySql::Recordset &b) {
            for (; !b.Eof(); b.MoveNext(), ++n)
                for (int c = 0; c < b.FieldCount(); ++c)
                    caratteri += Fuzioni::TXT(b.Field(c)).size();
            return true;
        });
        benchmark::DoNotOptimize(caratteri);
        return ok ? n : -1;
    });
}

void registra()
{
    const int scelti = qEnvironmentVariableIntValue("ZUX_BENCH_GIRI");
    const int giri = scelti > 0 ? scelti : 3;
    const std::pair<const char *, void (*)(benchmark::State &)> passi[] = {{"SelectIntoOutfile", SelectIntoOutfile},
                                                                           {"RecordsetQSqlQuery", RecordsetQSqlQuery},
                                                                           {"Recordset", Recordset},
                                                                           {"LeggiAvanti", LeggiAvanti},
                                                                           {"LeggiAvantiTesti", LeggiAvantiTesti}};
    for (int g = 1; g <= giri; ++g)
        for (const auto &[nome, f] : passi)
            benchmark::RegisterBenchmark((std::string(nome) + "/giro:" + std::to_string(g)).c_str(), f)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->UseManualTime();
}

} // namespace

int main(int argc, char **argv)
{
    return zt::MainBench(argc, argv, zt::CorsaBench().Porta([](zt::ScriptedPort *) { registra(); }));
}
