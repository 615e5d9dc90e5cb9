/*
 * Exercises the grid through its own row and column calls and, beside them, through the Qt table
 * it is built on. Two numberings meet here: grid row 0 is the header and data starts at row 1,
 * while Qt items and model indexes count data rows from 0, so grid row 3 is Qt row 2. Each test
 * builds its own grids and shares no state with the others. The workbook tests write to temporary
 * folders, read the file back with the sheet reader or a second grid, and use the write probe to
 * make a save fail.
 */
#include "platform/Spreadsheet.h"
#include "platform/WriteProbe.h"
#include "platform/gui/FlexGrid.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using platform::FlexGrid;

namespace {

// Collects a column's data cells from top to bottom, starting at row 1 so the caption is left out.
QStringList column(const FlexGrid &g, int col)
{
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r)
        out << g.TextMatrix(r, col);
    return out;
}

// Takes a grid row and shifts it to the model's numbering. By default it adds to the selection, so
// successive calls build up an order; the current row is not moved.
void selectRow(FlexGrid &g, int row, QItemSelectionModel::SelectionFlags how = QItemSelectionModel::Select)
{
    g.selectionModel()->select(g.model()->index(row - 1, 0), how | QItemSelectionModel::Rows);
}

TEST(FlexGrid, HeaderRowAndDataRowsThroughTextMatrix)
{
    FlexGrid g;
    // A new grid already counts its header as one row, though it has no columns yet.
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(g.Cols(), 0);
    g.setCols(3);
    // The count includes the header, so 4 means three data rows.
    g.setRows(4);
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.rowCount(), 3); // the header row is the widget's horizontal header
    EXPECT_EQ(g.FixedRows(), 1);

    g.setTextMatrix(0, 1, "Nome");
    g.setTextMatrix(3, 2, "ultima");
    g.setTextMatrix(1, 0, "città €");
    EXPECT_EQ(g.TextMatrix(0, 1), "Nome");
    EXPECT_EQ(g.horizontalHeaderItem(1)->text(), "Nome");
    EXPECT_EQ(g.TextMatrix(0, 0), ""); // captions start empty, not numbered
    EXPECT_EQ(g.TextMatrix(3, 2), "ultima");
    EXPECT_EQ(g.item(2, 2)->text(), "ultima");
    EXPECT_EQ(g.TextMatrix(1, 0), "città €");
    EXPECT_EQ(g.TextMatrix(2, 1), "");

    g.setTextMatrix(4, 0, "fuori"); // past the last row: ignored
    g.setTextMatrix(1, 3, "fuori");
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(4, 0), "");
    // Reading outside the grid, above or below, gives an empty text instead of failing.
    EXPECT_EQ(g.TextMatrix(-1, 0), "");

    // Shrinking drops rows from the bottom, so row 1 keeps its text.
    g.setRows(2);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 0), "città €");
    g.setRows(0); // no rows at all, not even the header
    EXPECT_EQ(g.Rows(), 0);
    EXPECT_TRUE(g.horizontalHeader()->isHidden());
    // Going down to zero rows only hides the header: its captions are back as soon as a row is
    // allowed again.
    g.setRows(1);
    EXPECT_FALSE(g.horizontalHeader()->isHidden());
    EXPECT_EQ(g.TextMatrix(0, 1), "Nome");
}

