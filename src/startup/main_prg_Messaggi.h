#pragma once
// The program's message box routine.

#include <QString>

namespace main_prg {

// Shows a message: "+" a modeless work-in-progress notice (returns at once), "!" warning, "#" error
// (its text also goes to the log), "?" question with Si and No (true for Si), anything else
// information. The result means something for "?" only.
bool MostraMessaggio(const QString &tipo, const QString &titolo, const QString &testo);
// Takes down the "+" notice on screen, if any.
void ChiudiMessaggio();

} // namespace main_prg
