#pragma once
// What the .xls helper program (zux4-xls, over freexl) tells the program's .xls reader through its
// standard output: whether the workbook could be read, its sheet names and, when one was asked for,
// that sheet's rows. freexl falls on some damaged files, so it never runs inside the program.

#include "platform/Spreadsheet.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

namespace platform::spreadsheet::xls {

// Unreadable: freexl opened the file and then gave up, on a workbook that is not encrypted (a text
// cell too long for it, past about 16,000 characters, is one such case).
enum class Status : qint32 { Ok = 0, Damaged = 1, Password = 2, NoSheets = 3, NoSuchSheet = 4, Unreadable = 5 };

// The helper's side: a header, the rows one at a time, then the end mark.
class OutputWriter {
public:
    explicit OutputWriter(QIODevice *out) : s_(out) { s_.setVersion(QDataStream::Qt_6_4); }
    void header(Status status, const QStringList &sheetNames);
    void row(const CellRow &row); // trailing empty cells are left out
    void end();

private:
    QDataStream s_;
};

struct Output {
    Status status = Status::Damaged;
    QStringList sheetNames;
    QList<CellRow> rows;
};

enum class Decoded { Whole, Broken, TooManyCells };
// The program's side. Broken: not a whole output (the helper ended early or wrote something else).
Decoded decode(const QByteArray &bytes, Output *out, qint64 maxCells);

} // namespace platform::spreadsheet::xls
