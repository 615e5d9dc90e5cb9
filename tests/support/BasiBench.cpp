#include "support/BasiBench.h"

#include "startup/MySql.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "support/ProgramDb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace zt {

QString ApriBasiBench(std::unique_ptr<TestDatabases> &basi, const QString &tag)
{
    basi = std::make_unique<TestDatabases>(tag);
    if (!basi->ok)
        return "no test server (run through scripts/bench): " + basi->error;
    configuraAccountProgramma(*basi);
    if (!MySql::Connetti(0) || !MySql::Connetti(1))
        return "no connection: " + MySql::UltimoErrore;
    using namespace Versione_e_Aggiornamenti;
    QString raggiunta = "1.0.1";
    if (!MySql::EseguiQuery(0, "insert into `system` (versione_db_web) values ('1.0.1')"))
        return "no version row: " + MySql::UltimoErrore;
    int r;
    do {
        r = EseguiScala(PassiScala(), raggiunta, raggiunta);
    } while (r == ScalaRiavvio);
    if (r != ScalaCompletata)
        return QStringLiteral("upgrade ladder did not complete");
    // ZUX_BENCH_DOPO_SCALA: statements run on the branch database after the ladder (a script: each
    // ends its line with ";"), so that one build measures the schema with a dropped index put back.
    for (const QString &sql : IstruzioniScript(qEnvironmentVariable("ZUX_BENCH_DOPO_SCALA")))
        if (!MySql::EseguiQuery(1, sql))
            return "ZUX_BENCH_DOPO_SCALA: " + MySql::UltimoErrore;
    return {};
}

bool EseguiBench(int target, const QString &sql, QString &errore)
{
    if (MySql::EseguiQuery(target, sql))
        return true;
    errore = sql.left(200) + ": " + MySql::UltimoErrore;
    return false;
}

void Necessario(bool riuscito, const QString &perche)
{
    if (riuscito)
        return;
    // The statement itself is in the program's log.
    std::fprintf(stderr, "benchmark setup failed: %s\n", qPrintable(perche.isEmpty() ? MySql::UltimoErrore : perche));
    std::exit(2);
}

double SelectIntoOutfileBench(const QString &colonne, const QString &daDove, QString &errore)
{
    const QString cartellaServer = qEnvironmentVariable("ZUX_TEST_DB_FILES");
    if (cartellaServer.isEmpty()) {
        errore = "ZUX_TEST_DB_FILES not set (run through scripts/bench)";
        return -1;
    }
    const QString righe = QDir(cartellaServer).filePath("select_into_outfile.txt");
    QFile::remove(righe);
    QElapsedTimer t;
    t.start();
    if (!MySql::EseguiQuery(1, "select " + colonne + " into outfile '" + righe + "' " + daDove)) {
        errore = "select into outfile failed: " + MySql::UltimoErrore;
        return -1;
    }
    const double secondi = double(t.elapsed()) / 1000;
    QFile::remove(righe);
    return secondi;
}

QString SalvaTracciatoBench(int appalto, const std::vector<CampoBench> &campi)
{
    int ordine = 1;
    for (const CampoBench &f : campi)
        if (!MySql::EseguiQuery(
                0,
                "insert into tracciato (tracciato_appalto_id, tracciato_campo, tracciato_alias, "
                "tracciato_colonna, tracciato_lunghezza, tracciato_tipo, tracciato_null, "
                "tracciato_ordine, tracciato_inout, tracciato_len_out, tracciato_riempimento, "
                "tracciato_default) values (?,?,'',?,?,'varchar(50)','NO',?,?,?,?,?)",
                {appalto, f.campo, f.colonna, f.lunghezza, ordine++, f.inout, f.lunOut, f.codice, f.predefinito}))
            return "tracciato: " + MySql::UltimoErrore;
    return {};
}

esportazione::FileDaSpedire FileBench(const QString &nome, int appalto, qint64 letture)
{
    esportazione::FileDaSpedire f;
    f.riga = 1;
    f.id = 7;
    f.nome = nome;
    f.appaltoId = appalto;
    f.let = letture;
    return f;
}

esportazione::ParametriRun ParametriBench(const QString &azienda, const QString &dirOut)
{
    esportazione::ParametriRun p;
    p.preferenze = "000010100000010000000000000000";
    p.lavorazione = 1;
    p.azienda = azienda;
    p.dirOut = dirOut;
    return p;
}

namespace {

qint64 numeroDi(const QString &sql)
{
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs, sql) || rs.Eof() || rs.FieldCount() < 2)
        return -1;
    bool ok = false;
    const qint64 n = rs.Field(1).toString().toLongLong(&ok);
    return ok ? n : -1;
}

} // namespace

qint64 ByteReplicatiBench()
{
    return numeroDi("show global status like 'wsrep_replicated_bytes'");
}

qint64 LimiteWriteSetBench()
{
    if (ByteReplicatiBench() < 0)
        return -1;
    return numeroDi("show global variables like 'wsrep_max_ws_size'");
}

} // namespace zt
