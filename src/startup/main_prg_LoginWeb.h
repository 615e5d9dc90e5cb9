#pragma once
// The web back end's side of the login.

#include <QString>

namespace main_prg {

// The body of the JSON login request, UTF-8.
QByteArray CorpoLoginRest(const QString &utente, const QString &password);
// Sends the REST login; the back end's answer ("OK" when the pair is valid), empty on failure.
QString LoginRest(const QString &utente, const QString &password);
// Tells the back end's logger page of a refused (false) or accepted login, for the installation
// that asks for it.
void NotificaLogger(bool riuscito, const QString &idUtente);

} // namespace main_prg
