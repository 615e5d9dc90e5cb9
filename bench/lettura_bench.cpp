// A large read: 1,000,000 rows of `letture` (ZUX_BENCH_RECORD sets another number), its 40 widest
// columns, filled with values like an imported delivery's, read in three rounds (ZUX_BENCH_GIRI).
// Each round reads three tables of the same rows: `letture` as filled, and two copies of it where
// one row in a thousand (`letture_lunghe_01`) and one in a hundred (`letture_lunghe_1`) hold a text
// of some 6 KB in `extra`, as a client's record or a note does. The server's buffer pool is grown to
// hold the three tables and they are read once before the rounds, so that no read of a round, the
// yardstick's included, waits for the disk: each figure says the pages the server read from disk
// while it ran (letture_disco), which stays 0 on a warm server. Of each table, in the round: the
// yardstick (the server writing the same columns to a file of its own, SELECT … INTO OUTFILE), a
// recordset filled through the bound rows alone ("riempimento") and with every value then read as a
// caller reads it, by the typed reads ("valori") and through each field's QVariant ("varianti"), the
// same three for a recordset of a statement that reads no state of the session ("indipendente": filled
// through the client library on the target's connection of its own), the
// forward reader dropping the values ("scartati": it only counts the rows), reading every value
// typed and through QVariants, and reading every value typed on the target's connection through the
// ODBC driver ("odbc": the forward reader as it read before it streamed); of `letture` also the
// program's earlier way (a forward-only QSqlQuery over Qt's ODBC driver). A round takes the three
// yardsticks first, then each way of reading on the three tables in turn. Each figure says its ratio
// to the yardstick of its table in its round (x_outfile), the peak memory of the process while it
// ran (picco_MB) and the machine's load (carico). Run with scripts/bench lettura.
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/MySql_Diretta.h"
#include "support/BasiBench.h"
#include "support/LetturaQSqlQuery.h"
#include "support/PassiBench.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <benchmark/benchmark.h>
#include <functional>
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

// The copies of `letture` with a long text in one row of every so many.
const std::pair<QString, int> Lunghe[] = {{"letture_lunghe_01", 1000}, {"letture_lunghe_1", 100}};

// A copy of `letture` whose every `ogni`-th row holds in `extra` its client's record and some 6 KB
// of notes.
bool copiaConTestiLunghi(const QString &tabella, int ogni, QString &errore)
{
    return zt::EseguiBench(1, "create table " + tabella + " like letture", errore) &&
           zt::EseguiBench(1, "insert into " + tabella + " select * from letture", errore) &&
           zt::EseguiBench(1,
                           "update " + tabella +
                               " set extra = concat(extra, ';', repeat('Nota del letturista: "
                               "contatore in cantina, chiedere al custode àèìòù°€. ', 80)) where id % " +
                               QString::number(ogni) + " = 0",
                           errore);
}

const QStringList &Tabelle()
{
    static const QStringList t = {"letture", Lunghe[0].first, Lunghe[1].first};
    return t;
}

struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    QString errore;
    qint64 righe = 0;
    QHash<QString, double> outfile; // seconds of the round's yardstick, by table
};

QString selezione(const QString &tabella)
{
    return "select " + Colonne.join(", ") + " from " + tabella;
}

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
        for (const auto &[tabella, ogni] : Lunghe)
            if (!copiaConTestiLunghi(tabella, ogni, x.errore))
                return x;
        if (!zt::PoolCaldoBench(Tabelle(), x.errore))
            return x;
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

// Times `corpo` once (it says how many rows it read), beside the round's yardstick of `tabella`.
void misura(benchmark::State &state, const QString &tabella, const std::function<qint64()> &corpo)
{
    Ambiente &a = ambiente();
    if (!zt::ProntoBench(state, a.errore))
        return;
    for (auto _ : state) {
        azzeraPicco();
        const qint64 disco = zt::StatoBench("Innodb_buffer_pool_reads");
        QElapsedTimer t;
        t.start();
        const qint64 lette = corpo();
        const double secondi = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(secondi);
        state.counters["letture_disco"] = double(zt::StatoBench("Innodb_buffer_pool_reads") - disco);
        if (lette != a.righe) {
            state.SkipWithError(
                ("rows read: " + QString::number(lette) + " " + MySql::UltimoErrore).toStdString().c_str());
            return;
        }
        state.counters["picco_MB"] = piccoMB();
        const double outfile = a.outfile.value(tabella);
        state.counters["x_outfile"] = outfile > 0 ? secondi / outfile : 0;
        state.counters["carico"] = carico();
    }
    state.SetItemsProcessed(state.iterations() * a.righe);
}

void SelectIntoOutfile(benchmark::State &state, const QString &tabella)
{
    Ambiente &a = ambiente();
    if (!zt::ProntoBench(state, a.errore))
        return;
    for (auto _ : state) {
        QString errore;
        const qint64 disco = zt::StatoBench("Innodb_buffer_pool_reads");
        const double s = zt::SelectIntoOutfileBench(Colonne.join(", "), "from " + tabella, errore);
        if (s < 0) {
            state.SkipWithError(errore.toStdString().c_str());
            return;
        }
        state.SetIterationTime(s);
        state.counters["letture_disco"] = double(zt::StatoBench("Innodb_buffer_pool_reads") - disco);
        a.outfile[tabella] = s;
        state.counters["carico"] = carico();
    }
}

