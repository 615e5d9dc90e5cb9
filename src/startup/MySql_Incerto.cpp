#include "startup/MySql_Incerto.h"

#include "startup/MySql_Nodi.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Log.h"

#include <QElapsedTimer>
#include <QMap>
#include <QSqlQuery>
#include <QThread>

namespace MySql {

namespace {

struct Sessione {
    QString connessione; // the Qt SQL connection it belongs to
    qint64 id = 0;
    QString nodo;
};

QMap<int, Sessione> &sessioni()
{
    static QMap<int, Sessione> m;
    return m;
}

// The old session ended: killed when it is still there (waiting for a command, or committing), then
// awaited until the server no longer lists it.
bool finita(const QSqlDatabase &db, qint64 id)
{
    QSqlQuery(db).exec("kill connection " + QString::number(id));
    QElapsedTimer t;
    t.start();
    do {
        QSqlQuery q(db);
        if (!q.exec("select count(*) from information_schema.processlist where id=" + QString::number(id)) || !q.next())
            return false;
        if (q.value(0).toLongLong() == 0)
            return true;
        QThread::msleep(50);
    } while (t.elapsed() < AttesaSessioneMs);
    return false;
}

} // namespace

void RicordaSessione(int target)
{
    const QSqlDatabase db = Connessione(target);
    if (!db.isValid() || !db.isOpen())
        return;
    Sessione &s = sessioni()[target];
    if (s.connessione == db.connectionName() && s.id > 0)
        return;
    QSqlQuery q(db);
    if (q.exec("select connection_id(), concat(@@hostname, ':', @@port)") && q.next())
        s = Sessione{db.connectionName(), q.value(0).toLongLong(), q.value(1).toString()};
    else
        s = Sessione{};
}

std::optional<bool> AccertaCommit(int target, const Accertamento &accertamento)
{
    const Sessione vecchia = sessioni().value(target);
    if (!ApriConnessione(target)) {
        main_prg::SegnalaServerPerso("commit dall'esito sconosciuto");
        return std::nullopt;
    }
    // On another node the old session cannot be seen: a cluster certified its COMMIT everywhere or nowhere.
    if (vecchia.id > 0 && NodoDellaConnessione(target) == vecchia.nodo && !finita(Connessione(target), vecchia.id)) {
        main_prg::ScriviLog("### Commit target=" + QString::number(target) + " dall'esito sconosciuto: la sessione " +
                            QString::number(vecchia.id) + " è ancora sul server");
        return std::nullopt;
    }
    if (!accertamento)
        return std::nullopt;
    return accertamento();
}

} // namespace MySql
