#pragma once
// The grid of the program's windows, with the grid API they were written against: row 0 is the fixed
// header row (shown as the horizontal header), data rows are numbered from 1, columns from 0.
// Row numbers in this API are grid rows; the widget's own rows are one less. A new grid holds the header
// row and no columns; it is read-only until setEditable(true).

#include "platform/Spreadsheet.h"

#include <QColor>
#include <QItemSelection>
#include <QList>
#include <QSet>
#include <QString>
#include <QTableWidget>

namespace platform {

// Keeps `ordine` the rows in the order the user selected them: rows newly selected go to the end,
// deselected rows leave once `selezionata` says they no longer are.
template <typename Selezionata>
void SeguiOrdineSelezione(QList<int> &ordine, const QItemSelection &selected, const QItemSelection &deselected,
                          Selezionata selezionata)
{
    for (const QItemSelectionRange &range : selected)
        for (int r = range.top(); r <= range.bottom(); ++r)
            if (!ordine.contains(r))
                ordine.append(r);
    for (const QItemSelectionRange &range : deselected)
        for (int r = range.top(); r <= range.bottom(); ++r)
            if (!selezionata(r))
                ordine.removeAll(r);
}

class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget *parent = nullptr);

    // Size, header row included: Rows() 0 is a grid with no rows at all, 1 the header alone.
    int Rows() const;
    void setRows(int rows);
    int Cols() const { return columnCount(); }
    void setCols(int cols);
    int FixedRows() const { return 1; }
    // Leading columns shown in the header's colours and never selected or edited.
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int cols);
    void setEditable(bool on);

    // Cell text; row 0 is the header caption. Out-of-range cells read "" and ignore writes.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    // Header captions from "Caption1|Caption2|...": sets the column count; a leading <, ^ or > aligns
    // its caption left, centre or right.
    void FormatString(const QString &format);

    void setColKey(int col, const QString &key);
    QString ColKey(int col) const;
    int ColIndex(const QString &key) const; // -1 when no column has the key
    void setColHidden(int col, bool hidden);
    bool ColHidden(int col) const;
    void setRowHidden(int row, bool hidden);
    bool RowHidden(int row) const;
    // Widths in twips, 15 to a pixel; -1 restores the default width.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // Widens each shown column that is narrower than its heading needs.
    void widenColsToHeadings();
    // A column of check boxes: its data cells read "1" ticked and "0" not, and take "1" to tick
    // (any other text unticks). A click on the cell, or the space bar on the current row, toggles it
    // without changing the selection.
    void setColCheckBox(int col, bool on = true);
    bool ColCheckBox(int col) const { return checkCols_.contains(col); }

    // The current row, -1 when there is none.
    int Row() const;
    void setRow(int row);
    int Col() const { return currentColumn(); }
    void setCol(int col);

    // Selected data rows in the order the user selected them.
    int SelectedRows() const { return int(selectionOrder().size()); }
    int SelectedRow(int index) const; // -1 out of range
    QList<int> AllSelectedRows() const { return selectionOrder(); }

    void setCellBackColor(int row, int col, const QColor &color);
    void setRowBackColor(int row, const QColor &color);
    void setRangeBackColor(int row1, int col1, int row2, int col2, const QColor &color);
    QColor CellBackColor(int row, int col) const; // invalid when the cell has no colour of its own
    void setCellForeColor(int row, int col, const QColor &color);
    QColor CellForeColor(int row, int col) const;

    // Adds a data row from tab-separated text, before grid row `row` (-1: at the end). On a grid with
    // no rows the text fills the header row.
    void AddItem(const QString &tabSeparated, int row = -1);
    void RemoveItem(int row);
    // Empties every data cell (text and colours); rows, columns and the header stay.
    void Clear();
    // First data row from `startRow` whose cell in `col` holds `text`; -1 when none.
    int FindRow(const QString &text, int col, int startRow = 1, bool caseSensitive = true, bool fullMatch = true) const;
    // Orders the data rows by a column: numbers as numbers, other texts without regard to case.
    void Sort(int col, bool ascending = true);

    // Header row and data rows of the visible columns, header in bold, as an .xlsx workbook.
    bool SaveToXlsx(const QString &path, QString *error = nullptr) const;
    // The same as the workbook its path names: .xls (Excel 97) or .xlsx.
    bool SaveToWorkbook(const QString &path, QString *error = nullptr) const;
    // A sheet into the grid: its first row becomes the header row.
    bool LoadSpreadsheet(const QString &path, int sheet = 0, QString *error = nullptr);

signals:
    // The user toggled a check box (grid row and column).
    void checkToggled(int row, int col);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    spreadsheet::SheetData sheetData() const; // what SaveToXlsx writes
    QTableWidgetItem *cell(int row, int col); // created when missing; row 0 is the header
    const QTableWidgetItem *cellAt(int row, int col) const;
    bool inRange(int row, int col) const;
    void styleFixed(QTableWidgetItem *item, int col) const;
    void trackSelection(const QItemSelection &selected, const QItemSelection &deselected);
    bool checkCellAt(const QPoint &pos, int &row, int &col) const;
    void toggleCheck(int row, int col);
    QList<int> selectionOrder() const;

    bool hasHeaderRow_ = true;
    int fixedCols_ = 0;
    bool editable_ = false;
    QList<int> order_; // widget rows, in the order they were selected
    QSet<int> checkCols_;
};

} // namespace platform
