#pragma once
// A statement the database refused, in the program's words: what the office reads in a box. The
// driver's own text (English, with the driver's and the server's marks) goes to the program log.

#include <QString>

namespace MySql {

// "[<code>] <words>" for the server's error `codiceNativo` with the driver's text `testo`: the code
// stays in front, as callers read it; the names the server quotes (a table, a column, a value)
// stay in the words; a message the database's own trigger raises is given as it is.
QString ParoleDelDatabase(const QString &codiceNativo, const QString &testo);

// What UltimoErrore holds for a statement the driver failed: the words above, the driver's text
// written to the log (platform/ToolLog.h). A failure without a code (the driver's own, a lost
// link it tells nothing of) keeps its text: the runs tell a lost server by it.
QString ErroreDelDriver(const QString &codiceNativo, const QString &testo);

// The server's message alone, without the driver's marks in front and its note behind.
QString MessaggioDelServer(const QString &testo);

} // namespace MySql
