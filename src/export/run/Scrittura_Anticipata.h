#pragma once
// The records of a file written by a thread of their own while the run's connection copies the
// file's carried-over data in the file's transaction, a copy that reads the same readings and changes
// none of them. A block the thread cannot write (a record the program builds needs the run's
// thread) and every block after it are left to the run, which takes them over after the copy.

#include "export/run/Lettura_Blocchi.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <exception>
#include <functional>
#include <thread>

namespace esportazione {

class ScritturaAnticipata {
public:
    // `scrivi` writes one block's rows from the thread and says whether it did; false leaves that
    // block to the run, unwritten. An exception stops the writing and is given back by Attendi.
    ScritturaAnticipata(LetturaBlocchi &lettura, std::function<bool(const QStringList &)> scrivi);
    // Stops the thread after the block it writes.
    ~ScritturaAnticipata();
    ScritturaAnticipata(const ScritturaAnticipata &) = delete;
    ScritturaAnticipata &operator=(const ScritturaAnticipata &) = delete;

    struct Esito {
        bool finita = false;   // every block written
        bool lasciato = false; // `righe` is a block read but not written: the run writes it
        QStringList righe;
        QString errore;               // why a block could not be read ahead
        std::exception_ptr eccezione; // thrown by `scrivi`
    };
    // Waits for the thread (once); the blocks it did not take stay in the reading for the run.
    Esito Attendi();

private:
    void lavora();
    LetturaBlocchi &lettura_;
    const std::function<bool(const QStringList &)> scrivi_;
    std::atomic<bool> ferma_{false};
    Esito esito_;
    std::thread filo_;
};

} // namespace esportazione
