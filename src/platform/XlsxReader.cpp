// The .xlsx reader: the workbook's parts found through their relationships, then one sheet streamed
// through QXmlStreamReader. Only cell values are read; formulas give their cached result.
#include "platform/SheetReader.h"
#include "platform/Zip.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <functional>

namespace platform::spreadsheet {

namespace {

// The last column is "XFD": X=24, F=6, D=4 give 24*676 + 6*26 + 4 = 16384. Columns count from 0 in
// this code, so the highest valid one is 16383.
constexpr int maxColumns = 16384;
constexpr int maxRows = 1048576;
// A package of a few kilobytes could otherwise inflate one part to gigabytes.
constexpr qint64 maxPartBytes = qint64(256) * 1024 * 1024;

// One entry of a ".rels" part. The type is a long URI of which callers compare only the ending.
struct Relationship {
    QString type;
    QString target; // a part name inside the package
};

// "xl/workbook.xml" + "worksheets/sheet1.xml" -> "xl/worksheets/sheet1.xml"; "/xl/x.xml" -> "xl/x.xml".
QString partName(const QString &sourcePart, const QString &target)
{
    if (target.startsWith('/'))
        return QDir::cleanPath(target.mid(1));
    // A source part without a folder, or the empty name that stands for the package itself, gives
    // an empty folder, so the target is then taken from the root. cleanPath also resolves "..":
    // "xl/worksheets/sheet1.xml" with "../styles.xml" gives "xl/styles.xml".
    const QString folder = sourcePart.contains('/') ? sourcePart.left(sourcePart.lastIndexOf('/') + 1) : QString();
    return QDir::cleanPath(folder + target);
}

QString relsPartOf(const QString &part)
{
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". Without a slash the index is -1, so
    // left(0) is empty and mid(0) is the whole name: "a.xml" gives "_rels/a.xml.rels".
    const qsizetype slash = part.lastIndexOf('/');
    return part.left(slash + 1) + "_rels/" + part.mid(slash + 1) + ".rels";
}

// Control characters and others are stored as "_xHHHH_" ("_x005F_" being the underscore itself).
QString decodeEscapes(const QString &text)
{
    if (!text.contains("_x"))
        return text;
    // Matches do not overlap and decoded text is not scanned again, which is what makes the
    // escaped underscore work: in "_x005F_x0041_" the first seven characters become "_", the rest
    // "x0041_" matches nothing, and the result is the literal "_x0041_".
    static const QRegularExpression escape("_x([0-9A-Fa-f]{4})_");
    QString out;
    qsizetype from = 0;
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        // One escape is one UTF-16 unit, so a character outside the basic plane written as two
        // escapes comes together again from its two halves.
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

// The text of a shared or inline string: its <t>, or the <t> of each rich-text run; phonetic runs skipped.
QString readStringItem(QXmlStreamReader &xml)
{
    // The reader must stand on the start of the item's element; on return it stands on that
    // element's end, so the caller's loop goes on with the next sibling. Every branch has to
    // consume its child whole, or the nesting readNextStartElement() relies on would be lost.
    QString out;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"t") {
            out += xml.readElementText();
        } else if (xml.name() == u"r") {
            while (xml.readNextStartElement()) {
                if (xml.name() == u"t")
                    out += xml.readElementText();
                else
                    xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    return decodeEscapes(out);
}

// "C12" -> column 2 (from 0) and row 11 (from 0); false when the reference is not a cell.
bool parseReference(QStringView ref, int *column, int *row)
{
    // Letters are digits in base 26 with A=1 and no zero: "AB3" gives 1*26 + 2 = 28, so column 27
    // counted from 0. The limit is tested inside the loop so that a long run of letters stops
    // before the int can overflow. The outputs are written only on success.
    int col = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i) {
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (col > maxColumns)
            return false;
    }
    if (i == 0)
        return false;
    bool ok = false;
    // With no digits after the letters toInt() fails, so a whole-column reference such as "A" is
    // not a cell.
    const int r = ref.mid(i).toInt(&ok);
    if (!ok || r < 1 || r > maxRows)
        return false;
    *column = col - 1;
    *row = r - 1;
    return true;
}

// Compares the name without its prefix, so "r:id" is found as "id" whatever prefix the file binds
// to that namespace. A missing attribute and an empty one both give an empty string.
QString attribute(const QXmlStreamReader &xml, QStringView localName)
{
    for (const QXmlStreamAttribute &a : xml.attributes())
        if (a.name() == localName)
            return a.value().toString();
    return {};
}

// A row as it is read: its cells by column, the gaps between them not filled until the whole sheet is
// known to fit (a package of a few kilobytes can ask for millions of empty cells).
struct SparseRow {
    int width = 0;                     // the columns the row will have
    QList<std::pair<int, Cell>> cells; // in reading order; a later cell of a column wins
};

// "A1:C10" -> 30 cells; 0 when the reference is not a range or a cell.
qint64 declaredCells(QStringView ref)
{
    // The corners may come in either order, hence the absolute differences. The product is made in
    // 64 bits because a full sheet, 16384 * 1048576 cells, does not fit in an int.
    const qsizetype colon = ref.indexOf(u':');
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    if (!parseReference(ref.left(colon < 0 ? ref.size() : colon), &c1, &r1))
        return 0;
    if (colon < 0)
        return 1;
    if (!parseReference(ref.mid(colon + 1), &c2, &r2))
        return 0;
    return (qint64(qAbs(c2 - c1)) + 1) * (qint64(qAbs(r2 - r1)) + 1);
}

// Reads one workbook. open() has to come first, and once: it fills the sheet list, the shared
// strings and the date styles by appending to them, and read() needs all three to turn a stored
// value into text. The archive stays open in between, since a sheet's part is only streamed when
// read() asks for it.
class XlsxReader : public SheetReader {
public:
    explicit XlsxReader(qint64 maxCells) : maxCells_(maxCells) {}
    bool open(const QString &path) override;
    QStringList sheetNames() const override;
    bool read(int index, QList<CellRow> *rows) override;

private:
    struct SheetRef {
        QString name;
        QString part;
    };
    bool fail(const QString &text);
    // Runs a body over one part and gathers all the ways it can fail into one message. The body
    // returns false only after calling fail() itself.
    bool parse(const QString &part, bool required, const std::function<bool(QXmlStreamReader &)> &body);
    std::optional<QHash<QString, Relationship>> relationships(const QString &part);
    bool readWorkbook(const QString &part, const QHash<QString, Relationship> &rels);
    bool readSharedStrings(const QString &part);
    bool readStyles(const QString &part);
    bool readRow(QXmlStreamReader &xml, SparseRow *row);
    bool count(qint64 more);
    Cell cellFrom(const QString &type, int style, const QString &value, const QString &inlineText) const;

    std::unique_ptr<ZipReader> zip_;
    QString path_;
    QList<SheetRef> sheets_;
    // In file order: a cell of type "s" holds an index into this list.
    QStringList shared_;
    // One flag per cell format, in file order: a cell's "s" attribute is an index into this list.
    QList<bool> dateStyles_;
    bool date1904_ = false;
    qint64 cells_ = 0;   // cells of the sheet being read, the gaps to fill and the empty rows included
    qint64 entries_ = 0; // cells stored as read (a column given twice counts twice)
    const qint64 maxCells_;
};

// Counts cells before they are stored: false, with the message, past the limit.
bool XlsxReader::count(qint64 more)
{
    // The sum includes what was just asked for, so exactly maxCells_ cells still pass. fail()
    // returns false, which makes the whole expression false past the limit.
    cells_ += more;
    return cells_ <= maxCells_ || fail(tooManyCellsText(path_, maxCells_));
}

bool XlsxReader::fail(const QString &text)
{
    // Returns false so that a caller can report and leave in one statement. A later call replaces
    // the message of an earlier one.
    error = text;
    return false;
}

bool XlsxReader::parse(const QString &part, bool required, const std::function<bool(QXmlStreamReader &)> &body)
{
    // A missing optional part is a success and the body does not run, so whatever it would have
    // filled stays empty.
    if (!zip_->contains(part))
        return !required ||
               fail(QString("Il file %1 è danneggiato: manca la parte %2").arg(QDir::toNativeSeparators(path_), part));
    std::unique_ptr<ZipEntryDevice> dev = zip_->openEntry(part);
    if (!dev)
        return fail(QString("Il file %1 è danneggiato: %2").arg(QDir::toNativeSeparators(path_), zip_->errorString()));
    // The XML reader pulls from the device while the body runs, so the device has to outlive it.
    QXmlStreamReader xml(dev.get());
    const bool done = body(xml);
    if (dev->failed()) // first: a broken part also leaves the XML cut short
        return fail(QString("Il file %1 è danneggiato (%2: %3)")
                        .arg(QDir::toNativeSeparators(path_), part, dev->errorString()));
    // The body has set its own message already; testing the XML error first would replace it with
    // a less exact one.
    if (!done)
        return false;
    // Broken XML makes atEnd() true, so the bodies' loops simply end and return true. This test is
    // what turns that into a failure.
    if (xml.hasError())
        return fail(
            QString("Il file %1 è danneggiato (%2: %3)").arg(QDir::toNativeSeparators(path_), part, xml.errorString()));
    return true;
}

std::optional<QHash<QString, Relationship>> XlsxReader::relationships(const QString &part)
{
    QHash<QString, Relationship> out;
    // An empty part name asks for the relationships of the package itself, the entry point that
    // leads to the workbook.
    const QString rels = part.isEmpty() ? QString("_rels/.rels") : relsPartOf(part);
    const bool ok = parse(rels, false, [&](QXmlStreamReader &xml) {
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship")
                continue;
            // An external target is an address outside the package, so it must not be turned into
            // a part name.
            if (attribute(xml, u"TargetMode").compare("External", Qt::CaseInsensitive) == 0)
                continue;
            out.insert(attribute(xml, u"Id"), {attribute(xml, u"Type"), partName(part, attribute(xml, u"Target"))});
        }
        return true;
    });
    // No value means the part exists but could not be read; a part that is absent gives an empty
    // table instead.
    if (!ok)
        return std::nullopt;
    return out;
}

bool XlsxReader::open(const QString &path)
{
    path_ = path;
    zip_ = std::make_unique<ZipReader>(path);
    // Set before any part is read, so that it covers the relationships and the workbook as well as
    // the sheets.
    zip_->setEntrySizeLimit(maxPartBytes);
    if (!zip_->open())
        return fail(QString("Il file %1 è danneggiato o non è un foglio Excel").arg(QDir::toNativeSeparators(path)));
    const auto packageRels = relationships({});
    if (!packageRels)
        return false;
    // The usual place, kept when the package's relationships do not name a workbook. Only the end
    // of the type is compared because the transitional and the strict variants of the format use
    // different URI prefixes.
    QString workbook = "xl/workbook.xml";
    for (const Relationship &r : *packageRels)
        if (r.type.endsWith("/officeDocument"))
            workbook = r.target;
    // The relationships come before the workbook because a sheet there carries only a relationship
    // id, which readWorkbook() exchanges for a part name.
    const auto workbookRels = relationships(workbook);
    if (!workbookRels || !readWorkbook(workbook, *workbookRels))
        return false;
    QString sharedPart, stylesPart;
    for (const Relationship &r : *workbookRels) {
        if (r.type.endsWith("/sharedStrings"))
            sharedPart = r.target;
        else if (r.type.endsWith("/styles"))
            stylesPart = r.target;
    }
    // Both parts are optional: without shared strings a file can still hold numbers and inline
    // strings, and without styles no number is taken for a date.
    return (sharedPart.isEmpty() || readSharedStrings(sharedPart)) && (stylesPart.isEmpty() || readStyles(stylesPart));
}

bool XlsxReader::readWorkbook(const QString &part, const QHash<QString, Relationship> &rels)
{
    const bool ok = parse(part, true, [&](QXmlStreamReader &xml) {
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"workbookPr") {
                const QString v = attribute(xml, u"date1904");
                date1904_ = v == "1" || v.compare("true", Qt::CaseInsensitive) == 0;
            } else if (xml.name() == u"sheet") {
                // The sheets keep the order of the workbook, and read() takes an index into this
                // order. The part itself is not opened until then.
                sheets_.append({attribute(xml, u"name"), rels.value(attribute(xml, u"id")).target});
            }
        }
        return true;
    });
    // Tested only after a good parse, so that a message about a broken part is not replaced by
    // this one.
    if (ok && sheets_.isEmpty())
        return fail(QString("Il file %1 non contiene fogli").arg(QDir::toNativeSeparators(path_)));
    return ok;
}

