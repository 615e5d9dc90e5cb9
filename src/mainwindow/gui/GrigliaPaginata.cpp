/*
 * Shows one page of a query as a table and translates between Qt's rows, counted from 0, and the
 * grid API, where row 0 is the header. Data goes from the paged model through a colouring proxy to
 * the view, while the API reads and writes cells on the model itself; this works because the proxy
 * keeps row and column numbers unchanged. Header clicks go to the model as sort requests, and its
 * PaginaCaricata signal makes the view forget the old selection order and apply the columns again.
 */
#include "mainwindow/gui/GrigliaPaginata.h"

#include "platform/gui/FlexGrid.h"

#include "shared/gui/Fuzioni_Griglie.h"

#include <QColor>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <algorithm>

namespace mainwindow {

namespace {
// A twip is 1/1440 of an inch, so a screen of 96 pixels per inch has 15 to the pixel.
constexpr int TwipsPerPixel = 15;

// An unlisted state gives a default QColor, which is invalid; the proxy tests for that and keeps
// the model's own background.
QColor coloreStato(const QString &stato)
{
    static const QHash<QString, QColor> colori = {
        {"RIS", QColor(255, 249, 196)}, {"ASS", QColor(255, 228, 188)}, {"CAR", QColor(214, 234, 252)},
        {"LET", QColor(221, 240, 205)}, {"SEL", QColor(234, 226, 248)}, {"SPE", QColor(232, 232, 232)},
    };
    return colori.value(stato);
}
} // namespace

// Adds the row colours of the reading states to the paged model.
class ColoriStato : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Changing this flag emits no signal, so whoever sets it must also repaint, as setColoriStato
    // does.
    bool attivo = false;

    // Every cell takes its colour from the "stato" cell of its row. The cast is unchecked and
    // relies on the constructor setting a ModelloPaginato as the source.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::BackgroundRole && attivo) {
            auto *m = static_cast<griglia::ModelloPaginato *>(sourceModel());
            const int c = m->IndiceColonna(QStringLiteral("stato"));
            if (c >= 0) {
                const QColor colore = coloreStato(m->Testo(index.row(), c));
                if (colore.isValid())
                    return colore;
            }
        }
        return QIdentityProxyModel::data(index, role);
    }
};

