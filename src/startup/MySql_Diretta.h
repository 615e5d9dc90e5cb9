#pragma once
// The one-pass reads of a target outside its transactions, through the client library on a
// connection of their own: the ODBC driver keeps a whole result in memory before its first row,
// the client library hands the rows over as the server sends them.

#include <QString>

namespace platform::client {
class Connection;
struct Settings;
} // namespace platform::client

namespace MySql {

// LeggiAvanti outside a transaction of its target reads on the target's connection of its own
// (true) or on the target's connection itself (false: the tests of that path).
inline bool LetturaDiretta = true;

// That connection, opened with the parameters the target's connection was opened with (account,
// database, TLS, the node it works on) and the same session; opened again once the target's
// connection was. nullptr, with `errore`, when it cannot be opened; nullptr with `errore` empty while
// it is refused for reaching another server than the target's connection (told once).
platform::client::Connection *ConnessioneDiretta(int target, QString &errore);
// Closes it (a read on it failed: the next one opens it again).
void ChiudiConnessioneDiretta(int target);
// What such a connection of the target is opened with, for a further one (a reading thread's), the
// server it must find included: false, with `errore`, when the target has no connection.
bool ImpostazioniDirette(int target, platform::client::Settings &impostazioni, QString &errore);

} // namespace MySql
