#include "startup/MySql_Incerto.h"

#include "platform/Odbc.h"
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
    QString nodo;    // its node (Identita)
    QString membro;  // its node's id in the cluster (empty on a single server)
    QString cliente; // where the server saw it come from (host and port of the program's end)
    Nodo indirizzo;  // the node of the server setting the link was opened on
};

QMap<int, Sessione> &sessioni()
{
    static QMap<int, Sessione> m;
    return m;
}

QString testo(const QSqlDatabase &db, const QString &istruzione)
{
    QSqlQuery q(db);
    return q.exec(istruzione) && q.next() ? q.value(0).toString() : QString();
}

// A link's node as the server names it, the second that start of it began (session numbers begin
// again at each start) and its id in the cluster: two nodes may share a name. The start is exact:
// the server counts its uptime from the statement's own clock.
const QString Identita =
    QStringLiteral("concat(@@hostname, ':', @@port, '@', unix_timestamp() - (select cast(variable_value as signed) "
                   "from information_schema.global_status where variable_name='Uptime'), ' ', ifnull((select "
                   "variable_value from information_schema.global_status where variable_name='wsrep_gcomm_uuid'), "
                   "''))");

// A node identity's parts: the server's name and port, and when that start of it began.
QString nome(const QString &nodo)
{
    return nodo.section(' ', 0, 0).section('@', 0, 0);
}

qint64 avvio(const QString &nodo)
{
    return nodo.section(' ', 0, 0).section('@', 1).toLongLong();
}

// The link reaches the old session's server, started again since: that session went with the old
// start. A cluster node lets its cluster tell instead (fuoriDalCluster).
bool riavviato(const QString &ora, const Sessione &s)
{
    return s.membro.isEmpty() && ora.section(' ', 1).trimmed().isEmpty() && !s.nodo.isEmpty() &&
           nome(ora) == nome(s.nodo) && avvio(ora) > avvio(s.nodo);
}

QString identita(const QSqlDatabase &db)
{
    return testo(db, "select " + Identita);
}

// The old session ended: killed when it is still there (waiting for a command, or committing), then
// awaited until the server no longer lists it. It is told by its number and by where it came from: a
// server started again within the second gives its numbers again, to whoever connects.
bool finita(const QSqlDatabase &db, const Sessione &s)
{
    if (s.cliente.isEmpty())
        return false;
    const QString dove =
        " from information_schema.processlist where id=" + QString::number(s.id) + " and host=" + Letterale(s.cliente);
    QElapsedTimer t;
    t.start();
    bool uccisa = false;
    do {
        QSqlQuery q(db);
        if (!q.exec("select count(*)" + dove) || !q.next())
            return false;
        if (q.value(0).toLongLong() == 0)
            return true;
        if (!uccisa)
            uccisa = QSqlQuery(db).exec("kill connection " + QString::number(s.id));
        QThread::msleep(50);
    } while (t.elapsed() < AttesaSessioneMs);
    return false;
}

