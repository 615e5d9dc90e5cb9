#pragma once
// One long run (an import, an export, a reservation) tells an outage of the database server once.

#include <QString>

namespace main_prg {

// While it lives, once the database server stopped answering (SegnalaServerPerso, from the
// statements), the run's messages of type "#" and "!" go to the log instead of a box each: the run
// tells the outage once, with DiciServerNonRisponde. A run that did not is told so at its end, with
// what it had to say. Runs inside a run are part of it.
class CorsaUnMessaggio {
public:
    CorsaUnMessaggio();
    ~CorsaUnMessaggio();
    CorsaUnMessaggio(const CorsaUnMessaggio &) = delete;
    CorsaUnMessaggio &operator=(const CorsaUnMessaggio &) = delete;
    // The server stopped answering since the run began.
    bool ServerPerso() const;
    // The run's one message of the outage, type "#": "Il server del database non risponde: " + `testo`
    // (what stopped, what was kept, what to do).
    void DiciServerNonRisponde(const QString &titolo, const QString &testo);

private:
    bool esterna_ = false;
};

// A statement could not reach the database server (`descrizione`: the driver's text, for the log).
void SegnalaServerPerso(const QString &descrizione);
// A run is under way and the server stopped answering during it.
bool ServerPersoNellaCorsa();

} // namespace main_prg
