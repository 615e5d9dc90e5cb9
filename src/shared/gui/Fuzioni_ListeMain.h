#pragma once
// The shared routines that read or fill the main window's work-order, file and load lists: each
// reads the grids and hands plain rows to its logic in the shared library.

#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "shared/workorders/Fuzioni_UtenzeNonTrattate.h"

#include <QList>
#include <QString>
#include <functional>

class QComboBox;
class QWidget;
namespace platform {
class FlexGrid;
}

namespace Fuzioni {

// The main window and the lists of it that the routines below and the lower areas read. The main
// window's area sets the source (the lower layers cannot call it); all null while no main window
// exists.
struct ListeMain {
    QWidget *finestra = nullptr;
    platform::FlexGrid *Griglia_Lav = nullptr;
    platform::FlexGrid *Griglia_File = nullptr;
    platform::FlexGrid *Griglia_Carichi = nullptr;
    platform::FlexGrid *Griglia_Totali_File = nullptr;
    QString *qFile = nullptr; // the files' filter of the main window
};
inline std::function<ListeMain()> SorgenteListeMain;
ListeMain ListePrincipale();

// The rows of a work-order list (columns "lav", "id", "nome", "ente"): all, or the selected ones in
// the order they were selected.
QList<RigaLavorazione> RigheLavorazioni(platform::FlexGrid *griglia);
QList<RigaLavorazione> LavorazioniSelezionate(platform::FlexGrid *griglia);
// The selected rows in the list's row order (the upper row first).
QList<RigaLavorazione> LavorazioniSelezionateInOrdine(platform::FlexGrid *griglia);
// The cells of one column of the selected rows, in selection order.
QStringList ValoriSelezionati(platform::FlexGrid *griglia, const QString &chiave);
// The selections of the main window's work-order ("lav"), file ("id") and load ("id") lists.
SelezioneRange SelezioneRangeMain();

// Over the main window's work-order list.
QString GetNomeLavorazione(const QString &numero);
QString GetIdLavorazioniSelezionate();
bool ControllaSelezioneLavorazione(const QString &modo);
void CaricaComboLavorazioni(QComboBox *combo1, QComboBox *combo2);
// Selects the first item whose first 6 characters, trimmed, are the code ("0" clears the selection).
void SelezionaComboPerCodice(QComboBox *combo, const QString &codice);

// Closes the untreated readings of the main window's selection (see the logic's modes).
bool ChiudiUtenzeNonTrattate(int modo, const std::function<int()> &scegliTarget);

} // namespace Fuzioni

namespace main_prg {

// Fills a file grid with the current work order's imported files (cells placed under the columns of
// their keys, or in order on a grid without keys) and the main window's totals grid.
bool ApriListaFile(platform::FlexGrid *griglia, bool conConteggi);
// Writes the client of a work order that the main window's list shows without one.
bool AggiornaEnteLavorazione(const QString &numero, int appaltoId);

} // namespace main_prg
