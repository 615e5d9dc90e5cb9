/*
 * Stands between the program and the database server as a TCP proxy on the loopback address and
 * breaks the traffic at a chosen statement. One thread runs giro(): it polls the sockets, splits
 * the client's bytes into packets, lets pacchetto() inspect each and queues what passes for the
 * server, while the server's bytes go back unparsed. The test's thread arms a fault by a fragment
 * of SQL text; these settings are shared under the mutex m. Closing and reopening are requests
 * that the thread carries out, with the caller waiting for them.
 */
#include "support/ProxyDb.h"

#include "startup/MySql.h"
#include "startup/MySql_Nodi.h"
#include "support/TestDb.h"

#include <QRegularExpression>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <list>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zt {

namespace {

// The client's commands that carry a statement's text.
constexpr unsigned char ComQuery = 0x03, ComStmtPrepare = 0x16;
// Bounds the record kept for Istruzioni(); past it the oldest statement is dropped.
constexpr int MassimoIstruzioni = 5000;

// One thread serves every link, so a read or write that blocked on one socket would stall the
// others.
void nonBloccante(int fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
}

// A socket listening on 127.0.0.1:porta (0: a free one); -1 when it cannot be made.
int ascolta(quint16 &porta)
{
    // Close-on-exec keeps a child process started by a test from inheriting the socket and holding
    // it open.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int si = 1;
    // Lets Riapri() bind the same port again while old connections on it are still in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &si, sizeof si);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(porta);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(fd, 64) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr *>(&a), &n) != 0) {
        ::close(fd);
        return -1;
    }
    // With port 0 the system has picked one; it is written back so that the program can be told of
    // it and a reopening uses the same.
    porta = ntohs(a.sin_port);
    nonBloccante(fd);
    return fd;
}

int collega(const QString &host, quint16 porta)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(porta);
    // inet_pton takes numeric IPv4 addresses only, hence the special case for localhost; another
    // host name ends in -1.
    if (inet_pton(AF_INET, host == u"localhost" ? "127.0.0.1" : host.toLatin1().constData(), &a.sin_addr) != 1 ||
        ::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    const int si = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &si, sizeof si);
    // Set only after connect, which therefore blocks until the server has accepted or refused.
    nonBloccante(fd);
    return fd;
}

// What a statement does to the transaction of its link.
enum class Fine { Nessuna, Commit, Chiusura };

