#pragma once
// Windows of other areas that the main window opens by name (import, export, editors, tools):
// each area registers a maker for its window with the seam (ui::registerWindow); the main window
// shows it modally, handing it values as properties. A window not registered yet opens nothing.

#include "platform/UiPort.h"

#include <QString>
#include <QVariantMap>

class QObject;

namespace finestre {

bool Registrata(const QString &nome);

// Shows the window `nome` modally after setting `proprieta` on it; afterwards `dopo` receives the
// window's properties named in it. False, with a log line, when no window has that name.
bool MostraModale(const QString &nome, const QVariantMap &proprieta = {}, ui::Answer *esito = nullptr,
                  QVariantMap *dopo = nullptr);

// Creates the window `nome` and calls its invokable method `metodo` (which shows what it needs);
// false, with a log line, when the window or the method does not exist.
bool Invoca(const QString &nome, const char *metodo, const QVariantList &argomenti = {});

// A user's command that this version does not carry out yet: logged, and the user is told.
void NonDisponibile(const QString &comando);

} // namespace finestre
