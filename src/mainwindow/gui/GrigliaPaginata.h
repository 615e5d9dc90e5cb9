#pragma once
// The main window's readings grid and grouped grid: a table view over a paged model, with the grid
// API the other windows read it by (row 0 is the header, data rows from 1, columns found by key,
// selected rows in the order of selection). It shows one page of the query at a time.

#include "mainwindow/grid/Griglia_Modello.h"

#include <QList>
#include <QTableView>

namespace mainwindow {

class GrigliaPaginata : public QTableView {
    Q_OBJECT
public:
    explicit GrigliaPaginata(QWidget *parent = nullptr);

    griglia::ModelloPaginato *Modello() const { return modello_; }

    int Rows() const; // header row included
    int Cols() const;
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    QString ColKey(int col) const;
    int ColIndex(const QString &key) const; // letter case ignored; -1 when no column has the key
    bool ColHidden(int col) const { return isColumnHidden(col); }
    int ColWidth(int col) const; // twips
    void setColWidth(int col, int twips);

    int Row() const; // current data row, -1 when none
    void setRow(int row);
    int SelectedRows() const { return int(selectionOrder().size()); }
    int SelectedRow(int index) const; // -1 out of range
    QList<int> AllSelectedRows() const { return selectionOrder(); }
    // The cells of the keyed column in the selected data rows, in selection order; none without the column.
    QStringList ValoriSelezionati(const QString &chiave) const;

    // Colours the rows by the reading state of their "stato" cell.
    void setColoriStato(bool on);
    // A new query comes back in its own order: the header's arrow must not claim another.
    void AzzeraOrdinamento();

signals:
    void RigaAttivata(int row); // double-click or Enter on a data row
    void LarghezzeCambiate();   // the operator resized a column
    void SelezioneCambiata();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applicaColonne();
    void trackSelection(const QItemSelection &selected, const QItemSelection &deselected);
    QList<int> selectionOrder() const;

    griglia::ModelloPaginato *modello_;
    class ColoriStato *proxy_;
    QList<int> order_;
    bool applicando_ = false;
    int ordinata_ = -1;
    bool crescente_ = true;
};

} // namespace mainwindow

namespace Fuzioni {
// The shared cell reader on the readings grids: the text of a row's cell in the keyed column; empty
// when no column has the key; a row outside the grid shows "Errore Griglia".
QString GetValoreGriglia(mainwindow::GrigliaPaginata *griglia, int riga, const QString &chiave);
} // namespace Fuzioni
