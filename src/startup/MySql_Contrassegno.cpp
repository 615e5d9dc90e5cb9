/*
 * Sets a savepoint and later releases it through one helper, which reports a savepoint the server
 * no longer knows as a conflict.
 */
#include "startup/MySql_Contrassegno.h"
#include "startup/MySql_Parole.h"

#include "startup/MySql_Prova.h"

#include <QSqlError>
#include <QSqlQuery>

namespace MySql {

namespace {

// Shared by both statements and by the error text match, so the three must agree.
const QString Nome = QStringLiteral("zux_transazione");

Guasto esegui(const QSqlDatabase &db, const QString &istruzione, QString &errore)
{
    QSqlQuery q(db);
    if (q.exec(prova::Invia(istruzione, "Contrassegno")))
        return Guasto::Nessuno;
    const QSqlError e = q.lastError();
    errore = ErroreDelDriver(e.nativeErrorCode(), e.text());
    // 1305: no savepoint of that name, the transaction that held it is gone.
    if (e.nativeErrorCode().contains("1305") || e.text().contains(Nome + " does not exist", Qt::CaseInsensitive))
        return Guasto::Conflitto;
    return ClassificaErrore(db, e.nativeErrorCode(), e.text());
}

} // namespace

Guasto PoniContrassegno(const QSqlDatabase &db, QString &errore)
{
    return esegui(db, "savepoint " + Nome, errore);
}

Guasto VerificaContrassegno(const QSqlDatabase &db, QString &errore)
{
    // Releasing keeps the work written since the savepoint; if the savepoint is gone the server
    // answers 1305, which esegui turns into Conflitto.
    return esegui(db, "release savepoint " + Nome, errore);
}

} // namespace MySql
