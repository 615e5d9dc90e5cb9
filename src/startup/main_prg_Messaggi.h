#pragma once
// The program's message box routine.

#include <QString>

namespace main_prg {

// Shows a message: "+" a modeless work-in-progress notice (returns at once and stays on screen until
// ChiudiMessaggio), "!" warning, "#" error (its text, never its title, also goes to the log), "?"
// question with Si and No, anything else information. The type is compared exactly (" !" is
// information). The busy pointer is taken down first. True only when Si answered a question; a
// failure is logged and gives false.
bool MostraMessaggio(const QString &tipo, const QString &titolo, const QString &testo);
// Takes down the "+" notice on screen, if any.
void ChiudiMessaggio();

} // namespace main_prg