// The old session ended on its own node, reached on a link of its own while the target's link works
// on another one: the node must answer as the one that held it.
bool finitaSulSuoNodo(int target, const Sessione &s)
{
    platform::odbc::Params p;
    QString errore;
    if (s.indirizzo.host.isEmpty() || !ParametriConnessione(target, p, errore))
        return false;
    p.server = s.indirizzo.host;
    p.port = s.indirizzo.porta;
    const QString nome = "zux_sessione_incerta_" + QString::number(target);
    bool ok = false;
    if (platform::odbc::open(nome, p, &errore)) {
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        ok = identita(db) == s.nodo && finita(db, s);
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return ok;
}

// The node of the old session is no longer in the working cluster of the target's node: whatever of
// it the cluster had certified has reached every node, and it certifies nothing more.
bool fuoriDalCluster(int target, const Sessione &s)
{
    if (s.membro.isEmpty())
        return false;
    const QSqlDatabase db = Connessione(target);
    QSqlQuery q(db);
    return testo(db, "select variable_value from information_schema.global_status where "
                     "variable_name='wsrep_cluster_status'") == u"Primary" &&
           q.exec("select count(*) from mysql.wsrep_cluster_members where node_uuid=" + Letterale(s.membro)) &&
           q.next() && q.value(0).toLongLong() == 0;
}

// The target's link works on another node than the old session: that session is known gone once its
// node says so, or once the cluster has let that node go. Either is awaited a while.
bool finitaAltrove(int target, const Sessione &s)
{
    QElapsedTimer t;
    t.start();
    do {
        if (fuoriDalCluster(target, s) || finitaSulSuoNodo(target, s))
            return true;
        QThread::msleep(200);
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
    if (q.exec("select connection_id(), " + Identita +
               ", (select host from information_schema.processlist where id=connection_id())") &&
        q.next()) {
        const QString nodo = q.value(1).toString();
        s = Sessione{db.connectionName(),
                     q.value(0).toLongLong(),
                     nodo,
                     nodo.section(' ', 1).trimmed(),
                     q.value(2).toString(),
                     NodoDiApertura(db.connectionName())};
    } else {
        s = Sessione{};
    }
}

LettureCausali::LettureCausali(int target) : target_(target)
{
    const QSqlDatabase db = Connessione(target);
    QSqlQuery q(db);
    // A server that is no cluster node has nothing to wait for.
    if (!q.exec("select @@wsrep_on, @@session.wsrep_sync_wait") || !q.next() || q.value(0).toInt() == 0)
        return;
    const int prima = q.value(1).toInt();
    if ((prima & 1) != 0 || !QSqlQuery(db).exec("set session wsrep_sync_wait=" + QString::number(prima | 1)))
        return;
    connessione_ = db.connectionName();
    prima_ = prima;
}

LettureCausali::~LettureCausali()
{
    const QSqlDatabase db = Connessione(target_);
    if (!connessione_.isEmpty() && db.connectionName() == connessione_)
        QSqlQuery(db).exec("set session wsrep_sync_wait=" + QString::number(prima_));
}

QString CommitNonRegistrato(const QString &cosa)
{
    return "il collegamento con il server del database si è interrotto durante la conferma " + cosa +
           " e, ricollegato, il programma ha trovato che il server non l'ha registrata";
}

std::optional<bool> AccertaCommit(int target, const Accertamento &accertamento)
{
    const Sessione vecchia = sessioni().value(target);
    if (!ApriConnessione(target)) {
        main_prg::SegnalaServerPerso("commit dall'esito sconosciuto");
        return std::nullopt;
    }
    if (!accertamento)
        return std::nullopt;
    const auto leggi = [&] {
        const LettureCausali causali(target);
        return accertamento();
    };
    // The work there is committed, wherever it is read.
    if (const std::optional<bool> fatto = leggi(); fatto != false)
        return fatto;
    // Not there yet is not never: the COMMIT may still be on its way, until the old session is gone.
    // Only a session of the same start of the same node is the old one: a number is given again by
    // a server started again.
    const QString ora = identita(Connessione(target));
    const bool stessoNodo = !ora.isEmpty() && ora == vecchia.nodo;
    if (vecchia.id > 0 && (riavviato(ora, vecchia) ||
                           (stessoNodo ? finita(Connessione(target), vecchia) : finitaAltrove(target, vecchia))))
        return leggi();
    // The work may have landed while the old session was awaited.
    if (const std::optional<bool> fatto = leggi(); fatto != false)
        return fatto;
    main_prg::ScriviLog("### Commit target=" + QString::number(target) + " dall'esito sconosciuto: la sessione " +
                        QString::number(vecchia.id) + " del nodo " + vecchia.nodo +
                        (stessoNodo ? " è ancora sul server" : " non risulta finita"));
    return std::nullopt;
}

} // namespace MySql
