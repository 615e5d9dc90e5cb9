#pragma once
// The database server as a list of nodes (a Galera cluster): the installation's server setting
// may name several, "host[:port],host[:port],...". The program works on one node at a time and
// moves to the next when its node stops answering.

#include "platform/Odbc.h"

#include <QString>
#include <QVector>

namespace MySql {

struct Nodo {
    QString host, porta;
};

// The nodes a server setting names, in order; a node without its port takes `portaPredefinita`.
// "[::1]:3307" names an IPv6 node. Empty entries are skipped.
QVector<Nodo> NodiDelServer(const QString &server, const QString &portaPredefinita);

// Opens the Qt SQL connection `nome` on the first node of the server setting `p.server` that
// answers and is ready for work, beginning with the one that answered last. `errore` names every
// node tried and why it failed (never the password).
bool ApriSuNodi(const QString &nome, const platform::odbc::Params &p, QString &errore);
// The same from the node `primo` (an index of the list), without writing the log or remembering the
// node: safe on a thread of its own. `aperto` is the node that answered.
bool ApriDalNodo(const QString &nome, const platform::odbc::Params &p, int primo, int &aperto, QString &errore);
// What a connection of the target is opened with (its nodes, account and database).
bool ParametriConnessione(int target, platform::odbc::Params &p, QString &errore);
// The index of the node that answered last for that server setting.
int NodoPreferito(const QString &server);
// The next connection tries the nodes of that server setting in their order again, from the first
// (the setting was changed, or a test begins again).
void DimenticaNodoPreferito(const QString &server);
// The node of the server setting that the Qt SQL connection `nome` was opened on by ApriSuNodi
// (empty when it was not, or when the setting names no node).
Nodo NodoDiApertura(const QString &nome);

// The server the target's connection works on, as "host:port" the server itself names ("" when it
// cannot be read): a table that a cluster does not copy is only on that node.
QString NodoDellaConnessione(int target);

// The node the target's connection works on ("host:port" as the server names itself) when it is a
// cluster node whose reads wait for the others and it has not applied all they certified: a read
// it refused with "Lock wait timeout exceeded" gave up that wait, and no lock was involved. Empty
// otherwise, and when it cannot be told.
QString NodoInRitardo(int target);

// The host of the node the program works on (the server setting itself when it names one node):
// what the back end's pages are told.
QString ServerInUso();

} // namespace MySql
