#include "support/BasiBench.h"

#include "startup/MySql.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "support/ProgramDb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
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
        return "schema version not written: " + MySql::UltimoErrore;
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

QString LettureImportateBench(qint64 n)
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

bool EseguiBench(int target, const QString &sql, QString &errore)
{
    if (MySql::EseguiQuery(target, sql))
        return true;
    errore = sql.left(200) + ": " + MySql::UltimoErrore;
    return false;
}

bool LogLentoBench(QString &errore)
{
    const QString file = qEnvironmentVariable("ZUX_BENCH_LOG_LENTO");
    if (file.isEmpty())
        return true;
    QString dove;
    if (!MySql::SostituisciParametri("set global log_output='FILE', global slow_query_log_file=?, global "
                                     "long_query_time=0, global slow_query_log=1",
                                     {file}, dove)) {
        errore = "ZUX_BENCH_LOG_LENTO: the slow log's setting could not be written";
        return false;
    }
    if (!EseguiBench(1, dove, errore))
        return false;
    // The connections opened before keep their own setting.
    MySql::ChiudiConnessioni();
    if (MySql::Connetti(0) && MySql::Connetti(1))
        return true;
    errore = "the connections did not open again: " + MySql::UltimoErrore;
    return false;
}

QString GlobaleBench(const QString &nome)
{
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs, "select @@global." + nome) || rs.Eof())
        return {};
    return rs.Txt(0);
}

qint64 StatoBench(const QString &nome)
{
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs, "show global status like ?", {nome}) || rs.Eof())
        return -1;
    return rs.Txt(1).toLongLong();
}

// The buffer pool's pages as the server counts them, in bytes: what it holds, whatever the setting says.
qint64 paginePool()
{
    return StatoBench("Innodb_buffer_pool_pages_total") * GlobaleBench("innodb_page_size").toLongLong();
}

// A setting read back as it was set: numbers by their value (a percentage reads "0.000000"), words
// whatever their case.
bool uguali(const QString &letto, const QString &valore)
{
    bool a = false, b = false;
    const double x = letto.toDouble(&a), y = valore.toDouble(&b);
    return a && b ? x == y : letto.compare(valore, Qt::CaseInsensitive) == 0;
}

bool ImpostaGlobaleBench(const QString &nome, const QString &valore, QString &errore)
{
    if (!EseguiBench(1, "set global " + nome + " = " + valore, errore))
        return false;
    const bool pool = nome == u"innodb_buffer_pool_size";
    QString letto;
    for (int i = 0; i < 600; ++i) {
        letto = GlobaleBench(nome);
        // A pool resized holds its pages too (a few go to the pool's own lists).
        const qint64 pagine = pool ? paginePool() : 0;
        if (pool ? letto.toLongLong() >= valore.toLongLong() && pagine >= valore.toLongLong() / 10 * 9 &&
                       pagine <= letto.toLongLong() / 10 * 11
                 : uguali(letto, valore))
            return true;
        QThread::msleep(100);
    }
    errore = nome + " = " + valore + " did not take: the server reads " + letto;
    if (pool)
        errore += " (" + QString::number(paginePool() / 1048576) + " MB of pages)";
    return false;
}