bool XlsxReader::readSharedStrings(const QString &part)
{
    return parse(part, true, [&](QXmlStreamReader &xml) {
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"si")
                continue;
            // No sheet may hold more cells: a longer table is only there to fill the memory.
            if (shared_.size() >= maxCells_)
                return fail(tooManyCellsText(path_, maxCells_));
            // Each <si> adds one entry, even when its text is empty: leaving one out would shift
            // the index of all that follow.
            shared_ << readStringItem(xml);
        }
        return true;
    });
}

bool XlsxReader::readStyles(const QString &part)
{
    // Custom format codes by id. They are stored ahead of the cell formats that refer to them, so
    // one pass is enough. A built-in id has no code here, and isDateFormat() then gets the id with
    // an empty string.
    QHash<int, QString> codes;
    return parse(part, true, [&](QXmlStreamReader &xml) {
        // Which of the two lists is being read. <xf> also occurs under cellStyleXfs and <numFmt>
        // under dxfs; counting those would shift every index in dateStyles_.
        QStringView section;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && (xml.name() == u"numFmts" || xml.name() == u"cellXfs"))
                section = {};
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"numFmts" || xml.name() == u"cellXfs") {
                // A view of a literal and not of xml.name(), whose characters belong to the reader
                // and change as it moves on.
                section = xml.name() == u"numFmts" ? u"numFmts" : u"cellXfs";
            } else if (section == u"numFmts" && xml.name() == u"numFmt") {
                codes.insert(attribute(xml, u"numFmtId").toInt(), attribute(xml, u"formatCode"));
            } else if (section == u"cellXfs" && xml.name() == u"xf") {
                const int id = attribute(xml, u"numFmtId").toInt();
                dateStyles_ << isDateFormat(id, codes.value(id));
                xml.skipCurrentElement();
            }
        }
        return true;
    });
}

