/*
 * Runs one statement and copies its whole result into a recordset. Names and rows are gathered
 * locally and handed over only at the end, so a failure leaves `rs` as it was.
 */
#include "support/LetturaQSqlQuery.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace zt {

bool RiempiConQSqlQuery(QSqlDatabase db, const QString &istruzione, MySql::Recordset &rs, QString *errore)
{
    QSqlQuery q(db);
    // Forward-only must be set before exec to take effect.
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    auto fallita = [&] {
        if (errore)
            *errore = "[" + q.lastError().nativeErrorCode() + "] " + q.lastError().text();
        return false;
    };
    if (!q.exec(istruzione))
        return fallita();
    const QSqlRecord rec = q.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    QVector<QVector<QVariant>> rows;
    while (q.next()) {
        QVector<QVariant> row(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row[i] = q.isNull(i) ? QVariant() : q.value(i);
        rows.append(std::move(row));
    }
    // next() returns false both after the last row and on a failed fetch; only the error tells
    // them apart.
    if (q.lastError().isValid() && q.lastError().type() != QSqlError::NoError)
        return fallita();
    rs.Riempi(names, std::move(rows));
    return true;
}

} // namespace zt
