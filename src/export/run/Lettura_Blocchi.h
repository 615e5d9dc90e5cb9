#pragma once
// The blocks of a result file's rows (the records the server built, or the packed rows of those the
// program builds) read ahead, each by a connection of its own in a thread of its own, while the run
// writes the lines of the blocks before: the server reads several blocks at once, where one
// connection waited for each block in turn. Only reads: the claims keep the readings, and the SPE
// marking's count still checks what was written.

#include <QString>
#include <QStringList>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::client {
class Connection;
}

namespace esportazione {

// Tests: called in a reading thread before block `n` (from 0) is read; false makes that read fail.
inline std::function<bool(int n)> ProvaLetturaBlocco;

class LetturaBlocchi {
public:
    // `istruzioni`: each block's complete statement, in the file's order; `connessioni` read at
    // once, and at most `avanti` blocks wait read beyond the one the run writes.
    LetturaBlocchi(QStringList istruzioni, int connessioni, int avanti);
    ~LetturaBlocchi();
    LetturaBlocchi(const LetturaBlocchi &) = delete;
    LetturaBlocchi &operator=(const LetturaBlocchi &) = delete;

    // The next block's rows (the first column, as text), once it is read. False when it could not
    // be read (`errore` says why, as the server or the driver put it) or when no block is left
    // (`errore` empty); after a false the reading stops.
    bool Prossimo(QStringList &righe, QString &errore);

private:
    struct Blocco {
        QStringList righe;
        QString errore;
    };
    bool connetti(int numero, platform::client::Connection &connessione);
    void lavora(int numero);
    bool leggi(platform::client::Connection &connessione, int n, Blocco &b);

    const QStringList istruzioni_;
    const int avanti_;
    std::mutex m_;
    std::condition_variable cv_;
    std::map<int, Blocco> letti_;
    int prossimo_ = 0;   // the next block a thread takes
    int consegnati_ = 0; // blocks handed to the run
    int avviati_ = 0;    // threads that tried their connection, in their order
    int senzaConnessione_ = 0;
    QString erroreConnessione_;
    bool fine_ = false;
    std::vector<std::thread> fili_;
};

} // namespace esportazione
