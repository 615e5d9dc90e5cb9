#pragma once
// The program's message box routine.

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

} // namespace main_prg