QStringList XlsxReader::sheetNames() const
{
    QStringList out;
    for (const SheetRef &s : sheets_)
        out << s.name;
    return out;
}

Cell XlsxReader::cellFrom(const QString &type, int style, const QString &value, const QString &inlineText) const
{
    // Turns the stored value into the text to show and its type. The raw value is kept beside it,
    // except for an inline string, which has no <v> and uses its text for both.
    Cell c;
    c.raw = value;
    if (type == "s") {
        bool ok = false;
        const int i = value.toInt(&ok);
        // An index that is not a number or lies outside the table gives an empty text, and the
        // cell ends up Empty below.
        c.text = ok && i >= 0 && i < shared_.size() ? shared_[i] : QString();
        c.type = CellType::Text;
    } else if (type == "inlineStr") {
        c.text = c.raw = inlineText;
        c.type = CellType::Text;
    } else if (type == "str") {
        c.text = decodeEscapes(value);
        c.type = CellType::Text;
    } else if (type == "b") {
        c.text = value == "1" || value == "true" ? "VERO" : "FALSO";
        c.type = CellType::Bool;
    } else if (type == "e") {
        c.text = value;
        c.type = CellType::Error;
    } else if (type == "d") {
        const QDateTime when = QDateTime::fromString(value, Qt::ISODate);
        c.text = when.isValid() ? dateTimeText(when.date(), when.time()) : value;
        c.type = CellType::Date;
    } else if (!value.isEmpty()) {
        // No type, or one not named above, means a number. Only the style tells a date from a
        // plain number: 45292 with a date format is 1 January 2024 when days count from 1900,
        // while a 1904 workbook stores that day as 43830. A value that does not parse is kept as
        // text.
        bool ok = false;
        const double d = value.toDouble(&ok);
        const bool isDate = style >= 0 && style < dateStyles_.size() && dateStyles_[style];
        c.type = !ok ? CellType::Text : isDate ? CellType::Date : CellType::Number;
        c.text = !ok ? value : isDate ? serialDateText(d, date1904_) : numberText(d);
    }
    // Applies to every type, so a formula that returned "" counts as Empty too and readRow() can
    // drop it at the end of a row.
    if (c.text.isEmpty())
        c.type = CellType::Empty;
    return c;
}

