#pragma once
// The service console's client list: its items ("   12 - NAME") and the client id they carry.

#include <QString>
#include <QStringList>

namespace servizio {

// One item: the id right-aligned in five characters (a longer id keeps its last five), " - ", the name.
QString VoceEnte(const QString &enteId, const QString &enteNome);
// Every client of the main database ordered by name, as items; false when the table cannot be read.
bool VociEnti(QStringList &voci);
// The client id of an item: its first six characters without blanks.
QString IdEnteDaVoce(const QString &voce);

} // namespace servizio
