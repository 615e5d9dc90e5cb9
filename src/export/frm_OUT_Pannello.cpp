// The export window's panel of shipping preferences: one click switches one preference and saves
// the whole text at once.

#include "export/Pannello_Preferenze.h"
#include "export/frm_OUT.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Preferenze_Spedizione.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace pannello = esportazione::pannello;

// Columns go in pairs: an even column holds the tick box, the odd one on its right the caption.
// The width list is read by column number, so it needs at least pannello::Colonne entries.
QGroupBox *frm_OUT::creaPannelloPreferenze()
{
    auto *riquadro = new QGroupBox("PREFERENZE DI SPEDIZIONE", this);
    riquadro->setObjectName("frPreferenze");
    Griglia_Preferenze = new platform::FlexGrid(riquadro);
    Griglia_Preferenze->setObjectName("Griglia_Preferenze");
    Griglia_Preferenze->FormatString(pannello::Intestazioni().join('|'));
    const int larghezze[] = {400, 800, 400, 2100, 400, 1700, 400, 1300, 400, 3200, 400, 700};
    for (int c = 0; c < pannello::Colonne; ++c) {
        Griglia_Preferenze->setColWidth(c, larghezze[c]);
        if (c % 2 == 0)
            Griglia_Preferenze->setColCheckBox(c);
    }
    // The rows must exist before the next call, which sums their heights and fits the caption
    // columns to their text. Only the initial rows are drawn here; the stored choices appear once
    // RefreshPreferenze runs.
    DisegnaPreferenze();
    adattaGrigliaPreferenze();
    btPreferenzeDiSpedizione = new QPushButton(">", riquadro);
    btPreferenzeDiSpedizione->setObjectName("btPreferenzeDiSpedizione");
    btPreferenzeDiSpedizione->setMaximumWidth(40);
    btPreferenzeDiSpedizione->setToolTip("Preferenze di spedizione");
    auto *l = new QHBoxLayout(riquadro);
    l->addWidget(Griglia_Preferenze, 1);
    auto *lato = new QVBoxLayout;
    lato->addWidget(btPreferenzeDiSpedizione);
    lato->addStretch();
    l->addLayout(lato);
    return riquadro;
}

void frm_OUT::adattaGrigliaPreferenze()
{
    // Each caption column as wide as its widest caption, the header's included, and every row in
    // sight, so that nothing is cut: the window grows the little it takes (about 1,050 pixels wide).
    platform::FlexGrid *g = Griglia_Preferenze;
    // The frame takes room on both sides, hence twice its width here and again in the height.
    int larghezza = 2 * g->frameWidth();
    for (int c = 0; c < pannello::Colonne; ++c) {
        if (c % 2 == 1)
            g->resizeColumnToContents(c);
        larghezza += g->columnWidth(c);
    }
    int altezza = 2 * g->frameWidth() + g->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < g->rowCount(); ++r)
        altezza += g->rowHeight(r);
    // 215 is the floor for the height: rows and header adding up to 180 still give 215, while 260
    // stays 260.
    g->setMinimumSize(larghezza, std::max(altezza, 215));
}

void frm_OUT::DisegnaPreferenze()
{
    // Cutting back to the header row first lets this run again at any time without adding the rows
    // twice.
    Griglia_Preferenze->setRows(1);
    for (const QString &r : pannello::RigheIniziali())
        Griglia_Preferenze->AddItem(r);
    // Starts at row 1 to leave the header alone. QColor() is an invalid colour, not black.
    for (int r = 1; r < Griglia_Preferenze->Rows(); ++r)
        for (int c = 0; c < pannello::Colonne; ++c)
            Griglia_Preferenze->setCellBackColor(r, c, QColor());
}

