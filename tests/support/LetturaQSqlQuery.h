#pragma once
// The program's earlier way of filling a recordset: a forward-only QSqlQuery over Qt's ODBC
// driver, every value as the driver gives it. Kept for the tests that compare the bound-array read
// with it and for the read benchmark's figure of before; the program no longer reads so.

#include "startup/MySql.h"

#include <QSqlDatabase>
#include <QString>

namespace zt {

// False with `errore` (the driver's code and text) when the statement failed.
bool RiempiConQSqlQuery(QSqlDatabase db, const QString &istruzione, MySql::Recordset &rs, QString *errore = nullptr);

} // namespace zt
