// The SPE marking of a file's claimed readings (20,000 by default, ZUX_BENCH_RECORD) while another
// workstation's run holds 5,000 readings of another file: on the claims' statistics as the server
// keeps them up to date, and on statistics saved while the claims were 300 rows and read again as
// after a restart (and there, once, the marking's UPDATE as it was before); beside the server's own
// UPDATE of the state of the same rows, in the same run. PassiMarcatura times each of the marking's
// statements by itself beside the same UPDATE (run it with ZUX_BENCH_RECORD=200000, the export's size).
// Needs the test server: scripts/bench marcatura.

#include "export/run/Presa_Letture.h"
#include "export/run/Presa_Spedizione.h"
#include "startup/MySql.h"
#include "support/BasiBench.h"
#include "support/MisureBench.h"
#include "support/PassiBench.h"
#include "support/StatisticheStantie.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

int numeroLetture()
{
    return zt::RecordBench(20000);
}

constexpr int Altre = 5000;      // readings of another file, held by another run
constexpr int Contorno = 200000; // readings of other work orders in the table

struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    QString errore;
};

Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        x.errore = zt::ApriBasiBench(x.basi, "bench_marcatura");
        if (!x.errore.isEmpty())
            return x;
        QString &e = x.errore;
        zt::EseguiBench(1,
                        "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, "
                        "caricofile_appalto_id) values (7, 1, 'F.TXT', 12), (8, 1, 'G.TXT', 12)",
                        e) &&
            // The file's readings and another file's as a client's file leaves them.
            zt::EseguiBench(1, zt::LettureImportateBench(numeroLetture()), e) &&
            zt::EseguiBench(1, "update letture set indice_file=7, appalto_id=12, sequenza=id where indice_file=0", e) &&
            zt::EseguiBench(1, zt::LettureImportateBench(Altre), e) &&
            zt::EseguiBench(1,
                            "update letture set indice_file=8, appalto_id=12, sequenza=1000000 + id where "
                            "indice_file=0",
                            e) &&
            // The other work orders' readings kept narrow: with the file's they would outgrow the
            // test server's buffer pool, and each step would time the disk.
            zt::EseguiBench(1,
                            "insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, sequenza, "
                            "stato, codice_utente, matricola) select 2, 2, 9, 12, seq, 'SPE', seq, concat('M', seq) "
                            "from seq_1_to_" +
                                QString::number(Contorno),
                            e) &&
            zt::EseguiBench(1,
                            "insert into letture_in_spedizione (id_lettura, presa, corsa, progressivo, sequenza) "
                            "select id, " +
                                MySql::Letterale(esportazione::PresaSpedizione::NomePerFile(8)) +
                                ", 'altra', 1, sequenza from letture where indice_file=8",
                            e);
        return x;
    }();
    return a;
}

// The file's readings LET again, claimed by the run, its last one (sequence, id).
bool riprendi(QString &errore, qint64 &ultimo)
{
    const QString presa = esportazione::PresaSpedizione::NomePerFile(7);
    if (!zt::EseguiBench(1, "delete from letture_in_spedizione where presa=" + MySql::Letterale(presa), errore) ||
        !zt::EseguiBench(1, "update letture set stato='LET', numero_invio=0 where indice_file=7", errore) ||
        !zt::EseguiBench(1,
                         "insert into letture_in_spedizione (id_lettura, presa, corsa, progressivo, sequenza) select "
                         "id, " +
                             MySql::Letterale(presa) + ", 'corsa', 1, sequenza from letture where indice_file=7",
                         errore))
        return false;
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs, "select max(id) from letture where indice_file=7") || rs.Eof()) {
        errore = "ultima lettura: " + MySql::UltimoErrore;
        return false;
    }
    ultimo = rs.Field(0).toLongLong();
    return zt::EseguiBench(1, "analyze table letture, letture_in_spedizione", errore);
}

// Untimed, before each timed step: false with the run skipped when the readings could not be put back.
bool prendi(benchmark::State &state, qint64 &ultimo)
{
    state.PauseTiming();
    QString errore;
    if (riprendi(errore, ultimo))
        return true;
    state.SkipWithError(errore.toStdString().c_str());
    return false;
}

// The marking's UPDATE as it stood before its claims were looked up by their key.
const char *const MarcaturaDiPrima =
    "update letture l force index (progressivo_file_sequenza) straight_join letture_in_spedizione s on s.id_lettura = "
    "l.id set l.stato='SPE', l.numero_invio=? where l.progressivo=? and l.indice_file=? and l.sequenza >= ? and "
    "(l.sequenza < ? or (l.sequenza = ? and l.id <= ?)) and l.stato='LET' and s.presa=?";