void RecordsetQSqlQuery(benchmark::State &state, const QString &tabella)
{
    misura(state, tabella, [&] {
        MySql::Recordset rs;
        return zt::RiempiConQSqlQuery(MySql::Connessione(1), selezione(tabella), rs) ? qint64(rs.RecordCount()) : -1;
    });
}

// Every value of a row read as a caller reads it: typed, or through the field's QVariant.
enum class Lettura { Nessuna, Tipizzata, Varianti, TipizzataOdbc };
qint64 leggiValori(MySql::Recordset &rs, Lettura come)
{
    qint64 caratteri = 0;
    for (int c = 0; c < rs.FieldCount(); ++c)
        caratteri += come == Lettura::Varianti ? Fuzioni::TXT(rs.Field(c)).size() : rs.Txt(c).size();
    return caratteri;
}

void Recordset(benchmark::State &state, const QString &tabella, Lettura come, MySql::Origine origine)
{
    misura(state, tabella, [&] {
        MySql::Recordset rs;
        if (!MySql::ApriRecordset(1, rs, selezione(tabella), {}, origine))
            return qint64(-1);
        qint64 caratteri = 0;
        if (come != Lettura::Nessuna)
            for (; !rs.Eof(); rs.MoveNext())
                caratteri += leggiValori(rs, come);
        benchmark::DoNotOptimize(caratteri);
        return qint64(rs.RecordCount());
    });
}

void LeggiAvanti(benchmark::State &state, const QString &tabella, Lettura come)
{
    misura(state, tabella, [&] {
        qint64 n = 0, caratteri = 0;
        MySql::LetturaDiretta = come != Lettura::TipizzataOdbc;
        const bool ok = MySql::LeggiAvanti(1, selezione(tabella), {}, "bench", [&](MySql::Recordset &b) {
            if (come == Lettura::Nessuna)
                n += b.RecordCount();
            else
                for (; !b.Eof(); b.MoveNext(), ++n)
                    caratteri += leggiValori(b, come);
            return true;
        });
        MySql::LetturaDiretta = true;
        benchmark::DoNotOptimize(caratteri);
        return ok ? n : -1;
    });
}

void registra()
{
    const int scelti = qEnvironmentVariableIntValue("ZUX_BENCH_GIRI");
    const int giri = scelti > 0 ? scelti : 3;
    using Passo = std::function<void(benchmark::State &, const QString &)>;
    auto con = [](void (*f)(benchmark::State &, const QString &, Lettura), Lettura come) {
        return Passo([f, come](benchmark::State &s, const QString &t) { f(s, t, come); });
    };
    // A recordset on the target's connection (the ODBC driver), or on its connection of its own.
    auto recordset = [](Lettura come, MySql::Origine origine) {
        return Passo([come, origine](benchmark::State &s, const QString &t) { Recordset(s, t, come, origine); });
    };
    using MySql::Origine;
    const std::pair<const char *, Passo> passi[] = {
        {"Recordset", recordset(Lettura::Nessuna, Origine::Sessione)},
        {"RecordsetValori", recordset(Lettura::Tipizzata, Origine::Sessione)},
        {"RecordsetVarianti", recordset(Lettura::Varianti, Origine::Sessione)},
        {"RecordsetIndipendente", recordset(Lettura::Nessuna, Origine::Tabelle)},
        {"RecordsetIndipendenteValori", recordset(Lettura::Tipizzata, Origine::Tabelle)},
        {"RecordsetIndipendenteVarianti", recordset(Lettura::Varianti, Origine::Tabelle)},
        {"LeggiAvantiScartati", con(LeggiAvanti, Lettura::Nessuna)},
        {"LeggiAvantiValori", con(LeggiAvanti, Lettura::Tipizzata)},
        {"LeggiAvantiVarianti", con(LeggiAvanti, Lettura::Varianti)},
        {"LeggiAvantiValoriOdbc", con(LeggiAvanti, Lettura::TipizzataOdbc)}};
    const QStringList &tabelle = Tabelle();
    // In each round the yardsticks first, then each way of reading on the three tables one after the
    // other, so that the reads compared are close in time on a shared machine.
    auto registraPasso = [](const char *nome, const Passo &f, const QString &tabella, int g) {
        const std::string titolo = std::string(nome) + "/" + tabella.toStdString() + "/giro:" + std::to_string(g);
        benchmark::RegisterBenchmark(titolo.c_str(), [f, tabella](benchmark::State &s) { f(s, tabella); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseManualTime();
    };
    for (int g = 1; g <= giri; ++g) {
        for (const QString &tabella : tabelle)
            registraPasso("SelectIntoOutfile", SelectIntoOutfile, tabella, g);
        // The earlier way only on the short texts: the long ones change nothing in it.
        registraPasso("RecordsetQSqlQuery", RecordsetQSqlQuery, tabelle[0], g);
        for (const auto &[nome, f] : passi)
            for (const QString &tabella : tabelle)
                registraPasso(nome, f, tabella, g);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return zt::MainBench(argc, argv, zt::CorsaBench().Porta([](zt::ScriptedPort *) { registra(); }));
}