TEST(FlexGrid, CaptionsKeysHiddenColumnsAndWidths)
{
    FlexGrid g;
    // The bar separates the columns, and a leading <, ^ or > sets left, centre or right alignment
    // without becoming part of the caption.
    g.FormatString("<Codice|^Data|>Importo");
    EXPECT_EQ(g.Cols(), 3);
    EXPECT_EQ(g.TextMatrix(0, 0), "Codice");
    EXPECT_EQ(g.TextMatrix(0, 2), "Importo");
    EXPECT_TRUE(g.horizontalHeaderItem(2)->textAlignment() & Qt::AlignRight);
    EXPECT_TRUE(g.horizontalHeaderItem(1)->textAlignment() & Qt::AlignHCenter);
    g.AddItem("A1\t01/11/2026\t12,50"); // the cells follow their column's alignment
    EXPECT_TRUE(g.item(0, 2)->textAlignment() & Qt::AlignRight);
    EXPECT_TRUE(g.item(0, 1)->textAlignment() & Qt::AlignHCenter);
    EXPECT_FALSE(g.item(0, 0)->textAlignment() & (Qt::AlignRight | Qt::AlignHCenter));
    g.setRows(1);

    g.setColKey(0, "codice");
    g.setColKey(2, "importo");
    g.setCols(5); // keys stay with their columns
    EXPECT_EQ(g.ColKey(2), "importo");
    EXPECT_EQ(g.ColIndex("importo"), 2);
    // Key lookup ignores case. An empty key finds nothing, even though columns without a key
    // exist, and asking the key of a column out of range gives an empty text.
    EXPECT_EQ(g.ColIndex("IMPORTO"), 2);
    EXPECT_EQ(g.ColIndex("manca"), -1);
    EXPECT_EQ(g.ColIndex(""), -1);
    EXPECT_EQ(g.ColKey(4), "");
    EXPECT_EQ(g.ColKey(9), "");

    g.setColHidden(1, true);
    EXPECT_TRUE(g.ColHidden(1));
    EXPECT_FALSE(g.ColHidden(0));
    // The grid's width unit is finer than Qt's: 1500 units become 100 pixels, 15 to the pixel.
    g.setColWidth(0, 1500);
    EXPECT_EQ(g.ColWidth(0), 1500);
    EXPECT_EQ(g.columnWidth(0), 100);
}

// Only the shown columns narrower than their headings widen; the others keep their widths.
TEST(FlexGrid, ColumnsWidenToTheirHeadings)
{
    FlexGrid g;
    g.FormatString("flag_non_trovato|x|flag_autolettura|descrizione");
    // The needed width is asked of the header itself, so the check does not depend on the font in
    // use.
    const int serve = g.horizontalHeader()->sectionSizeHint(0);
    g.setColumnWidth(0, 20);
    g.setColumnWidth(1, 300);
    g.setColumnWidth(2, 20);
    // Read back instead of assumed to be 20, so the comparison holds whatever the header makes of
    // the request.
    const int stretta = g.columnWidth(2);
    g.setColHidden(2, true);
    g.widenColsToHeadings();
    EXPECT_EQ(g.columnWidth(0), serve);
    EXPECT_EQ(g.columnWidth(1), 300);
    // Qt reports width 0 for a hidden column, so it has to be shown again before its kept width
    // can be compared.
    g.setColHidden(2, false);
    EXPECT_EQ(g.columnWidth(2), stretta);
}

TEST(FlexGrid, SelectedRowsComeInTheOrderTheyWereSelected)
{
    FlexGrid g;
    g.setCols(2);
    g.setRows(6);
    selectRow(g, 3);
    selectRow(g, 1);
    selectRow(g, 2);
    EXPECT_EQ(g.SelectedRows(), 3);
    EXPECT_EQ(g.SelectedRow(0), 3);
    EXPECT_EQ(g.SelectedRow(1), 1);
    EXPECT_EQ(g.SelectedRow(2), 2);
    // Asking past the last selected row gives -1.
    EXPECT_EQ(g.SelectedRow(3), -1);
    EXPECT_EQ(g.AllSelectedRows(), QList<int>({3, 1, 2}));

    // Deselecting row 1 turns 3, 1, 2 into 3, 2, and row 5 then joins at the end. Removing row 1
    // shifts each entry down to 2, 1, 4; inserting a row there shifts them back to 3, 2, 5.
    selectRow(g, 1, QItemSelectionModel::Deselect);
    EXPECT_EQ(g.AllSelectedRows(), QList<int>({3, 2}));
    selectRow(g, 5);
    g.RemoveItem(1); // the rows below move up, the order stays
    EXPECT_EQ(g.AllSelectedRows(), QList<int>({2, 1, 4}));
    g.AddItem("nuova", 1);
    EXPECT_EQ(g.AllSelectedRows(), QList<int>({3, 2, 5}));
    selectRow(g, 4, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(g.AllSelectedRows(), QList<int>({4}));

    // Making a row current also selects it, and drops the earlier selection.
    g.setRow(2);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.AllSelectedRows(), QList<int>({2}));
    g.setRow(0); // the header row is never current
    EXPECT_EQ(g.Row(), 2);
}