GrigliaPaginata::GrigliaPaginata(QWidget *parent)
    : QTableView(parent), modello_(new griglia::ModelloPaginato(this)), proxy_(new ColoriStato(this))
{
    proxy_->setSourceModel(modello_);
    setModel(proxy_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setAlternatingRowColors(true);
    setCornerButtonEnabled(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    horizontalHeader()->setStretchLastSection(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The rows in order_ are positions on the page just left, so they are dropped before anyone
    // asks for the selection again.
    connect(modello_, &griglia::ModelloPaginato::PaginaCaricata, this, [this] {
        order_.clear();
        applicaColonne();
        emit SelezioneCambiata();
    });
    // Must come after setModel, which gives the view a new selection model; a later setModel would
    // leave this connection on the old one.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &GrigliaPaginata::trackSelection);
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            emit RigaAttivata(i.row() + 1);
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        // A new column starts ascending and a repeated click reverses it: clicks on columns 3, 3,
        // 5 sort ascending, descending, ascending.
        crescente_ = col == ordinata_ ? !crescente_ : true;
        ordinata_ = col;
        horizontalHeader()->setSortIndicator(col, crescente_ ? Qt::AscendingOrder : Qt::DescendingOrder);
        modello_->Ordina(col, crescente_);
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int nuova) {
        // The signal also comes from widths set in code. Without this test a column of 100 twips,
        // shown at the minimum of 24 pixels, would be stored back as 360 twips and announced as
        // the operator's change.
        if (applicando_)
            return;
        modello_->ImpostaLarghezza(col, nuova * TwipsPerPixel);
        emit LarghezzeCambiate();
    });
}

void GrigliaPaginata::applicaColonne()
{
    // Raised for the whole loop, since hiding a column also resizes its section, to 0, and that
    // must not reach the model as a width.
    applicando_ = true;
    const auto &colonne = modello_->Colonne();
    for (int c = 0; c < colonne.size(); ++c) {
        setColumnHidden(c, colonne[c].nascosta);
        // A width of 0 or less means none is given, and the column keeps the one the view has.
        if (colonne[c].larghezza > 0)
            setColumnWidth(c, std::max(24, colonne[c].larghezza / TwipsPerPixel));
    }
    applicando_ = false;
}

void GrigliaPaginata::AzzeraOrdinamento()
{
    // With no column remembered, the next click sorts ascending even on the column sorted last.
    // Only the header's state changes here; the model is not asked to sort.
    ordinata_ = -1;
    crescente_ = true;
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

void GrigliaPaginata::setColoriStato(bool on)
{
    proxy_->attivo = on;
    viewport()->update();
}

int GrigliaPaginata::Rows() const
{
    return modello_->rowCount() + 1;
}

int GrigliaPaginata::Cols() const
{
    return modello_->columnCount();
}

QString GrigliaPaginata::TextMatrix(int row, int col) const
{
    if (row == 0)
        return modello_->headerData(col, Qt::Horizontal).toString();
    return modello_->Testo(row - 1, col);
}

void GrigliaPaginata::setTextMatrix(int row, int col, const QString &text)
{
    if (row > 0)
        modello_->ImpostaTesto(row - 1, col, text);
}

QString GrigliaPaginata::ColKey(int col) const
{
    const auto &colonne = modello_->Colonne();
    return col >= 0 && col < colonne.size() ? colonne[col].chiave : QString();
}

int GrigliaPaginata::ColIndex(const QString &key) const
{
    return modello_->IndiceColonna(key);
}

// Whole pixels turned back into twips, so it can differ from the width set: 1000 twips show as 66
// pixels and read back as 990. A hidden column gives 0.
int GrigliaPaginata::ColWidth(int col) const
{
    return columnWidth(col) * TwipsPerPixel;
}

void GrigliaPaginata::setColWidth(int col, int twips)
{
    if (col < 0 || col >= Cols())
        return;
    modello_->ImpostaLarghezza(col, twips);
    applicando_ = true;
    setColumnWidth(col, std::max(24, twips / TwipsPerPixel));
    applicando_ = false;
}

int GrigliaPaginata::Row() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : -1;
}

void GrigliaPaginata::setRow(int row)
{
    if (row < 1 || row >= Rows())
        return;
    // Keeps the current column when moving to another row; with no current cell column() is -1,
    // and the first column is taken.
    const int col = std::max(0, currentIndex().column());
    setCurrentIndex(model()->index(row - 1, col));
}

int GrigliaPaginata::SelectedRow(int index) const
{
    const QList<int> rows = selectionOrder();
    return index >= 0 && index < rows.size() ? rows[index] : -1;
}

QStringList GrigliaPaginata::ValoriSelezionati(const QString &chiave) const
{
    QStringList valori;
    const int col = ColIndex(chiave);
    if (col < 0)
        return valori;
    for (int r : selectionOrder())
        if (r >= 1)
            valori << TextMatrix(r, col);
    return valori;
}

void GrigliaPaginata::trackSelection(const QItemSelection &selected, const QItemSelection &deselected)
{
    // order_ holds rows counted from 0; selectionOrder adds the 1 for the header when it hands
    // them out.
    platform::SeguiOrdineSelezione(order_, selected, deselected,
                                   [this](int r) { return selectionModel()->isRowSelected(r, QModelIndex()); });
    emit SelezioneCambiata();
}

QList<int> GrigliaPaginata::selectionOrder() const
{
    // Rows still selected come first, in the order they were picked, then selected rows that
    // order_ lacks, ascending. With order_ 4, 1 and rows 1, 2, 4 selected the result is 5, 2, 3.
    QList<int> out;
    for (int r : order_)
        if (selectionModel()->isRowSelected(r, QModelIndex()))
            out << r + 1;
    QList<int> rest;
    for (const QModelIndex &i : selectionModel()->selectedRows())
        if (!out.contains(i.row() + 1))
            rest << i.row() + 1;
    std::sort(rest.begin(), rest.end());
    return out + rest;
}

void GrigliaPaginata::keyPressEvent(QKeyEvent *event)
{
    // Enter ends here and does not reach the table's own key handling; without a current cell it
    // goes on like other keys.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        emit RigaAttivata(currentIndex().row() + 1);
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace mainwindow

namespace Fuzioni {

QString GetValoreGriglia(mainwindow::GrigliaPaginata *griglia, int riga, const QString &chiave)
{
    return ValoreGriglia(griglia, riga, chiave);
}

} // namespace Fuzioni
