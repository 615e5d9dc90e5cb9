// The main window's GPS commands: the map of the chosen readings, opened in the system's browser,
// and the list of distances between consecutive readings with its spreadsheet.

#include "mainwindow/frm_main.h"
#include "mainwindow/gps/Gps_Posizioni.h"
#include "mainwindow/grid/Letture_Viste.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "mainwindow/services/Servizi_Web.h"
#include "platform/Spreadsheet.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Mappa_Browser.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QDir>
#include <QFrame>
#include <QPushButton>
#include <algorithm>

namespace {

// Collects the ids of the selected grid rows. Row 0 is the heading and is skipped, and a view
// without an "id" column gives an empty list instead of reading column -1.
QStringList idScelti(const mainwindow::GrigliaPaginata *g)
{
    QStringList ids;
    const int col = g->ColIndex("id");
    if (col >= 0)
        for (int r : g->AllSelectedRows())
            if (r >= 1)
                ids << g->TextMatrix(r, col);
    return ids;
}

// Common gate of the map and of the distance list. It checks the work order, the view, the minimum
// and then the maximum, and stops at the first failure. Only the maximum can be overridden: with
// massimo 40, 40 rows pass silently while 41 raise a question whose answer becomes the result.
bool controlliSelezione(const mainwindow::GrigliaPaginata *g, int tipoGriglia, int minimo, int massimo,
                        const QString &mancante)
{
    if (!Fuzioni::IsNumeric(main_prg::LavorazioneCorrente)) {
        main_prg::MostraMessaggio("!", "Lavorazione non selezionata",
                                  "Prego selezionare una lavorazione a cui creare il carico");
        return false;
    }
    if (tipoGriglia != letture::VistaUtenti) {
        main_prg::MostraMessaggio("!", "Selezione utenti", "Prego selezionare la griglia utenti");
        return false;
    }
    if (g->SelectedRows() < minimo) {
        main_prg::MostraMessaggio("!", "Selezione mancante", mancante);
        return false;
    }
    if (g->SelectedRows() > massimo)
        return main_prg::MostraMessaggio("?", "",
                                         "Conviene visualizzare al massimo " + QString::number(massimo) +
                                             " posizioni contemporaneamente ...\r\nVuoi provare lo stesso ?");
    return true;
}

// Used by both commands when the selected rows yield no position at all.
const QString NessunaPosizione = QStringLiteral("Nessuna riga selezionata possiede coordinate GPS da visualizzare!\r\n"
                                                "Si prega di cambiare la selezione delle righe.");

} // namespace

// One row is enough for a map, and more than 40 ask for confirmation. The busy state is cleared
// whether or not the map was opened.
void frm_main::btGps_Click()
{
    if (controlliSelezione(Griglia, Tipo_Griglia, 1, 40, "Prego selezionare almeno un utente con coordinate GPS"))
        mostraposizioneGpsMultipla();
    ui::busy(false);
}

// Turns the selected readings into one address for the browser: the points first, then the zoom
// from their extent, then the query from points and zoom.
void frm_main::mostraposizioneGpsMultipla()
{
    QVector<gps::PuntoGPS> punti;
    int lette = 0;
    QStringList scartate;
    // A false result is a failed reading and is shown with the database error. Positions that were
    // read but rejected come back in scartate and do not make the call fail.
    if (!gps::PuntiMappa(main_prg::IdLavorazioneCorrente, idScelti(Griglia), punti, lette, &scartate)) {
        main_prg::MostraPassoFallito("Visualizza GPS",
                                     "Errore localizzazione posizioni multiple:" + MySql::UltimoErrore);
        return;
    }
    // Logged before the test for an empty list, so rejected positions leave a trace even when no
    // map opens.
    for (const QString &s : scartate)
        main_prg::ScriviLog("### Posizione GPS non valida lasciata fuori dalla mappa: " + s);
    // The number of rejected positions is added only when there are some, which tells invalid
    // coordinates apart from absent ones.
    if (punti.isEmpty()) {
        main_prg::MostraMessaggio(
            "", "Visualizza GPS",
            NessunaPosizione +
                (scartate.isEmpty() ? QString() : "\r\nPosizioni non valide: " + QString::number(scartate.size())));
        return;
    }
    const int zoom = gps::ZoomPerEstensione(gps::EstensioneMetri(punti));
    const QString query = gps::QueryMappa(punti, zoom);
    const QString server =
        main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "server_mappe", "https://maps.zux4.it");
    // The key stays out of the log.
    main_prg::ScriviLog("Mappa chiamata: " + gps::IndirizzoMappa(server, {}, query));
    mappe::ApriNelBrowser(gps::IndirizzoMappa(server, main_prg::ChiaveGoogleMaps, query));
}

