// XEV's photo archive index over 10,000 readings with 30,000 stored photos (about 300 in each of 100
// folders of the store), beside the plain recursive listing of the same store's names and the reading
// of the same rows alone. Run with
// scripts/bench archivio_xev.
#include "startup/MySql.h"
#include "support/PassiBench.h"
#include "support/ProgramDb.h"
#include "support/ScriptedPort.h"
#include "tools/archive/Archivio_Foto_Xev.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// This count drives the rows inserted, the folders filled and every total checked, so it can be
// changed alone. The factor 3 cannot: it is the photo loop in riempiStore(), the three flags set
// in the insert and the Letture * 3 of the checks, which must agree.
constexpr int Letture = 10000;

// An empty errore means the rest is ready to use. Members are destroyed in reverse order, so the
// port and the temporary folders go before the databases.
struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    std::unique_ptr<zt::ScriptedPort> porta;
    QTemporaryDir store, dati;
    QString errore;
};

// Creates the photos as empty files, since only their names and folders are set up here. Sequence
// 42, photo 2 becomes 000800_000042_2_20240105_101010.jpg under lav_000800. Stops at the first
// folder or file that cannot be made.
bool riempiStore(const QString &radice)
{
    for (int s = 1; s <= Letture; ++s) {
        const QString sequenza = QString("%1").arg(s, 6, 10, QChar('0'));
        // The file name is appended below with no separator, so this path has to end with the
        // slash that comes from CartelleSequenza().
        const QString cartella =
            radice + "/lav_000800/" + QString(archivio_xev::CartelleSequenza(sequenza)).replace('\\', '/');
        if (!QDir().mkpath(cartella))
            return false;
        for (int n = 1; n <= 3; ++n) {
            QFile f(cartella + QString("000800_%1_%2_20240105_101010.jpg").arg(sequenza).arg(n));
            if (!f.open(QIODevice::WriteOnly))
                return false;
        }
    }
    return true;
}

Ambiente &ambiente()
{
    // Built once, on the first call, which each benchmark makes before its timed loop; the set-up
    // is therefore never measured. A failure is kept in errore and reported by every benchmark
    // that asks.
    static Ambiente a = [] {
        Ambiente x;
        x.basi = std::make_unique<zt::TestDatabases>("bench_archivio_xev");
        if (!x.basi->ok) {
            x.errore = "no test server (run through scripts/bench): " + x.basi->error;
            return x;
        }
        QSqlQuery q(x.basi->connection(x.basi->site, "b_site"));
        // Ente 8 and progressivo 800 tie the rows to the rest: 8 is passed to CreaArchivio() and
        // 800 is the number in the store's folder and file names. The store is filled only if the
        // insert succeeded.
        if (!q.exec(
                QString("insert into letture (codice_ente, progressivo, sequenza, utente, flag_foto_1, flag_foto_2, "
                        "flag_foto_3) select 8, 800, seq, concat('Utente ', seq), 1, 1, 1 from seq_1_to_%1")
                    .arg(Letture)) ||
            !riempiStore(x.store.path())) {
            x.errore = "readings or photos not written";
            return x;
        }
        zt::configuraAccountProgramma(*x.basi);
        if (!MySql::Connetti(0) || !MySql::Connetti(1)) {
            x.errore = "no connection: " + MySql::UltimoErrore;
            return x;
        }
        x.porta = std::make_unique<zt::ScriptedPort>();
        return x;
    }();
    return a;
}

void BM_IndiceArchivioXev(benchmark::State &state)
{
    Ambiente &a = ambiente();
    if (!zt::ProntoBench(state, a.errore))
        return;
    for (auto _ : state) {
        const archivio_xev::EsitoArchivio e =
            archivio_xev::CreaArchivio(8, a.store.path(), a.dati.path(), "XZ", "Sede");
        // A partial index would give a time that looks good, so anything but 30,000 rows fails the
        // run.
        if (!e.ok || e.righe != Letture * 3) {
            state.SkipWithError("the index was not written whole");
            // SkipWithError() only marks the run as failed; the return is what leaves the loop.
            return;
        }
    }
    state.counters["foto"] = Letture * 3;
}

// The yardstick: every name of the store listed once, nothing else.
void BM_ElencoStore(benchmark::State &state)
{
    Ambiente &a = ambiente();
    if (!zt::ProntoBench(state, a.errore))
        return;
    for (auto _ : state) {
        int n = 0;
        QDirIterator it(a.store.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            ++n;
        }
        if (n != Letture * 3) {
            state.SkipWithError("the store is not whole");
            return;
        }
    }
    state.counters["foto"] = Letture * 3;
}

// The second yardstick: the program reading the same readings' rows, nothing else.
void BM_SelezioneSola(benchmark::State &state)
{
    Ambiente &a = ambiente();
    if (!zt::ProntoBench(state, a.errore))
        return;
    for (auto _ : state) {
        MySql::Recordset rs;
        // The result has one row a reading, not one a photo, hence the check against 10,000. The
        // fixture's progressivo 800 passes the >= 760 condition, so no row is left out.
        if (!MySql::Esegui(1, rs,
                           "select progressivo, sequenza, utente, codice_utente, indirizzo, civico, barrato, localita, "
                           "matricola, data_lettura, ora_lettura, flag_foto_1, flag_foto_2, flag_foto_3 from letture "
                           "where codice_ente = 8 and progressivo >= 760 order by progressivo, sequenza",
                           {}, "bench") ||
            rs.RecordCount() != Letture) {
            state.SkipWithError("rows not read");
            return;
        }
    }
    state.counters["letture"] = Letture;
}

BENCHMARK(BM_IndiceArchivioXev)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ElencoStore)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SelezioneSola)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return zt::MainBench(argc, argv);
}
