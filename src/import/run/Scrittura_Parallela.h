#pragma once
// Statements sent to the branch database by a connection of their own in a thread of their own, in
// the order given, so that the server writes a file's rows while the reader reads the next ones.
// A file's statements form one transaction of that connection: confirmed when the file was read to
// its end, undone when it failed. A failure marks the run under way (main_prg::CorsaUnMessaggio) as
// one of the run's own connection does, unless the statement was queued under MySql::ErroreAtteso.

#include <QString>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

class QFile;

namespace platform::odbc {
class BloccoRighe;
class InsertABlocchi;
} // namespace platform::odbc

namespace importazione {

class ScritturaParallela {
public:
    // Opens the connection in the thread; Pronta tells whether it could.
    explicit ScritturaParallela(std::size_t inCoda = 16);
    ~ScritturaParallela();
    ScritturaParallela(const ScritturaParallela &) = delete;
    ScritturaParallela &operator=(const ScritturaParallela &) = delete;

    bool Pronta() const { return pronta_; }
    // Queues a statement of the file under way; waits while `inCoda` statements are waiting. False
    // once a statement of the file has failed (Conferma tells the failure).
    bool Accoda(const QString &sql);
    // The same for a statement that reads `file` (kept until the statement has run, then dropped) and
    // must write `righe` rows: other counts fail the file.
    bool Accoda(const QString &sql, std::shared_ptr<QFile> file, qint64 righe);
    // The rows of `blocco` written by the prepared insert `sql` (one "?" a column) as arrays of
    // bound parameters; every row must be written.
    bool Accoda(const QString &sql, std::shared_ptr<const platform::odbc::BloccoRighe> blocco);
    // Waits for the file's statements and confirms them; false with the first failure (`errore`),
    // and then nothing of the file stays in transactional tables.
    bool Conferma(QString &errore);
    // Drops the statements not yet sent, waits for the one under way and undoes the file's.
    void Annulla();

private:
    enum class Tipo { Istruzione, Conferma, Annulla, Fine };
    struct Voce {
        Tipo tipo;
        QString sql;
        std::shared_ptr<QFile> file;
        qint64 righe = -1; // the rows the statement must write (-1: any)
        std::shared_ptr<const platform::odbc::BloccoRighe> blocco;
        // Its failure marks the run under way: its caller had not said it expected it
        // (MySql::ErroreAtteso of the branch's target when it was queued).
        bool segna = true;
    };
    void lavora();
    bool esegui(Voce v); // the worker's step; false when it should stop
    bool apriTransazione();
    void istruzione(const Voce &v);
    bool accoda(Voce v);
    void fallito(const QString &testo); // the file's first failure is kept, and marks the run
    bool attendi(Tipo tipo);

    std::size_t massimo_;
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<Voce> coda_;
    bool pronta_ = false;
    bool avviata_ = false; // the thread has tried its connection
    bool inTransazione_ = false;
    QString errore_;                      // the file's first failure
    bool esito_ = false;                  // of the last confirmation
    std::size_t fatte_ = 0, chieste_ = 0; // confirmations and undos handled / asked for
    QString nome_;
    bool segna_ = true; // of the item under way
    // The worker's prepared inserts, by their text.
    std::map<QString, std::unique_ptr<platform::odbc::InsertABlocchi>> preparate_;
    std::thread t_;
};

} // namespace importazione