// A distance needs two readings, hence the minimum of 2; the question about too many rows starts
// at 5001.
void frm_main::btKM_Click()
{
    if (controlliSelezione(Griglia, Tipo_Griglia, 2, 5000, "Prego selezionare almeno due utenti con coordinate GPS"))
        CaricaDistanzeKilometriche();
    ui::busy(false);
}

// Fills the distance panel. The list is cut back to its heading row first, so a failure or an
// empty result leaves no rows of an earlier selection, and cKmSalva_Click then finds nothing to
// save.
void frm_main::CaricaDistanzeKilometriche()
{
    grdKm->setRows(1);
    QVector<gps::RigaKm> righe;
    if (!gps::DistanzeKm(main_prg::IdLavorazioneCorrente, idScelti(Griglia), righe)) {
        main_prg::MostraPassoFallito("Visualizza Distanze Chilometriche",
                                     "Errore localizzazione posizioni multiple:" + MySql::UltimoErrore);
        return;
    }
    if (righe.isEmpty()) {
        main_prg::MostraMessaggio("", "Visualizza Distanze Chilometriche", NessunaPosizione);
        return;
    }
    // The ten fields must keep the order of the columns of grdKm. A row with an invalid position
    // stays in the list with a text in place of its distance, and still shows the total.
    for (const gps::RigaKm &r : righe)
        grdKm->AddItem(
            QStringList{r.comune, r.localita, r.indirizzo, r.civico, r.data, r.ora, r.latitudine, r.longitudine,
                        r.posizioneValida ? gps::FormatoMigliaia(r.distanza) : QStringLiteral("posizione non valida"),
                        gps::FormatoMigliaia(r.totale)}
                .join('\t'));
    // 19,500 by 10,500 twips, centred on the window.
    QWidget *area = frKm->parentWidget();
    // 15 twips make a pixel at 96 dpi, so 19,500 by 10,500 is 1300 by 700. The size is capped at
    // the window: an area 1000 wide gives width 1000 at x 0, one 1600 wide gives 1300 at x 150.
    const int larghezza = std::min(1300, area->width()), altezza = std::min(700, area->height());
    frKm->setGeometry((area->width() - larghezza) / 2, (area->height() - altezza) / 2, larghezza, altezza);
    frKm->show();
    frKm->raise();
    grdKm->setFocus();
}

// Saves the rows now in grdKm, without computing the distances again.
void frm_main::cKmSalva_Click()
{
    const main_prg::AzioneFinestra azione(QStringLiteral("Salvataggio Griglia distanze chilometriche"),
                                          QStringLiteral("Il file non è stato salvato"));
    // One row means the heading alone.
    if (grdKm->Rows() <= 1) {
        main_prg::MostraMessaggio("", "Salvataggio Griglia distanze chilometriche",
                                  "Non ci sono dati da salvare in un file Microsoft Excel!");
        return;
    }
    // The dialog starts in the output folder, or in the home folder when that setting is blank.
    const QString cartella = main_prg::DirOUT.trimmed().isEmpty() ? QDir::homePath() : main_prg::DirOUT;
    const ui::Answer a = ui::saveFile("Salvataggio Griglia distanze chilometriche",
                                      QDir(cartella).filePath("griglia.xlsx"), "Excel (*.xlsx *.xls)");
    // Cancelling and confirming a blank name are handled alike: nothing is written and nothing is
    // said.
    if (!a.accepted || a.text.trimmed().isEmpty())
        return;
    // The path is settled before saving, so the error message names the file that was really
    // attempted and not the text typed in the dialog.
    const QString percorso = platform::spreadsheet::workbookPath(a.text);
    QString errore;
    if (!grdKm->SaveToWorkbook(percorso, &errore))
        main_prg::MostraMessaggio("#", "Salvataggio Griglia distanze chilometriche",
                                  "Impossibile salvare il file " + percorso + " [ " + errore + " ]");
}

// Only hides the panel; its rows remain in grdKm until CaricaDistanzeKilometriche clears them.
void frm_main::cKmEsci_Click()
{
    frKm->hide();
}