void frm_OUT::RefreshPreferenze()
{
    const QString &s = main_prg::PreferenzeSpedizione;
    // The stored text is used whole or not at all. With another length its positions would not
    // match the cells, so the panel keeps the rows it already shows.
    if (s.isEmpty() || s.size() != pannello::Posizioni)
        return;
    // Positions count from 1, not 0, and CellaDi turns each into a row and column; the click
    // handler goes the other way with PosizioneDi.
    for (int p = 1; p <= pannello::Posizioni; ++p) {
        const pannello::Cella c = pannello::CellaDi(p);
        Griglia_Preferenze->setTextMatrix(c.riga, c.colonna, pannello::ValoreDi(s, p));
    }
    ColoraPreferenze();
}

void frm_OUT::ColoraPreferenze()
{
    // Steps by two over the tick columns. The colour comes from the tick and its caption together
    // and is given to both cells, so a pair always looks like one block.
    for (int c = 0; c < pannello::Colonne; c += 2)
        for (int r = 1; r < Griglia_Preferenze->Rows(); ++r) {
            const pannello::Rgb rgb =
                pannello::Colore(Griglia_Preferenze->TextMatrix(r, c), Griglia_Preferenze->TextMatrix(r, c + 1));
            const QColor colore(rgb.r, rgb.g, rgb.b);
            Griglia_Preferenze->setCellBackColor(r, c, colore);
            Griglia_Preferenze->setCellBackColor(r, c + 1, colore);
        }
    Griglia_Preferenze->setRow(0);
    Griglia_Preferenze->viewport()->update();
    // Handles the pending events before returning, so a click's new colour can be painted before
    // SalvaPreferenze starts to write.
    QCoreApplication::processEvents();
}

void frm_OUT::Griglia_Preferenze_Click(int riga, int colonna)
{
    if (colonna % 2 != 0)
        return;
    // The grid has switched the cell already; what is always shipped stays on, and a cell without a
    // caption is put back.
    if (preferenze_spedizione::SempreAccesa(pannello::PosizioneDi(riga, colonna))) {
        // Puts the tick back without saving, as the choice has not changed.
        Griglia_Preferenze->setTextMatrix(riga, colonna, QStringLiteral("1"));
        return;
    }
    // The value read here is the one after the click, so inverting it restores the old one: a cell
    // that was 0 now reads 1 and goes back to 0.
    if (Griglia_Preferenze->TextMatrix(riga, colonna + 1).trimmed().isEmpty()) {
        Griglia_Preferenze->setTextMatrix(riga, colonna,
                                          Griglia_Preferenze->TextMatrix(riga, colonna) == u"1" ? QStringLiteral("0")
                                                                                                : QStringLiteral("1"));
        return;
    }
    ColoraPreferenze();
    SalvaPreferenze();
}

void frm_OUT::SalvaPreferenze()
{
    // A named object lasts until the method returns, covering the redraw after a failure too; an
    // unnamed one would be destroyed on this very line.
    const main_prg::AzioneFinestra azione("Preferenze di spedizione",
                                          "La preferenza di spedizione non è stata salvata");
    // The text is built again from the whole grid, not only from the clicked cell, so the cells
    // must already hold their final values.
    const QString scelte =
        pannello::PreferenzeDalPannello([this](int r, int c) { return Griglia_Preferenze->TextMatrix(r, c); });
    // Preferences not stored are not used: the panel shows the stored ones again.
    if (!main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "OUT_preferenze", scelte)) {
        // The initial rows come first because RefreshPreferenze returns early when there is no
        // usable stored text; the refused choice would then stay on show.
        DisegnaPreferenze();
        RefreshPreferenze();
        return;
    }
    // Changed only after the write has succeeded. The failure path above relies on this, since it
    // reads the previous choices from this variable.
    main_prg::PreferenzeSpedizione = scelte;
}

void frm_OUT::btPreferenzeDiSpedizione_Click()
{
    // The window made here is deleted here after use. When none is made, the panel is still
    // redrawn below.
    if (QObject *w = ui::makeWindow("frm_OUT_Preferenze")) {
        ui::showModal(w);
        delete w;
    }
    // Redrawn from PreferenzeSpedizione however the dialog ended, so a change made to it meanwhile
    // shows up in the panel.
    DisegnaPreferenze();
    RefreshPreferenze();
}
