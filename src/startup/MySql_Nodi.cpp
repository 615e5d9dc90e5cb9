#include "startup/MySql_Nodi.h"

#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

#include <QHash>
#include <QSqlQuery>

#include <QStringList>

namespace MySql {

namespace {

// By server setting: the node that answered last.
QHash<QString, int> &preferiti()
{
    static QHash<QString, int> m;
    return m;
}

// By Qt SQL connection name: the node it was opened on.
QHash<QString, Nodo> &aperture()
{
    static QHash<QString, Nodo> m;
    return m;
}

// A node that is not part of the cluster's working group (cut off, still joining) accepts a
// connection but refuses every statement. A node that is reads causally (the session every
// connection sets up, platform::link::sessionStatements): a read waits until the node has applied
// what the cluster certified before it, so that a workstation on one node sees at once what another
// just wrote on another.
bool pronto(const QString &nome, QString &errore)
{
    QSqlQuery q(QSqlDatabase::database(nome, false));
    // A server that is no cluster node is always ready.
    if (!q.exec("select @@wsrep_on") || !q.next() || q.value(0).toInt() == 0)
        return true;
    if (!q.exec("SHOW STATUS LIKE 'wsrep_ready'") || !q.next() ||
        q.value(1).toString().compare("ON", Qt::CaseInsensitive) != 0) {
        errore = "il nodo non fa parte del cluster attivo";
        return false;
    }
    return true;
}

Nodo leggiNodo(const QString &voce, const QString &portaPredefinita)
{
    Nodo n{voce, portaPredefinita};
    if (voce.startsWith('[')) {
        const int chiusa = voce.indexOf(']');
        if (chiusa > 0) {
            n.host = voce.mid(1, chiusa - 1);
            if (voce.mid(chiusa + 1).startsWith(':'))
                n.porta = voce.mid(chiusa + 2);
        }
    } else if (voce.count(':') == 1) {
        n.host = voce.section(':', 0, 0);
        n.porta = voce.section(':', 1);
    }
    n.host = n.host.trimmed();
    n.porta = n.porta.trimmed();
    if (n.porta.isEmpty())
        n.porta = portaPredefinita;
    return n;
}

} // namespace

QVector<Nodo> NodiDelServer(const QString &server, const QString &portaPredefinita)
{
    QVector<Nodo> nodi;
    for (const QString &voce : server.split(',', Qt::SkipEmptyParts))
        if (!voce.trimmed().isEmpty())
            nodi << leggiNodo(voce.trimmed(), portaPredefinita);
    return nodi;
}

bool ApriDalNodo(const QString &nome, const platform::odbc::Params &p, int primo, int &aperto, QString &errore)
{
    const QVector<Nodo> nodi = NodiDelServer(p.server, p.port);
    aperto = 0;
    if (nodi.isEmpty())
        return platform::odbc::open(nome, p, &errore);
    QStringList errori;
    for (int i = 0; i < nodi.size(); ++i) {
        const int k = (qMax(0, primo) + i) % nodi.size();
        platform::odbc::Params nodo = p;
        nodo.server = nodi[k].host;
        nodo.port = nodi[k].porta;
        QString e;
        if (platform::odbc::open(nome, nodo, &e) && pronto(nome, e)) {
            aperto = k;
            return true;
        }
        errori << nodi[k].host + ":" + nodi[k].porta + " " + e;
    }
    errore = errori.join(" | ");
    return false;
}

int NodoPreferito(const QString &server)
{
    return preferiti().value(server);
}

bool ApriSuNodi(const QString &nome, const platform::odbc::Params &p, QString &errore)
{
    const QVector<Nodo> nodi = NodiDelServer(p.server, p.port);
    const int primo = nodi.isEmpty() ? 0 : preferiti().value(p.server) % nodi.size();
    int k = 0;
    if (!ApriDalNodo(nome, p, primo, k, errore))
        return false;
    if (nodi.isEmpty())
        return true;
    if (k != primo)
        main_prg::ScriviLog("Connessione al nodo " + nodi[k].host + ":" + nodi[k].porta);
    preferiti()[p.server] = k;
    aperture()[nome] = nodi[k];
    return true;
}

void DimenticaNodoPreferito(const QString &server)
{
    preferiti().remove(server);
}

Nodo NodoDiApertura(const QString &nome)
{
    return aperture().value(nome);
}

QString NodoDellaConnessione(int target)
{
    Recordset rs;
    if (!ApriRecordset(target, rs, "select concat(@@hostname, ':', @@port) as nodo") || rs.Eof())
        return {};
    return rs.Txt("nodo");
}

QString NodoInRitardo(int target)
{
    QSqlQuery q(Connessione(target));
    // These questions must not wait for the node themselves: its reads wait for nobody meanwhile. A
    // server without the variable is no cluster node.
    if (!q.exec("set @zux_attesa = @@session.wsrep_sync_wait, session wsrep_sync_wait = 0"))
        return {};
    QString nodo;
    bool indietro = false;
    if (q.exec("select @@wsrep_on, @zux_attesa & 1, concat(@@hostname, ':', @@port)") && q.next() &&
        q.value(0).toInt() != 0 && q.value(1).toInt() != 0) {
        nodo = q.value(2).toString();
        // Writesets received and not yet applied, or a node out of step with the cluster (desynced,
        // joining, a donor).
        if (q.exec("show global status where variable_name in ('wsrep_local_recv_queue', "
                   "'wsrep_local_state_comment')"))
            while (q.next()) {
                const QString nome = q.value(0).toString().toLower(), valore = q.value(1).toString();
                indietro = indietro || (nome == "wsrep_local_recv_queue" && valore.toLongLong() > 0) ||
                           (nome == "wsrep_local_state_comment" && valore.compare("Synced", Qt::CaseInsensitive) != 0);
            }
    }
    q.exec("set session wsrep_sync_wait = @zux_attesa");
    return indietro ? nodo : QString();
}

QString ServerInUso()
{
    const QVector<Nodo> nodi = NodiDelServer(Server, Port);
    if (nodi.size() <= 1)
        return Server;
    return nodi.value(preferiti().value(Server) % nodi.size()).host;
}

} // namespace MySql
