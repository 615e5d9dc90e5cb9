// The map of the reading shown: the map frame beside the customer summary, its switch, and the
// older map page that "Gps Web" opens in the system browser. The program draws no map itself: the
// frame shows the points and opens the map server's page.

#include "editor/frm_Edita_Lettura.h"
#include "editor/reading/Mappa_Gps.h"
#include "shared/gui/Mappa_Browser.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Both map methods take the server from here, so the frame's page and the older page are built on
// the same base.
QString baseMappe()
{
    return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "server_mappe", "https://maps.zux4.it");
}

} // namespace

// Collects the points from the grid cells of the reading, together with an address text made from
// five other cells. The cells must therefore already hold the reading, which is why mostra asks
// for the map only after filling the grid.
QList<edita::PuntoGps> frm_Edita_Lettura::puntiMappa() const
{
    const QString indirizzo =
        edita::TestoIndirizzoMappa(GetGRIL(2, 4), GetGRIL(3, 4), GetGRIL(3, 5), GetGRIL(5, 4), GetGRIL(6, 4));
    return edita::PuntiMappa(main_prg::Azienda, GetGRIL(18, 2), GetGRIL(19, 2), indirizzo, GetGRIL(21, 1),
                             GetGRIL(21, 2));
}

// Builds the map addresses and the list of points. With true it also decides whether the frame is
// seen; with false it only refreshes addresses and text, and skips the test on coordinate and
// switch.
void frm_Edita_Lettura::CoordinateGPSinEditaLettura(bool mostraframegps)
{
    // Without a first coordinate, or with the map switched off, the frame goes and no address is
    // built. On a newly shown reading both addresses were cleared beforehand, so none is left over
    // from the previous one.
    if (mostraframegps && (GetGRIL(18, 2).trimmed().isEmpty() || !MappaGpsAttiva)) {
        fGps->hide();
        return;
    }
    Fuzioni::CursoreAttesa(false);
    const QString base = baseMappe();
    const QList<edita::PuntoGps> punti = puntiMappa();
    UrlMappaContatore = edita::IndirizzoMappa(base, main_prg::ChiaveMappa, punti, edita::PaginaMappa::Corrente);
    IndirizzoRiquadroMappa = edita::IndirizzoRiquadroMappa(base, main_prg::ChiaveMappa, punti);
    main_prg::ScriviLog(edita::RigaLogMappa(base, punti, edita::PaginaMappa::Corrente, main_prg::ChiaveMappa));
    QStringList righe;
    // One line for each point: its name, a colon and the two coordinates.
    for (const edita::PuntoGps &p : punti)
        righe << p.nome + ": " + edita::convertiDBlTOStrPunto(p.latitudine) + "  " +
                     edita::convertiDBlTOStrPunto(p.longitudine);
    lGps->setText(righe.join('\n'));
    btGpsWeb->show();
    Fuzioni::CursoreAttesa(true);
    if (mostraframegps) {
        WebBrowser1->show();
        fGps->show();
    }
}

// Prepares the older page: it overwrites UrlMappaContatore, but leaves the list of points and
// IndirizzoRiquadroMappa alone, so the frame's own page can still be opened afterwards.
void frm_Edita_Lettura::CoordinateGPSinEditaLettura_OLD_17022022_GOOGLE_MAPS(bool mostraframegps)
{
    if (mostraframegps && (GetGRIL(18, 2).trimmed().isEmpty() || !MappaGpsAttiva)) {
        fGps->hide();
        return;
    }
    const QString base = baseMappe();
    const QList<edita::PuntoGps> punti = puntiMappa();
    // The frame's place of the map stays hidden until the map is drawn again.
    WebBrowser1->hide();
    UrlMappaContatore = edita::IndirizzoMappa(base, main_prg::ChiaveMappa, punti);
    main_prg::ScriviLog(edita::RigaLogMappa(base, punti));
    btGpsWeb->show();
    if (mostraframegps)
        fGps->show();
}

void frm_Edita_Lettura::btGpsWeb_Click()
{
    // False lets the page open even with the map switched off, and does not bring up the frame.
    // The call must come first, since it puts the older page's address in UrlMappaContatore in
    // place of the current one.
    CoordinateGPSinEditaLettura_OLD_17022022_GOOGLE_MAPS(false);
    if (!UrlMappaContatore.isEmpty())
        mappe::ApriNelBrowser(UrlMappaContatore);
}

// Turns the map on or off. The setting is saved first and the field follows only on success, so
// the two agree: from true, "0" is saved, the field becomes false, and the redraw then hides the
// frame.
void frm_Edita_Lettura::img_gps_on_Click()
{
    const main_prg::AzioneFinestra azione("Mappa GPS", "L'impostazione non è stata salvata");
    if (!main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "mappa_gps_attiva",
                                     MappaGpsAttiva ? "0" : "1"))
        return;
    MappaGpsAttiva = !MappaGpsAttiva;
    CoordinateGPSinEditaLettura(true);
}

// The address is cleared with each reading shown and set only when the frame's map is built; while
// it is empty the click does nothing.
void frm_Edita_Lettura::btApriMappa_Click()
{
    if (!IndirizzoRiquadroMappa.isEmpty())
        mappe::ApriNelBrowser(IndirizzoRiquadroMappa);
}