TEST(FlexGrid, RowsFromTabSeparatedTextRemovedClearedFoundAndSorted)
{
    FlexGrid g;
    g.FormatString("Codice|Nome|Lettura");
    g.AddItem("A1\tRossi\t120");
    g.AddItem("A2\tbianchi\t9");
    g.AddItem("A3\tVerdi\t10\tin più"); // more fields than columns: the rest is dropped
    g.AddItem("A0\tNeri", 1);           // before row 1; the missing field stays empty
    // Two tabs in a row leave the middle field empty, which gives the sorts below a blank to
    // place.
    g.AddItem("A4\t\t1,5");
    EXPECT_EQ(g.Rows(), 6);
    EXPECT_EQ(column(g, 0), QStringList({"A0", "A1", "A2", "A3", "A4"}));
    EXPECT_EQ(g.TextMatrix(1, 2), "");
    EXPECT_EQ(g.TextMatrix(4, 2), "10");

    // The optional arguments are the first row to search, case sensitivity and whole-cell match.
    // "BIANCHI" is found in row 3 only when case is ignored, and "Ro" finds Rossi in row 2 only as
    // a partial match. Searching for A1 from row 3 fails because it sits in row 2 and the search
    // does not wrap.
    EXPECT_EQ(g.FindRow("A3", 0), 4);
    EXPECT_EQ(g.FindRow("BIANCHI", 1), -1);
    EXPECT_EQ(g.FindRow("BIANCHI", 1, 1, false), 3);
    EXPECT_EQ(g.FindRow("Ro", 1, 1, true, false), 2);
    EXPECT_EQ(g.FindRow("A1", 0, 3), -1);
    EXPECT_EQ(g.FindRow("Codice", 0), -1); // the header is no data row

    // Numbers sort by value with the comma as decimal mark: 1,5 then 9, 10, 120. As plain text, 10
    // and 120 would come before 9. The blank goes last.
    g.Sort(2);
    EXPECT_EQ(column(g, 2), QStringList({"1,5", "9", "10", "120", ""}));
    // Names sort without regard to case; otherwise bianchi, in lower case, would lead the
    // descending order.
    g.Sort(1, false);
    EXPECT_EQ(column(g, 1), QStringList({"Verdi", "Rossi", "Neri", "bianchi", ""}));

    g.RemoveItem(1);
    g.RemoveItem(0); // the header row stays
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.TextMatrix(0, 0), "Codice");

    g.setCellBackColor(1, 1, Qt::red);
    // Clearing empties the data cells and their colours but keeps the captions and the number of
    // rows, so four blank rows remain.
    g.Clear();
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.TextMatrix(0, 1), "Nome");
    EXPECT_EQ(column(g, 0), QStringList({"", "", "", ""}));
    EXPECT_FALSE(g.CellBackColor(1, 1).isValid());

    FlexGrid empty;
    empty.setCols(2);
    empty.setRows(0);
    empty.AddItem("Primo\tSecondo"); // a grid without rows gets its header row first
    EXPECT_EQ(empty.Rows(), 1);
    EXPECT_EQ(empty.TextMatrix(0, 1), "Secondo");
}

