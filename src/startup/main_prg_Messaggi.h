#pragma once
// The program's message box routine.

#include "startup/main_prg_Corsa.h"

#include <QList>
#include <QString>

namespace main_prg {

// Shows a message: "+" a modeless work-in-progress notice (returns at once and stays on screen until
// ChiudiMessaggio), "!" warning, "#" error (its text, never its title, also goes to the log), "?"
// question with Si and No, anything else information. The type is compared exactly (" !" is
// information). The busy pointer is taken down first. True only when Si answered a question; a
// failure is logged and gives false.
//
// While a run lives (CorsaUnMessaggio), an error ("#") is a failed step of it: it marks the run as a
// failed statement does, so that the run's closing tells it and claims no success. A warning ("!")
// does not: questions and refusals are warnings too; a warning that tells a failed step is shown
// with MostraPassoFallito.
bool MostraMessaggio(const QString &tipo, const QString &titolo, const QString &testo);
// A warning ("!") that tells a step of the run under way that failed while the run goes on (a report
// not written, a file left out): it marks the run as an error box does.
void MostraPassoFallito(const QString &titolo, const QString &testo);
// An error box of a run about the data it writes, not a failed step: the run goes on by design and
// holds back what it concerns (a file not to be sent), so the box marks nothing.
void MostraErroreDeiDati(const QString &titolo, const QString &testo);
// The database layer's own error box: the statement it tells has marked the run already, or its
// caller said that it expected the failure.
void MostraErroreDelDatabase(const QString &titolo, const QString &testo);
// Takes down the "+" notice on screen, if any.
void ChiudiMessaggio();

// While one lives, the error and warning boxes of the work that made it (MostraMessaggio,
// MostraPassoFallito, the database's own) are held instead of shown, each logged; an error still
// marks the run under way. Its maker tells what it takes (Prendi) in a box of its own, which says
// what they stopped; the others are shown as they came, before the next question or information
// message and when it ends. Questions and information messages are never held.
class MessaggiTrattenuti {
public:
    MessaggiTrattenuti();
    ~MessaggiTrattenuti();
    MessaggiTrattenuti(const MessaggiTrattenuti &) = delete;
    MessaggiTrattenuti &operator=(const MessaggiTrattenuti &) = delete;
    // The boxes held so far, in order: none of them is shown any more.
    QList<MessaggioCorsa> Prendi();

    // A box of type `tipo` taken by the innermost holder of the work that runs now (true), or to be
    // shown (false).
    static bool Tieni(const QString &tipo, const QString &titolo, const QString &testo);
    // Shows now what every holder of the work that runs now still holds, in order.
    static void MostraTenuti();

private:
    QList<MessaggioCorsa> tenuti_;
    bool altro_ = false; // made by a work delivered inside another's open transaction
};

} // namespace main_prg
