#pragma once
// A MariaDB server of one test program alone (scripts/lib/own-test-server), for the tests that kill
// the database server (SIGKILL, as a crash or a power cut does) and start it again on the same data,
// port and socket. The shared server of scripts/test is never touched.
//
// While it lives, TestServer::get() and the ZUX_TEST_DB_* environment name it, so the fixtures of
// TestDb.h create their databases there and a child process started by the test (see
// tests/import/interruzione_test.cpp) reaches it too: in such a child the object attaches to its
// parent's server instead of starting one, and may not kill it.

#include "support/TestDb.h"

#include <QHash>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace zt {

// How a server of a test's own is started.
struct OpzioniServer {
    // Further options of mariadbd (a firm's defaults, TLS).
    QStringList mariadbd;
    // Its folder, whose mysqld.sock is its socket (empty: a temporary folder of its own).
    QString cartella;
    // The password of the tests' account "zux" (empty: a random one).
    QString password;
    // While it lives the environment names it, for the fixtures of TestDb.h; otherwise it stands
    // beside the suite's server, reached only by the test that asks.
    bool serverDeiTest = true;
};

class ServerProprio {
public:
    explicit ServerProprio(OpzioniServer opzioni = {});
    ~ServerProprio();
    ServerProprio(const ServerProprio &) = delete;
    ServerProprio &operator=(const ServerProprio &) = delete;

    bool ok() const { return errore_.isEmpty(); }
    QString errore() const { return errore_; }
    // Kills the server with SIGKILL and waits until it is gone: every connection to it breaks.
    bool uccidi();
    // Starts it again on the same data, port and socket and waits until it answers; a killed
    // server first recovers its data as after a crash.
    bool riavvia();
    bool vivo() const;
    // Kills the server from another thread as soon as a statement whose text holds `frammento` runs
    // on it: a server that dies in the middle of a statement. A trigger that sleeps keeps the statement
    // running; the server then shows the trigger's own statement, so the fragment is best put there.
    // Wait for the thread returned before riavvia().
    std::unique_ptr<QThread> uccidiDurante(const QString &frammento);
    const TestServer &server() const { return TestServer::get(); }
    QString porta() const { return porta_; }
    QString socket() const { return cartella_ + "/mysqld.sock"; }
    QString password() const { return password_; }
    // Runs SQL text (several statements) as the server's administrator, through its socket.
    bool sql(const QString &testo, QString *errore = nullptr) const;

private:
    bool avvia();
    bool esegui(const QStringList &argomenti, QString *uscita = nullptr) const;

    bool figlio_ = false; // attached to the server of the parent process
    OpzioniServer opzioni_;
    std::unique_ptr<QTemporaryDir> temporanea_;
    QString cartella_, porta_, password_;
    QProcess processo_;
    QHash<QByteArray, QByteArray> ambientePrima_;
    QString errore_;
};

inline OpzioniServer OpzioniPredefinite()
{
    return {};
}

// A fixture (DbTest or one built on it) whose suite runs on a server of its own, started with
// `Opzioni` (a firm's settings): the server starts before the suite's databases are made and stops
// after they are dropped.
template <class Base, OpzioniServer (*Opzioni)() = OpzioniPredefinite> class SuServerProprio : public Base {
public:
    static void SetUpTestSuite()
    {
        server_ = std::make_unique<ServerProprio>(Opzioni());
        if (!server_->ok()) {
            ADD_FAILURE() << "own server not started: " << server_->errore().toStdString();
            return;
        }
        Base::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        if (server_ && !server_->vivo())
            server_->riavvia(); // the databases are dropped on a live server
        Base::TearDownTestSuite();
        server_.reset();
    }

protected:
    static ServerProprio &server() { return *server_; }
    // Starts the killed server again; the test's own connections (mainDb(), siteDb()) are opened
    // anew on their next use.
    static bool riavviaServer()
    {
        if (Base::dbs())
            Base::dbs()->forgetConnections();
        return server_->riavvia();
    }

private:
    static inline std::unique_ptr<ServerProprio> server_;
};

} // namespace zt
