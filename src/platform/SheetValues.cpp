/*
 * Turns the numbers and format codes stored in a workbook into the texts the program reads, and
 * words the message for an oversized sheet. A serial date is split into a day and a time that
 * dateTimeText writes out, while one outside the calendar falls back to plain number text.
 * isDateFormat tells from a cell's number format whether its number is a date at all. The
 * functions keep no state between calls.
 */
#include "platform/SheetReader.h"

#include <QDir>
#include <QLocale>
#include <cmath>

namespace platform::spreadsheet {

QString tooManyCellsText(const QString &path, qint64 maxCells)
{
    // Both values go in through one arg() call, so a "%2" within the path is left alone. The
    // Italian locale groups the digits: 4000000 shows as "4.000.000".
    return QString("Il file %1 è troppo grande: il foglio supera %2 celle")
        .arg(QDir::toNativeSeparators(path), QLocale(QLocale::Italian).toString(maxCells));
}

QString numberText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    const double shown = QString::number(value, 'g', 15).toDouble();
    QString s = QString::number(shown, 'f', QLocale::FloatingPointShortest);
    return s == "-0" ? QString("0") : s;
}

QString dateTimeText(const QDate &day, const QTime &time)
{
    if (!day.isValid())
        return time.toString("HH:mm:ss");
    if (!time.isValid() || time == QTime(0, 0))
        return day.toString("dd/MM/yyyy");
    return day.toString("dd/MM/yyyy") + ' ' + time.toString("HH:mm:ss");
}

QString serialDateText(double serial, bool date1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466) // past 31/12/9999
        return numberText(serial);
    // Rounding to whole seconds comes before the split, so a time just short of midnight carries
    // into the next day: 45366.999999 becomes 45367 days and 0 seconds, shown as "16/03/2024".
    const qint64 seconds = qRound64(serial * 86400.0);
    const qint64 days = seconds / 86400;
    const QTime time = QTime(0, 0).addSecs(int(seconds % 86400));
    QDate day;
    if (days == 0)
        day = QDate(); // a time of day alone
    else if (date1904)
        day = QDate(1904, 1, 1).addDays(days);
    else if (days < 60)
        day = QDate(1899, 12, 31).addDays(days); // before the 29/02/1900 that the 1900 system counts
    else
        day = QDate(1899, 12, 30).addDays(days);
    return dateTimeText(day, time);
}

bool isDateFormat(int numFmtId, const QString &formatCode)
{
    if ((numFmtId >= 14 && numFmtId <= 22) || (numFmtId >= 45 && numFmtId <= 47))
        return true;
    // Only the first section counts, and only the parts outside "quoted text", \escapes, _ and * fills
    // and [brackets] (colours, locales); an elapsed-time bracket such as [h] is a time.
    bool quoted = false;
    for (qsizetype i = 0; i < formatCode.size(); ++i) {
        const QChar c = formatCode[i];
        if (quoted) {
            quoted = c != '"';
            continue;
        }
        if (c == '"') {
            quoted = true;
        } else if (formatCode.mid(i, 7).compare("General", Qt::CaseInsensitive) == 0) {
            i += 6;
        } else if (formatCode.mid(i, 8).compare("Standard", Qt::CaseInsensitive) == 0) {
            // Without this skip the S and d of "Standard" would pass for seconds and days; the
            // loop's own ++i makes the eighth step.
            i += 7; // the name some programs write for General
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            const qsizetype end = formatCode.indexOf(']', i);
            if (end < 0)
                return false;
            const QString inside = formatCode.mid(i + 1, end - i - 1).toLower();
            // One letter repeated, as in [hh] or [ss], is elapsed time; [Red] fails the test and
            // is skipped.
            if (!inside.isEmpty() && inside.count(inside[0]) == inside.size() && QString("hms").contains(inside[0]))
                return true;
            i = end;
        } else if (c == ';') {
            return false;
        } else if (QString("dmyhsDMYHS").contains(c)) {
            return true;
        }
    }
    return false;
}

void dropTrailingEmpties(QList<CellRow> &rows)
{
    // Rows are trimmed first, so that a row of blank cells counts as empty below. Gaps before the
    // last filled cell stay, which keeps column positions.
    for (CellRow &row : rows)
        while (!row.isEmpty() && row.last().text.isEmpty())
            row.removeLast();
    while (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
}

} // namespace platform::spreadsheet
