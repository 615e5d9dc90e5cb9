/*
 * Checks the reading and writing of workbooks from both ends: fixtures saved by a spreadsheet
 * program, workbooks our writers make and the readers read back, and packages put together by hand
 * to hold what a normal file does not. The readers return an optional that is empty on failure,
 * with the reason in the error string, so the result is asserted before it is used. readCells
 * gives typed cells with their text as stored, readSheet gives trimmed texts. Files made by a test
 * live in its own QTemporaryDir, so tests share nothing but the fixtures.
 */
#include "platform/SheetReader.h"
#include "platform/Spreadsheet.h"
#include "platform/XlsCifratura.h"
#include "platform/Zip.h"
#include "support/StampaQt.h"
#include "support/TestDb.h"
#include "support/ZipAMano.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ss = platform::spreadsheet;
using Rows = QList<QStringList>;

namespace {

QString fixture(const QString &name)
{
    return zt::testDataPath("platform/fixtures/" + name);
}

// An unreadable file gives empty bytes, just as an empty one does, so a caller that needs the
// content must check its size or a position found in it.
QByteArray slurp(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ASSERT leaves put() alone: if the file cannot be opened the test is marked failed, but the
// caller goes on. Opening with WriteOnly truncates, so any previous content is replaced.
void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Makes a failed comparison readable: one line a row, its cells between brackets and parted by
// bars, as in [uno|due], and [] for an empty row.
std::string show(const Rows &rows)
{
    QStringList lines;
    for (const QStringList &r : rows)
        lines << '[' + r.join('|') + ']';
    return lines.join('\n').toStdString();
}

// ---- the files LibreOffice saved (tests/platform/fixtures/make_spreadsheet_fixtures.py) ----

class SavedBySpreadsheetProgram : public ::testing::TestWithParam<const char *> {};

// Runs once for each fixture. Both are expected to give the same sheets and values, so one table
// serves the two formats and the differences are spelled out under the xls flag.
TEST_P(SavedBySpreadsheetProgram, SheetsRowsAndValuesReadAsTheProgramSeesThem)
{
    const QString file = fixture(GetParam());
    const bool xls = file.endsWith(".xls");
    QString error;
    EXPECT_EQ(ss::sheetNames(file, &error), QStringList({"Letture", "Secondo"})) << error.toStdString();

    const auto rows = ss::readSheet(file, 0, &error);
    ASSERT_TRUE(rows) << error.toStdString();
    // Rows end at their last cell with a value, so their lengths differ, while an empty cell
    // before it stays as an empty text. The empty row keeps its place as {}, which keeps list
    // indexes equal to sheet rows.
    Rows expected = {
        {"Codice", "Città", "Data", "Importo", "Note"},
        {"A001", "città €", "15/03/2024", "12", "prima"},
        {"A002", "", "01/02/2024 08:30:00", "12.5", "grassetto normale"}, // empty middle cell, rich text
        {},                                                               // the row left empty
        {"00123", "città €", "", "0.3", "VERO"},                          // text code, trimmed, formulas
    };
    // The last row loses 0.3 and VERO, and with them the empty cell before: nothing follows the
    // second cell, so five columns become two.
    if (xls)
        expected[4] = QStringList({"00123", "città €"}); // freexl gives no formula results
    EXPECT_EQ(*rows, expected) << show(*rows);

    // The sheet is called Secondo in the file: a lookup by name does not look at case.
    const auto second = ss::readSheet(file, "secondo", &error);
    ASSERT_TRUE(second) << error.toStdString();
    EXPECT_EQ(*second, Rows({{"uno", "due"}, {"3", "", "tre"}})) << show(*second);

    const auto cells = ss::readCells(file, "Letture", &error);
    ASSERT_TRUE(cells);
    EXPECT_EQ((*cells)[1][2].type, ss::CellType::Date);
    EXPECT_EQ((*cells)[1][3].type, ss::CellType::Number);
    EXPECT_EQ((*cells)[2][1].type, ss::CellType::Empty);
    EXPECT_EQ((*cells)[4][1].text, "  città €  "); // trimming belongs to readSheet only
    // raw is the value as the .xlsx stores it: 45366 is the serial day shown as 15/03/2024, and 1
    // is the boolean shown as VERO.
    if (!xls) {
        EXPECT_EQ((*cells)[1][2].raw, "45366");
        EXPECT_EQ((*cells)[4][4].type, ss::CellType::Bool);
        EXPECT_EQ((*cells)[4][4].raw, "1");
    }
}

TEST_P(SavedBySpreadsheetProgram, MissingSheetAndDamagedFileGiveClearErrors)
{
    const QString file = fixture(GetParam());
    QString error;
    // Sheet indexes count from 0 but messages count from 1, so index 2 of a workbook with two
    // sheets is reported as Foglio 3. A name is reported as it was asked for, and a negative index
    // is refused as well.
    EXPECT_FALSE(ss::readSheet(file, 2, &error));
    EXPECT_TRUE(error.contains("Foglio 3 inesistente")) << error.toStdString();
    EXPECT_FALSE(ss::readSheet(file, "Nessuno", &error));
    EXPECT_TRUE(error.contains("Foglio Nessuno inesistente")) << error.toStdString();
    EXPECT_FALSE(ss::readSheet(file, -1, &error));

    QTemporaryDir tmp;
    const QByteArray bytes = slurp(file);
    // At half and at nine tenths a zip has lost its central directory, which lies at the end, and
    // the compound file its later sectors.
    for (const double part : {0.5, 0.9}) {
        SCOPED_TRACE(part);
        const QString cut = tmp.path() + "/cut" + QFileInfo(file).suffix();
        put(cut, bytes.left(qsizetype(bytes.size() * part)));
        // The calls above left their own reasons in error; cleared here, the checks below can be
        // met only by what this reading says.
        error.clear();
        EXPECT_FALSE(ss::readSheet(cut, 0, &error));
        EXPECT_TRUE(error.contains("danneggiato")) << error.toStdString();
        EXPECT_TRUE(error.contains("cut"));
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SavedBySpreadsheetProgram, ::testing::Values("letture.xlsx", "letture.xls"));

TEST(Spreadsheet, FilesThatAreNoSpreadsheetOrLockedAreRefused)
{
    QTemporaryDir tmp;
    put(tmp.path() + "/testo.xls", "Codice;Nome\n1;Rossi\n");
    put(tmp.path() + "/vuoto.xlsx", "");
    // An encrypted .xlsx is a compound file with an "EncryptedPackage" stream in place of the workbook.
    QByteArray locked = slurp(fixture("letture.xls"));
    // Names in a compound file's directory are UTF-16, hence the search by two-byte units. An
    // entry keeps 64 bytes for its name and EncryptedPackage takes 32, so the replacement
    // overwrites the padding behind Workbook and leaves the file's length and the other entries
    // where they were.
    const QString from = "Workbook", to = "EncryptedPackage";
    const qsizetype at = locked.indexOf(QByteArray(reinterpret_cast<const char *>(from.utf16()), from.size() * 2));
    ASSERT_GT(at, 0);
    locked.replace(at, to.size() * 2, QByteArray(reinterpret_cast<const char *>(to.utf16()), to.size() * 2));
    // The length is in bytes and counts the closing null: (16 + 1) * 2 = 34. With the old length
    // the longer name would be read only in part.
    locked[at + 64] = char((to.size() + 1) * 2); // the name's length in the directory entry
    put(tmp.path() + "/cifrato.xlsx", locked);

    // The extension proves nothing: text and an empty file under Excel names, and a zip without a
    // workbook, must each be told apart from a workbook locked by a password. says is the part of
    // the message that makes the difference.
    struct Case {
        QString file;
        const char *says;
    } cases[] = {
        {tmp.path() + "/manca.xlsx", "File inesistente"},
        {tmp.path() + "/testo.xls", "non è un foglio Excel"},
        {tmp.path() + "/vuoto.xlsx", "non è un foglio Excel"},
        {fixture("protetto.xls"), "protetto da password"},
        {tmp.path() + "/cifrato.xlsx", "protetto da password"},
        {fixture("evil.zip"), "danneggiato"}, // a zip that holds no workbook
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QString error;
        // sheetNames has no optional to return, so an empty list is its sign of failure.
        EXPECT_TRUE(ss::sheetNames(c.file, &error).isEmpty());
        EXPECT_FALSE(ss::readSheet(c.file, 0, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.says))) << error.toStdString();
    }
}

// ---- our writer, read back ----

TEST(Spreadsheet, WrittenWorkbookReadsBack)
{
    QTemporaryDir tmp;
    const QString file = tmp.path() + "/uscita.xlsx";
    ss::SheetData first;
    first.name = "Letture";
    first.boldHeader = true;
    first.columnWidths = {12, 0, 30};
    first.numericColumns = {1, 2};
    // A numeric column is decided cell by cell: 12,5 reads back as 12.5, while 00045 and n.d. keep
    // their text. The empty row in the middle must not pull up the one after it, and the 5,000
    // characters check that a long text is not cut.
    first.rows = {
        {"Codice", "Lettura", "Consumo"},
        {"00123", "12", "12,5"},
        {"A2", "00045", "-3.25"},
        {"città €", "", "n.d."},
        {},
        {"dopo la riga vuota", QString(5000, 'x')},
    };
    ss::SheetData second;
    second.name = "Altro";
    second.rows = {{"", "b"}};
    QString error;
    ASSERT_TRUE(ss::writeXlsx(file, {first, second}, &error)) << error.toStdString();
    // Nothing named *.part-* may stay beside the finished workbook.
    EXPECT_TRUE(QDir(tmp.path()).entryList({"*.part-*"}).isEmpty());

    EXPECT_EQ(ss::sheetNames(file), QStringList({"Letture", "Altro"}));
    const auto cells = ss::readCells(file, 0, &error);
    ASSERT_TRUE(cells) << error.toStdString();
    // The texts are gathered from readCells and not from readSheet, whose trimming could hide
    // spaces added or lost on the way.
    Rows texts;
    for (const ss::CellRow &r : *cells) {
        QStringList line;
        for (const ss::Cell &c : r)
            line << c.text;
        texts << line;
    }
    EXPECT_EQ(texts, Rows({{"Codice", "Lettura", "Consumo"},
                           {"00123", "12", "12.5"},
                           {"A2", "00045", "-3.25"},
                           {"città €", "", "n.d."},
                           {},
                           {"dopo la riga vuota", QString(5000, 'x')}}))
        << show(texts);
    EXPECT_EQ((*cells)[0][1].type, ss::CellType::Text); // a bold header stays text
    EXPECT_EQ((*cells)[1][0].type, ss::CellType::Text); // column 0 is not numeric
    EXPECT_EQ((*cells)[1][1].type, ss::CellType::Number);
    EXPECT_EQ((*cells)[2][1].type, ss::CellType::Text); // leading zeros keep a code as text
    EXPECT_EQ(*ss::readSheet(file, "Altro"), Rows({{"", "b"}}));

    // The readers give no fonts or widths, so the parts are opened as a zip. The width asked for
    // is 30 and the one written starts with 30.7, so only that start is compared.
    platform::ZipReader zip(file);
    const QString styles = QString::fromUtf8(zip.read("xl/styles.xml").value_or(""));
    const QString sheet = QString::fromUtf8(zip.read("xl/worksheets/sheet1.xml").value_or(""));
    EXPECT_TRUE(styles.contains("<b/>"));
    EXPECT_TRUE(sheet.contains("width=\"30.7")) << sheet.left(600).toStdString();
}

// A number of a numeric column is written as a number only where the readers get its value back:
// past 15 significant digits it stays the text it is, in both kinds of workbook.
TEST(Spreadsheet, NumbersPastFifteenDigitsKeepTheirValue)
{
    // scritto goes into a column declared numeric; letto and tipo are what both formats must give
    // back. With 15 digits 123456789012345 becomes a number, with 16 digits 1234567890123456 stays
    // text, and 123456789012345,6 even keeps its comma since it is not converted. A number -0
    // would read back as 0, so it stays text too.
    struct Caso {
        const char *nome, *scritto, *letto;
        ss::CellType tipo;
    } casi[] = {
        {"twenty digits", "12345678901234567890", "12345678901234567890", ss::CellType::Text},
        {"sixteen digits", "1234567890123456", "1234567890123456", ss::CellType::Text},
        {"sixteen digits with decimals", "123456789012345,6", "123456789012345,6", ss::CellType::Text},
        {"fifteen digits", "123456789012345", "123456789012345", ss::CellType::Number},
        {"decimal comma, trailing zero", "0,30", "0.3", ss::CellType::Number},
        {"negative", "-3.25", "-3.25", ss::CellType::Number},
        {"minus zero", "-0", "-0", ss::CellType::Text},
    };
    ss::SheetData s;
    s.name = "Codici";
    s.numericColumns = {0};
    for (const Caso &c : casi)
        s.rows << QStringList{c.scritto};
    QTemporaryDir tmp;
    // writeWorkbook picks the format from the extension, so the same sheet goes through both
    // writers and both readers with one set of expectations.
    for (const char *nome : {"/codici.xlsx", "/codici.xls"}) {
        SCOPED_TRACE(nome);
        const QString file = tmp.path() + nome;
        QString error;
        ASSERT_TRUE(ss::writeWorkbook(file, {s}, &error)) << error.toStdString();
        const auto cells = ss::readCells(file, 0, &error);
        ASSERT_TRUE(cells) << error.toStdString();
        ASSERT_EQ(cells->size(), qsizetype(std::size(casi)));
        for (qsizetype i = 0; i < cells->size(); ++i) {
            SCOPED_TRACE(casi[i].nome);
            // value(0) gives a default cell for a row that came back empty, so a lost text fails
            // the comparison where an index would go out of range.
            EXPECT_EQ((*cells)[i].value(0).text, casi[i].letto);
            EXPECT_EQ((*cells)[i].value(0).type, casi[i].tipo);
        }
    }
}

// An Excel 97 workbook holds what it was given, line breaks as a line feed; where LibreOffice keeps
// a text only in part (a line past 16,367 characters in a cell that also breaks its lines) the
// workbook is refused, naming the cell, and the previous file stays.
TEST(Spreadsheet, XlsHoldsEveryTextOrIsRefused)
{
    QTemporaryDir tmp;
    const QString file = tmp.path() + "/note.xls";
    // The longest line that a cell with line breaks still keeps: with a break and another line
    // after it, this text must go in whole.
    const QString lunga = QString(16367, QChar(u'a'));
    ss::SheetData s;
    s.name = "Note";
    s.rows = {{"Matricola", "Nota"},
              {"00123", lunga + "\nfine"},
              {"00124", "uno\r\ndue\rtre\nquattro"},
              {"00125", "  spazi\tai bordi  "}};
    QString error;
    ASSERT_TRUE(ss::writeXls(file, {s}, &error)) << error.toStdString();
    const auto rows = ss::readSheet(file, 0, &error);
    ASSERT_TRUE(rows) << error.toStdString();
    // A CR LF pair and a lone CR both come back as one line feed. The border spaces of the last
    // text are taken off by readSheet; the tab inside it stays.
    EXPECT_EQ(*rows, Rows({{"Matricola", "Nota"},
                           {"00123", lunga + "\nfine"},
                           {"00124", "uno\ndue\ntre\nquattro"},
                           {"00125", "spazi\tai bordi"}}));
    const QByteArray scritto = slurp(file);

    // One character more, 16,368 in a line, this time after a break. Row index 1 and column index
    // 1 are the cell the message calls B2. The bytes saved above must still be there, and the
    // listing, hidden files included, must show nothing beside them.
    s.rows[1][1] = "inizio\n" + lunga + "b";
    EXPECT_FALSE(ss::writeXls(file, {s}, &error));
    EXPECT_EQ(error, "impossibile scrivere " + file +
                         ": il testo della cella B2 del foglio Note non si conserva in un file Excel 97: accorciarlo, "
                         "o scrivere il foglio come .xlsx");
    EXPECT_EQ(slurp(file), scritto);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"note.xls"});
}

