/*
 * Starts a cluster with a bash script, points the process's environment at it and, at the end,
 * stops it and puts the environment back. The commands to the script pass through esegui and name
 * the same folder, "c" inside the temporary one. Nodes count from 1, and uccisi_ remembers those
 * killed until riavvia succeeds. In a child process the object just attaches: it has no folder,
 * and it neither kills, restarts nor stops a node.
 */
#include "support/ClusterProprio.h"

#include <QDebug>
#include <QDir>
#include <QProcess>
#include <QSqlQuery>

namespace zt {

namespace {

// The constructor sets it once the cluster is up; a child inherits it, and finding it set is how
// the constructor knows to attach instead of starting a cluster.
const char *const VariabileProprio = "ZUX_OWN_TEST_CLUSTER";

// The variables saved and put back around the cluster's life. One that the script prints under
// "ZUX_TEST_DB_" has to be listed here too, or it would outlive the cluster.
const char *const Variabili[] = {"ZUX_TEST_DB_HOST",    "ZUX_TEST_DB_PORT",         "ZUX_TEST_DB_SOCKET",
                                 "ZUX_TEST_DB_USER",    "ZUX_TEST_DB_PASSWORD",     "ZUX_TEST_DB_FILES",
                                 "ZUX_TEST_DB_NODES",   "ZUX_TEST_DB_NODE_SOCKETS", "ZUX_TEST_DB_CLUSTER",
                                 "ZUX_OWN_TEST_CLUSTER"};

} // namespace

ClusterProprio::ClusterProprio()
{
    if (qEnvironmentVariableIsSet(VariabileProprio)) {
        figlio_ = true;
        TestServer::reload();
        if (!TestServer::get().available)
            errore_ = "the parent's own cluster is not in the environment";
        return;
    }
    // A short path: the sockets' names must fit in a socket address.
    cartella_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/zux-cluster-XXXXXX");
    if (!cartella_->isValid()) {
        errore_ = "no folder for the cluster: " + cartella_->errorString();
        return;
    }
    QString uscita;
    // Starting the whole cluster may take up to 15 minutes (900000 ms), against the 4 of the other
    // commands.
    if (!esegui({"up", cartella_->path() + "/c"}, &uscita, 900000)) {
        errore_ = "up: " + uscita.right(3000);
        return;
    }
    // Saved before the loop below overwrites them. One that was not set gets no entry, so that the
    // destructor can unset it instead of leaving it empty.
    for (const char *v : Variabili)
        if (qEnvironmentVariableIsSet(v))
            ambientePrima_.insert(v, qgetenv(v));
    // The output holds the error stream too, so the prefix and the "=" pick out the settings from
    // any other line.
    for (const QString &riga : uscita.split('\n', Qt::SkipEmptyParts)) {
        const int uguale = riga.indexOf('=');
        if (riga.startsWith("ZUX_TEST_DB_") && uguale > 0)
            qputenv(riga.left(uguale).toUtf8(), riga.mid(uguale + 1).toUtf8());
    }
    qputenv(VariabileProprio, cartella_->path().toUtf8());
    TestServer::reload();
}

ClusterProprio::~ClusterProprio()
{
    if (figlio_ || !cartella_)
        return;
    esegui({"down", cartella_->path() + "/c"});
    for (const char *v : Variabili) {
        if (ambientePrima_.contains(v))
            qputenv(v, ambientePrima_.value(v));
        else
            qunsetenv(v);
    }
    TestServer::reload();
}

QString ClusterProprio::porta(int nodo) const
{
    return nodi().split(',').value(nodo - 1).section(':', 1);
}

QString ClusterProprio::socket(int nodo) const
{
    return qEnvironmentVariable("ZUX_TEST_DB_NODE_SOCKETS").split(',').value(nodo - 1);
}

bool ClusterProprio::esegui(const QStringList &argomenti, QString *uscita, int attesaMs)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start("bash", QStringList{sourcePath("scripts/lib/own-test-cluster")} + argomenti);
    const bool finito = p.waitForFinished(attesaMs);
    if (uscita)
        *uscita = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    // The exit code means something only after a normal exit. On a timeout the result is false,
    // and the destructor of `p` kills the bash process still running.
    return finito && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool ClusterProprio::uccidi(int nodo)
{
    // figlio_ is tested first because a child has no cartella_ to read the path from.
    if (figlio_ || !esegui({"kill", cartella_->path() + "/c", QString::number(nodo)}))
        return false;
    if (!uccisi_.contains(nodo))
        uccisi_ << nodo;
    return true;
}

bool ClusterProprio::riavvia(int nodo)
{
    if (figlio_)
        return false;
    const QStringList avvio{"start", cartella_->path() + "/c", QString::number(nodo)};
    QString uscita;
    if (!esegui(avvio, &uscita)) {
        // A joiner can give up on its state transfer on a loaded machine (its donor busy, a
        // transfer cut short); an operator starts it once more, and so does the test.
        qWarning().noquote() << "cluster node" << nodo << "did not rejoin, started again:" << uscita.right(3000);
        // Clears away what the failed start may have left running before the second try; its
        // result is not looked at, since the start that follows decides.
        esegui({"kill", cartella_->path() + "/c", QString::number(nodo)});
        if (!esegui(avvio, &uscita)) {
            qWarning().noquote() << "cluster node" << nodo << "did not rejoin:" << uscita.right(3000);
            return false;
        }
    }
    // A node that did not come back stays in the list, so a later riavviaUccisi() tries it again.
    uccisi_.removeAll(nodo);
    return true;
}

int ClusterProprio::nodoDi(QSqlDatabase db) const
{
    // The nodes share one address and differ by port, so the port the server reports tells which
    // one answers.
    QSqlQuery q(db);
    if (!q.exec("select @@port") || !q.next())
        return 0;
    for (int n = 1; n <= 3; ++n)
        if (porta(n) == q.value(0).toString())
            return n;
    return 0;
}

bool ClusterProprio::uccidiNodoDi(QSqlDatabase db)
{
    const int n = nodoDi(db);
    return n > 0 && uccidi(n);
}

bool ClusterProprio::riavviaUccisi()
{
    bool ok = true;
    // The loop runs over a copy because riavvia takes nodes off uccisi_. The call stands before
    // "&& ok" so that one failure does not keep the other nodes from being started.
    for (int n : QList<int>(uccisi_))
        ok = riavvia(n) && ok;
    return ok;
}

} // namespace zt
