// The street-order windows' house-number dialog: a street of several house numbers, chosen among
// its house numbers.

#include "addresses/Ordinamento_Civici.h"
#include "addresses/frmSistemaCivici.h"
#include "addresses/frm_Ordinamento_Utenti.h"
#include "addresses/gui/Aspetto_Ordinamento.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Messaggi.h"

#include <QLineEdit>

// With ordina true, riga is a row of GrigliaDis, whose column 0 holds the street and which has no
// index, so indice is 0. With ordina false, riga is a row of GrigliaOrd, with the index in column
// 0 and the street in column 1.
void frm_Ordinamento_Utenti::ScegliCivici(bool ordina, int riga)
{
    // One run from the read of the house numbers to the lists read again: the dialog's save is part of it.
    const main_prg::AzioneFinestra azione(aspetto_ordinamento::TitoloProgramma,
                                          "L'ordinamento dei civici non è stato salvato.");
    frmSistemaCivici d(this);
    d.form_chiamante =
        tipo_ == ordinamento::Finestra::Comuni ? "frm_ordinamento_utenti" : "frm_ordinamento_utenti_da_zonalibro";
    Fuzioni::CursoreAttesa(false);
    QVector<ordinamento::RigaCivico> righe;
    QString errore;
    const QString via = ordina ? GrigliaDis->TextMatrix(riga, 0) : GrigliaOrd->TextMatrix(riga, 1);
    const qint64 indice = ordina ? 0 : GrigliaOrd->TextMatrix(riga, 0).toLongLong();
    const bool letto = ordina ? ordinamento::CiviciDaOrdinare(tipo_, via, Filtro, righe, errore)
                              : ordinamento::CiviciOrdinati(tipo_, via, indice, Filtro, righe, errore);
    // Ends the wait before either message below, so both early returns leave the cursor as it was.
    Fuzioni::CursoreAttesa(true);
    if (!letto) {
        main_prg::MostraMessaggio("#", "Attezione", "Spostamento civici [ " + errore + " ]");
        return;
    }
    if (righe.isEmpty()) {
        main_prg::MostraMessaggio("#", aspetto_ordinamento::TitoloProgramma,
                                  ordina ? "Impossibile trovare questa via nelle vie disordinate. Contattare "
                                           "l'assistenza"
                                         : "Impossibile trovare questi civici nelle vie ordinate. Contattare "
                                           "l'assistenza");
        return;
    }
    d.Azione = ordina ? "ORDINA" : "DISORDINA";
    d.Bandierina = indice;
    d.Filtro = Filtro;
    // The caller's name, action, index and filter are set on the dialog before its rows are
    // loaded.
    d.Carica(via, righe);
    // Over the list it came from.
    d.move(x() + (ordina ? 80 : 7630) / 15, y() + 2600 / 15);
    // Positions are in fifteenths of a pixel with integer division: the left list gives x + 5, the
    // right one x + 508, and both y + 173.
    ui::showModal(&d);
    // The row acted on goes to the list it belongs to and -1 to the other. Both the reread and the
    // flag follow however the dialog was closed.
    rileggiVie(ordina ? -1 : riga, tCercaSx->text().trimmed(), ordina ? riga : -1);
    VigileModifiche = true;
}