// The marking; arg 0: the claims' statistics up to date; 1: saved while the claims were 300 rows;
// 2: as 1, the marking's UPDATE alone as it stood before.
void Marcatura(benchmark::State &state)
{
    Ambiente &amb = ambiente();
    if (!zt::ProntoBench(state, amb.errore))
        return;
    const bool stantie = state.range(0) >= 1, diPrima = state.range(0) == 2;
    double secondi = 0;
    QStringList tempi;
    qint64 segnate = 0;
    zt::Contatori c;
    for (auto _ : state) {
        qint64 ultimo = 0;
        if (!prendi(state, ultimo))
            return;
        std::unique_ptr<zt::StatisticheStantie> piantate;
        if (stantie) {
            piantate = std::make_unique<zt::StatisticheStantie>(MySql::Connessione(1), "letture_in_spedizione", 300);
            if (!piantate->ok) {
                state.SkipWithError(piantate->errore.toStdString().c_str());
                return;
            }
        }
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        c = zt::ContatoriDi(MySql::Connessione(1), [&] {
            if (!diPrima)
                segnate = esportazione::SegnaLettureSpedite(1, 7, numeroLetture(), ultimo, 3);
            else if (MySql::EseguiQuery(1, MarcaturaDiPrima,
                                        {3, 1, 7, 1, numeroLetture(), numeroLetture(), ultimo,
                                         esportazione::PresaSpedizione::NomePerFile(7)}))
                segnate = MySql::RigheModificate;
        });
        secondi = double(t.elapsed()) / 1000;
        tempi << QString::number(secondi, 'f', 2);
        state.PauseTiming();
        piantate.reset();
        state.ResumeTiming();
        if (segnate != numeroLetture()) {
            state.SkipWithError(("marking: " + MySql::UltimoErrore).toStdString().c_str());
            return;
        }
    }
    printf("\nSPE marking of %d claimed readings, claims' statistics %s: %s s (the last: %.0f readings/s); rows "
           "read: %lld by key, %lld next, %lld by position, %lld temporary rows\n",
           numeroLetture(),
           diPrima   ? "saved at 300 rows, its UPDATE as it was"
           : stantie ? "saved at 300 rows"
                     : "up to date",
           qPrintable(tempi.join(" / ")), secondi > 0 ? numeroLetture() / secondi : 0.0, c.value("Handler_read_key"),
           c.value("Handler_read_next"), c.value("Handler_read_rnd"), c.value("Handler_tmp_write"));
    state.counters["letture/s"] =
        benchmark::Counter(double(numeroLetture()), benchmark::Counter::kIsIterationInvariantRate);
}

// The yardstick: the server changing the state of the same rows by itself (LET to SPE).
void UpdateDelServer(benchmark::State &state)
{
    Ambiente &amb = ambiente();
    if (!zt::ProntoBench(state, amb.errore))
        return;
    QStringList tempi;
    for (auto _ : state) {
        qint64 ultimo = 0;
        if (!prendi(state, ultimo))
            return;
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        if (!MySql::EseguiQuery(1, "update letture set stato='SPE', numero_invio=3 where progressivo=1 and "
                                   "indice_file=7 and stato='LET'") ||
            MySql::RigheModificate != numeroLetture()) {
            state.SkipWithError(("update: " + MySql::UltimoErrore).toStdString().c_str());
            return;
        }
        tempi << QString::number(double(t.elapsed()) / 1000, 'f', 2);
    }
    printf("\nserver-side UPDATE of the state of the same %d rows (LET to SPE): %s s\n", numeroLetture(),
           qPrintable(tempi.join(" / ")));
}

// Where the marking's time goes, at the export's size (ZUX_BENCH_RECORD=200000): each statement of
// SegnaLettureSpedite timed by itself in the marking's transaction, and its commit; the same rows'
// UPDATE by the file's range without the claims (what the claims' join adds); the server's UPDATE of
// the same rows by itself; and SegnaLettureSpedite whole. Each on the readings claimed anew, on a
// server that has purged and written out what came before.
struct PassiDellaMarcatura {
    double sel = 0, primo = 0, marcatura = 0, togli = 0, commit = 0, intervallo = 0, server = 0, intera = 0;
};

// One timed transaction of `corpo` after the readings were claimed anew: its seconds and its commit's.
bool transazioneMisurata(qint64 &ultimo, const std::function<bool(qint64 ultimo)> &corpo, double &secondi,
                         double *commit, QString &errore)
{
    if (!riprendi(errore, ultimo) || !zt::ServerQuietoBench(errore))
        return false;
    QElapsedTimer t;
    t.start();
    double dentro = 0;
    const bool ok = MySql::InTransazione(1, [&] {
        const bool r = corpo(ultimo);
        dentro = double(t.elapsed()) / 1000;
        return r;
    });
    secondi = double(t.elapsed()) / 1000;
    if (commit)
        *commit = secondi - dentro;
    if (!ok)
        errore = MySql::UltimoErrore;
    return ok;
}

