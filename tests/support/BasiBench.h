#pragma once
// The databases of a benchmark: a private pair on the test server, the program's account pointed
// at them, connections 0 and 1 open and the schema brought up by the upgrade ladder, as the program
// runs on it.

#include "export/run/Esportazione.h"
#include "support/TestDb.h"

#include <QString>
#include <memory>
#include <vector>

namespace zt {

// Empty when the databases are ready; otherwise why not.
QString ApriBasiBench(std::unique_ptr<TestDatabases> &basi, const QString &tag);

// Runs a statement of the setup; false with `errore` (the statement's start and the server's text)
// when it fails.
[[nodiscard]] bool EseguiBench(int target, const QString &sql, QString &errore);

// A global setting of the server (`nome`, as in SET GLOBAL) set to `valore` and read back until it
// holds (a buffer pool is resized by a thread of the server's; its size is rounded up to whole
// chunks, so at least `valore` counts for it). False, with `errore`, when it did not take within a
// minute: the figures of a run on the setting it had would not be the ones asked for.
bool ImpostaGlobaleBench(const QString &nome, const QString &valore, QString &errore);
// A global setting as the server reads it (`@@global.nome`), empty when it cannot be read.
QString GlobaleBench(const QString &nome);
// A counter of the server's global status (SHOW GLOBAL STATUS), -1 when it cannot be read.
qint64 StatoBench(const QString &nome);

// ZUX_BENCH_LOG_LENTO=<file>: every statement from here on goes into the server's slow log there,
// with its time and rows, for a reader of the run (the figures are the same without it); the
// program's connections are opened again to take it. True, doing nothing, without the variable.
bool LogLentoBench(QString &errore);

// Waits until the server has purged and written out what came before, so that each measured
// statement starts from the same state. False, with `errore`, when it did not get there.
bool ServerQuietoBench(QString &errore);

// The server warm for reads of `tabelle` (of the branch database): its buffer pool grown, where it
// is smaller, to hold them with room to spare, and every page of them read once, so that no timed
// read waits for the disk (Innodb_buffer_pool_reads stays flat). False, with `errore`, when the pool
// did not take its size.
bool PoolCaldoBench(const QStringList &tabelle, QString &errore);

// The statement that adds `n` readings of work order 1 (LET) to `letture` with the values of an
// imported delivery in its 40 widest columns: the client's record in `extra`, names, addresses with
// their accents, notes on some readings only, serials and keys.
QString LettureImportateBench(qint64 n);

// A statement of a benchmark's setup or reset that must have run: a benchmark on a database left
// half-prepared measures nothing, so a failure ends the program, with `perche` (by default the
// database layer's last error).
void Necessario(bool riuscito, const QString &perche = {});
// The yardstick of the export benchmarks: the server writes the rows of `selezione` ("columns from
// ... where ...") to a file of its own by itself. Seconds taken, or a negative number with `errore`.
double SelectIntoOutfileBench(const QString &colonne, const QString &daDove, QString &errore);

// On a cluster, the bytes of write sets the program's branch connection's node has sent so far (its
// `wsrep_replicated_bytes`); -1 on one server. The difference around a commit is its write set.
qint64 ByteReplicatiBench();
// The cluster's limit on one write set (`wsrep_max_ws_size`), -1 on one server.
qint64 LimiteWriteSetBench();

// One field of a benchmark contract's layout: its column in the record, the length read (IN) and
// written, its format code and default.
struct CampoBench {
    const char *campo;
    int colonna, lunghezza, lunOut;
    const char *inout, *codice, *predefinito = "";
};
// Saves the contract's layout; empty when done, otherwise why not.
QString SalvaTracciatoBench(int appalto, const std::vector<CampoBench> &campi);

// The export benchmarks' file: imported file 7 of work order 1, with `letture` readings to ship,
// and the run's parameters (readings LET without a check mark, readings without a value too).
esportazione::FileDaSpedire FileBench(const QString &nome, int appalto, qint64 letture);
esportazione::ParametriRun ParametriBench(const QString &azienda, const QString &dirOut);

} // namespace zt
