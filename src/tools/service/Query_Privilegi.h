#pragma once
// What the SQL console's account may do on the server. The console needs SELECT on the program's
// tables and nothing more: FILE lets a statement read and write the server's files, SELECT on every
// database reaches the server's own accounts, any other privilege (or the right to grant) changes
// what a console must only read, and the columns that hold a password, a token or a key must be out
// of its reach. The console window says so each time it opens.

#include "tools/service/Query_Esecuzione.h"

#include <QString>
#include <QStringList>

namespace servizio {

struct PrivilegiConsole {
    bool letti = false;       // SHOW GRANTS answered
    bool file = false;        // FILE, or every privilege on every database
    bool oltreSelect = false; // more than SELECT on named databases other than the server's own
    QStringList segreti;      // the secret columns it reaches, as "tabella.colonna" (SegretiProgramma)
};

// A column of the program's databases that holds a password, a token or a key.
struct Segreto {
    QString tabella, colonna;
    QString cosa;      // what it holds, as the notice names it
    bool sede = false; // of a branch database, else of the main one
};
const QList<Segreto> &SegretiProgramma();

// For a statement the server refused because the account may not read a table that holds a secret
// (its error text): where the console reads that table's other columns, from its view
// "<table>_console", in words; empty for any other error.
QString VistaDellaTabella(const QString &errore);
// The lines of SHOW GRANTS of the account in use (its active role's included).
PrivilegiConsole ValutaPrivilegi(const QStringList &concessioni);
// Connects as the console does and reads its account's privileges; which secret columns it reaches
// is asked of the server itself, as a statement of the console would reach them: through a join
// USING the column, which the server lets through on a grant of the table's other columns alone.
PrivilegiConsole LeggiPrivilegiConsole(const OpzioniQuery &opzioni);
// The console window's notice for its account: everything it may do beyond reading the program's
// tables; empty when it may do nothing more.
QString AvvisoPrivilegi(const PrivilegiConsole &p, const OpzioniQuery &opzioni);

} // namespace servizio