double secondiDi(const std::function<bool()> &f, bool &ok)
{
    QElapsedTimer t;
    t.start();
    ok = ok && f();
    return double(t.elapsed()) / 1000;
}

bool misuraPassi(PassiDellaMarcatura &p, QString &errore)
{
    const qint64 n = numeroLetture();
    const QString presa = esportazione::PresaSpedizione::NomePerFile(7);
    qint64 ultimo = 0;
    double nulla = 0;
    const auto segnate = [n] { return MySql::RigheModificate == n; };
    return transazioneMisurata(
               ultimo,
               [&](qint64 u) {
                   bool ok = true;
                   p.sel = secondiDi(
                       [&] {
                           return MySql::EseguiQuery(1,
                                                     "update letture set stato='SPE', numero_invio=3 where "
                                                     "progressivo=1 and indice_file=7 and stato='SEL' and (sequenza "
                                                     "< ? or (sequenza = ? and id <= ?))",
                                                     {n, n, u});
                       },
                       ok);
                   MySql::Recordset rs;
                   p.primo = secondiDi(
                       [&] {
                           return MySql::ApriRecordset(
                               1, rs, "select min(sequenza) from letture_in_spedizione where presa=?", {presa});
                       },
                       ok);
                   p.marcatura = secondiDi(
                       [&] {
                           return MySql::EseguiQuery(1, esportazione::SegnaPrese(), {3, 1, 7, 1, n, n, u, presa}) &&
                                  segnate();
                       },
                       ok);
                   p.togli = secondiDi(
                       [&] {
                           return MySql::EseguiQuery(1,
                                                     "delete s from letture_in_spedizione s force index "
                                                     "(presa_sequenza) where s.presa=? and (s.sequenza < ? or "
                                                     "(s.sequenza = ? and s.id_lettura <= ?))",
                                                     {presa, n, n, u}) &&
                                  segnate();
                       },
                       ok);
                   return ok;
               },
               nulla, &p.commit, errore) &&
           transazioneMisurata(
               ultimo,
               [&](qint64 u) {
                   return MySql::EseguiQuery(1,
                                             "update letture force index (progressivo_file_sequenza) set "
                                             "stato='SPE', numero_invio=3 where progressivo=1 and indice_file=7 and "
                                             "sequenza >= 1 and (sequenza < ? or (sequenza = ? and id <= ?)) and "
                                             "stato='LET'",
                                             {n, n, u}) &&
                          segnate();
               },
               p.intervallo, nullptr, errore) &&
           transazioneMisurata(
               ultimo,
               [&](qint64) {
                   return MySql::EseguiQuery(1, "update letture set stato='SPE', numero_invio=3 where progressivo=1 "
                                                "and indice_file=7 and stato='LET'") &&
                          segnate();
               },
               p.server, nullptr, errore) &&
           transazioneMisurata(
               ultimo, [&](qint64 u) { return esportazione::SegnaLettureSpedite(1, 7, n, u, 3) == n; }, p.intera,
               nullptr, errore);
}

void PassiMarcatura(benchmark::State &state)
{
    Ambiente &amb = ambiente();
    if (!zt::ProntoBench(state, amb.errore))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        PassiDellaMarcatura p;
        QString errore;
        if (!misuraPassi(p, errore)) {
            state.SkipWithError(("steps of the marking: " + errore).toStdString().c_str());
            return;
        }
        const double passi = p.sel + p.primo + p.marcatura + p.togli + p.commit;
        printf("\nSPE marking of %d claimed readings, step by step: SEL update %.2f, first claim %.2f, marking "
               "UPDATE %.2f, claims' deletion %.2f, commit %.2f (together %.2f, %.2f times the server UPDATE); the "
               "same range's UPDATE without the claims %.2f; the server UPDATE %.2f; SegnaLettureSpedite whole "
               "%.2f (%.2f times); load %.1f\n",
               numeroLetture(), p.sel, p.primo, p.marcatura, p.togli, p.commit, passi,
               p.server > 0 ? passi / p.server : 0.0, p.intervallo, p.server, p.intera,
               p.server > 0 ? p.intera / p.server : 0.0, zt::CaricoBench());
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(PassiMarcatura)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Marcatura)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(5);
// Minutes a run: once.
BENCHMARK(Marcatura)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(UpdateDelServer)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    return zt::MainBench(argc, argv);
}
