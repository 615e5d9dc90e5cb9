/*
 * Reads a connection's id over that same connection, then sends the kill through runSqlScript,
 * directly or from a delayed thread.
 */
#include "support/SessioneUccisa.h"

#include "startup/MySql.h"
#include "support/TestDb.h"

#include <QSqlQuery>
#include <QVariant>

namespace zt {

QString IdSessione(int target)
{
    QSqlQuery q(MySql::Connessione(target));
    return q.exec("select connection_id()") && q.next() ? q.value(0).toString() : QString();
}

void UccidiSessione(int target)
{
    runSqlScript({}, "kill " + IdSessione(target));
}

// The id is read on the caller's thread, before the pause starts, while the connection is still
// free.
SessioneUccisa::SessioneUccisa(int target, int ms) : SessioneUccisa(IdSessione(target), ms) {}

SessioneUccisa::SessioneUccisa(const QString &id, int ms)
{
    filo_.reset(QThread::create([id, ms] {
        QThread::msleep(ulong(ms));
        runSqlScript({}, "kill " + id);
    }));
    filo_->start();
}

SessioneUccisa::~SessioneUccisa()
{
    filo_->wait();
}

} // namespace zt
