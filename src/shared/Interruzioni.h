#pragma once
// How a long run (an import, an export, a step of either) stops before its end: thrown where the
// trouble is found, deep inside the run, and caught once at the run's boundary, which decides what
// the user is told and what is undone.

#include <QString>
#include <functional>

namespace interruzioni {

// An unexpected fault: the boundary reports it with the run's own message and this description.
struct Guasto {
    QString descrizione;
};
// The run stops; the reason has been told to the user already.
struct Arresto {};

// How a run ended.
struct Fine {
    bool completata = true;
    bool guasto = false; // stopped by a Guasto or by a standard exception, described below
    QString descrizione;
};

// The boundary of a run: runs `corsa` and turns its stops, and any standard exception (a fault with
// its text), into the run's end. No exception leaves it.
Fine Esegui(const std::function<void()> &corsa);

} // namespace interruzioni
