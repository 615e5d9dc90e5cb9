#pragma once
// Rows that transactions write to meet one another on every server of the database. A lock taken
// with GET_LOCK or SELECT … FOR UPDATE holds on one node of a cluster only; a row written inside
// the transaction is in its write set, so two transactions on two nodes that write the same row
// cannot both commit.

#include <QString>

namespace MySql {

// Inside an open transaction of the target: writes the row named `nome` of the branch's table of
// shared locks (made on first use). Another transaction writing the same name waits for this one on
// one server, and on a cluster is rolled back with a conflict at its commit (InTransazione begins it
// again, so it reads what this one wrote). False when the row could not be written.
bool PrendiBlocco(int target, const QString &nome);
// The table of those rows.
inline const QString TabellaBlocchi = QStringLiteral("blocchi_condivisi");

} // namespace MySql