TEST(FlexGrid, ACheckBoxColumnReadsOneOrZeroAndTogglesByClickAndSpace)
{
    FlexGrid g;
    g.setCols(2);
    g.AddItem("1\tA");
    g.AddItem("0\tB");
    // A text that is neither 1 nor 0 becomes an unticked box and reads as 0.
    g.AddItem("x\tC");
    g.setColCheckBox(0);
    // The texts already there became ticks; the cells show a box and no text.
    EXPECT_EQ(column(g, 0), QStringList({"1", "0", "0"}));
    EXPECT_EQ(g.item(0, 0)->checkState(), Qt::Checked);
    EXPECT_TRUE(g.item(0, 0)->text().isEmpty());
    EXPECT_TRUE(g.item(1, 0)->flags() & Qt::ItemIsUserCheckable);
    // The column's setting also applies to rows added later, whose text turns into a tick on
    // arrival.
    g.AddItem("1\tD");
    EXPECT_EQ(g.TextMatrix(4, 0), "1");
    g.setTextMatrix(4, 0, "0");
    EXPECT_EQ(g.TextMatrix(4, 0), "0");
    EXPECT_EQ(g.TextMatrix(0, 0), ""); // the header keeps its caption

    // The grid is sized and shown because the clicks are aimed at the cells' positions on screen.
    g.resize(400, 300);
    g.show();
    QList<int> toggled;
    // Records the row given by the signal, in the grid's own numbering, so one gesture can be
    // checked to toggle once and not twice.
    QObject::connect(&g, &FlexGrid::checkToggled, [&](int r, int) { toggled << r; });
    struct Gesto {
        const char *nome;
        std::function<void()> fai;
        int riga;
        QString atteso;
    };
    const auto clic = [&](int riga, int col) {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(riga - 1, col)).center());
    };
    // The gestures run in this order and build on each other: row 2 goes from 0 to 1 and back,
    // then row 3 does the same. Space is pressed with the current cell in column 1 and still
    // toggles the box in column 0. The second press relies on the current cell staying put, since
    // clearing the selection does not move it.
    const Gesto gesti[] = {
        {"click on the box", [&] { clic(2, 0); }, 2, "1"},
        {"click again", [&] { clic(2, 0); }, 2, "0"},
        {"space on the current row",
         [&] {
             g.setCurrentCell(2, 1);
             QTest::keyClick(&g, Qt::Key_Space);
         },
         3, "1"},
        {"space again", [&] { QTest::keyClick(&g, Qt::Key_Space); }, 3, "0"},
    };
    for (const Gesto &k : gesti) {
        toggled.clear();
        g.clearSelection();
        k.fai();
        EXPECT_EQ(g.TextMatrix(k.riga, 0), k.atteso) << k.nome;
        EXPECT_EQ(toggled, QList<int>({k.riga})) << k.nome;
    }
    // A click on the box leaves the selection alone; a click elsewhere selects as before.
    g.clearSelection();
    // This click also unticks row 1, which started at 1. The next one, on the text column, must
    // not toggle it back, hence the 0 at the end.
    clic(1, 0);
    EXPECT_EQ(g.SelectedRows(), 0);
    clic(1, 1);
    EXPECT_EQ(g.AllSelectedRows(), QList<int>({1}));
    EXPECT_EQ(g.TextMatrix(1, 0), "0");
}

