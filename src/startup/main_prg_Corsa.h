#pragma once
// One long run (an import, an export, a load command, a repair) tells an outage of the database
// server once, and ends with what its statements did, whatever its steps said of them.

#include <QString>
#include <functional>

namespace main_prg {

// While it lives, once the database server stopped answering (SegnalaServerPerso, from the
// statements), the run's messages of type "#" and "!" go to the log instead of a box each: the run
// tells the outage once, with DiciServerNonRisponde. A run that did not is told so at its end, with
// what it had to say. Runs inside a run are part of it.
//
// It also holds the run's mark: a statement that fails for good while it lives, on any connection or
// thread of the run, marks it failed unless its caller said that it expected the failure
// (MySql::ErroreAtteso). The run's closing message is made from the mark, so a step that forgot to
// read its statement's result cannot end the run as done.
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
    // The outage is told by the box of the run's caller, with what its own work left stored: the
    // run's end shows none. `testo` waits instead as the box of a failed write does (ErroreDaDire,
    // titled `titolo`): the caller's next warning or error box tells it, or else it is shown by itself.
    // False, nothing changed, when the server did not stop answering or the run is part of another.
    bool ServerPersoDettoDalChiamante(const QString &titolo, const QString &testo);

    // A statement failed since this object began that its caller had not said it expected.
    bool Fallita() const;
    // The first such failure in words, for the closing message: the step the run was at, the
    // procedure whose statement failed and the server's text. Empty when none failed.
    QString Guasto() const;
    // Names the step the run is at, for the failures that follow (until the next step).
    void Passo(const QString &nome);
    // What the refreshes after the work (DopoIlLavoro) could not show again, in words; empty when
    // they all worked.
    QString NonAggiornato() const;
    // Shows the run's closing message (as MostraMessaggio takes it) made from the mark by
    // ChiusuraDellaCorsa: an empty text with nothing to add shows nothing.
    void Concludi(const QString &tipo, const QString &titolo, const QString &testo) const;

private:
    friend class AzioneFinestra;
    bool esterna_ = false;
    // Begun by a work delivered inside another's open transaction (platform/EventLevel.h): the
    // failures of that work are this run's, never the other's, and the other's are not this run's.
    bool altro_ = false;
    qsizetype primo_ = 0; // the run's failures from this one on are this object's
};

// One window action that writes (a button, a grid edit, a save, a delete, an add): a run of its own,
// whose guard reads and writes go inside it. A failed step that no error or warning box told once it
// had failed is told when the action ends, in one box titled `titolo`: `nonFatto` (what the action
// did not store, as "Il compenso non è stato aggiunto"), then the step that failed; a refresh after
// the work that failed is told as not refreshed, never as work to repeat. Inside another run it is
// part of that run, whose closing tells it.
class AzioneFinestra {
public:
    explicit AzioneFinestra(QString titolo, QString nonFatto = {});
    ~AzioneFinestra();
    AzioneFinestra(const AzioneFinestra &) = delete;
    AzioneFinestra &operator=(const AzioneFinestra &) = delete;

    const CorsaUnMessaggio &Corsa() const { return corsa_; }
    bool Fallita() const { return corsa_.Fallita(); }
    // What a failure from now on leaves undone (after a first change was committed, it names the half
    // that stands).
    void NonFatto(const QString &testo) { nonFatto_ = testo; }

private:
    CorsaUnMessaggio corsa_;
    QString titolo_, nonFatto_;
    qsizetype primo_ = 0;
};

// A closing message, as MostraMessaggio takes it.
struct MessaggioCorsa {
    QString tipo, titolo, testo;
};
// The closing message `m` as the run ended: a statement that failed (`guasto`, the run's mark), whatever
// the run's steps made of it, turns it into an error that names it; what a refresh after the work could
// not show again (`nonAggiornato`) is told; no "con successo" stays with either.
MessaggioCorsa ChiusuraDellaCorsa(MessaggioCorsa m, const QString &guasto, const QString &nonAggiornato);

// The work is done: what follows reads again what the windows show (lists, counters). While one
// lives a failed statement marks no run and brings up no "Prego ripetere l'ultima operazione" box,
// which would have the operator repeat work that was done: inside a run its closing says what was
// not refreshed (`cosa`, as in "l'elenco delle lavorazioni"); outside a run a box says it at once.
class DopoIlLavoro {
public:
    explicit DopoIlLavoro(const QString &cosa);
    ~DopoIlLavoro();
    DopoIlLavoro(const DopoIlLavoro &) = delete;
    DopoIlLavoro &operator=(const DopoIlLavoro &) = delete;

private:
    QString prima_;
};

// Runs `aggiorna` (a refresh after the work) under DopoIlLavoro(`cosa`), and once more when one of
// its statements failed: a refresh that works the second time leaves nothing to tell. The server
// away, it is not tried again.
void AggiornaDopoIlLavoro(const QString &cosa, const std::function<void()> &aggiorna);

// A statement could not reach the database server (`descrizione`: the driver's text, for the log).
void SegnalaServerPerso(const QString &descrizione);
// A run is under way and the server stopped answering during it.
bool ServerPersoNellaCorsa();

// A statement of the run failed for good and its caller had not said it expected it (the database
// layer, from any thread): `descrizione` is the server's text. Nothing outside a run.
void SegnalaIstruzioneFallita(const QString &descrizione);
// A step of the run under way that is no statement failed for good (a file that could not be
// written, a request, a helper program, a check): `descrizione` names it and why. It marks the run as
// a failed statement does, so that the run's closing tells it (during a refresh after the work, as
// what was not refreshed). Nothing outside a run. An error box of the run ("#") marks it the same way
// (MostraMessaggio), and so do the platform's failures (platform/Guasti.h) unless their caller expects them.
void SegnalaPassoFallito(const QString &descrizione);
// A run of the work that runs now is under way (CorsaUnMessaggio). A work delivered inside another
// work's open transaction is not in that work's run: it tells its own failures.
bool InCorsa();
// A write failed outside a run, its caller not expecting it (the statement layer): the database's
// box (`titolo`, `testo`) is shown once the program is back at its event loop, or before the next
// question or information message, or as the next run begins; an error or warning box of the
// caller before then tells the failure in its own words, and the database's is only logged.
void ErroreDaDire(const QString &titolo, const QString &testo);
// Shows the database's box of ErroreDaDire now, if it is still to be told.
void DiErroreInSospeso();
// The database's box of ErroreDaDire whose text is `testo` still waits to be told.
bool ErroreInSospeso(const QString &testo);

// A refresh after the work is under way (DopoIlLavoro), inside a run or outside: a failed statement
// asks nobody to repeat the work.
bool InAggiornamento();
// What the refresh under way shows again (DopoIlLavoro's `cosa`); empty when none is.
QString AggiornamentoInCorso();
// Names the step the run under way is at (CorsaUnMessaggio::Passo), for a procedure that does not
// hold the run.
void PassoDellaCorsa(const QString &nome);

} // namespace main_prg
