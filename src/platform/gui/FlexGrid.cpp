/*
 * Puts grid numbering, with the header as row 0, over a QTableWidget whose own rows begin below
 * the header. Text and colours are read through cellAt, which creates nothing, and written through
 * cell, which creates a missing item in its column's style. Check box columns keep their value as
 * a check state; TextMatrix and setTextMatrix translate it to "1" and "0", so searching, saving
 * and toggling work on plain text. Signals from the model and the selection keep order_ in step
 * with the rows.
 */
#include "platform/gui/FlexGrid.h"

#include "platform/Spreadsheet.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <optional>

namespace platform {

namespace {

constexpr int twipsPerPixel = 15;
constexpr int keyRole = Qt::UserRole + 1;

// Numbers before texts, numbers by value, texts without regard to case.
int compareCells(const QString &a, const QString &b)
{
    const auto na = spreadsheet::plainNumber(a), nb = spreadsheet::plainNumber(b);
    // 9 comes before 10 here, where a text comparison would put "10" first.
    if (na && nb)
        return *na < *nb ? -1 : *na > *nb ? 1 : 0;
    if (na || nb)
        return na ? -1 : 1;
    return a.compare(b, Qt::CaseInsensitive);
}

} // namespace

FlexGrid::FlexGrid(QWidget *parent) : QTableWidget(parent)
{
    // One grid row is the header alone, so the widget starts with a row count of 0.
    setRows(1);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // This binds to the selection model in place now; after setSelectionModel with another one,
    // order_ would no longer be updated.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &FlexGrid::trackSelection);
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        // order_ holds plain row numbers, which do not move with the rows. Inserting one row at 2
        // turns a stored 3 into 4 and leaves 1 alone.
        for (int &r : order_)
            if (r >= first)
                r += last - first + 1;
    });
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
        // Removed rows must leave before the others shift. After removing rows 2 to 3, a stored 5
        // becomes 3; shifted first, it would be taken for a removed row and lost.
        order_.removeIf([&](int r) { return r >= first && r <= last; });
        for (int &r : order_)
            if (r > last)
                r -= last - first + 1;
    });
}

int FlexGrid::Rows() const
{
    // A row count of 0 fits both a header alone and a grid with no rows, so the flag tells them
    // apart.
    return hasHeaderRow_ ? rowCount() + 1 : 0;
}

void FlexGrid::setRows(int rows)
{
    // setRows(5) leaves four widget rows. setRows(0) only hides the header, whose captions and
    // keys stay in their items.
    hasHeaderRow_ = rows > 0;
    horizontalHeader()->setVisible(hasHeaderRow_);
    setRowCount(std::max(0, rows - 1));
}

void FlexGrid::setCols(int cols)
{
    // Columns that were already there keep their caption and key; only those from this index on
    // get a new header item.
    const int before = columnCount();
    setColumnCount(std::max(0, cols));
    // Captions start empty (not the widget's column numbers).
    for (int c = before; c < columnCount(); ++c)
        setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
}

void FlexGrid::setFixedCols(int cols)
{
    // Clamped to the columns present now, so the column count has to be set first. Cells without
    // an item are skipped below because cell styles them when it creates them.
    fixedCols_ = std::clamp(cols, 0, columnCount());
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem *it = item(r, c))
                styleFixed(it, c);
}

