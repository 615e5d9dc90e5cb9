/*
 * Asks for an installation and a start date, reads the self-readings from that date and shows them
 * in a modal grid. Each step can end the procedure, so the viewer is built only when there are
 * rows to show; Componi turns them into a Vista, which Riempi copies into the grid.
 */
#include "fieldwork/gui/Autoletture_Web_Griglia.h"

#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/frm_Griglia_Excel.h"
#include "shared/tables/Descrizione_Ente.h"
#include "shared/windows/main_prg_Scelte.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QTableWidgetItem>

namespace autoletture_web {

namespace {

// The start date, asked again until it is a real day; nothing when the operator cancels.
std::optional<int> chiediData()
{
    for (;;) {
        const ui::Answer a = ui::input("Data di partenza", "Inserire la data di partenza (es. 01/03/2015)");
        if (!a.accepted)
            return std::nullopt;
        if (const auto da = DataPartenza(a.text.trimmed()))
            return da;
        main_prg::MostraMessaggio("", "", "Data inserita non nel formato corretto");
    }
}

} // namespace

void Riempi(platform::FlexGrid *griglia, const Vista &v)
{
    griglia->setRows(0);
    griglia->FormatString(v.intestazioni.join('|'));
    for (const QStringList &r : v.righe)
        griglia->AddItem(r.join('\t'));
    // The grid counts its heading as row 0 while item() counts from the first data row, so grid
    // row 1 is item row 0. A cell without an item is skipped.
    for (int c : v.centrate)
        for (int r = 1; r < griglia->Rows(); ++r)
            if (QTableWidgetItem *cella = griglia->item(r - 1, c))
                cella->setTextAlignment(Qt::AlignCenter);
    // Runs after the rows are in, because a width of zero or less fits the column to its contents.
    for (int c = 0; c < v.larghezze.size(); ++c) {
        if (v.larghezze[c] > 0)
            griglia->setColWidth(c, v.larghezze[c]);
        else
            griglia->resizeColumnToContents(c);
    }
}

void autoletture_web()
{
    if (main_prg::Azienda != u"BASE") {
        main_prg::MostraMessaggio("!", "Operazione Protetta",
                                  "Spiacenti, ma non hai i permessi per utilizzare questa funzionalità");
        return;
    }
    const std::optional<int> ente = IdEnte(main_prg::ScegliDaCombo("ENTI", "", 0, false));
    if (!ente)
        return;
    const std::optional<int> da = chiediData();
    if (!da)
        return;
    ui::busy(true);
    const Lettura l = Leggi(*ente, *da);
    // The busy state ends before any message or window asks for the operator's attention.
    ui::busy(false);
    if (!esiti::Mostra(l))
        return;
    if (l.righe.isEmpty()) {
        main_prg::MostraMessaggio("!", "Avviso", "Non ci sono autoletture");
        return;
    }
    frm_Griglia_Excel viewer;
    viewer.setWindowTitle("Autoletture dal WEB");
    Riempi(viewer.griglia_excel, Componi(Fuzioni::getdescrizioneEnte(qint16(*ente)), l.righe));
    ui::showModal(&viewer);
}

} // namespace autoletture_web
