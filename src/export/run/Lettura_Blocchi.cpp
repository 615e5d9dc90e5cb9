/*
 * Runs a list of statements on several threads, each with its own connection, and hands their rows
 * back in the order of the statements, whichever finishes first. The threads claim statement
 * numbers from a shared counter and leave each result in `letti_`, where `Prossimo` waits for the
 * one whose turn it is. One mutex and one condition variable guard all the shared state, so each
 * change wakes every waiter to check its own condition.
 */
#include "export/run/Lettura_Blocchi.h"

#include "export/run/Connessione_Lettura.h"
#include "startup/MySql_Prova.h"

#include <memory>

namespace esportazione {

LetturaBlocchi::LetturaBlocchi(QStringList istruzioni, int connessioni, int avanti)
    : istruzioni_(std::move(istruzioni)), avanti_(std::max(1, avanti))
{
    const int n = std::max(1, std::min<int>(connessioni, int(istruzioni_.size())));
    for (int i = 0; i < n; ++i)
        fili_.emplace_back(&LetturaBlocchi::lavora, this, i);
    // The connections are opened one at a time and before the run goes on: opening one reads and
    // writes the program's list of the cluster's nodes, which the run's own connection shares.
    std::unique_lock l(m_);
    cv_.wait(l, [&] { return avviati_ == int(fili_.size()); });
}

LetturaBlocchi::~LetturaBlocchi()
{
    {
        // Set under the lock, so a thread about to wait can't miss it; a read already under way is
        // finished before the join returns.
        std::lock_guard l(m_);
        fine_ = true;
    }
    cv_.notify_all();
    for (std::thread &t : fili_)
        t.join();
}

// False with `errore` empty means the end, with a text a failure. The failure is told once: a
// later call finds `fine_` set and returns false with no text.
bool LetturaBlocchi::Prossimo(QStringList &righe, QString &errore)
{
    std::unique_lock l(m_);
    errore.clear();
    if (fine_ || consegnati_ >= istruzioni_.size())
        return false;
    const int n = consegnati_;
    // Numbers are claimed in order and a failed read leaves its block too, so block n arrives
    // unless no thread got a connection.
    cv_.wait(l, [&] { return letti_.count(n) > 0 || senzaConnessione_ == int(fili_.size()); });
    const auto it = letti_.find(n);
    if (it == letti_.end() || !it->second.errore.isEmpty()) {
        errore = it == letti_.end() ? erroreConnessione_ : it->second.errore;
        fine_ = true;
        l.unlock();
        cv_.notify_all();
        return false;
    }
    righe = std::move(it->second.righe);
    letti_.erase(it);
    ++consegnati_;
    l.unlock();
    cv_.notify_all();
    return true;
}

bool LetturaBlocchi::connetti(int numero, platform::client::Connection &connessione)
{
    std::unique_lock l(m_);
    cv_.wait(l, [&] { return avviati_ == numero; });
    QString errore;
    const bool ok = ApriConnessioneLettura(connessione, errore);
    if (!ok) {
        ++senzaConnessione_;
        erroreConnessione_ = "nessuna connessione per la lettura dei record: " + errore;
    }
    // Counted after a failed opening too, or the next thread and the constructor would wait
    // forever.
    ++avviati_;
    l.unlock();
    cv_.notify_all();
    return ok;
}

void LetturaBlocchi::lavora(int numero)
{
    // The rows through the client library, as the server sends them, on a connection of this thread.
    platform::client::Connection connessione;
    if (!connetti(numero, connessione))
        return;
    for (;;) {
        int n;
        {
            std::unique_lock l(m_);
            // Limits the blocks held in memory: with `avanti_` 2 and none delivered, 0, 1 and 2
            // may be claimed, and 3 waits until 0 is handed over.
            cv_.wait(l,
                     [&] { return fine_ || (prossimo_ < istruzioni_.size() && prossimo_ <= consegnati_ + avanti_); });
            if (fine_ || prossimo_ >= istruzioni_.size())
                break;
            n = prossimo_++;
        }
        Blocco b;
        const bool ok = leggi(connessione, n, b);
        {
            std::lock_guard l(m_);
            letti_[n] = std::move(b);
        }
        cv_.notify_all();
        if (!ok)
            break;
    }
}

bool LetturaBlocchi::leggi(platform::client::Connection &connessione, int n, Blocco &b)
{
    if (ProvaLetturaBlocco && !ProvaLetturaBlocco(n)) {
        b.errore = QStringLiteral("lettura del blocco fermata dalla prova");
        return false;
    }
    platform::client::Reader lettore(connessione);
    if (!lettore.execute(MySql::prova::Invia(istruzioni_[n], "LetturaBlocchi"))) {
        b.errore = DescriviGuasto(lettore.failure());
        return false;
    }
    const platform::odbc::Kind tipo = lettore.columns().value(0).kind;
    platform::odbc::Rows righe(int(lettore.columns().size()));
    for (; lettore.fetch(righe); righe.clear())
        for (qsizetype r = 0; r < righe.count(); ++r)
            b.righe << (tipo == platform::odbc::Kind::Text
                            ? platform::odbc::textOf(righe.cell(r, 0))
                            : platform::odbc::toVariant(tipo, righe.cell(r, 0)).toString());
    // `fetch` also ends the loop on an error, so rows cut short are told from a complete result
    // only here.
    if (lettore.failed()) {
        b.errore = DescriviGuasto(lettore.failure());
        return false;
    }
    return true;
}

} // namespace esportazione
