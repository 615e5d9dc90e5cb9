#pragma once
// A table whose saved statistics are stale, as a server holds them after a restart when they were
// last saved while the table was nearly empty; and the row-read counters of one session around
// what a test runs on it, which tell how the server read the rows whatever the clock says.

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace zt {

// While it lives, the table `tabella` of `db`'s database keeps its rows but its saved statistics
// say it holds `righe` (each index's distinct values cut to as many), read again by the server as
// after a restart and not recalculated meanwhile. At the end the table's statistics are
// recalculated from its rows and kept up to date again, as the server's default does.
class StatisticheStantie {
public:
    StatisticheStantie(QSqlDatabase db, const QString &tabella, qint64 righe);
    ~StatisticheStantie();
    StatisticheStantie(const StatisticheStantie &) = delete;
    StatisticheStantie &operator=(const StatisticheStantie &) = delete;

    // The rows the server now believes the table holds (as its statistics say, -1 when unread).
    qint64 RigheCredute() const;

    bool ok = false;
    QString errore;

private:
    static bool pianta(QSqlDatabase db, const QString &tabella, const QString &dove, const QString &n, QString &errore);
    bool attendiRighe(qint64 righe) const;

    QSqlDatabase db_;
    QString tabella_;
};

// The session counters of the rows the server read and wrote on one connection (Handler_read_key,
// Handler_read_next, Handler_read_rnd, Handler_read_rnd_next, Handler_tmp_write, Handler_update...).
using Contatori = QHash<QString, qint64>;
Contatori LeggiContatori(QSqlDatabase db);
// How much each counter grew while `corpo` ran on `db`'s session.
Contatori ContatoriDi(QSqlDatabase db, const std::function<void()> &corpo);

// How the server would read each table of a statement (EXPLAIN FORMAT=JSON), its subqueries' and
// derived tables' included: the table as the statement names it (its alias), the access ("eq_ref",
// "ref", "ALL"...) and the index. Empty, with `errore` set, when the server refused the statement.
struct Accesso {
    QString tabella, tipo, indice;
};
std::vector<Accesso> PianoDi(QSqlDatabase db, const QString &istruzione, QString *errore = nullptr);
// The accesses of the plan to the table `tabella`, as "tipo/indice" (e.g. "eq_ref/PRIMARY").
QStringList AccessiA(const std::vector<Accesso> &piano, const QString &tabella);

} // namespace zt