bool PoolCaldoBench(const QStringList &tabelle, QString &errore)
{
    if (!EseguiBench(1, "analyze table " + tabelle.join(", "), errore))
        return false;
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs,
                              "select sum(data_length + index_length) from information_schema.tables where "
                              "table_schema = database() and table_name in ('" +
                                  tabelle.join("', '") + "')") ||
        rs.Eof()) {
        errore = "size of the tables: " + MySql::UltimoErrore;
        return false;
    }
    const qint64 gib = qint64(1) << 30;
    const qint64 serve = (rs.Intero(0) * 5 / 4 + gib) / gib * gib;
    const qint64 ora = GlobaleBench("innodb_buffer_pool_size").toLongLong();
    printf("tables: %lld MB with their indexes; buffer pool %lld MB", rs.Intero(0) / 1048576, ora / 1048576);
    if (ora < serve) {
        if (!ImpostaGlobaleBench("innodb_buffer_pool_size", QString::number(serve), errore))
            return false;
        printf(", grown to %lld MB", GlobaleBench("innodb_buffer_pool_size").toLongLong() / 1048576);
    }
    printf("\n");
    // A scan of each table's rows and of each of its indexes.
    for (const QString &t : tabelle) {
        MySql::Recordset indici;
        if (!MySql::ApriRecordset(1, indici,
                                  "select distinct index_name from information_schema.statistics where table_schema "
                                  "= database() and table_name = ?",
                                  {t})) {
            errore = "indexes of " + t + ": " + MySql::UltimoErrore;
            return false;
        }
        if (!EseguiBench(1, "checksum table " + t + " extended", errore))
            return false;
        for (; !indici.Eof(); indici.MoveNext())
            if (indici.Txt(0) != u"PRIMARY" &&
                !EseguiBench(1, "select count(*) from " + t + " force index (`" + indici.Txt(0) + "`)", errore))
                return false;
    }
    return true;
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

namespace {

// Waits (up to two minutes) until the server's global status `stato` is 0; false, with `errore`,
// when it was not, or could not be read.
bool attendiZero(const char *stato, QString &errore)
{
    QString valore;
    for (int i = 0; i < 1200; ++i) {
        MySql::Recordset rs;
        if (!MySql::ApriRecordset(1, rs, QString("show global status like '%1'").arg(QLatin1String(stato))) ||
            rs.Eof()) {
            errore = QString("%1 could not be read: ").arg(QLatin1String(stato)) + MySql::UltimoErrore;
            return false;
        }
        valore = rs.Field(1).toString();
        if (valore.toLongLong() == 0)
            return true;
        QThread::msleep(100);
    }
    errore = QString("%1 still %2 after two minutes").arg(QLatin1String(stato), valore);
    return false;
}

} // namespace

// Waits until the server is as quiet as before the benchmark prepared the step, so that each measured
// statement starts from the same state instead of sharing the server with that work:
// - purged: the history length counts transactions, not rows; one UPDATE of 200,000 readings is one
//   entry that takes the purge threads seconds, so nothing short of an empty history will do (the
//   server's own wait, innodb_max_purge_lag_wait, never returns while a read view holds the purge);
// - its changed pages written out, which empties the redo log: left there, the 70 MB of redo of the
//   reset of the states pushed the next statement's writes past the log's capacity, and the server
//   then flushed pages in the middle of it, more or less from one run to the next. The flushing is
//   hurried for the wait and put back as it was.
// False, with `errore`, when a setting did not take: the wait would not be the one described.
bool ServerQuietoBench(QString &errore)
{
    if (!attendiZero("Innodb_history_list_length", errore))
        return false;
    const QStringList nomi = {"innodb_max_dirty_pages_pct", "innodb_io_capacity", "innodb_io_capacity_max"};
    QStringList prima;
    for (const QString &n : nomi)
        prima << GlobaleBench(n);
    if (prima.contains(QString())) {
        errore = "the flushing settings could not be read: " + MySql::UltimoErrore;
        return false;
    }
    if (!ImpostaGlobaleBench("innodb_io_capacity_max", "100000", errore) ||
        !ImpostaGlobaleBench("innodb_io_capacity", "100000", errore) ||
        !ImpostaGlobaleBench("innodb_max_dirty_pages_pct", "0", errore))
        return false;
    // A step that starts with changed pages left would flush them as its own: none is left, or no step.
    const bool scritte = attendiZero("Innodb_buffer_pool_pages_dirty", errore);
    // Put back in the order that keeps the capacity above its maximum's floor at every step.
    return ImpostaGlobaleBench(nomi[0], prima[0], errore) && ImpostaGlobaleBench(nomi[1], prima[1], errore) &&
           ImpostaGlobaleBench(nomi[2], prima[2], errore) && scritte;
}

} // namespace zt
