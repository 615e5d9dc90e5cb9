#include "support/StatisticheStantie.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
#include <functional>

namespace zt {

namespace {

[[nodiscard]] bool esegui(QSqlDatabase db, const QString &sql, QString &errore)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    errore = sql + ": " + q.lastError().text();
    return false;
}

QString nome(const QString &tabella)
{
    return "`" + QString(tabella).replace('`', "``") + "`";
}

QString letterale(const QString &testo)
{
    return "'" + QString(testo).replace('\\', "\\\\").replace('\'', "''") + "'";
}

void raccogli(const QJsonValue &v, std::vector<Accesso> &piano)
{
    if (v.isArray()) {
        for (const QJsonValue &e : v.toArray())
            raccogli(e, piano);
        return;
    }
    if (!v.isObject())
        return;
    const QJsonObject o = v.toObject();
    if (o.contains(QStringLiteral("table_name")) && o.contains(QStringLiteral("access_type")))
        piano.push_back(
            {o.value("table_name").toString(), o.value("access_type").toString(), o.value("key").toString()});
    for (auto i = o.begin(); i != o.end(); ++i)
        raccogli(i.value(), piano);
}

// Runs `passi` with the session's writes kept on this node. On a cluster the planted figures and
// the table changes would otherwise be applied on the other nodes too, where the applier waits on
// the server's own statistics updates and holds up the whole cluster.
bool soloSuQuestoNodo(QSqlDatabase db, QString &errore, const std::function<bool()> &passi)
{
    QSqlQuery q(db);
    const bool cluster = q.exec("select @@session.wsrep_on") && q.next() && q.value(0).toInt() == 1;
    if (cluster && !esegui(db, "set session wsrep_on=0", errore))
        return false;
    const bool ok = passi();
    QString scarto;
    if (cluster && !esegui(db, "set session wsrep_on=1", ok ? errore : scarto))
        return false;
    return ok;
}

} // namespace

StatisticheStantie::StatisticheStantie(QSqlDatabase db, const QString &tabella, qint64 righe)
    : db_(db), tabella_(tabella)
{
    // Written out in the statements: the driver's bound texts end with a NUL that no name matches.
    const QString dove = " where database_name=database() and table_name=" + letterale(tabella);
    const QString n = QString::number(righe);
    // The statistics start from the rows as they are, every index with its row; from then on the
    // server leaves them as planted.
    bool tenute = false;
    ok = soloSuQuestoNodo(db, errore, [&] {
        bool fatto = esegui(db, "alter table " + nome(tabella) + " stats_auto_recalc=0", errore) &&
                     esegui(db, "analyze table " + nome(tabella), errore) &&
                     esegui(db, "set session lock_wait_timeout=60", errore);
        // A recalculation the server had already queued for the rows just written can still land over
        // the planted figures, and the reload after the rename is not seen at once: plant again until
        // it holds.
        for (int prova = 0; fatto && !tenute && prova < 5; ++prova)
            tenute = (fatto = pianta(db, tabella, dove, n, errore)) && attendiRighe(righe);
        return fatto;
    });
    if (ok && !tenute) {
        ok = false;
        errore = "the server still believes " + tabella + " holds " + QString::number(RigheCredute()) + " rows";
    }
}

bool StatisticheStantie::pianta(QSqlDatabase db, const QString &tabella, const QString &dove, const QString &n,
                                QString &errore)
{
    return esegui(db,
                  "update mysql.innodb_table_stats set n_rows=" + n +
                      ", clustered_index_size=1, sum_of_other_index_sizes=1" + dove,
                  errore) &&
           esegui(db,
                  "update mysql.innodb_index_stats set stat_value=least(stat_value, " + n + ")" + dove +
                      " and stat_name like 'n\\_diff\\_pfx%'",
                  errore) &&
           esegui(db,
                  "update mysql.innodb_index_stats set stat_value=1" + dove +
                      " and stat_name in ('size', 'n_leaf_pages')",
                  errore) &&
           // The server reads a table's saved statistics when it loads the table, at a restart or
           // after a rename (FLUSH TABLE keeps the loaded ones).
           esegui(db,
                  "rename table " + nome(tabella) + " to " + nome(tabella + "_stantia") + ", " +
                      nome(tabella + "_stantia") + " to " + nome(tabella),
                  errore);
}

bool StatisticheStantie::attendiRighe(qint64 righe) const
{
    QElapsedTimer t;
    t.start();
    while (RigheCredute() != righe) {
        if (t.elapsed() > 5000)
            return false;
        QThread::msleep(100);
    }
    return true;
}

StatisticheStantie::~StatisticheStantie()
{
    QString scarto;
    // Only the statistics setting of a test table is put back: a failure changes no result.
    soloSuQuestoNodo(db_, scarto, [&] {
        (void)esegui(db_, "alter table " + nome(tabella_) + " stats_auto_recalc=default", scarto);
        (void)esegui(db_, "analyze table " + nome(tabella_), scarto);
        return true;
    });
}

qint64 StatisticheStantie::RigheCredute() const
{
    QSqlQuery q(db_);
    return q.exec("select table_rows from information_schema.tables where table_schema=database() and table_name=" +
                  letterale(tabella_)) &&
                   q.next()
               ? q.value(0).toLongLong()
               : -1;
}

std::vector<Accesso> PianoDi(QSqlDatabase db, const QString &istruzione, QString *errore)
{
    std::vector<Accesso> piano;
    QSqlQuery q(db);
    if (!q.exec("explain format=json " + istruzione) || !q.next()) {
        if (errore)
            *errore = q.lastError().text();
        return piano;
    }
    raccogli(QJsonDocument::fromJson(q.value(0).toString().toUtf8()).object(), piano);
    return piano;
}

QStringList AccessiA(const std::vector<Accesso> &piano, const QString &tabella)
{
    QStringList a;
    for (const Accesso &x : piano)
        if (x.tabella == tabella)
            a << x.tipo + "/" + x.indice;
    return a;
}

Contatori LeggiContatori(QSqlDatabase db)
{
    Contatori c;
    QSqlQuery q(db);
    // Reading them counts no row of their own.
    if (!q.exec("show session status like 'Handler%'"))
        return c;
    while (q.next())
        c.insert(q.value(0).toString(), q.value(1).toLongLong());
    return c;
}

Contatori ContatoriDi(QSqlDatabase db, const std::function<void()> &corpo)
{
    const Contatori prima = LeggiContatori(db);
    corpo();
    Contatori dopo = LeggiContatori(db);
    for (auto i = dopo.begin(); i != dopo.end(); ++i)
        i.value() -= prima.value(i.key());
    return dopo;
}

} // namespace zt
