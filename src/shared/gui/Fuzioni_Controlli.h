#pragma once
// The shared helpers that work on controls of a window: progress bar and label, date labels, list
// and combo boxes, the main window's caption.

#include "shared/windows/Fuzioni_Avanzamento.h"

#include <QString>

class QComboBox;
class QLabel;
class QProgressBar;
class QWidget;

namespace Fuzioni {

// Shows progress `corrente` of `totale` on a bar (maximum 100) and its label, and lets the window
// handle its events: 0 of 1 hides both; above the total the label reads total / total; a bar that
// reaches 100 goes back to 0.
void AggiornaAvanzamento(QProgressBar *barra, QLabel *etichetta, int corrente, int totale);

// A window's progress bar and label as the progress of a loop of the logic.
class BarraAvanzamento : public Avanzamento {
public:
    BarraAvanzamento(QProgressBar *barra, QLabel *etichetta) : barra_(barra), etichetta_(etichetta) {}
    void Aggiorna(int corrente, int totale) override { AggiornaAvanzamento(barra_, etichetta_, corrente, totale); }

private:
    QProgressBar *barra_;
    QLabel *etichetta_;
};

// Swaps the captions of a from-date and a to-date label when both are dates out of order.
void OrdinaDateEtichette(QLabel *da, QLabel *a);

// The index of the first item of a list or combo box whose first n characters (last -n characters
// for a negative n) equal the text, without regard to case; -1 when none does.
int CercaInLista(QWidget *lista, const QString &testo, int n);
// The index of the first item exactly equal to the text; -1 when none is, or when the control is not
// a list or combo box.
int CercaInListaOCombo(QWidget *controllo, const QString &testo);
// The index of the first of at most 32,000 items whose item data is `valore`; -1 when none.
int GetIndiceComboDaItemData(QComboBox *combo, qint32 valore);

// Puts TitoloMain() on the main window (the top-level window named "frm_main" when none is given).
void AggiornaTitoloMain(QWidget *finestraMain = nullptr);

} // namespace Fuzioni