TEST(FlexGrid, CellAndRowColours)
{
    FlexGrid g;
    g.setCols(3);
    g.setRows(3);
    // An invalid colour means that none has been set; passing one to a setter, as further down,
    // takes the colour off again.
    EXPECT_FALSE(g.CellBackColor(1, 1).isValid());
    g.setCellBackColor(1, 1, QColor(0, 255, 0));
    g.setRowBackColor(2, QColor(255, 255, 0));
    g.setCellBackColor(0, 0, Qt::yellow);
    g.setCellForeColor(1, 2, Qt::blue);
    EXPECT_EQ(g.CellBackColor(1, 1), QColor(0, 255, 0));
    EXPECT_FALSE(g.CellBackColor(1, 0).isValid());
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(g.CellBackColor(2, c), QColor(255, 255, 0)) << c;
    EXPECT_EQ(g.CellBackColor(0, 0), QColor(Qt::yellow));
    EXPECT_EQ(g.CellForeColor(1, 2), QColor(Qt::blue));
    // The range runs from row 1, column 0 to row 2, column 1, both corners included. Cell (2, 2)
    // lies outside it and keeps its yellow.
    g.setRangeBackColor(1, 0, 2, 1, QColor());
    EXPECT_FALSE(g.CellBackColor(2, 1).isValid());
    EXPECT_EQ(g.CellBackColor(2, 2), QColor(255, 255, 0));

    // Cells of a fixed column cannot be selected, while those of the next column still can.
    g.setFixedCols(1);
    g.setTextMatrix(1, 0, "fissa");
    EXPECT_FALSE(g.item(0, 0)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(g.item(0, 1)->flags() & Qt::ItemIsSelectable);
}

TEST(FlexGrid, SavedWorkbookHoldsTheHeaderAndTheVisibleColumns)
{
    QTemporaryDir tmp;
    const QString file = tmp.path() + "/griglia.xlsx";
    FlexGrid g;
    g.FormatString("Codice|Interno|Città|Lettura");
    g.setColHidden(1, true);
    // The leading zeros of 00123 and the comma of 12,5 must survive the round trip exactly as
    // typed.
    g.AddItem("00123\tnascosto\tcittà €\t12");
    g.AddItem("A2\tx\t\t12,5");
    QString error;
    ASSERT_TRUE(g.SaveToXlsx(file, &error)) << error.toStdString();

    const auto rows = platform::spreadsheet::readSheet(file, 0, &error);
    ASSERT_TRUE(rows) << error.toStdString();
    EXPECT_EQ(*rows,
              QList<QStringList>({{"Codice", "Città", "Lettura"}, {"00123", "città €", "12"}, {"A2", "", "12,5"}}));

    FlexGrid back;
    ASSERT_TRUE(back.LoadSpreadsheet(file, 0, &error)) << error.toStdString();
    // The first row of the sheet becomes the header, so two data rows are read back as three.
    EXPECT_EQ(back.Rows(), 3);
    EXPECT_EQ(back.Cols(), 3);
    EXPECT_EQ(back.TextMatrix(0, 1), "Città");
    EXPECT_EQ(back.TextMatrix(2, 2), "12,5");

    EXPECT_FALSE(back.LoadSpreadsheet(tmp.path() + "/manca.xlsx", 0, &error));
    EXPECT_TRUE(error.contains("inesistente"));
    EXPECT_EQ(back.TextMatrix(0, 1), "Città"); // a failed load leaves the grid as it was
    // Saving into a folder that does not exist fails.
    EXPECT_FALSE(g.SaveToXlsx(tmp.path() + "/manca/griglia.xlsx", &error));
}

// The workbook the windows save where the user chose: a write that fails (a full disk) says why and
// leaves the folder as it was, an older file of the same name whole.
TEST(FlexGrid, AFailedWorkbookSaveLeavesTheFolderAsItWas)
{
    FlexGrid g;
    g.FormatString("Codice|Lettura");
    g.AddItem("00123\t12");
    for (const char *nome : {"griglia.xls", "griglia.xlsx"}) {
        SCOPED_TRACE(nome);
        // Each format is tried in an empty folder and over an older file, since a failed save
        // could leave a fragment in the first and ruin the file in the second.
        for (const bool esistente : {false, true}) {
            QTemporaryDir tmp;
            const QString file = tmp.filePath(nome);
            if (esistente) {
                QFile vecchio(file);
                ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
                ASSERT_EQ(vecchio.write("vecchio"), 7);
            }
            QString error;
            {
                platform::writeprobe::Watch guasto;
                // Makes the first write fail; the recorded number then proves that the save got
                // that far and did not stop for another reason. The block ends the watch, so that
                // the save at the end of the loop can write normally.
                guasto.failAt(1);
                EXPECT_FALSE(g.SaveToWorkbook(file, &error));
                EXPECT_EQ(guasto.failed().number, 1);
            }
            EXPECT_TRUE(error.contains(platform::writeprobe::FailureText)) << error.toStdString();
            // Hidden files are listed too, so a temporary file left behind under a hidden name
            // would be noticed.
            const QStringList restano = QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden);
            EXPECT_EQ(restano, esistente ? QStringList{nome} : QStringList{}) << restano.join(' ').toStdString();
            if (esistente) {
                QFile vecchio(file);
                ASSERT_TRUE(vecchio.open(QIODevice::ReadOnly));
                EXPECT_EQ(vecchio.readAll(), "vecchio");
            }
            // A failed save must not block the next one: the same grid can be written to the same
            // path, old file or not.
            EXPECT_TRUE(g.SaveToWorkbook(file, &error)) << error.toStdString();
        }
    }
}

TEST(FlexGrid, LoadsTheSheetsOfASpreadsheetProgram)
{
    // Both files must give the same grid, so the two readers are held to one set of expectations.
    for (const char *name : {"letture.xlsx", "letture.xls"}) {
        SCOPED_TRACE(name);
        FlexGrid g;
        QString error;
        ASSERT_TRUE(g.LoadSpreadsheet(zt::testDataPath(QString("platform/fixtures/") + name), 0, &error))
            << error.toStdString();
        EXPECT_EQ(g.TextMatrix(0, 1), "Città");
        // The date arrives as day/month/year text, not as a spreadsheet serial number.
        EXPECT_EQ(g.TextMatrix(1, 2), "15/03/2024");
        EXPECT_EQ(g.Cols(), 5);
        EXPECT_EQ(g.Rows(), 5);
    }
}

} // namespace
