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
#include "support/MisureBench.h"
#include "support/PassiBench.h"

#include <QHash>
#include <benchmark/benchmark.h>
#include <functional>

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
        if (!zt::EseguiBench(1, zt::LettureImportateBench(x.righe), x.errore))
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

// Times `corpo` once (it says how many rows it read), beside the round's yardstick of `tabella`.
void misura(benchmark::State &state, const QString &tabella, const std::function<qint64()> &corpo)
{
    Ambiente &a = ambiente();
    if (!zt::ProntoBench(state, a.errore))
        return;
    zt::MisuraUnaVoltaBench(state, a.outfile.value(tabella), [&] {
        const qint64 lette = corpo();
        return lette == a.righe ? QString() : "rows read: " + QString::number(lette) + " " + MySql::UltimoErrore;
    });
    state.SetItemsProcessed(state.iterations() * a.righe);
}

void SelectIntoOutfile(benchmark::State &state, const QString &tabella)
{
    Ambiente &a = ambiente();
    if (zt::ProntoBench(state, a.errore))
        a.outfile[tabella] = zt::OutfileUnaVoltaBench(state, Colonne.join(", "), "from " + tabella);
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