// Every text a cell is given reads back as it was, but for the characters no XML file can carry:
// those are left out, with a warning naming the cell.
TEST(Spreadsheet, CellTextsReadBackAsWritten)
{
    using namespace Qt::StringLiterals;
    // testo is written; letto is what both the reader and storableText() must give; avviso tells
    // whether a warning is due. Workbooks carry control characters as _xHHHH_ escapes, so a text
    // that already looks like one must have its underscore escaped on writing: left as it is,
    // _x005F_x0041_ would read back as _x0041_.
    struct Caso {
        const char *nome;
        QString testo, letto;
        bool avviso;
    } casi[] = {
        {"NUL", QString::fromUtf8("a\0b", 3), "ab", true},
        {"non carattere", u"x\uFFFEy\uFFFF"_s, "xy", true},
        {"surrogato solo", "a" + QString(QChar(0xD800)) + "b", "ab", true},
        {"solo NUL", QString(2, QChar(0)), "", true},
        {"escape letterale", "x_x0041_y", "x_x0041_y", false},
        {"escape della sottolineatura", "_x005F_x0041_", "_x005F_x0041_", false},
        {"escape minuscolo", "_x00e9_", "_x00e9_", false},
        {"escape seguito da un controllo", QString("_x0041") + QChar(1), QString("_x0041") + QChar(1), false},
        {"X maiuscola", "_X0041_", "_X0041_", false},
        {"controlli", QString(QChar(1)) + QChar(0x1F) + QChar(0x0B), QString(QChar(1)) + QChar(0x1F) + QChar(0x0B),
         false},
        {"fini di riga", "a\tb\nc\r\nd\re", "a\tb\nc\r\nd\re", false},
        {"spazi ai bordi", "  dentro  ", "  dentro  ", false},
        {"fuori dal piano di base", u"\U0001F600 ok"_s, u"\U0001F600 ok"_s, false},
    };
    QTemporaryDir tmp;
    // The hard case is _x0041 followed by the character 1. The control is written as _x0001_,
    // whose first underscore would close the text before it into _x0041_, and the cell would read
    // back as A followed by x0001_. The writer has to look at what follows in the written form,
    // not only at the text given.
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString file = tmp.path() + "/celle.xlsx";
        ss::SheetData s;
        s.name = "Celle";
        s.rows = {{"prima", c.testo}};
        QString error;
        QStringList avvisi;
        ASSERT_TRUE(ss::writeXlsx(file, {s}, &error, &avvisi)) << error.toStdString();
        const auto cells = ss::readCells(file, 0, &error);
        ASSERT_TRUE(cells) << error.toStdString();
        ASSERT_EQ(cells->size(), 1);
        // value(1) covers a row that comes back shorter, as it can when the text was made of NULs
        // alone and nothing is left to store.
        EXPECT_EQ((*cells)[0].value(1).text, c.letto);
        EXPECT_EQ(ss::storableText(c.testo), c.letto);
        // One warning a cell, however many characters were left out: the case with both FFFE and
        // FFFF gives one. Rows and columns count from 1 in it, so the second text of the first row
        // is riga 1, colonna 2.
        if (c.avviso) {
            ASSERT_EQ(avvisi.size(), 1);
            EXPECT_TRUE(avvisi[0].startsWith("foglio Celle, riga 1, colonna 2:")) << avvisi[0].toStdString();
        } else {
            EXPECT_TRUE(avvisi.isEmpty()) << avvisi.join('\n').toStdString();
        }
    }
}

