/*
 * Keeps the upgrade's statements from waiting long on a table in use and finds out who is using
 * it. An AttesaBreve object shortens the lock wait of both sessions for as long as it lives. The
 * caller reads the server clock before a try; if the try fails with a lock timeout, that reading
 * lets ChiTiene separate the sessions already at work from those that queued later.
 * PausaTraTentativi then fills the gap before another try.
 */
#include "startup/Versione_e_Aggiornamenti_Scala_Tenuta.h"

#include "startup/MySql.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "startup/main_prg_Log.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace Versione_e_Aggiornamenti {

AttesaBreve::AttesaBreve()
{
    // The old wait is read before it is changed, and remembered only if the change succeeded, so
    // the destructor touches just the sessions altered here. A target that cannot be read is
    // skipped and keeps its own wait.
    for (int target : {0, 1}) {
        MySql::Recordset rs;
        if (!MySql::ApriRecordset(target, rs, "select @@session.lock_wait_timeout as n") || rs.Eof())
            continue;
        const QString prima = rs.Txt("n");
        if (MySql::EseguiQuery(target, "set session lock_wait_timeout=" + QString::number(AttesaTabellaSecondi)))
            prima_.append({target, prima});
    }
}

AttesaBreve::~AttesaBreve()
{
    for (const auto &[target, prima] : prima_)
        if (!MySql::EseguiQuery(target, "set session lock_wait_timeout=" + prima))
            main_prg::ScriviLog("### Attesa delle tabelle non ripristinata sul target " + QString::number(target));
}

bool TabellaTenutaDaAltri()
{
    // 1205 is the server's lock wait timeout error. The test reads the shared text of the last
    // error, so ask before running another statement.
    return MySql::UltimoErrore.contains(QLatin1String("[1205]"));
}

namespace {

// The server shows its metadata locks (the metadata_lock_info plugin is loaded).
bool bloccoVisibile(int target)
{
    MySql::Recordset rs;
    return MySql::ApriRecordset(target, rs,
                                "select count(*) as n from information_schema.plugins where plugin_name = "
                                "'METADATA_LOCK_INFO' and plugin_status = 'ACTIVE'") &&
           !rs.Eof() && rs.Txt("n").toInt() > 0;
}

} // namespace

InizioTentativo LeggiInizioTentativo(int target)
{
    MySql::Recordset rs;
    // Within one statement now(6) stays fixed, so both texts describe the same instant:
    // 10:00:05.250000 gives 10:00:05 as its second.
    if (!MySql::ApriRecordset(target, rs,
                              "select date_format(now(6), '%Y-%m-%d %H:%i:%s.%f') as istante, "
                              "date_format(now(6), '%Y-%m-%d %H:%i:%s') as secondo") ||
        rs.Eof())
        return {};
    return {rs.Txt("istante"), rs.Txt("secondo")};
}

QString ChiTiene(int target, const QString &tabella, const InizioTentativo &inizio)
{
    if (inizio.istante.isEmpty())
        return {};
    const bool conBlocchi = !tabella.isEmpty() && bloccoVisibile(target);
    // Both sides on the server's clock: a statement that queued behind the try and ran once it gave
    // up was sent after the try began, however late the question or busy the workstation. A
    // transaction's start is kept to the second, so it counts only when begun in a second before the try's.
    QString sql = "select distinct concat(substring_index(p.host, ':', 1), ' (utente ', p.user, ')') as chi "
                  "from information_schema.processlist p where p.id <> connection_id() and "
                  "((p.command not in ('Sleep', 'Daemon') and "
                  "p.time_ms >= timestampdiff(microsecond, cast(? as datetime(6)), now(6)) / 1000 and "
                  "coalesce(p.state, '') not like 'Waiting for%') or p.id in (select trx_mysql_thread_id from "
                  "information_schema.innodb_trx where trx_started < cast(? as datetime))) and ";
    // Order follows the question marks. With a try begun at 10:00:05.25 and asked about at
    // 10:00:15.25, a statement running for 12000 ms counts and one of 9000 ms does not; a
    // transaction begun at 10:00:04 counts, one at 10:00:05 does not.
    QVariantList parametri{inizio.istante, inizio.secondo};
    if (conBlocchi) {
        sql += "p.id in (select thread_id from information_schema.metadata_lock_info where lock_type = "
               "'Table metadata lock' and table_schema = database() and table_name = ?)";
        parametri << tabella;
    } else {
        // Without lock data the match is by current database, so sessions busy on its other tables
        // are listed too.
        sql += "p.db = database()";
    }
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(target, rs, sql + " order by chi", parametri))
        return {};
    QStringList chi;
    for (; !rs.Eof(); rs.MoveNext())
        chi << rs.Txt("chi");
    return chi.join(", ");
}

void PausaTraTentativi()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < qint64(PausaTabellaSecondi) * 1000) {
        // Handlers of pending events run inside this call, so other code of the program can
        // execute during the pause.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
}

} // namespace Versione_e_Aggiornamenti
