#pragma once
// The work behind the small service windows: the messages sent to readers' terminals, the main
// database test of the connection panel and the saving of a grid schema's column widths.

#include <QList>
#include <QString>
#include <QStringList>

namespace MySql {
class Recordset;
}

namespace main_prg {

// The messages sent to the terminals of the readers with these terminal numbers, newest first
// (reader number, read flag, sending user, date and time, title, text). Texts that are not whole
// numbers are dropped; no number gives no row and no statement.
bool LeggiMessaggiLetturisti(const QStringList &numeri, MySql::Recordset &rs);

// The main database account typed in the connection panel.
struct AccountMySqlMain {
    QString dsnMain, server, dbMain, login, password;
    QString driver; // "3.5", "5.1", or empty: the driver in memory stays
};
// Keeps the account in memory, stores it (section MYSQL) and opens the main connection; shows the
// outcome. True when the connection opened.
bool TestaMySqlMain(const AccountMySqlMain &account);

// Joins the widths of a grid's columns with "," and stores them as the widths of column schema
// `schemaId`; the joined text (the grid's width list in memory) in `lista`.
bool SalvaLarghezzeSchema(const QList<int> &larghezze, const QString &schemaId, QString *lista = nullptr);

} // namespace main_prg