void FlexGrid::setEditable(bool on)
{
    editable_ = on;
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

void FlexGrid::styleFixed(QTableWidgetItem *it, int col) const
{
    if (col < fixedCols_) {
        it->setFlags(Qt::ItemIsEnabled);
        it->setBackground(palette().button());
    } else {
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | (editable_ ? Qt::ItemIsEditable : Qt::NoItemFlags));
    }
    if (checkCols_.contains(col)) {
        // Must follow the flags set above, which would overwrite it. Without the editable flag a
        // typed key opens no text editor over the box.
        it->setFlags((it->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        // The box is drawn only when the item has a check state. An existing state is kept, so
        // styling a cell again does not untick it.
        if (!it->data(Qt::CheckStateRole).isValid())
            it->setCheckState(Qt::Unchecked);
    }
}

bool FlexGrid::inRange(int row, int col) const
{
    // Row 0 passes only while there is a header row. With four data rows Rows() is 5 and 4 is the
    // last valid row.
    return row >= 0 && row < Rows() && col >= 0 && col < columnCount();
}

const QTableWidgetItem *FlexGrid::cellAt(int row, int col) const
{
    if (!inRange(row, col))
        return nullptr;
    // Null also for a cell inside the grid that has no item yet; the readers take that as empty
    // text or no colour.
    return row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
}

QTableWidgetItem *FlexGrid::cell(int row, int col)
{
    if (!inRange(row, col))
        return nullptr;
    QTableWidgetItem *it = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
    if (it)
        return it;
    it = new QTableWidgetItem;
    if (row == 0) {
        setHorizontalHeaderItem(col, it);
    } else {
        // A column aligned by FormatString aligns its cells the same way.
        if (const QTableWidgetItem *h = horizontalHeaderItem(col); h && h->data(Qt::TextAlignmentRole).isValid())
            it->setData(Qt::TextAlignmentRole, h->data(Qt::TextAlignmentRole));
        // The item belongs to no table until setItem, so styling it first sends no change signals.
        // From setItem on the table owns it.
        styleFixed(it, col);
        setItem(row - 1, col, it);
    }
    return it;
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    const QTableWidgetItem *it = cellAt(row, col);
    // Row 0 is left out because the caption of a check box column is ordinary text.
    if (it && row > 0 && checkCols_.contains(col))
        return it->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    QTableWidgetItem *it = cell(row, col);
    if (!it)
        return;
    if (row > 0 && checkCols_.contains(col))
        it->setCheckState(text == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
    else
        it->setText(text);
}

void FlexGrid::setColCheckBox(int col, bool on)
{
    if (col < 0 || col >= columnCount() || on == checkCols_.contains(col))
        return;
    // The texts already there become ticks, and back.
    QList<QString> texts;
    // Read before checkCols_ changes, since TextMatrix decides by that set how to read a cell. The
    // text of grid row r lands at texts[r - 1].
    for (int r = 1; r < Rows(); ++r)
        texts << TextMatrix(r, col);
    if (on)
        checkCols_.insert(col);
    else
        checkCols_.remove(col);
    for (int r = 1; r < Rows(); ++r) {
        // item and not cell, so that cells never filled stay without an item.
        QTableWidgetItem *it = item(r - 1, col);
        if (!it)
            continue;
        // Dropping the old state removes the box when the column is turned back to text, and lets
        // styleFixed start from unticked when it becomes a check box column.
        it->setData(Qt::CheckStateRole, QVariant());
        it->setText(on ? QString() : texts[r - 1]);
        styleFixed(it, col);
        // Turning on, "1" becomes a tick and other text is lost; turning off, the cell gets the
        // text "1" or "0".
        setTextMatrix(r, col, texts[r - 1]);
    }
}

bool FlexGrid::checkCellAt(const QPoint &pos, int &row, int &col) const
{
    const QModelIndex i = indexAt(pos);
    // row and col are written only when the result is true; the callers pass them uninitialised
    // and must not read them otherwise.
    if (!i.isValid() || !checkCols_.contains(i.column()))
        return false;
    row = i.row() + 1;
    col = i.column();
    return true;
}

void FlexGrid::toggleCheck(int row, int col)
{
    // A cell with no item reads as empty text, so its first toggle ticks it.
    setTextMatrix(row, col, TextMatrix(row, col) == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"));
    // Sent after the change, so a listener reads the new state. Setting the cell through
    // setTextMatrix alone does not send it.
    emit checkToggled(row, col);
}

void FlexGrid::mousePressEvent(QMouseEvent *event)
{
    int row, col;
    if (event->button() == Qt::LeftButton && checkCellAt(event->position().toPoint(), row, col)) {
        // The base class is not called, because its press handling would move the current cell and
        // the selection.
        toggleCheck(row, col);
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent *event)
{
    int row, col;
    if (event->button() == Qt::LeftButton && checkCellAt(event->position().toPoint(), row, col)) {
        event->accept(); // the press toggled it already
        return;
    }
    QTableWidget::mouseReleaseEvent(event);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second click of a quick pair toggles again.
    int row, col;
    if (event->button() == Qt::LeftButton && checkCellAt(event->position().toPoint(), row, col)) {
        // Qt delivers the second press of a pair as a double click and not through
        // mousePressEvent, so it has to be counted here.
        toggleCheck(row, col);
        event->accept();
        return;
    }
    QTableWidget::mouseDoubleClickEvent(event);
}

void FlexGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && !checkCols_.isEmpty() &&
        currentRow() >= 0) {
        // The set has no order, so the leftmost check box column is searched for: with columns 4
        // and 2, the space bar toggles 2.
        int first = columnCount();
        for (int c : checkCols_)
            first = std::min(first, c);
        toggleCheck(currentRow() + 1, first);
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void FlexGrid::FormatString(const QString &format)
{
    const QStringList captions = format.split('|');
    // Columns come first because cell returns null outside the grid. An empty format still gives
    // one column, as split returns one empty part.
    setCols(int(captions.size()));
    // With no header row cell(0, c) would be null, and the caption loop uses its result unchecked.
    if (Rows() == 0)
        setRows(1);
    for (int c = 0; c < captions.size(); ++c) {
        QString caption = captions[c];
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        // "Name|>Total" gives a left-aligned Name and a right-aligned Total. Only one mark is
        // removed, so ">>x" shows as ">x".
        if (caption.startsWith('<') || caption.startsWith('^') || caption.startsWith('>')) {
            align = caption[0] == '<' ? Qt::AlignLeft : caption[0] == '^' ? Qt::AlignHCenter : Qt::AlignRight;
            align |= Qt::AlignVCenter;
            caption.remove(0, 1);
        }
        cell(0, c)->setText(caption);
        cell(0, c)->setTextAlignment(align);
    }
}

void FlexGrid::setColKey(int col, const QString &key)
{
    if (col < 0 || col >= columnCount())
        return;
    // The key lives on the header item beside the caption, so changing the caption's text keeps
    // it. cell is not used because it refuses row 0 while the grid has no rows.
    QTableWidgetItem *it = horizontalHeaderItem(col);
    if (!it) {
        it = new QTableWidgetItem;
        setHorizontalHeaderItem(col, it);
    }
    it->setData(keyRole, key);
}

QString FlexGrid::ColKey(int col) const
{
    const QTableWidgetItem *it = col >= 0 && col < columnCount() ? horizontalHeaderItem(col) : nullptr;
    return it ? it->data(keyRole).toString() : QString();
}

int FlexGrid::ColIndex(const QString &key) const
{
    // A column without a key reads as an empty one, so an empty search text must match nothing. Of
    // two equal keys the leftmost wins.
    for (int c = 0; c < columnCount(); ++c)
        if (ColKey(c).compare(key, Qt::CaseInsensitive) == 0 && !key.isEmpty())
            return c;
    return -1;
}

void FlexGrid::setColHidden(int col, bool hidden)
{
    setColumnHidden(col, hidden);
}

bool FlexGrid::ColHidden(int col) const
{
    return isColumnHidden(col);
}

void FlexGrid::setRowHidden(int row, bool hidden)
{
    // The header cannot be hidden here; grid row 3 is widget row 2.
    if (row >= 1)
        QTableWidget::setRowHidden(row - 1, hidden);
}

bool FlexGrid::RowHidden(int row) const
{
    return row >= 1 && isRowHidden(row - 1);
}

int FlexGrid::ColWidth(int col) const
{
    return columnWidth(col) * twipsPerPixel;
}

void FlexGrid::setColWidth(int col, int twips)
{
    // The division drops the remainder: 1000 twips become 66 pixels and read back as 990.
    setColumnWidth(col, twips < 0 ? horizontalHeader()->defaultSectionSize() : twips / twipsPerPixel);
}

void FlexGrid::widenColsToHeadings()
{
    for (int c = 0; c < columnCount(); ++c)
        if (!isColumnHidden(c))
            setColumnWidth(c, std::max(columnWidth(c), horizontalHeader()->sectionSizeHint(c)));
}

int FlexGrid::Row() const
{
    return currentRow() < 0 ? -1 : currentRow() + 1;
}

void FlexGrid::setRow(int row)
{
    // Replaces the selection with this whole row and keeps the current column, or takes column 0
    // when there is none.
    if (row >= 1 && row < Rows())
        setCurrentCell(row - 1, std::max(0, currentColumn()),
                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void FlexGrid::setCol(int col)
{
    // NoUpdate moves the current cell and leaves the selected rows as they are.
    if (col >= 0 && col < columnCount())
        setCurrentCell(std::max(0, currentRow()), col, QItemSelectionModel::NoUpdate);
}

void FlexGrid::trackSelection(const QItemSelection &selected, const QItemSelection &deselected)
{
    // A row stays while any of its cells is selected.
    SeguiOrdineSelezione(order_, selected, deselected,
                         [this](int r) { return selectionModel()->rowIntersectsSelection(r, QModelIndex()); });
}

QList<int> FlexGrid::selectionOrder() const
{
    QList<int> out;
    // A reset clears the selection without a signal, so order_ may still hold rows that are no
    // longer selected; they are skipped.
    for (int r : order_)
        if (selectionModel()->rowIntersectsSelection(r, QModelIndex()))
            out << r + 1;
    // Rows selected without a signal (a model reset) follow in their own order.
    QList<int> rest;
    // There is one index per selected cell, so a row of five columns turns up five times and must
    // be added once.
    for (const QModelIndex &i : selectionModel()->selectedIndexes())
        if (!out.contains(i.row() + 1) && !rest.contains(i.row() + 1))
            rest << i.row() + 1;
    std::sort(rest.begin(), rest.end());
    return out + rest;
}

int FlexGrid::SelectedRow(int index) const
{
    const QList<int> rows = selectionOrder();
    return index >= 0 && index < rows.size() ? rows[index] : -1;
}

void FlexGrid::setCellBackColor(int row, int col, const QColor &color)
{
    // An invalid colour sets an empty brush, which gives the cell back its default look.
    if (QTableWidgetItem *it = cell(row, col))
        it->setBackground(color.isValid() ? QBrush(color) : QBrush());
}

void FlexGrid::setRowBackColor(int row, const QColor &color)
{
    setRangeBackColor(row, 0, row, columnCount() - 1, color);
}

void FlexGrid::setRangeBackColor(int row1, int col1, int row2, int col2, const QColor &color)
{
    // The corners may come in either order, and cells outside the grid are ignored by cell.
    for (int r = std::min(row1, row2); r <= std::max(row1, row2); ++r)
        for (int c = std::min(col1, col2); c <= std::max(col1, col2); ++c)
            setCellBackColor(r, c, color);
}

QColor FlexGrid::CellBackColor(int row, int col) const
{
    const QTableWidgetItem *it = cellAt(row, col);
    // An empty brush still reports black as its colour, so the style has to be checked first.
    return it && it->background().style() != Qt::NoBrush ? it->background().color() : QColor();
}

void FlexGrid::setCellForeColor(int row, int col, const QColor &color)
{
    if (QTableWidgetItem *it = cell(row, col))
        it->setForeground(color.isValid() ? QBrush(color) : QBrush());
}

QColor FlexGrid::CellForeColor(int row, int col) const
{
    const QTableWidgetItem *it = cellAt(row, col);
    return it && it->foreground().style() != Qt::NoBrush ? it->foreground().color() : QColor();
}

void FlexGrid::AddItem(const QString &tabSeparated, int row)
{
    int target;
    if (Rows() == 0) {
        setRows(1);
        target = 0;
    } else {
        // Rows() is the place after the last row: with three data rows it is 4, and insertRow(3)
        // appends. Other rows out of range also append.
        target = row >= 1 && row < Rows() ? row : Rows();
        insertRow(target - 1);
    }
    const QStringList fields = tabSeparated.split('\t');
    // Fields beyond the last column are dropped; columns without a field get no item.
    for (int c = 0; c < fields.size() && c < columnCount(); ++c)
        setTextMatrix(target, c, fields[c]);
}

void FlexGrid::RemoveItem(int row)
{
    if (row >= 1 && row < Rows())
        removeRow(row - 1);
}

void FlexGrid::Clear()
{
    clearContents();
}

int FlexGrid::FindRow(const QString &text, int col, int startRow, bool caseSensitive, bool fullMatch) const
{
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The search starts at row 1 at the earliest, so the header is never found. Without fullMatch
    // the cell need only begin with the text: "10" finds "100".
    for (int r = std::max(1, startRow); r < Rows(); ++r) {
        const QString have = TextMatrix(r, col);
        if (fullMatch ? have.compare(text, cs) == 0 : have.startsWith(text, cs))
            return r;
    }
    return -1;
}

void FlexGrid::Sort(int col, bool ascending)
{
    if (col < 0 || col >= columnCount())
        return;
    QList<QList<QTableWidgetItem *>> rows(rowCount());
    // takeItem hands over the items without deleting them, so colours, flags and ticks move with
    // their row. An empty cell travels as null.
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            rows[r] << takeItem(r, c);
    auto text = [col](const QList<QTableWidgetItem *> &row) { return row[col] ? row[col]->text() : QString(); };
    // Rows that compare equal keep their order, in descending sorts too, so sorting by a second
    // column and then by a first orders by both.
    std::stable_sort(rows.begin(), rows.end(), [&](const auto &a, const auto &b) {
        const int cmp = compareCells(text(a), text(b));
        return ascending ? cmp < 0 : cmp > 0;
    });
    // The selection belongs to positions and would now cover other rows. Clearing it also empties
    // order_ through trackSelection.
    clearSelection();
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            setItem(r, c, rows[r][c]);
}

bool FlexGrid::SaveToXlsx(const QString &path, QString *error) const
{
    return spreadsheet::writeXlsx(path, {sheetData()}, error);
}

bool FlexGrid::SaveToWorkbook(const QString &path, QString *error) const
{
    return spreadsheet::writeWorkbook(path, {sheetData()}, error);
}

spreadsheet::SheetData FlexGrid::sheetData() const
{
    spreadsheet::SheetData sheet;
    sheet.boldHeader = Rows() > 0;
    QList<int> visible;
    for (int c = 0; c < columnCount(); ++c)
        if (!isColumnHidden(c)) {
            visible << c;
            sheet.columnWidths << columnWidth(c) / 7.0; // about 7 pixels to a character
        }
    sheet.rows.reserve(Rows());
    // Starts at 0, so the captions become the sheet's first line. Hidden rows are written as well;
    // only hidden columns are left out.
    for (int r = 0; r < Rows(); ++r) {
        QStringList line;
        line.reserve(visible.size());
        for (int c : visible)
            line << TextMatrix(r, c);
        sheet.rows << line;
    }
    return sheet;
}

bool FlexGrid::LoadSpreadsheet(const QString &path, int sheet, QString *error)
{
    // Read before the grid is touched, so a failed read leaves its contents as they were.
    const auto rows = spreadsheet::readSheet(path, sheet, error);
    if (!rows)
        return false;
    // Rows may differ in length; the longest sets the column count.
    int cols = 0;
    for (const QStringList &r : *rows)
        cols = std::max(cols, int(r.size()));
    clearContents();
    // setCols gives captions only to added columns, so old ones would survive where the new first
    // row is shorter.
    setColumnCount(0); // fresh captions and keys
    setRows(std::max(1, int(rows->size())));
    setCols(cols);
    for (int r = 0; r < rows->size(); ++r)
        for (int c = 0; c < (*rows)[r].size(); ++c)
            setTextMatrix(r, c, (*rows)[r][c]);
    return true;
}

} // namespace platform