bool XlsxReader::readRow(QXmlStreamReader &xml, SparseRow *row)
{
    // The column for a cell without a reference: the one after the previous cell. After "C1" an
    // unnamed cell goes to column 3.
    int next = 0;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"c") {
            xml.skipCurrentElement();
            continue;
        }
        int column = next, ignoredRow = 0;
        const QString ref = attribute(xml, u"r");
        if (!ref.isEmpty() && !parseReference(ref, &column, &ignoredRow))
            return fail(
                QString("Il file %1 è danneggiato: cella %2 non valida").arg(QDir::toNativeSeparators(path_), ref));
        // Only a cell without a reference can get here with such a column, since parseReference()
        // refuses it already.
        if (column >= maxColumns)
            return fail(QString("Il file %1 è danneggiato: troppe colonne").arg(QDir::toNativeSeparators(path_)));
        const QString type = attribute(xml, u"t");
        const int style = attribute(xml, u"s").toInt();
        QString value, inlineText;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"v")
                value = xml.readElementText();
            else if (xml.name() == u"is")
                inlineText = readStringItem(xml);
            else
                xml.skipCurrentElement();
        }
        Cell cell = cellFrom(type, style, value, inlineText);
        // Moved on before an empty cell is skipped, so that an unnamed cell after it still gets
        // its right place.
        next = column + 1;
        if (column >= row->width && cell.type == CellType::Empty)
            continue; // trailing empties are dropped anyway: no gap to fill for them
        // Counts only what the row grows by: with a width of 2, a cell in column 5 adds 6 - 2 = 4,
        // itself and three gaps. A cell inside the width adds 0.
        if (!count(qMax(0, column + 1 - row->width)))
            return false;
        // Cells repeated in one column do not widen the row, so count() does not see them; this
        // second counter bounds the memory they take.
        if (++entries_ > maxCells_)
            return fail(tooManyCellsText(path_, maxCells_));
        row->width = qMax(row->width, column + 1);
        row->cells.append({column, std::move(cell)});
    }
    return true;
}