// Appearance: a yellow block of caption cells (blank cells of the block too), the font of every
// cell, borders and column alignment.
TEST(Spreadsheet, AppearanceOfCellsReachesTheWorkbook)
{
    QTemporaryDir tmp;
    const QString file = tmp.path() + "/formati.xlsx";
    ss::SheetData s;
    s.rows = {{"A", "", "C"}, {"1", "2", "3"}};
    // The block reaches column index 3, one past the last text, so D1 has to be written as a cell
    // with a style and no value. readSheet still gives three columns, because such a cell adds
    // nothing to the row.
    s.fills = {{0, 0, 0, 3, 0xFFFF00}};
    s.fontName = "Arial";
    s.fontSize = 8;
    s.borders = true;
    s.columnAlign = {{2, ss::SheetData::Align::Right}};
    s.numericColumns = {1};
    s.numberFormats = {{1, "#,##0"}};
    QString error;
    ASSERT_TRUE(ss::writeXlsx(file, {s}, &error)) << error.toStdString();
    EXPECT_EQ(*ss::readSheet(file, 0), Rows({{"A", "", "C"}, {"1", "2", "3"}}));
    platform::ZipReader zip(file);
    const QString styles = QString::fromUtf8(zip.read("xl/styles.xml").value_or(""));
    const QString sheet = QString::fromUtf8(zip.read("xl/worksheets/sheet1.xml").value_or(""));
    // The colour is written with its alpha in front: FF for opaque, then the FFFF00 of the fill.
    EXPECT_TRUE(styles.contains("<fgColor rgb=\"FFFFFF00\"/>")) << styles.toStdString();
    EXPECT_TRUE(styles.contains("<name val=\"Arial\"/>"));
    EXPECT_TRUE(styles.contains("<sz val=\"8\"/>"));
    EXPECT_TRUE(styles.contains("<left style=\"thin\">"));
    EXPECT_TRUE(styles.contains("horizontal=\"right\""));
    EXPECT_TRUE(sheet.contains("r=\"D1\"")) << sheet.toStdString(); // the block's blank cell
    EXPECT_TRUE(styles.contains("formatCode=\"#,##0\""));
    // A number format must not change what the cell is: the 2 under #,##0 is still a number,
    // neither a text nor a date.
    const auto cells = ss::readCells(file, 0);
    ASSERT_TRUE(cells);
    EXPECT_EQ((*cells)[1][1].type, ss::CellType::Number);
}