// Tells whether a statement ends the transaction. "COMMIT" gives Commit; "rollback" and "set
// autocommit=1" give Chiusura, which clears the link's mark but is never cut; "rollback to
// savepoint a" gives Nessuna, since the transaction goes on.
Fine fineDi(const QString &sql)
{
    static const QRegularExpression commit(QStringLiteral("^\\s*commit\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression chiusura(QStringLiteral("^\\s*(rollback\\s*$|rollback\\s+work|set\\s+autocommit)"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (commit.match(sql).hasMatch())
        return Fine::Commit;
    if (chiusura.match(sql).hasMatch())
        return Fine::Chiusura;
    return Fine::Nessuna;
}

// One link: the program's socket and the server's, with what waits to be written to each.
struct Coppia {
    // -1 means closed. The client's side can be closed alone, while a held-back COMMIT keeps the
    // server's side open.
    int cliente = -1, server = -1;
    QByteArray daCliente; // bytes of the client not yet whole packets
    QByteArray versoServer, versoCliente;
    bool segnato = false;         // the link's transaction sent the fragment
    bool attendeRisposta = false; // its COMMIT went to the server: the answer is dropped
    bool finita = false;
    QByteArray ritardato; // a COMMIT held back, for the server
    std::chrono::steady_clock::time_point quando;
};

} // namespace

struct ProxyDb::Stato {
    QString host;
    quint16 portaServer = 0, porta = 0;
    int ascolto = -1;
    int sveglia[2] = {-1, -1};
    std::thread filo;

    // Guards the fields below except coppie. Once the thread runs, only it changes ascolto, so it
    // may read that without the lock.
    mutable std::mutex m;
    std::condition_variable cv;
    bool fine = false;
    bool chiuso = false;
    int richiesta = 0, eseguita = 0; // Chiudi/Riapri asked of the thread, and done by it
    QString frammento;               // armed cut
    Taglio modo = Taglio::DopoIlCommit;
    bool poiChiudi = false;
    int rifiutaDopo = 0, daRifiutare = 0; // connections refused after the next cut, and still to refuse
    quint16 portaDopo = 0;                // where new links go after the next cut (0: the same server)
    int ritardoMs = 1000;                 // of a COMMIT held back; below 0 until released
    bool rilascia = false;                // the COMMITs held back go now
    int trattenuti = 0;                   // links holding a COMMIT back or awaiting its answer
    quint64 giri = 0;                     // rounds of the thread's loop, for a caller waiting for one
    int tagli = 0;
    QString frammentoErrore; // armed error answer
    QByteArray errore;       // its packet's payload
    QString frammentoPrima;  // armed work before a statement
    QString frammentoChiudi; // armed close at a statement
    std::function<void()> prima;
    QStringList istruzioni;
    std::list<Coppia> coppie; // the thread's alone

    // Makes poll return at once instead of at its timeout. The result can be ignored: if the pipe
    // is full, a wake-up is already waiting in it.
    void sveglia1()
    {
        const char c = 1;
        [[maybe_unused]] const ssize_t n = ::write(sveglia[1], &c, 1);
    }

    // May be called twice on a link. It only marks the link as ended, because giro() may still
    // hold pointers to it; the removal comes at the start of the next round.
    void chiudiCoppia(Coppia &c)
    {
        if (c.cliente >= 0)
            ::close(c.cliente);
        if (c.server >= 0)
            ::close(c.server);
        c.cliente = c.server = -1;
        c.finita = true;
    }

    void accetta()
    {
        // The listening socket does not block, so the loop ends when no connection is waiting.
        for (;;) {
            const int fd = ::accept4(ascolto, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                return;
            // A refused connection is accepted and closed at once, so the program loses it before
            // any greeting of the server. After RifiutaDopoIlTaglio(2) and a cut, the next two end
            // here and the third goes through.
            if (std::lock_guard<std::mutex> g(m); daRifiutare > 0) {
                --daRifiutare;
                ::close(fd);
                continue;
            }
            quint16 verso = 0;
            {
                // The port is copied so that the blocking connect below runs without the lock.
                std::lock_guard<std::mutex> g(m);
                verso = portaServer;
            }
            const int server = collega(host, verso);
            if (server < 0) {
                ::close(fd);
                continue;
            }
            const int si = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &si, sizeof si);
            nonBloccante(fd);
            Coppia c;
            c.cliente = fd;
            c.server = server;
            // Appending to a std::list leaves pointers to the other links valid; the new one is
            // polled from the next round.
            coppie.push_back(std::move(c));
        }
    }

    // One whole packet of the client: forwarded, or the COMMIT that the armed cut takes. False when
    // the link is cut here.
    bool pacchetto(Coppia &c, const QByteArray &p)
    {
        // A packet has three bytes of length, one sequence number, then its payload. A command
        // starts at sequence 0, which leaves out the login packets; the payload's first byte is
        // the command, and the text begins at byte 5.
        const unsigned char seq = static_cast<unsigned char>(p[3]);
        if (seq == 0 && p.size() > 4) {
            const unsigned char comando = static_cast<unsigned char>(p[4]);
            // A prepared statement is seen once, at its preparation; its executions pass without
            // inspection.
            if (comando == ComQuery || comando == ComStmtPrepare) {
                const QString sql = QString::fromUtf8(p.mid(5));
                std::unique_lock<std::mutex> g(m);
                // Disarmed first, so the work runs once. The lock is released meanwhile so that
                // the work can use the proxy's own methods, but it runs on the proxy's thread: all
                // links stand still, and Chiudi(), Riapri() or RilasciaIlCommit() called from it
                // would wait for this same thread until their time runs out.
                if (!frammentoPrima.isEmpty() && sql.contains(frammentoPrima, Qt::CaseInsensitive)) {
                    frammentoPrima.clear();
                    const std::function<void()> lavoro = std::exchange(prima, {});
                    g.unlock();
                    lavoro();
                    g.lock();
                }
                // Recorded before the faults are checked, so a statement that is cut or answered
                // with an error is in the list too.
                istruzioni << sql;
                if (istruzioni.size() > MassimoIstruzioni)
                    istruzioni.removeFirst();
                // Acts directly rather than through applica(), since this is already the proxy's
                // thread. The statement does not reach the server, and the proxy stays closed
                // until Riapri().
                if (!frammentoChiudi.isEmpty() && sql.contains(frammentoChiudi, Qt::CaseInsensitive)) {
                    frammentoChiudi.clear();
                    chiuso = true;
                    if (ascolto >= 0) {
                        ::close(ascolto);
                        ascolto = -1;
                    }
                    for (Coppia &altra : coppie)
                        chiudiCoppia(altra);
                    return false;
                }
                if (!frammentoErrore.isEmpty() && sql.contains(frammentoErrore, Qt::CaseInsensitive)) {
                    frammentoErrore.clear();
                    const qsizetype n = errore.size();
                    // The header is the length, low byte first, and sequence 1, the answer to a
                    // command sent with 0: a payload of 300 bytes gives 2c 01 00 01. The server
                    // never sees the statement and the link stays up.
                    c.versoCliente += QByteArray(1, char(n & 0xff)) + char((n >> 8) & 0xff) + char((n >> 16) & 0xff) +
                                      char(1) + errore;
                    return true;
                }
                // Marks this link only. If link A sends the fragment and link B commits, B's
                // COMMIT passes and A's is the one cut.
                if (!frammento.isEmpty() && sql.contains(frammento, Qt::CaseInsensitive))
                    c.segnato = true;
                switch (fineDi(sql)) {
                case Fine::Commit:
                    // The fragment may already be spent by a cut on another marked link; then this
                    // COMMIT passes as usual.
                    if (c.segnato && !frammento.isEmpty()) {
                        frammento.clear();
                        ++tagli;
                        // Moving the values out makes them hold for this one cut.
                        daRifiutare = std::exchange(rifiutaDopo, 0);
                        if (portaDopo != 0)
                            portaServer = std::exchange(portaDopo, quint16(0));
                        if (poiChiudi && ascolto >= 0) {
                            // The server away from now on; this link still ends as the cut says.
                            chiuso = true;
                            ::close(ascolto);
                            ascolto = -1;
                        }
                        cv.notify_all();
                        // The COMMIT is never sent, and the server rolls the transaction back when
                        // its connection drops.
                        if (modo == Taglio::InveceDelCommit) {
                            chiudiCoppia(c);
                            return false;
                        }
                        // The program loses its link now, while the server keeps the transaction
                        // and its locks open until giro() sends the stored COMMIT. With a negative
                        // delay the time is never reached, so only RilasciaIlCommit() sends it.
                        if (modo == Taglio::CommitInRitardo) {
                            ::close(c.cliente);
                            c.cliente = -1;
                            c.ritardato = p;
                            c.quando = ritardoMs < 0
                                           ? std::chrono::steady_clock::time_point::max()
                                           : std::chrono::steady_clock::now() + std::chrono::milliseconds(ritardoMs);
                            return false;
                        }
                        // The COMMIT takes effect but the program does not learn of it:
                        // leggiServer() drops the answer and closes the link.
                        c.versoServer += p;
                        c.attendeRisposta = true;
                        return true;
                    }
                    c.segnato = false;
                    break;
                case Fine::Chiusura:
                    c.segnato = false;
                    break;
                case Fine::Nessuna:
                    break;
                }
            }
        }
        c.versoServer += p;
        return true;
    }

    void leggiCliente(Coppia &c)
    {
        char buf[65536];
        const ssize_t n = ::recv(c.cliente, buf, sizeof buf, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
            // The program closed its link: what it sent last (its QUIT) still goes to the server.
            if (!c.versoServer.isEmpty() || !c.daCliente.isEmpty()) [[maybe_unused]]
                const ssize_t s = ::send(c.server, (c.versoServer + c.daCliente).constData(),
                                         size_t(c.versoServer.size() + c.daCliente.size()), MSG_NOSIGNAL);
            chiudiCoppia(c);
            return;
        }
        if (n < 0)
            return;
        c.daCliente.append(buf, n);
        // One read may bring part of a packet or several. A header 05 00 00 00 announces 9 bytes
        // in all; with 7 there, the loop stops and the next read completes them. While a cut
        // COMMIT awaits its answer, nothing more is forwarded.
        while (c.daCliente.size() >= 4 && !c.attendeRisposta) {
            const auto b = [&](int i) { return qint64(static_cast<unsigned char>(c.daCliente[i])); };
            const qint64 lunghezza = b(0) | (b(1) << 8) | (b(2) << 16);
            if (c.daCliente.size() < 4 + lunghezza)
                break;
            const QByteArray p = c.daCliente.left(4 + lunghezza);
            c.daCliente.remove(0, 4 + lunghezza);
            // The link may be closed by now, so its buffer is left alone.
            if (!pacchetto(c, p))
                return;
        }
    }

    void leggiServer(Coppia &c)
    {
        char buf[65536];
        const ssize_t n = ::recv(c.server, buf, sizeof buf, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (n > 0 && !c.attendeRisposta) {
            c.versoCliente.append(buf, n);
            return;
        }
        // The server closed the link, or this is its answer to the cut COMMIT: that never reaches
        // the program.
        if (!c.attendeRisposta && !c.versoCliente.isEmpty()) [[maybe_unused]]
            const ssize_t s =
                ::send(c.cliente, c.versoCliente.constData(), size_t(c.versoCliente.size()), MSG_NOSIGNAL);
        chiudiCoppia(c);
    }

    static bool scrivi(int fd, QByteArray &dati)
    {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
        // would end the test program. What was not taken stays in dati for the next POLLOUT.
        const ssize_t n = ::send(fd, dati.constData(), size_t(dati.size()), MSG_NOSIGNAL);
        if (n > 0)
            dati.remove(0, n);
        return n >= 0 || errno == EAGAIN || errno == EINTR;
    }

    // Brings the sockets in line with chiuso, on the thread that owns them. eseguita is set last,
    // so the caller in applica() goes on only when the work is done.
    void comandi()
    {
        std::unique_lock<std::mutex> l(m);
        if (richiesta == eseguita)
            return;
        if (chiuso)
            for (Coppia &c : coppie)
                chiudiCoppia(c);
        if (chiuso && ascolto >= 0) {
            ::close(ascolto);
            ascolto = -1;
        } else if (!chiuso && ascolto < 0) {
            ascolto = ascolta(porta);
        }
        eseguita = richiesta;
        cv.notify_all();
    }

    void giro()
    {
        for (;;) {
            comandi();
            bool ora = false;
            {
                std::lock_guard<std::mutex> g(m);
                if (fine)
                    return;
                ora = rilascia;
            }
            // Ended links are erased here, where no pointers from the last round are in use.
            coppie.remove_if([](const Coppia &c) { return c.finita; });
            {
                // Counts links whose COMMIT is held or unanswered; RilasciaIlCommit() waits for
                // this to reach 0.
                const int n = int(std::count_if(coppie.begin(), coppie.end(), [](const Coppia &c) {
                    return !c.ritardato.isEmpty() || c.attendeRisposta;
                }));
                std::lock_guard<std::mutex> g(m);
                trattenuti = n;
                ++giri;
                cv.notify_all();
            }
            // A COMMIT that is due joins the normal output, and its answer then closes the link.
            for (Coppia &c : coppie)
                if (!c.ritardato.isEmpty() && (ora || std::chrono::steady_clock::now() >= c.quando)) {
                    c.versoServer += c.ritardato;
                    c.ritardato.clear();
                    c.attendeRisposta = true;
                }
            // The order is fixed: the wake-up pipe, the listening socket if open, then two entries
            // for each link. The index k below walks the same order.
            std::vector<pollfd> fds;
            fds.push_back({sveglia[0], POLLIN, 0});
            if (ascolto >= 0)
                fds.push_back({ascolto, POLLIN, 0});
            std::vector<Coppia *> di;
            for (Coppia &c : coppie) {
                // poll skips a negative descriptor, so a link whose client side is already closed
                // needs no special case. POLLOUT is asked for only with data waiting, else poll
                // would return at once each time.
                fds.push_back({c.cliente, short(POLLIN | (c.versoCliente.isEmpty() ? 0 : POLLOUT)), 0});
                fds.push_back({c.server, short(POLLIN | (c.versoServer.isEmpty() ? 0 : POLLOUT)), 0});
                di.push_back(&c);
            }
            // The timeout also bounds how late a delayed COMMIT is noticed when there is no
            // traffic.
            if (::poll(fds.data(), fds.size(), 100) < 0 && errno != EINTR)
                return;
            if (fds[0].revents & POLLIN) {
                char b[64];
                [[maybe_unused]] const ssize_t n = ::read(sveglia[0], b, sizeof b);
            }
            size_t k = 1;
            // Tested before the links are read, because pacchetto() can close the listening socket
            // and k would then be off by one.
            if (ascolto >= 0) {
                if (fds[k].revents & POLLIN)
                    accetta();
                ++k;
            }
            for (Coppia *c : di) {
                const pollfd &fc = fds[k++], &fs = fds[k++];
                // finita is checked before each step, since an earlier step, or a statement on
                // another link, may have closed this one.
                if (!c->finita && (fc.revents & POLLOUT) && !scrivi(c->cliente, c->versoCliente))
                    chiudiCoppia(*c);
                if (!c->finita && (fs.revents & POLLOUT) && !scrivi(c->server, c->versoServer))
                    chiudiCoppia(*c);
                if (!c->finita && (fc.revents & (POLLIN | POLLHUP | POLLERR)))
                    leggiCliente(*c);
                if (!c->finita && (fs.revents & (POLLIN | POLLHUP | POLLERR)))
                    leggiServer(*c);
            }
        }
    }

    // Asks the thread to apply `chiuso` and waits until it did.
    void applica(bool chiudi)
    {
        std::unique_lock<std::mutex> l(m);
        chiuso = chiudi;
        ++richiesta;
        sveglia1();
        // The wait releases the lock, which the thread needs to do the work. It gives up after ten
        // seconds.
        cv.wait_for(l, std::chrono::seconds(10), [this] { return eseguita == richiesta; });
    }
};

ProxyDb::ProxyDb(const QString &porta) : s_(std::make_unique<Stato>())
{
    const TestServer &t = TestServer::get();
    s_->host = t.host;
    s_->portaServer = quint16((porta.isEmpty() ? t.port : porta).toUInt());
    // A failure here or in ascolta() leaves the thread unstarted, which is what ok() reports.
    if (::pipe2(s_->sveglia, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    s_->ascolto = ascolta(s_->porta);
    if (s_->ascolto < 0)
        return;
    s_->filo = std::thread([this] { s_->giro(); });
}

ProxyDb::~ProxyDb()
{
    if (s_->filo.joinable()) {
        {
            std::lock_guard<std::mutex> g(s_->m);
            s_->fine = true;
        }
        s_->sveglia1();
        // The thread must have ended before its links and descriptors are closed below. A COMMIT
        // still held back is then never sent.
        s_->filo.join();
    }
    for (Coppia &c : s_->coppie)
        s_->chiudiCoppia(c);
    if (s_->ascolto >= 0)
        ::close(s_->ascolto);
    for (int fd : s_->sveglia)
        if (fd >= 0)
            ::close(fd);
}

bool ProxyDb::ok() const
{
    return s_->filo.joinable();
}

QString ProxyDb::porta() const
{
    return QString::number(s_->porta);
}

// Arms one cut, replacing any armed before; it strikes at the COMMIT of the first link that sends
// the fragment and then commits.
void ProxyDb::TagliaAlCommit(const QString &frammento, Taglio modo, bool poiChiudi)
{
    std::lock_guard<std::mutex> g(s_->m);
    s_->frammento = frammento;
    s_->modo = modo;
    s_->poiChiudi = poiChiudi;
}

void ProxyDb::RispondiConErrore(const QString &frammento, int codice, const QString &sqlstate, const QString &testo)
{
    std::lock_guard<std::mutex> g(s_->m);
    s_->frammentoErrore = frammento;
    // The payload of a MySQL error packet: ff, the code low byte first, '#', five characters of
    // SQLSTATE, then the text. Code 1213 gives bd 04. sqlstate has to have five characters, or the
    // text would be read as part of it.
    s_->errore = QByteArray(1, char(0xff)) + char(codice & 0xff) + char((codice >> 8) & 0xff) + '#' +
                 sqlstate.toLatin1().left(5) + testo.toUtf8();
}

void ProxyDb::PrimaDellIstruzione(const QString &frammento, std::function<void()> prima)
{
    std::lock_guard<std::mutex> g(s_->m);
    s_->frammentoPrima = frammento;
    s_->prima = std::move(prima);
}

void ProxyDb::ChiudiAllIstruzione(const QString &frammento)
{
    std::lock_guard<std::mutex> g(s_->m);
    s_->frammentoChiudi = frammento;
}

void ProxyDb::RifiutaDopoIlTaglio(int connessioni)
{
    std::lock_guard<std::mutex> g(s_->m);
    s_->rifiutaDopo = connessioni;
}

void ProxyDb::InoltraDopoIlTaglio(const QString &porta)
{
    std::lock_guard<std::mutex> g(s_->m);
    // Port 0, also the result of text that is no number, leaves the server unchanged at the cut.
    s_->portaDopo = quint16(porta.toUInt());
}

void ProxyDb::InoltraDaOra(const QString &porta)
{
    std::lock_guard<std::mutex> g(s_->m);
    // Concerns new links only; those already open stay with their server.
    s_->portaServer = quint16(porta.toUInt());
}

void ProxyDb::RitardaIlCommit(int ms)
{
    std::lock_guard<std::mutex> g(s_->m);
    // Read when the COMMIT is caught, so a change does not affect one already held.
    s_->ritardoMs = ms;
}

void ProxyDb::RilasciaIlCommit()
{
    std::unique_lock<std::mutex> l(s_->m);
    s_->rilascia = true;
    s_->sveglia1();
    // Two rounds at least: the one that sends the COMMIT, then the one that counts its link ended.
    const quint64 da = s_->giri;
    s_->cv.wait_for(l, std::chrono::seconds(10), [&] { return s_->giri >= da + 2 && s_->trattenuti == 0; });
    s_->rilascia = false;
}

int ProxyDb::Tagli() const
{
    std::lock_guard<std::mutex> g(s_->m);
    return s_->tagli;
}

void ProxyDb::Chiudi()
{
    s_->applica(true);
}

void ProxyDb::Riapri()
{
    s_->applica(false);
}

QStringList ProxyDb::Istruzioni() const
{
    std::lock_guard<std::mutex> g(s_->m);
    return s_->istruzioni;
}

bool ProxyDb::Instrada()
{
    // Overwrites what configuraAccountProgramma() set, so it has to come after it; the next SetUp
    // puts the direct address back.
    MySql::Server = QStringLiteral("127.0.0.1");
    MySql::Port = porta();
    return MySql::Connetti(0) && MySql::Connetti(1);
}

bool ProxyDb::InstradaSuNodi()
{
    QStringList nodi = qEnvironmentVariable("ZUX_TEST_DB_NODES").split(',', Qt::SkipEmptyParts);
    if (nodi.size() < 2)
        return false;
    nodi[0] = "127.0.0.1:" + porta();
    MySql::Server = nodi.join(',');
    MySql::DimenticaNodoPreferito(MySql::Server);
    return MySql::Connetti(0) && MySql::Connetti(1);
}

} // namespace zt
