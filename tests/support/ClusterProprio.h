#pragma once
// A three-node Galera cluster of one test program alone (scripts/lib/own-test-cluster), for the tests
// that kill a node (SIGKILL) while the program works on it. While it lives, TestServer::get() and the
// ZUX_TEST_DB_* environment name its first node, ZUX_TEST_DB_NODES all three, so the fixtures of
// TestDb.h create their databases there and a child process started by the test reaches it too (in
// such a child the object attaches to its parent's cluster and may not kill a node).

#include "support/TestDb.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace zt {

class ClusterProprio {
public:
    ClusterProprio();
    ~ClusterProprio();
    ClusterProprio(const ClusterProprio &) = delete;
    ClusterProprio &operator=(const ClusterProprio &) = delete;

    bool ok() const { return errore_.isEmpty(); }
    QString errore() const { return errore_; }
    // "127.0.0.1:port,127.0.0.1:port,127.0.0.1:port": the server setting of an installation on it.
    QString nodi() const { return qEnvironmentVariable("ZUX_TEST_DB_NODES"); }
    QString porta(int nodo) const; // 1 to 3
    QString socket(int nodo) const;
    // Kills node 1 to 3 with SIGKILL and waits until it is gone; the others go on as the cluster.
    bool uccidi(int nodo);
    // Starts the node again; it rejoins the cluster.
    bool riavvia(int nodo);
    // The node (1 to 3) a connection works on (0 when it cannot tell).
    int nodoDi(QSqlDatabase db) const;
    // Kills the node the connection works on; riavviaUccisi() starts every killed node again.
    bool uccidiNodoDi(QSqlDatabase db);
    bool riavviaUccisi();

private:
    bool esegui(const QStringList &argomenti, QString *uscita = nullptr, int attesaMs = 240000);

    bool figlio_ = false;
    QList<int> uccisi_;
    std::unique_ptr<QTemporaryDir> cartella_;
    QHash<QByteArray, QByteArray> ambientePrima_;
    QString errore_;
};

// A fixture (DbTest or one built on it) whose suite runs on a cluster of its own, when the tests run
// on a cluster (scripts/test --cluster); skipped on one server.
template <class Base> class SuClusterProprio : public Base {
public:
    static void SetUpTestSuite()
    {
        if (qEnvironmentVariable("ZUX_TEST_DB_NODES").isEmpty())
            return;
        cluster_ = std::make_unique<ClusterProprio>();
        if (!cluster_->ok()) {
            ADD_FAILURE() << "own cluster not started: " << cluster_->errore().toStdString();
            return;
        }
        Base::SetUpTestSuite();
    }
    static void TearDownTestSuite()
    {
        if (cluster_ && cluster_->ok()) {
            cluster_->riavviaUccisi();
            Base::TearDownTestSuite();
        }
        cluster_.reset();
    }

protected:
    void SetUp() override
    {
        if (!cluster_)
            GTEST_SKIP() << "no cluster: run scripts/test --cluster";
        ASSERT_TRUE(cluster_->ok());
        Base::SetUp();
    }
    static ClusterProprio &cluster() { return *cluster_; }

private:
    static inline std::unique_ptr<ClusterProprio> cluster_;
};

} // namespace zt
