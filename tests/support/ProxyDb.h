#pragma once
// A TCP forwarder between the program and the test server, for the tests of a link that breaks. The
// test points the program's connections at it (ProxyDb::Instrada) while its own connections go to
// the server directly. It reads the commands the program sends as they pass, so that it can cut a
// link right after a COMMIT reached the server (the server performs it, its answer is lost) or in
// place of the COMMIT (the server never sees it and undoes the transaction); it can also cut every
// link and refuse new ones for a while, as a server that went away, and let another workstation's
// work in just before a statement of the program.

#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace zt {

class ProxyDb {
public:
    enum class Taglio {
        DopoIlCommit,    // the COMMIT goes to the server; its answer is dropped and the link cut
        InveceDelCommit, // the COMMIT is dropped and the link cut
        CommitInRitardo  // the program's side cut at once; the COMMIT reaches the server a while later (a second,
                         // what RitardaIlCommit says, or when RilasciaIlCommit is called)
    };

    // Listens on a free port of 127.0.0.1 and forwards to the test server (TestServer::get()), or to
    // the server at 127.0.0.1:`porta`.
    explicit ProxyDb(const QString &porta = {});
    ~ProxyDb();
    ProxyDb(const ProxyDb &) = delete;
    ProxyDb &operator=(const ProxyDb &) = delete;

    bool ok() const;
    QString porta() const;

    // The next COMMIT of a link whose transaction (the statements since its last COMMIT or ROLLBACK)
    // sent a statement holding `frammento` (any case) is cut so; with `poiChiudi` no new connection is
    // taken afterwards, until Riapri(). One cut per call.
    void TagliaAlCommit(const QString &frammento, Taglio modo, bool poiChiudi = false);
    // After the next cut, the next `connessioni` new connections are refused (closed before the
    // server's greeting), then taken again: a program that reconnects at once goes to another node of
    // its list, and a link opened after that reaches this one again.
    void RifiutaDopoIlTaglio(int connessioni);
    // After the next cut, new links go to the server at 127.0.0.1:`porta` instead: another server
    // answers at this one's address.
    void InoltraDopoIlTaglio(const QString &porta);
    // New links go to the server at 127.0.0.1:`porta` from now on, the open ones stay where they are:
    // a balancer that hands the next connection to another server.
    void InoltraDaOra(const QString &porta);
    // How long a COMMIT cut by Taglio::CommitInRitardo waits before it goes to the server; below 0, it
    // waits for RilasciaIlCommit().
    void RitardaIlCommit(int ms);
    // A COMMIT held back goes to the server now; returns once the server has answered it (or closed
    // its link), at most after ten seconds.
    void RilasciaIlCommit();
    // The next statement holding `frammento` is answered with the server error `codice` (`sqlstate`,
    // `testo`) and never reaches the server: a cluster node's refusal of a statement, for instance.
    void RispondiConErrore(const QString &frammento, int codice, const QString &sqlstate, const QString &testo);
    // Before the next statement holding `frammento` (any case) goes on to the server, `prima` runs on
    // the forwarder's thread, which waits for it: another workstation's work, on a connection of its
    // own, between two statements of the program.
    void PrimaDellIstruzione(const QString &frammento, std::function<void()> prima);
    // The next statement holding `frammento` (any case) never reaches the server: every open link is
    // cut there and, until Riapri(), no new connection is taken, as a server that went away under it.
    void ChiudiAllIstruzione(const QString &frammento);
    // Cuts done so far.
    int Tagli() const;
    // Every open link cut; until Riapri() no new connection is taken (the client's connect is refused).
    void Chiudi();
    void Riapri();
    // The statements forwarded so far (COM_QUERY and prepared texts, in order), for a test's messages.
    QStringList Istruzioni() const;

    // The program's account (MySql::Server and Port) pointed at this forwarder, targets 0 and 1
    // connected through it.
    bool Instrada();
    // The same on a cluster: the program's server setting names this forwarder (in front of the first
    // node) and then the cluster's other nodes, to which it moves when the forwarder refuses it; the
    // forwarder is its first choice again.
    bool InstradaSuNodi();

private:
    struct Stato;
    std::unique_ptr<Stato> s_;
};

// A fixture (one on ProgramDbTest) whose program talks to the server through a forwarder: `proxy`.
template <class Base> class ConProxy : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        ASSERT_TRUE(proxy.ok());
        ASSERT_TRUE(instrada());
    }
    // The program's links opened again through the forwarder.
    bool instrada() { return proxy.Instrada(); }
    ProxyDb proxy;
};

// The same on a cluster, the program's server setting naming the forwarder and then the other nodes
// (ProxyDb::InstradaSuNodi); skipped on one server.
template <class Base> class ConProxySuNodi : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (qEnvironmentVariable("ZUX_TEST_DB_NODES").split(',', Qt::SkipEmptyParts).size() < 2)
            GTEST_SKIP() << "a link moves to another node only on a cluster: run scripts/test --cluster";
        ASSERT_TRUE(proxy.ok());
        ASSERT_TRUE(instrada());
    }
    // The program's links opened again through the forwarder, the first node of the list again.
    bool instrada() { return proxy.InstradaSuNodi(); }
    ProxyDb proxy;
};

} // namespace zt
