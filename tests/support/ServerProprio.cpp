/*
 * Runs a MariaDB server of the test's own through a helper script: the folder is initialised, the
 * server started and the account created, in that order. With `serverDeiTest` the ZUX_TEST_DB_*
 * variables are then pointed at it and TestServer reloaded, until the destructor stops the server
 * and reloads again. A process that finds the owner's variable in its environment attaches
 * instead: it has no server process, so it can neither kill nor restart the server. Folder, port
 * and password stay the same across uccidi() and riavvia(), so the connection settings remain
 * valid.
 */
#include "support/ServerProprio.h"

#include "support/LocalServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <csignal>
#include <sys/prctl.h>

namespace zt {

namespace {

// Set in the environment of the process that owns the server; its children attach to it.
const char *const VariabileProprio = "ZUX_OWN_TEST_SERVER";

// The destructor restores exactly these, so a variable newly set or cleared by the constructor
// must be listed here too.
const char *const Variabili[] = {"ZUX_TEST_DB_HOST",   "ZUX_TEST_DB_PORT",         "ZUX_TEST_DB_SOCKET",
                                 "ZUX_TEST_DB_USER",   "ZUX_TEST_DB_FILES",        "ZUX_TEST_DB_PASSWORD",
                                 "ZUX_TEST_DB_NODES",  "ZUX_TEST_DB_NODE_SOCKETS", "ZUX_TEST_DB_CLUSTER",
                                 "ZUX_OWN_TEST_SERVER"};

// Under a cluster run these name the shared cluster's nodes; the own server is one server alone.
const char *const VariabiliDelCluster[] = {"ZUX_TEST_DB_NODES", "ZUX_TEST_DB_NODE_SOCKETS", "ZUX_TEST_DB_CLUSTER"};

QString script()
{
    return sourcePath("scripts/lib/own-test-server");
}

} // namespace

ServerProprio::ServerProprio(OpzioniServer opzioni) : opzioni_(std::move(opzioni))
{
    // Attaching leaves the environment alone, and the destructor then returns at once: stopping
    // the server is the owner's job.
    if (opzioni_.serverDeiTest && qEnvironmentVariableIsSet(VariabileProprio)) {
        figlio_ = true;
        TestServer::reload();
        if (!TestServer::get().available)
            errore_ = "the parent's own server is not in the environment";
        return;
    }
    cartella_ = opzioni_.cartella;
    if (cartella_.isEmpty()) {
        // A short path: the socket's name must fit in a socket address.
        temporanea_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/zux-server-XXXXXX");
        if (!temporanea_->isValid()) {
            errore_ = "no folder for the server: " + temporanea_->errorString();
            return;
        }
        cartella_ = temporanea_->path();
    }
    porta_ = QString::number(unusedPort());
    QString uscita;
    if (!esegui({"init", cartella_}, &uscita)) {
        errore_ = "init: " + uscita;
        return;
    }
    if (!avvia())
        return;
    password_ =
        opzioni_.password.isEmpty() ? QString::number(QRandomGenerator::global()->generate64(), 16) : opzioni_.password;
    // avvia() has returned only after a ping succeeded, so this step finds a server that answers.
    if (!esegui({"account", cartella_, password_}, &uscita)) {
        errore_ = "account: " + uscita;
        return;
    }
    if (!opzioni_.serverDeiTest)
        return;
    // Saved before the qputenv calls below overwrite them. A variable that was not set gets no
    // entry, which tells the destructor to unset it rather than leave it empty.
    for (const char *v : Variabili)
        if (qEnvironmentVariableIsSet(v))
            ambientePrima_.insert(v, qgetenv(v));
    qputenv("ZUX_TEST_DB_HOST", "127.0.0.1");
    qputenv("ZUX_TEST_DB_PORT", porta_.toUtf8());
    qputenv("ZUX_TEST_DB_SOCKET", socket().toUtf8());
    qputenv("ZUX_TEST_DB_USER", "zux");
    qputenv("ZUX_TEST_DB_PASSWORD", password_.toUtf8());
    qputenv("ZUX_TEST_DB_FILES", cartella_.toUtf8());
    for (const char *v : VariabiliDelCluster)
        qunsetenv(v);
    qputenv(VariabileProprio, cartella_.toUtf8());
    TestServer::reload();
}

ServerProprio::~ServerProprio()
{
    if (figlio_)
        return;
    // An orderly stop gets 30 seconds; only then is the process killed, with 5 more seconds to
    // collect it.
    if (processo_.state() != QProcess::NotRunning) {
        processo_.terminate();
        if (!processo_.waitForFinished(30000)) {
            processo_.kill();
            processo_.waitForFinished(5000);
        }
    }
    if (!opzioni_.serverDeiTest)
        return;
    for (const char *v : Variabili) {
        if (ambientePrima_.contains(v))
            qputenv(v, ambientePrima_.value(v));
        else
            qunsetenv(v);
    }
    TestServer::reload();
}

// Feeds the text to the command-line client over the socket. `errore` receives the client's whole
// output, also on success, so the return value is what tells failure.
bool ServerProprio::sql(const QString &testo, QString *errore) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("mariadb", {"--no-defaults", "--socket=" + socket(), "--batch", "--default-character-set=utf8mb4"});
    p.write(testo.toUtf8());
    // The client reads its input to the end; without this it would go on waiting for more
    // statements until the timeout.
    p.closeWriteChannel();
    const bool finito = p.waitForFinished(60000);
    if (errore)
        *errore = QString::fromLocal8Bit(p.readAll());
    return finito && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool ServerProprio::esegui(const QStringList &argomenti, QString *uscita) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("bash", QStringList{script()} + argomenti);
    const bool finito = p.waitForFinished(120000);
    if (uscita)
        *uscita = QString::fromLocal8Bit(p.readAll());
    return finito && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Starts the server on the folder and port already chosen and returns once it answers a ping,
// trying for about 120 seconds. The parent-death signal is tied to the thread that starts the
// process, not to the whole program, so call this from a thread that outlives the server.
bool ServerProprio::avvia()
{
    processo_.setProcessChannelMode(QProcess::ForwardedChannels);
    // The server dies with the test, also when the test itself is killed or crashes.
    processo_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    processo_.start("bash", QStringList{script(), "run", cartella_, porta_} + opzioni_.mariadbd);
    if (!processo_.waitForStarted(10000)) {
        errore_ = "server not started: " + processo_.errorString();
        return false;
    }
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 120000) {
        if (processo_.state() == QProcess::NotRunning) {
            QFile log(cartella_ + "/data/error.log");
            log.open(QIODevice::ReadOnly);
            errore_ = "the server ended before it answered: " + QString::fromLocal8Bit(log.readAll().right(2000));
            return false;
        }
        QProcess ping;
        ping.start("mariadb-admin", {"--no-defaults", "--socket=" + socket(), "ping"});
        if (ping.waitForFinished(10000) && ping.exitStatus() == QProcess::NormalExit && ping.exitCode() == 0) {
            // Clears what an earlier failed start left, so a successful riavvia() ends with no
            // error text.
            errore_.clear();
            return true;
        }
        QThread::msleep(50);
    }
    errore_ = "the server did not answer within 120 s";
    return false;
}

