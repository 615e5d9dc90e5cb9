#pragma once
// The views of the readings panel (Tipo_Griglia): 0 the readings themselves ("Utenti"), 1 to 9 the
// grouped views, whose rows are groups of readings with equal state, load, terminal and the view's
// address keys, counted by the database; 10 is the whole work order (the readings list).

#include "mainwindow/grid/Griglia_Modello.h"

#include <QString>
#include <QStringList>

namespace letture {

enum Vista : int {
    VistaUtenti = 0,
    VistaVieCivici = 1,
    VistaVie = 2,
    VistaLocalita = 3,
    VistaComuni = 4,
    VistaCap = 5,
    VistaProvince = 6,
    VistaZone = 7,
    VistaRese = 8,
    VistaCondomini = 9,
    VistaLavorazione = 10,
};

inline constexpr int NumeroBottoniVista = 10; // btTipoGriglia(0) .. btTipoGriglia(9)

// The caption of the view button of view 0..9.
QString TitoloVista(int vista);
// True for the views shown in the grouped grid (1 to 9).
bool VistaRaggruppata(int vista);

// The grouped grid's query of view 1..9 over `tabella` under `where`.
griglia::Interrogazione InterrogazioneVista(int vista, const QString &tabella, const QString &where);

// The readings grid's query: `colonne` of `tabella` under `where`, ordered by `ordine` (an
// ORDER BY list; the reading's sequence breaks ties so that pages never overlap).
griglia::Interrogazione InterrogazioneLetture(const QVector<griglia::Colonna> &colonne, const QString &tabella,
                                              const QString &where, const QString &ordine);
// The grid of the work order `numero` shows SEL for the readings an export run holds (in its state
// column, its groups and its SEL and LET filter): `q` changed to read the state so while a run
// holds some; left as it is otherwise, on the indexes of the plain state.
void StatoDelleSpedizioni(griglia::Interrogazione &q, const QString &numero);

} // namespace letture
