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