// Kills without an orderly shutdown, so the data folder is left as after a crash, and waits for
// the process to end, so that riavvia() does not start a second server on the same folder.
bool ServerProprio::uccidi()
{
    if (figlio_ || processo_.state() == QProcess::NotRunning)
        return false;
    processo_.kill();
    return processo_.waitForFinished(30000);
}

// Returns a thread, already running, that watches the process list and kills the server once
// another connection is executing a statement containing `frammento`. It stops watching after 60
// seconds. The lambda copies its values because this function returns while the thread is still at
// work.
std::unique_ptr<QThread> ServerProprio::uccidiDurante(const QString &frammento)
{
    const qint64 pid = figlio_ ? 0 : processo_.processId();
    const platform::odbc::Params account = testParams({});
    QString testo = frammento;
    // Backslashes are doubled first, or those added by the later replacements would be doubled
    // too. The last two make % and _ literal in LIKE: id_1% becomes id\_1\%.
    testo.replace('\\', "\\\\").replace('\'', "\\'").replace('%', "\\%").replace('_', "\\_");
    // Its own connection is left out because this query contains the fragment too and would find
    // itself.
    const QString sql = "select count(*) from information_schema.processlist where id<>connection_id() and info "
                        "like '%" +
                        testo + "%'";
    std::unique_ptr<QThread> t(QThread::create([pid, account, sql] {
        // A connection of this thread alone, asked every few milliseconds.
        const QString nome = "zt_uccisore_" + QString::number(quintptr(QThread::currentThreadId()));
        // A pid of 0 means there is no process to kill here; kill() with 0 would signal the test's
        // own process group.
        if (pid > 0 && platform::odbc::open(nome, account)) {
            // The query and the database handle live only inside this block, because
            // removeDatabase() needs the connection to be out of use.
            QSqlQuery q(QSqlDatabase::database(nome, false));
            QElapsedTimer attesa;
            attesa.start();
            while (attesa.elapsed() < 60000) {
                if (q.exec(sql) && q.next() && q.value(0).toInt() > 0) {
                    ::kill(pid_t(pid), SIGKILL);
                    break;
                }
                QThread::msleep(5);
            }
        }
        QSqlDatabase::removeDatabase(nome);
    }));
    t->start();
    return t;
}

bool ServerProprio::riavvia()
{
    if (figlio_)
        return false;
    if (processo_.state() != QProcess::NotRunning)
        uccidi();
    return avvia();
}

// In an attached process this is true without any check of the owner's server.
bool ServerProprio::vivo() const
{
    return figlio_ || processo_.state() != QProcess::NotRunning;
}

} // namespace zt
