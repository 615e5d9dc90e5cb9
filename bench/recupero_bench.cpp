// A recovery key on a client's side file of 10,000 rows against a work order of 20,000 readings: the
// notice contacts by PDR (read, mapped once, written by id in blocks, in one transaction), beside the
// server's own UPDATE ... JOIN of the same rows staged in a table. Needs the test server:
// scripts/bench recupero (ZUX_BENCH_RECORD sets the readings, 20,000 by default; the file has half
// as many rows).

#include "import/recovery/Recupero_Recapiti.h"
#include "startup/MySql.h"
#include "support/BasiBench.h"
#include "support/PassiBench.h"
#include "support/ScriptedPort.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

int numeroLetture()
{
    return zt::RecordBench(20000);
}

struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    std::unique_ptr<zt::ScriptedPort> porta;
    QTemporaryDir cartella;
    QString file;
    QString errore;
};

[[nodiscard]] bool esegui(const QString &sql, QString &errore)
{
    if (MySql::EseguiQuery(1, sql))
        return true;
    errore = sql.left(200) + ": " + MySql::UltimoErrore;
    return false;
}

Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        x.errore = zt::ApriBasiBench(x.basi, "bench_recupero");
        if (!x.errore.isEmpty())
            return x;
        x.porta = std::make_unique<zt::ScriptedPort>();
        const int n = numeroLetture();
        // Readings of work order 12, PDR 1,000,001 and up, every other one named by the file.
        for (int da = 0; da < n && x.errore.isEmpty(); da += 1000) {
            QStringList righe;
            for (int i = da; i < std::min(n, da + 1000); ++i)
                righe << QString("(%1, 12, 12, %2, 'NUL')").arg(i + 1).arg(1000001 + i);
            // A failure leaves its text in x.errore, which ends the loop and the setup.
            (void)esegui("insert into letture (id, progressivo, lavorazione_id, pdr, stato) values " + righe.join(','),
                         x.errore);
        }
        QByteArray testo = "PDR;A;B;MODO;CONTATTO\r\n";
        for (int i = 0; i < n; i += 2)
            testo += QString("%1;a;b;CELLULARE;333 %2\r\n").arg(1000001 + i).arg(i).toLatin1();
        x.file = x.cartella.filePath("preavvisi.csv");
        QFile f(x.file);
        if (!f.open(QIODevice::WriteOnly) || f.write(testo) != testo.size())
            x.errore = "cannot write the file";
        return x;
    }();
    return a;
}

void Tasto(benchmark::State &state)
{
    Ambiente &a = ambiente();
    if (!zt::ProntoBench(state, a.errore))
        return;
    recupero::recapiti::Lavoro l;
    l.variante = recupero::recapiti::Variante::Pdr;
    l.lavorazione = "12";
    l.lavorazioneId = "12";
    l.file = a.file;
    for (auto _ : state) {
        const recupero::EsitoChiave e = recupero::recapiti::Applica(l);
        if (!e.ok || e.modificate != numeroLetture() / 2) {
            state.SkipWithError(("key failed: " + e.testo + " " + QString::number(e.modificate)).toStdString().c_str());
            return;
        }
    }
    state.counters["righe"] = numeroLetture() / 2;
}

// The same change done by the server: the file's rows staged in a table, one UPDATE ... JOIN.
void UpdateJoin(benchmark::State &state)
{
    Ambiente &a = ambiente();
    if (!zt::ProntoBench(state, a.errore))
        return;
    QString e;
    if (!esegui("create table if not exists bench_file (pdr bigint unsigned primary key, modalita tinyint, contatto "
                "varchar(50)) engine=InnoDB",
                e) ||
        !esegui("delete from bench_file", e)) {
        state.SkipWithError(e.toStdString().c_str());
        return;
    }
    const int n = numeroLetture();
    for (int da = 0; da < n; da += 2000) {
        QStringList righe;
        for (int i = da; i < std::min(n, da + 2000); i += 2)
            righe << QString("(%1, 1, '0039333%2')").arg(1000001 + i).arg(i);
        if (!esegui("insert into bench_file values " + righe.join(','), e)) {
            state.SkipWithError(e.toStdString().c_str());
            return;
        }
    }
    for (auto _ : state) {
        if (!esegui("update letture l join bench_file f on l.pdr = f.pdr set l.modalita_preavviso = f.modalita, "
                    "l.contatto_preavviso = f.contatto where l.progressivo = 12",
                    e)) {
            state.SkipWithError(e.toStdString().c_str());
            return;
        }
    }
    state.counters["righe"] = n / 2;
}

BENCHMARK(Tasto)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(UpdateJoin)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return zt::MainBench(argc, argv);
}