// A workbook named ".xls" is a real Excel 97 file (converted by LibreOffice), read back with the
// BIFF reader: sheet name, texts, numbers and codes kept as text.
TEST(Spreadsheet, XlsWorkbookIsBiffAndReadsBack)
{
    QTemporaryDir tmp;
    // The capitals are on purpose: the extension must choose the Excel 97 format whatever its
    // case, and the name must stay as given.
    const QString file = tmp.path() + "/Risultati.XLS";
    ss::SheetData s;
    s.name = "Letture giro";
    s.numericColumns = {1};
    s.textColumns = {0};
    s.rows = {{"Matricola", "Lettura", "Nota"}, {"00123", "4521", "città €"}, {"A-7", "12,5", ""}};
    QString error;
    ASSERT_TRUE(ss::writeWorkbook(file, {s}, &error)) << error.toStdString();
    EXPECT_TRUE(slurp(file).startsWith("\xD0\xCF\x11\xE0")) << "not an OLE2 (BIFF) file";
    // Hidden files are listed too, so whatever the conversion makes in this folder must be gone
    // when the write returns.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"Risultati.XLS"});
    EXPECT_EQ(ss::sheetNames(file), QStringList{"Letture giro"});
    const auto cells = ss::readCells(file, 0, &error);
    ASSERT_TRUE(cells) << error.toStdString();
    ASSERT_EQ(cells->size(), 3);
    EXPECT_EQ((*cells)[1][0].text, "00123");
    EXPECT_EQ((*cells)[1][0].type, ss::CellType::Text);
    EXPECT_EQ((*cells)[1][1].type, ss::CellType::Number);
    EXPECT_EQ((*cells)[1][1].text, "4521");
    EXPECT_EQ((*cells)[1][2].text, "città €");
    EXPECT_EQ((*cells)[2][1].text, "12.5");
    // An ".xlsx" name keeps the Office Open XML writer.
    ASSERT_TRUE(ss::writeWorkbook(tmp.path() + "/b.xlsx", {s}, &error));
    EXPECT_TRUE(slurp(tmp.path() + "/b.xlsx").startsWith("PK"));
}

// A text cell up to Excel's 32,767 characters (the writer's own output) is read whole, also where
// freexl gives up on it; "password" is said of an encrypted workbook only.
TEST(Spreadsheet, XlsWithLongCellsReadsWholeAndOnlyAnEncryptedOneAsksAPassword)
{
    QTemporaryDir tmp;
    // The lengths lie on both sides of the point where freexl gives up, then at the most
    // characters a cell can hold, so both ways of reading are used and must give the same result.
    struct Caso {
        const char *what;
        qsizetype length;
    } cases[] = {{"short of freexl's limit", 16000}, {"past it", 16500}, {"Excel's longest", 32767}};
    for (const Caso &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = tmp.path() + "/lunga.xls";
        // The last character differs from the others and is not ASCII: a text one character short,
        // or decoded wrongly, cannot compare equal.
        const QString lunga = QString(c.length - 1, QChar(u'a')) + QChar(u'è');
        ss::SheetData s;
        s.name = "Note";
        s.textColumns = {0};
        s.rows = {{"Matricola", "Nota"}, {"00123", lunga}, {"00124", "breve"}};
        QString error;
        ASSERT_TRUE(ss::writeWorkbook(file, {s}, &error)) << error.toStdString();
        EXPECT_FALSE(ss::xls::hasFilePass(slurp(file)));
        EXPECT_EQ(ss::sheetNames(file, &error), QStringList{"Note"}) << error.toStdString();
        const auto cells = ss::readCells(file, 0, &error);
        ASSERT_TRUE(cells) << error.toStdString();
        ASSERT_EQ(cells->size(), 3);
        EXPECT_EQ((*cells)[1][1].text, lunga);
        EXPECT_EQ((*cells)[1][0].text, "00123");
        EXPECT_EQ((*cells)[2][1].text, "breve");
    }
    // The same workbook with its sheet's records wiped: freexl still gives up on the long text and
    // LibreOffice makes an empty sheet of it, which is a damaged file, not a sheet without rows.
    QByteArray wiped = slurp(tmp.path() + "/lunga.xls");
    // The bytes start from the workbook left by the last pass, the one with 32,767 characters. A
    // record opens with its type and its length, two bytes each, low byte first: 09 08 10 00 is a
    // BOF with 16 bytes of data, 0a 00 00 00 an EOF with none. The first BOF opens the workbook's
    // globals, the second its sheet.
    const QByteArray bof = QByteArray::fromHex("09081000");
    const qsizetype sheetBof = wiped.indexOf(bof, wiped.indexOf(bof) + 1);
    const qsizetype sheetEof = wiped.indexOf(QByteArray::fromHex("0a000000"), sheetBof);
    ASSERT_GT(sheetBof, 0);
    ASSERT_GT(sheetEof, sheetBof + 20);
    // The first 20 bytes, 4 of header and 16 of data, are the sheet's BOF and are kept, as is the
    // EOF. The sheet is still found where the globals say, with zeros in place of its records, and
    // the file keeps its length.
    wiped.replace(sheetBof + 20, sheetEof - sheetBof - 20, QByteArray(sheetEof - sheetBof - 20, '\0'));
    put(tmp.path() + "/cancellata.xls", wiped);
    QString why;
    EXPECT_FALSE(ss::readCells(tmp.path() + "/cancellata.xls", 0, &why));
    EXPECT_EQ(
        why, QString::fromUtf8("Il file %1 è danneggiato o non è un foglio Excel").arg(tmp.path() + "/cancellata.xls"));
    EXPECT_TRUE(ss::xls::hasFilePass(slurp(fixture("protetto.xls"))));
    EXPECT_FALSE(ss::xls::hasFilePass(slurp(fixture("letture.xls"))));
    // A plain workbook whose WRITEACCESS record became a FILEPASS one (its length kept by a filler).
    QByteArray marcato = slurp(fixture("letture.xls"));
    // The bytes after the BOF header are version 0x0600 and type 0x0005, the globals, so the
    // search lands on the workbook's opening record and not on a sheet's.
    qsizetype at = marcato.indexOf(QByteArray::fromHex("0908100000060500"));
    ASSERT_GE(at, 0);
    // Goes from record to record, 4 bytes of header plus the length found in them, up to the one
    // of type 0x5C. The size is tested first, so no header is read past the end; the ASSERT below
    // catches a walk that ended without finding it.
    while (at + 4 <= marcato.size() && !(uchar(marcato[at]) == 0x5C && marcato[at + 1] == 0))
        at += 4 + (uchar(marcato[at + 2]) | uchar(marcato[at + 3]) << 8);
    ASSERT_LT(at + 4, marcato.size());
    const int lunghezza = uchar(marcato[at + 2]) | uchar(marcato[at + 3]) << 8;
    // The header gives type 0x2F and length 0x36, that is 54: six bytes follow it here and 48
    // letters fill the rest, 58 bytes in all.
    const QByteArray filepass = QByteArray::fromHex("2f003600010001000100") + QByteArray(48, 'k');
    // What is left stays a WRITEACCESS record of lunghezza - 58 bytes. Together they take 58 + 4 +
    // (lunghezza - 58) = 4 + lunghezza, exactly the record replaced, so the sheets stay at the
    // offsets the workbook gives. The high byte of the length is written as 0, so the filler must
    // be shorter than 256 bytes.
    const QByteArray riempitivo =
        QByteArray::fromHex("5c00") + char(lunghezza - 58) + QByteArray(1, 0) + QByteArray(lunghezza - 58, ' ');
    marcato.replace(at, 4 + lunghezza, filepass + riempitivo);
    put(tmp.path() + "/marcato.xls", marcato);
    EXPECT_TRUE(ss::xls::hasFilePass(marcato));
    for (const QString &f : {tmp.path() + "/marcato.xls", fixture("protetto.xls")}) {
        QString error;
        EXPECT_FALSE(ss::readCells(f, 0, &error));
        EXPECT_TRUE(error.contains("protetto da password")) << error.toStdString();
    }
    // Cut short anywhere, or not a compound file at all, it is not an encrypted workbook.
    const QByteArray protetto = slurp(fixture("protetto.xls"));
    // Nothing at all, the 8 bytes of the signature alone, one byte less than the 512 of the
    // header, a little past it, and half the file: the search must stop where the bytes end and
    // answer no.
    for (const qsizetype n : {qsizetype(0), qsizetype(8), qsizetype(511), qsizetype(1024), protetto.size() / 2})
        EXPECT_FALSE(ss::xls::hasFilePass(protetto.left(n))) << n;
    EXPECT_FALSE(ss::xls::hasFilePass("Codice;Nome\n"));
}

