#pragma once
// What a command asked through the scripted seam, one short line per request, and stand-in windows
// for tests that only check that a window of another area is opened.

#include "platform/UiPort.h"

#include <QList>
#include <QStringList>

namespace zt {

// Messages as "type|title|text", modal windows as "finestra <name>", and, with `conInput`, typed
// questions as "input [<default>]".
QStringList RichiesteViste(const QList<ui::Request> &richieste, bool conInput = false);

// Registers, under each name, a window that is a bare object of that name.
void RegistraFinestreFinte(const QStringList &nomi);

class ScriptedPort;
// Makes the window registered under `nome` and opens it as the program does (ui::showModal), the
// port closing it at once: whether it was shown.
bool SiApre(ScriptedPort &port, const QString &nome);

} // namespace zt
