#pragma once
// The mark a transaction leaves on its server, to tell at its commit that the server still holds it.
// A cluster node may undo a transaction for another node's under a command whose answer nobody
// reads (the close of a statement): the session is then outside it, what follows runs in a
// transaction of its own, and a COMMIT answers done for the part after the undo alone. A savepoint
// set before the transaction's first statement lives only as long as that transaction.

#include "startup/MySql.h"

#include <QSqlDatabase>
#include <QString>

namespace MySql {

// Sets the mark in the transaction open on `db`; on failure what ClassificaErrore makes of it, with
// `errore` the driver's text.
Guasto PoniContrassegno(const QSqlDatabase &db, QString &errore);
// Just before the COMMIT: Guasto::Nessuno while the transaction holding the mark is still open;
// Conflitto when the server undid it (the mark is gone, or the question meets the undo itself);
// otherwise the failure of the question. Neither commits nor rolls back.
Guasto VerificaContrassegno(const QSqlDatabase &db, QString &errore);

} // namespace MySql
