#pragma once
// The rows of a query as texts, for the tests that compare what a run left in a table.

#include "support/StampaQt.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <gtest/gtest.h>

namespace zt {

// Each row its values joined by "|" (NULL for a null); a query that fails fails the test.
inline QStringList RigheSql(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << " " << q.lastError().text().toStdString();
    QStringList out;
    while (q.next()) {
        QStringList v;
        for (int i = 0; i < q.record().count(); ++i)
            v << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        out << v.join('|');
    }
    return out;
}

} // namespace zt
