#pragma once
// What the SQL console's account may do on the server, as SHOW GRANTS gives it. The console needs
// SELECT on the program's databases and nothing more: FILE lets a statement read and write the
// server's files, SELECT on every database reaches the server's own accounts, and any other privilege
// (or the right to grant) changes what a console must only read. The console window says so each time
// it opens.

#include "tools/service/Query_Esecuzione.h"

#include <QString>
#include <QStringList>

namespace servizio {

struct PrivilegiConsole {
    bool letti = false;       // SHOW GRANTS answered
    bool file = false;        // FILE, or every privilege on every database
    bool oltreSelect = false; // more than SELECT on named databases other than the server's own
    bool password = false;    // reads the program's users' password digests (utilizzatori.password)
};

// The lines of SHOW GRANTS of the account in use (its active role's included).
PrivilegiConsole ValutaPrivilegi(const QStringList &concessioni);
// Connects as the console does and reads its account's privileges; whether it reads the users'
// passwords is asked of the server itself, by reading that column.
PrivilegiConsole LeggiPrivilegiConsole(const OpzioniQuery &opzioni);
// The console window's notice for its account; empty when the account holds SELECT only.
QString AvvisoPrivilegi(const PrivilegiConsole &p, const OpzioniQuery &opzioni);

} // namespace servizio