bool XlsxReader::read(int index, QList<CellRow> *rows)
{
    // The result is cleared first and filled only after the whole sheet was read, so a failure
    // leaves it empty. The counters restart too, which makes the limit apply to each sheet by
    // itself.
    rows->clear();
    cells_ = 0;
    entries_ = 0;
    if (index < 0 || index >= sheets_.size())
        return fail(QString("Foglio %1 inesistente nel file %2").arg(index + 1).arg(QDir::toNativeSeparators(path_)));
    QMap<int, SparseRow> sparse;
    int rowCount = 0;
    const bool ok = parse(sheets_[index].part, true, [&](QXmlStreamReader &xml) {
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            // The size the sheet says it has: refused at once when it is past the limit.
            if (xml.name() == u"dimension") {
                if (declaredCells(attribute(xml, u"ref")) > maxCells_)
                    return fail(tooManyCellsText(path_, maxCells_));
                continue;
            }
            if (xml.name() != u"row")
                continue;
            bool numbered = false;
            int r = attribute(xml, u"r").toInt(&numbered) - 1;
            // A row without a number follows the highest one seen so far.
            if (!numbered)
                r = rowCount;
            if (r < 0 || r >= maxRows)
                return fail(QString("Il file %1 è danneggiato: riga %2 non valida")
                                .arg(QDir::toNativeSeparators(path_))
                                .arg(r + 1));
            // The empty rows before it count as cells: each costs a row of its own.
            if (r > rowCount && !count(r - rowCount))
                return false;
            // Rows may come out of order, so an earlier row must not lower the count.
            rowCount = qMax(rowCount, r + 1);
            // A row number given twice continues the same entry: its width is kept, and columns
            // already counted are not counted again.
            if (!readRow(xml, &sparse[r]))
                return false;
        }
        return true;
    });
    if (!ok)
        return false;
    // Within the limit: the gaps are filled now, each row at its final size.
    rows->resize(rowCount);
    // Each sparse row is erased as soon as it is moved, so that memory for the full rows grows
    // while that of the sparse ones shrinks.
    for (auto it = sparse.begin(); it != sparse.end(); it = sparse.erase(it)) {
        CellRow &row = (*rows)[it.key()];
        row.resize(it->width);
        for (auto &[column, cell] : it->cells)
            row[column] = std::move(cell);
    }
    return true;
}

} // namespace

std::unique_ptr<SheetReader> makeXlsxReader(qint64 maxCells)
{
    // The reader is returned unopened; the caller still has to call open().
    return std::make_unique<XlsxReader>(maxCells);
}

} // namespace platform::spreadsheet
