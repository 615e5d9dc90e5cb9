#include "readers/gui/Griglia_Report.h"

#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/frm_Griglia_Excel.h"

#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <algorithm>

namespace letturisti {

namespace {

Qt::Alignment allineamento(Allineamento a)
{
    switch (a) {
    case Allineamento::Sinistra:
        return Qt::AlignLeft | Qt::AlignTop;
    case Allineamento::Centro:
        return Qt::AlignCenter;
    case Allineamento::Destra:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Allineamento::Predefinito:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// The cell's item, made when the cell was never written.
QTableWidgetItem *elemento(platform::FlexGrid *g, int riga, int colonna)
{
    if (riga == 0)
        return g->horizontalHeaderItem(colonna);
    if (!g->item(riga - 1, colonna))
        g->setTextMatrix(riga, colonna, QString());
    return g->item(riga - 1, colonna);
}

void carattere(platform::FlexGrid *g, int riga, int colonna, bool grassetto, bool corsivo)
{
    if (QTableWidgetItem *it = elemento(g, riga, colonna)) {
        QFont f = it->font();
        if (grassetto)
            f.setBold(true);
        if (corsivo)
            f.setItalic(true);
        it->setFont(f);
    }
}

// The reports' widths fit the old system's narrower font: a column narrower than its heading or
// its texts is widened to them, so that an hour, a date or a count is never cut. Texts beyond the
// limit stay cut, and the first rows stand for the rest of a long report.
void allargaAiTesti(platform::FlexGrid *g, const TabellaReport &t)
{
    constexpr int margine = 12, limite = 360, righeMisurate = 500;
    QFont grassetto = g->horizontalHeader()->font();
    grassetto.setBold(true);
    const QFontMetrics celle(g->font()), intestazione(grassetto);
    for (int c = 0; c < t.Colonne(); ++c) {
        if (t.nascoste.contains(c))
            continue;
        int w = intestazione.horizontalAdvance(t.intestazione.value(c));
        for (qsizetype r = 0; r < t.righe.size() && r < righeMisurate; ++r)
            w = std::max(w, celle.horizontalAdvance(t.righe[r].value(c)));
        w = std::min(w + margine, limite);
        if (g->columnWidth(c) < w)
            g->setColumnWidth(c, w);
    }
}

} // namespace

void RiempiGriglia(platform::FlexGrid *g, const TabellaReport &t)
{
    const int colonne = t.Colonne();
    if (t.dimensioneCarattere > 0) {
        QFont f = g->font();
        f.setPointSize(t.dimensioneCarattere);
        g->setFont(f);
        g->horizontalHeader()->setFont(f);
    }
    g->setRows(0);
    g->setRows(1 + int(t.righe.size()));
    g->setCols(colonne);
    for (int c = 0; c < colonne; ++c)
        g->setTextMatrix(0, c, t.intestazione.value(c));
    for (int r = 0; r < t.righe.size(); ++r)
        for (int c = 0; c < t.righe[r].size() && c < colonne; ++c)
            g->setTextMatrix(r + 1, c, t.righe[r][c]);
    for (auto it = t.chiavi.cbegin(); it != t.chiavi.cend(); ++it)
        g->setColKey(it.key(), it.value());
    for (auto it = t.larghezze.cbegin(); it != t.larghezze.cend(); ++it)
        if (it.key() < colonne)
            g->setColWidth(it.key(), it.value());
    allargaAiTesti(g, t);
    for (int c : t.nascoste)
        g->setColHidden(c, true);
    for (auto it = t.allineamenti.cbegin(); it != t.allineamenti.cend(); ++it)
        for (int r = 1; r <= t.righe.size(); ++r)
            if (QTableWidgetItem *cella = elemento(g, r, it.key()))
                cella->setTextAlignment(allineamento(it.value()));
    for (int c = 0; c < colonne; ++c) {
        if (t.intestazioneGrassetto)
            carattere(g, 0, c, true, false);
        if (t.intestazioneCentrata)
            if (QTableWidgetItem *h = g->horizontalHeaderItem(c))
                h->setTextAlignment(Qt::AlignCenter);
    }
    for (const AreaReport &a : t.aree)
        for (int r = a.riga1; r <= a.riga2; ++r)
            for (int c = a.colonna1; c <= a.colonna2 && c < colonne; ++c) {
                if (a.sfondo != 0)
                    g->setCellBackColor(r, c, QColor::fromRgb(QRgb(a.sfondo)));
                if (a.grassetto || a.corsivo)
                    carattere(g, r, c, a.grassetto, a.corsivo);
            }
    if (t.altezzaRighe > 0)
        for (int r = 0; r < g->rowCount(); ++r)
            g->setRowHeight(r, t.altezzaRighe / 15);
    if (t.altezzaIntestazione > 0)
        g->horizontalHeader()->setMinimumHeight(t.altezzaIntestazione / 15);
    if (t.adattaLarghezze)
        g->resizeColumnsToContents();
}

void MostraTabella(const TabellaReport &t, QWidget *parent, const QString &titolo,
                   const std::function<void(frm_Griglia_Excel &)> &prepara)
{
    frm_Griglia_Excel viewer(parent);
    viewer.setWindowTitle(titolo);
    RiempiGriglia(viewer.griglia_excel, t);
    if (prepara)
        prepara(viewer);
    ui::showModal(&viewer);
}

} // namespace letturisti