TEST(Spreadsheet, XlsSheetPastTheFormatsLimitsIsRefusedNotCut)
{
    QTemporaryDir tmp;
    const QString file = tmp.path() + "/grande.xls";
    // The old content need not be a workbook: these bytes only show whether a refused write
    // touched the file.
    put(file, "previous");
    // An Excel 97 sheet holds 65,536 rows and 256 columns. Each case goes one past a single limit,
    // 65,537 rows of one cell or one row of 257 cells, and the message must give the count found.
    ss::SheetData rows{"A", {}, false, {}, {}, {}};
    rows.rows = QList<QStringList>(65537, QStringList{"x"});
    ss::SheetData columns{"B", {QStringList(257, "y")}, false, {}, {}, {}};
    struct Case {
        const char *what;
        ss::SheetData sheet;
        const char *says;
    } cases[] = {{"one row too many", rows, "65537 righe"}, {"one column too many", columns, "257 colonne"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_FALSE(ss::writeWorkbook(file, {c.sheet}, &error));
        EXPECT_TRUE(error.contains("grande.xls") && error.contains(c.says)) << error.toStdString();
        EXPECT_EQ(slurp(file), "previous");
    }
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"grande.xls"});
}

TEST(Spreadsheet, FailedWriteLeavesThePreviousFile)
{
    QTemporaryDir tmp;
    const QString file = tmp.path() + "/uscita.xlsx";
    put(file, "previous");
    // No sheet at all, a slash that Excel does not allow in a sheet name, two sheets with the same
    // name, and a text past the 32,767 characters of a cell. Each must name the target file in its
    // error and leave the bytes in it alone.
    struct Case {
        const char *what;
        QList<ss::SheetData> sheets;
    } cases[] = {
        {"no sheets", {}},
        {"bad sheet name", {ss::SheetData{"a/b", {{"x"}}, false, {}, {}, {}}}},
        {"same name twice",
         {ss::SheetData{"A", {{"x"}}, false, {}, {}, {}}, ss::SheetData{"A", {{"y"}}, false, {}, {}, {}}}},
        {"cell text too long", {ss::SheetData{"A", {{QString(40000, 'x')}}, false, {}, {}, {}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_FALSE(ss::writeXlsx(file, c.sheets, &error));
        EXPECT_TRUE(error.contains("uscita.xlsx")) << error.toStdString();
        EXPECT_EQ(slurp(file), "previous");
    }
    QString error;
    // The target's folder does not exist: the write fails, and the listing shows that it left no
    // file in the folder above either.
    EXPECT_FALSE(ss::writeXlsx(tmp.path() + "/manca/x.xlsx", {ss::SheetData{"A", {{"x"}}, false, {}, {}, {}}}, &error));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList({"uscita.xlsx"}));
}

// Counts the process's descriptors through /proc, so it works on Linux. The listing opens one of
// its own, which is counted on every call: only the difference between two counts says something.
int openFiles()
{
    return int(QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

// A program that exports all day keeps no file open for a sheet without cells, written or failed.
TEST(Spreadsheet, SheetsWithoutCellsKeepNoFileOpen)
{
    QTemporaryDir tmp;
    const QString file = tmp.path() + "/uscita.xlsx";
    const ss::SheetData data{"Dati", {{"a", "b"}}, false, {}, {}, {}};
    struct Case {
        const char *what;
        QList<ss::SheetData> sheets;
        bool written;
    } cases[] = {
        {"no rows", {ss::SheetData{"Vuoto", {}, false, {}, {}, {}}}, true},
        {"empty texts only", {ss::SheetData{"Vuoto", {{"", ""}, {""}}, false, {}, {}, {}}}, true},
        {"an empty sheet after one with cells", {data, ss::SheetData{"Vuoto", {}, false, {}, {}, {}}}, true},
        {"refused at its first cell", {ss::SheetData{"A", {{QString(40000, 'x')}}, false, {}, {}, {}}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int before = openFiles();
        // Repeated so that a descriptor kept by each write would add up to five, in the failing
        // case as well as in those that succeed.
        for (int i = 0; i < 5; ++i) {
            QString error;
            EXPECT_EQ(ss::writeXlsx(file, c.sheets, &error), c.written) << error.toStdString();
        }
        EXPECT_EQ(openFiles(), before);
        if (c.written) {
            QString error;
            // The sheet without cells is the last in the cases that are written, hence the index
            // size - 1. Rows made of empty texts alone read back as no rows at all.
            const auto rows = ss::readCells(file, int(c.sheets.size()) - 1, &error);
            ASSERT_TRUE(rows) << error.toStdString();
            EXPECT_TRUE(rows->isEmpty());
        }
    }
}

// ---- small packages made here, for what the saved files do not show ----

struct Package {
    // The parts a case may vary: sheet is what goes inside sheetData, styles inside styleSheet,
    // shared inside sst, and workbookPr stands before the list of sheets. They are put into the
    // XML as they are, so a case can be ill-formed on purpose.
    QString sheet;
    QString styles;
    QString shared;
    QString workbookPr;
    QString dimension = {}; // the sheet's declared range, "A1:C3"
};

// Writes the same file name on every call, after removing the old one: a second package made in
// the same folder replaces the first, so its path must be used, or its bytes taken, before the
// next call.
QString makePackage(const QString &folder, const Package &p)
{
    const QString ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    const QString rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const QString file = folder + "/pacchetto.xlsx";
    QFile::remove(file);
    platform::ZipWriter z(file);
    // The workbook in an unusual place, found through the package relationships.
    z.addData("_rels/.rels", QString("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                                     "relationships\"><Relationship Id=\"rId1\" Type=\"%1officeDocument\" "
                                     "Target=\"book/wb.xml\"/></Relationships>")
                                 .arg(rel)
                                 .toUtf8());
    // The sheet's target starts with a slash and counts from the root of the package; those of the
    // styles and shared strings count from book, the folder of the workbook. The reader has to
    // resolve both kinds.
    z.addData("book/_rels/wb.xml.rels",
              QString("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                      "<Relationship Id=\"a\" Type=\"%1worksheet\" Target=\"/book/sheets/s.xml\"/>"
                      "<Relationship Id=\"b\" Type=\"%1styles\" Target=\"st.xml\"/>"
                      "<Relationship Id=\"c\" Type=\"%1sharedStrings\" Target=\"ss.xml\"/></Relationships>")
                  .arg(rel)
                  .toUtf8());
    z.addData("book/wb.xml", QString("<workbook %1>%2<sheets><sheet name=\"Unico\" sheetId=\"1\" r:id=\"a\"/>"
                                     "</sheets></workbook>")
                                 .arg(ns, p.workbookPr)
                                 .toUtf8());
    z.addData("book/st.xml", QString("<styleSheet %1>%2</styleSheet>").arg(ns, p.styles).toUtf8());
    z.addData("book/ss.xml", QString("<sst %1>%2</sst>").arg(ns, p.shared).toUtf8());
    // The three texts go in with one arg() call, which fills all the places in a single pass: a
    // percent sign and a digit inside the sheet's XML would not be taken for a place to fill.
    z.addData("book/sheets/s.xml",
              QString("<worksheet %1>%3<sheetData>%2</sheetData></worksheet>")
                  .arg(ns, p.sheet, p.dimension.isEmpty() ? QString() : "<dimension ref=\"" + p.dimension + "\"/>")
                  .toUtf8());
    EXPECT_TRUE(z.write()) << z.errorString().toStdString();
    return file;
}

TEST(Spreadsheet, ValuesOfHandmadePackages)
{
    // Styles: 0 General, 1 built-in date 14, 2 built-in 22 (date and time), 3 built-in 45 (mm:ss),
    // 4 custom d-mmm-yy, 5 custom with a quoted "d" only, 6 custom "Standard", 7 elapsed hours [h]:mm.
    const QString styles =
        "<numFmts><numFmt numFmtId=\"164\" formatCode=\"[$-410]d\\-mmm\\-yy;@\"/>"
        "<numFmt numFmtId=\"165\" formatCode=\"0.00&quot; d&quot;\"/><numFmt numFmtId=\"166\" formatCode=\"Standard\"/>"
        "<numFmt numFmtId=\"167\" formatCode=\"[h]:mm\"/></numFmts>"
        "<cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs>"
        "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"22\"/><xf numFmtId=\"45\"/>"
        "<xf numFmtId=\"164\"/><xf numFmtId=\"165\"/><xf numFmtId=\"166\"/><xf numFmtId=\"167\"/></cellXfs>";
    // Index 0 holds an escaped carriage return. Index 1 is split into runs that must be joined,
    // leaving out the phonetic text. Index 2 escapes its own first underscore, so it decodes to
    // the text _x0041_ and must not be decoded again into A.
    const QString shared = "<si><t>uno_x000D_due</t></si>"
                           "<si><r><t>ric</t></r><r><rPr><b/></rPr><t>co</t></r><rPh><t>FONETICA</t></rPh></si>"
                           "<si><t>_x005F_x0041_</t></si>";
    // The dates worked out: 45366.75 is 15/03/2024 and three quarters of a day, 18:00;
    // 0.0215277777777778 of a day is 31 minutes. Serial 61 is 01/03/1900 because the 1900 system
    // counts a 29 February 1900 as day 60. The 1904 system starts 1,462 days later, so 43904 there
    // is the same day as 45366 here.
    struct Case {
        const char *what;
        QString sheet;
        QString workbookPr;
        Rows expected;
    } cases[] = {
        {"dates by built-in and custom formats",
         "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>45366</v></c><c r=\"B1\" s=\"2\"><v>45366.75</v></c>"
         "<c r=\"C1\" s=\"3\"><v>0.0215277777777778</v></c><c r=\"D1\" s=\"4\"><v>1</v></c>"
         "<c r=\"E1\" s=\"4\"><v>61</v></c><c r=\"F1\" s=\"7\"><v>0.5</v></c></row>",
         {},
         {{"15/03/2024", "15/03/2024 18:00:00", "00:31:00", "01/01/1900", "01/03/1900", "12:00:00"}}},
        {"numbers keep no spurious digits and formats without dates stay numbers",
         "<row r=\"1\"><c r=\"A1\"><v>12</v></c><c r=\"B1\"><v>12.5</v></c><c r=\"C1\"><v>1.5E-3</v></c>"
         "<c r=\"D1\"><v>0.30000000000000004</v></c><c r=\"E1\" s=\"5\"><v>7</v></c>"
         "<c r=\"F1\" s=\"6\"><v>45366</v></c><c r=\"G1\"><v>12345678901234</v></c><c r=\"H1\"><v>-0</v></c></row>",
         {},
         {{"12", "12.5", "0.0015", "0.3", "7", "45366", "12345678901234", "0"}}},
        {"the 1904 date system",
         "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>43904</v></c></row>",
         "<workbookPr date1904=\"1\"/>",
         {{"15/03/2024"}}},
        {"strings: escapes, rich runs without phonetics, inline, formula results, errors, booleans",
         "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"s\"><v>2</v></c>"
         "<c r=\"D1\" t=\"inlineStr\"><is><t>in linea</t></is></c><c r=\"E1\" t=\"str\"><f>A1</f><v>calc</v></c>"
         "<c r=\"F1\" t=\"e\"><v>#N/A</v></c><c r=\"G1\" t=\"b\"><v>0</v></c><c r=\"H1\" "
         "t=\"d\"><v>2024-03-15T10:20:30</v></c>"
         "<c r=\"I1\" t=\"s\"><v>99</v></c></row>",
         {},
         {{"uno\rdue", "ricco", "_x0041_", "in linea", "calc", "#N/A", "FALSO", "15/03/2024 10:20:30"}}},
        {"positions: gaps between rows and cells, cells and rows without references, styled empty cells",
         "<row r=\"2\"><c r=\"B2\"><v>1</v></c><c><v>2</v></c><c r=\"E2\" s=\"1\"/></row><row><c "
         "r=\"C3\"><v>3</v></c></row>"
         "<row r=\"5\"><c r=\"AA5\" t=\"inlineStr\"><is><t>aa</t></is></c></row><row r=\"9\"><c r=\"A9\" "
         "s=\"2\"/></row>",
         {},
         {{}, {"", "1", "2"}, {"", "", "3"}, {}, QStringList(26, "") << "aa"}},
    };
    // In the positions case the cell without a reference comes after B2 and is C2; the row without
    // a number comes after 2 and is 3. AA is the 27th column, so 26 empty texts stand before aa.
    // E2 and A9 have a style and no value: they lengthen neither their row nor the sheet, which
    // ends at row 5.
    QTemporaryDir tmp;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The styles are the same for all cases. Their cellStyleXfs holds a date format that a
        // cell's s must not count: if it did, s="1" would mean General and the first date would
        // read as 45366.
        const QString file = makePackage(tmp.path(), {c.sheet, styles, shared, c.workbookPr});
        QString error;
        const auto rows = ss::readSheet(file, 0, &error);
        ASSERT_TRUE(rows) << error.toStdString();
        // In the strings case nine cells give eight texts: I1 asks for shared string 99 where
        // three exist, which is no error but an empty cell, and at the end of a row it is dropped.
        EXPECT_EQ(*rows, c.expected) << show(*rows);
    }
}

// An archived workbook written again, as the export rewrites a client's sheet: its escapes come back
// as they were, a non-character it held is left out with a warning.
TEST(Spreadsheet, AnArchivedWorkbookWrittenAgain)
{
    QTemporaryDir tmp;
    const QString archivio =
        makePackage(tmp.path(), {"<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a_xFFFE_b</t></is></c>"
                                 "<c r=\"B1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"s\"><v>1</v></c></row>",
                                 {},
                                 "<si><t>_x005F_x0041_</t></si><si><t>uno_x000D_due_x0001_</t></si>",
                                 {}});
    const auto letti = ss::readSheet(archivio, 0);
    ASSERT_TRUE(letti);
    // Reading decodes _xFFFE_ into the non-character itself; it is the writing further down that
    // cannot store it.
    ASSERT_EQ(letti->value(0).value(0), QString("a") + QChar(0xFFFE) + "b");
    const QString file = tmp.path() + "/di_nuovo.xlsx";
    QString error;
    QStringList avvisi;
    ss::SheetData foglio;
    foglio.name = "Unico";
    foglio.rows = *letti;
    ASSERT_TRUE(ss::writeXlsx(file, {foglio}, &error, &avvisi)) << error.toStdString();
    EXPECT_EQ(avvisi, QStringList{"foglio Unico, riga 1, colonna 1: 1 caratteri che un foglio Excel non può contenere "
                                  "tolti"});
    const auto riletti = ss::readSheet(file, 0, &error);
    ASSERT_TRUE(riletti) << error.toStdString();
    // The a and b close up where the non-character was. The carriage return and the character 1
    // come back because they are written as escapes, and _x0041_ because its underscore is escaped
    // once more.
    EXPECT_EQ(*riletti, Rows({{"ab", "_x0041_", QString("uno\rdue") + QChar(1)}})) << show(*riletti);
}

TEST(Spreadsheet, DamagedSheetXmlOrBadReferencesAreErrors)
{
    QTemporaryDir tmp;
    // Each sheet breaks one rule: a row that is not closed, a reference with the digit before the
    // letter, and a row number 0 where rows count from 1. None may pass as a sheet with fewer
    // cells.
    for (const QString &sheet :
         {QString("<row r=\"1\"><c r=\"A1\"><v>1</v></c>"), // cut short
          QString("<row r=\"1\"><c r=\"1A\"><v>1</v></c></row>"), QString("<row r=\"0\"><c><v>1</v></c></row>")}) {
        SCOPED_TRACE(sheet.toStdString());
        const QString file = makePackage(tmp.path(), {sheet, {}, {}, {}});
        QString error;
        EXPECT_FALSE(ss::readSheet(file, 0, &error));
        EXPECT_TRUE(error.contains("danneggiato")) << error.toStdString();
    }
}

// ---- hostile packages: each must end with a clear error, quickly and in little memory ----

TEST(Spreadsheet, HostilePackagesEndWithAClearError)
{
    QTemporaryDir tmp;
    const QString ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    // A sheet part deflated by our writer whose compressed data is then damaged in its middle.
    QString rows;
    for (int r = 1; r <= 2000; ++r)
        rows += QString("<row r=\"%1\"><c r=\"A%1\"><v>%1</v></c><c r=\"B%1\" t=\"inlineStr\"><is><t>riga %1</t>"
                        "</is></c></row>")
                    .arg(r);
    const QString deflated = makePackage(tmp.path(), {rows, {}, {}, {}});
    QByteArray broken = slurp(deflated);
    // 17 is the length of the name searched for, so the position is the one right after it. XOR
    // with a value other than zero changes each of the 60 bytes for certain, whatever it was.
    const qsizetype sheetData = broken.indexOf("book/sheets/s.xml") + 17;
    for (qsizetype i = sheetData + 200; i < sheetData + 260; ++i)
        broken[i] = char(broken[i] ^ 0x5A);
    // 3,000 rows, each with one number at the last column: gaps of 16,383 empty cells.
    QString wide;
    // XFD is column 16,384, the last one. With the gaps counted, 4,000,000 cells are passed in the
    // 245th row (244 * 16,384 = 3,997,696), though the XML holds only one number a row.
    for (int r = 1; r <= 3000; ++r)
        wide += QString("<row r=\"%1\"><c r=\"XFD%1\"><v>1</v></c></row>").arg(r);
    const QByteArray wb = QString("<workbook %1 xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                  "relationships\"><sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"s\"/></sheets>"
                                  "</workbook>")
                              .arg(ns)
                              .toUtf8();
    // The relationship types have a made-up beginning: these cases get as far as their sheet and
    // strings only if the reader goes by how the type ends.
    const QByteArray wbRels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                              "<Relationship Id=\"s\" Type=\"x/worksheet\" Target=\"s.xml\"/>"
                              "<Relationship Id=\"t\" Type=\"x/sharedStrings\" Target=\"t.xml\"/></Relationships>";
    const QByteArray sheet = QString("<worksheet %1><sheetData>%2</sheetData></worksheet>").arg(ns, wide).toUtf8();
    const QByteArray sst = QString("<sst %1><si><t>x</t></si></sst>").arg(ns).toUtf8();

    // More shared strings than a sheet may hold cells, each as short as can be.
    QByteArray manyStrings = "<sst " + ns.toUtf8() + ">";
    // Counting from 0 up to and including 4,000,000 makes 4,000,001 strings, one more than the
    // limit.
    for (int i = 0; i <= 4'000'000; ++i)
        manyStrings += "<si/>";
    manyStrings += "</sst>";
    // One cell given again and again in one row: no gap to fill, but every copy is kept until the row
    // is built.
    QByteArray again = "<worksheet " + ns.toUtf8() + "><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c>";
    // Each copy of the cell is 11 bytes, about 44 MB in all, and the last 40 leave room for the
    // closing tags. Reserved once, the text is not moved again and again while it grows.
    again.reserve(again.size() + 4'000'001 * 11 + 40);
    for (int i = 0; i <= 4'000'000; ++i)
        again += "<c r=\"A1\"/>";
    again += "</row></sheetData></worksheet>";
    const QString repeated = tmp.path() + "/ripetuta.xlsx";
    platform::ZipWriter repeatedZip(repeated);
    repeatedZip.addData("xl/workbook.xml", wb);
    repeatedZip.addData("xl/_rels/workbook.xml.rels", wbRels);
    repeatedZip.addData("xl/s.xml", again);
    repeatedZip.addData("xl/t.xml", sst);
    ASSERT_TRUE(repeatedZip.write());
    const QString many = tmp.path() + "/molte.xlsx";
    platform::ZipWriter manyZip(many);
    manyZip.addData("xl/workbook.xml", wb);
    manyZip.addData("xl/_rels/workbook.xml.rels", wbRels);
    // The sheet part holds nothing to refuse for its size, so the error about the cell limit can
    // come only from the strings.
    manyZip.addData("xl/s.xml", "<a/>");
    manyZip.addData("xl/t.xml", manyStrings);
    ASSERT_TRUE(manyZip.write());

    // Each case must give its own reason, not just any failure. In the one that would inflate past
    // the limit, the entry declares 300 MB for a table with a single short string: the declared
    // size alone must be enough to refuse it.
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *says;
    } cases[] = {
        {"an unclosed element with a wrong checksum", zt::zipAMano({{"_rels/.rels", "<a>", 1}}), "danneggiato"},
        {"a whole element with a wrong checksum", zt::zipAMano({{"_rels/.rels", "<a/>", 1}}), "danneggiato"},
        {"a broken deflate stream", broken, "danneggiato"},
        {"full-width rows",
         zt::zipAMano(
             {{"xl/workbook.xml", wb}, {"xl/_rels/workbook.xml.rels", wbRels}, {"xl/s.xml", sheet}, {"xl/t.xml", sst}}),
         "supera 4.000.000 celle"},
        {"shared strings that would inflate past the limit",
         zt::zipAMano({{"xl/workbook.xml", wb},
                       {"xl/_rels/workbook.xml.rels", wbRels},
                       {"xl/s.xml", "<a/>"},
                       {"xl/t.xml", sst, 0, 300u * 1024 * 1024}}),
         "troppo grande"},
        {"shared strings past the cell limit", slurp(many), "supera 4.000.000 celle"},
        {"one cell repeated past the cell limit", slurp(repeated), "supera 4.000.000 celle"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = tmp.path() + "/ostile.xlsx";
        put(file, c.bytes);
        QString error;
        EXPECT_FALSE(ss::readSheet(file, 0, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.says))) << error.toStdString();
        EXPECT_TRUE(error.contains("ostile.xlsx")) << error.toStdString();
    }
    EXPECT_EQ(zt::zipAMano({{"_rels/.rels", "<a>", 1}}).size(), 123); // the size of the file that once hung
}

// The range a sheet declares is only believed when it says the sheet is too big: refused before a
// row is stored. A smaller or wrong range changes nothing of what is read.
TEST(Spreadsheet, ADeclaredRangePastTheLimitIsRefusedAtOnce)
{
    QTemporaryDir tmp;
    const QString una = "<row r=\"1\"><c r=\"B1\"><v>7</v></c></row>";
    const QString due = una + "<row r=\"3\"><c r=\"A3\"><v>8</v></c></row>";
    // The sheets hold one or two cells, so a refusal can come only from the declared range.
    // A1:D1000000 is 4 * 1,000,000 cells, exactly the limit, and is read; one row more makes
    // 4,000,004 and is refused. A range too small, or one that is no range, leaves the rows to be
    // read in full.
    struct Case {
        const char *dimension;
        QString sheet;
        std::optional<Rows> expected; // none: refused
    } cases[] = {
        {"A1:XFD1048576", una, std::nullopt},          {"A1:D1000001", una, std::nullopt},
        {"A1:D1000000", una, Rows{{"", "7"}}},         {"A1", due, Rows{{"", "7"}, {}, {"8"}}},
        {"nonsense", due, Rows{{"", "7"}, {}, {"8"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dimension);
        const QString file = makePackage(tmp.path(), {c.sheet, {}, {}, {}, c.dimension});
        QString error;
        const auto rows = ss::readSheet(file, 0, &error);
        if (!c.expected) {
            EXPECT_FALSE(rows);
            EXPECT_TRUE(error.contains("supera 4.000.000 celle")) << error.toStdString();
        } else {
            ASSERT_TRUE(rows) << error.toStdString();
            EXPECT_EQ(*rows, *c.expected);
        }
    }
}

TEST(Spreadsheet, XlsWhoseReadingCrashesIsADamagedFile)
{
    // freexl falls (SEGV) on this damage of the saved workbook: its helper process ends, the program
    // reads a damaged file and goes on.
    QByteArray bytes = slurp(fixture("letture.xls"));
    // Ties the test to these very bytes: the offset below hits the record that makes freexl fall
    // only in this file, so a fixture saved anew stops here and does not go on with some other
    // damage.
    ASSERT_EQ(bytes.size(), 6656);
    bytes.replace(4186, 4, QByteArray("\x00\x00\x01\x00", 4));
    QTemporaryDir tmp;
    const QString file = tmp.path() + "/rotto.xls";
    put(file, bytes);
    QString error;
    EXPECT_FALSE(ss::readCells(file, 0, &error));
    EXPECT_EQ(error, QString::fromUtf8("Il file %1 è danneggiato o non è un foglio Excel").arg(file));
    EXPECT_TRUE(ss::readSheet(fixture("letture.xls"), 0, &error)) << error.toStdString(); // and the next file reads
}

TEST(SheetValues, NumberAndDateRules)
{
    // Texts keep 15 significant digits: 0.1 + 0.2 is 0.30000000000000004 as a double and becomes
    // 0.3, and 123456789012345678 becomes 123456789012346000. Very small and very large values are
    // written out without an exponent.
    struct {
        double value;
        const char *text;
    } numbers[] = {{12, "12"},
                   {12.5, "12.5"},
                   {-3.25, "-3.25"},
                   {0.1 + 0.2, "0.3"},
                   {1e-7, "0.0000001"},
                   {123456789012345678.0, "123456789012346000"},
                   {1e15, "1000000000000000"}};
    for (const auto &n : numbers)
        EXPECT_EQ(ss::numberText(n.value), n.text) << n.value;

    // Ids 14 and 22 are built-in dates and need no code. For id 164 the code decides, and a letter
    // counts only where it is a date part: not a d between quotes or after a backslash, nor the E
    // of an exponent, nor the letters of [Red] or Standard. The [mm] of elapsed minutes does
    // count.
    struct {
        int id;
        const char *code;
        bool date;
    } formats[] = {{14, "", true},
                   {22, "", true},
                   {0, "General", false},
                   {2, "0.00", false},
                   {164, "dd/mm/yyyy", true},
                   {164, "[$-409]h:mm AM/PM", true},
                   {164, "#,##0.00 [$€-410]", false},
                   {164, "0\" mq\"", false},
                   {164, "\\d0", false},
                   {164, "0;[Red]-0;\"d\"", false},
                   {164, "[mm]:ss", true},
                   {164, "0.00E+00", false},
                   {164, "Standard", false},
                   {164, "@", false}};
    for (const auto &f : formats)
        EXPECT_EQ(ss::isDateFormat(f.id, f.code), f.date) << f.id << " " << f.code;

    // 0.3541666667 of a day is eight and a half hours. In the second value the fraction falls less
    // than a thousandth of a second short of midnight, so the date moves on by a day and no time
    // is shown. A negative serial is no date and stays the number it is.
    EXPECT_EQ(ss::serialDateText(45323.3541666667, false), "01/02/2024 08:30:00");
    EXPECT_EQ(ss::serialDateText(45366.99999999, false), "16/03/2024"); // rounds to the next midnight
    EXPECT_EQ(ss::serialDateText(-1, false), "-1");
}

} // namespace
