/*
 * Carries a workbook's status, sheet names and rows over a QDataStream. The writer's calls must
 * run header, row for each row, then end, since decode reads in that order and needs the closing
 * mark to answer Whole. Both sides must keep the same field order and stream version.
 */
#include "platform/XlsHelper.h"

namespace platform::spreadsheet::xls {

namespace {

constexpr quint32 magic = 0x5A584C53; // "ZXLS"
constexpr quint8 rowMark = 1, endMark = 0;

} // namespace

void OutputWriter::header(Status status, const QStringList &sheetNames)
{
    s_ << magic << qint32(status) << qint32(sheetNames.size());
    for (const QString &n : sheetNames)
        s_ << n;
}

void OutputWriter::row(const CellRow &row)
{
    // Only the text counts: texts "a", "", "b", "" store three cells, and a row of empty texts
    // stores a count of 0, which keeps its place.
    qsizetype used = row.size();
    while (used > 0 && row[used - 1].text.isEmpty())
        --used;
    s_ << rowMark << qint32(used);
    for (qsizetype i = 0; i < used; ++i)
        s_ << quint8(row[i].type) << row[i].text << row[i].raw;
}

void OutputWriter::end()
{
    s_ << endMark;
}

// Unless the answer is Whole, `out` may hold only part of the workbook.
Decoded decode(const QByteArray &bytes, Output *out, qint64 maxCells)
{
    *out = {};
    QDataStream s(bytes);
    s.setVersion(QDataStream::Qt_6_4);
    quint32 m = 0;
    qint32 status = 0, names = 0;
    s >> m >> status >> names;
    if (s.status() != QDataStream::Ok || m != magic || status < 0 || status > qint32(Status::Unreadable) || names < 0 ||
        names > bytes.size())
        return Decoded::Broken;
    out->status = Status(status);
    // A failed read here stays in the stream's status and is caught after the next mark.
    for (qint32 i = 0; i < names; ++i) {
        QString n;
        s >> n;
        out->sheetNames << n;
    }
    qint64 cells = 0;
    for (;;) {
        quint8 mark = 0xFF;
        s >> mark;
        if (s.status() != QDataStream::Ok)
            return Decoded::Broken;
        if (mark == endMark)
            return s.atEnd() ? Decoded::Whole : Decoded::Broken;
        qint32 count = -1;
        s >> count;
        if (mark != rowMark || count < 0 || count > bytes.size())
            return Decoded::Broken;
        // Checked before the row is reserved; a total equal to maxCells still passes.
        cells += count;
        if (cells > maxCells)
            return Decoded::TooManyCells;
        CellRow row;
        row.reserve(count);
        for (qint32 i = 0; i < count; ++i) {
            quint8 type = 0;
            Cell c;
            s >> type >> c.text >> c.raw;
            if (type > quint8(CellType::Error))
                return Decoded::Broken;
            c.type = CellType(type);
            row.append(std::move(c));
        }
        if (s.status() != QDataStream::Ok)
            return Decoded::Broken;
        out->rows.append(std::move(row));
    }
}

} // namespace platform::spreadsheet::xls
