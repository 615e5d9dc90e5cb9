// The windows of the main window's area that other areas open by name, and the hooks of the lower
// layers into the main window (caption, grid customisation, restart, end, its lists, the refresh
// of its work-order list).

#include "mainwindow/Registro.h"

#include "mainwindow/frm_CarichiDaMappa.h"
#include "mainwindow/frm_Modifica_Localita.h"
#include "mainwindow/frm_Personalizza_Griglia_Letture.h"
#include "mainwindow/frm_RimettiLetAutoletture.h"
#include "mainwindow/frm_Scelta_Range_Lav_File_Car.h"
#include "mainwindow/frm_Settings.h"
#include "mainwindow/frm_Stato_Carichi_Letturista.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/grid/Griglia_Colonne.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "platform/UiPort.h"
#include "shared/Ganci_Strumenti.h"
#include "shared/gui/Fuzioni_Controlli.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/frm_autostart.h"
#include "startup/main_prg_Globali.h"

#include <QApplication>
#include <QTimer>

namespace {

void apriPersonalizzaGriglia(QWidget *parent)
{
    frm_Personalizza_Griglia_Letture finestra(parent);
    finestra.Carica(griglia::ColonneTabellaLetture(main_prg::TabellaLetture));
    ui::showModal(&finestra);
}

Fuzioni::ListeMain listeMain()
{
    frm_main *m = frm_main::Istanza();
    if (!m)
        return {};
    return {m, m->Griglia_Lav, m->Griglia_File, m->Griglia_Carichi, m->Griglia_Totali_File, &m->qFile};
}

} // namespace

namespace registro {

void principale()
{
    ui::registerWindow("frm_Personalizza_Griglia_Letture", [] {
        auto *w = new frm_Personalizza_Griglia_Letture(frm_main::Istanza());
        w->Carica(griglia::ColonneTabellaLetture(main_prg::TabellaLetture));
        return w;
    });
    ui::registerWindow("frm_Scelta_Range_Lav_File_Car", [] {
        auto *w = new frm_Scelta_Range_Lav_File_Car(frm_main::Istanza());
        w->CaricaDaMain();
        return w;
    });
    // The coded localities' window: a shell that no command opens yet.
    ui::registerWindow("frm_Modifica_Localita", [] { return new frm_Modifica_Localita(frm_main::Istanza()); });
    ui::registerWindow("frm_Stato_Carichi_Letturista",
                       [] { return new frm_Stato_Carichi_Letturista(frm_main::Istanza()); });
    // The loads on the map page, for the group chosen in the grouped view.
    ui::registerWindow("frm_CarichiDaMappa", [] {
        frm_main *m = frm_main::Istanza();
        auto *w = new frm_CarichiDaMappa(m);
        if (m && m->Griglia_Indirizzi && m->Griglia_Indirizzi->SelectedRows() > 0) {
            const int r = m->Griglia_Indirizzi->SelectedRow(0);
            const auto cella = [m, r](const char *chiave) {
                const int c = m->Griglia_Indirizzi->ColIndex(QString::fromLatin1(chiave));
                return c < 0 ? QString() : m->Griglia_Indirizzi->TextMatrix(r, c);
            };
            w->localita = cella("localita");
            w->comune = cella("comune");
        }
        return w;
    });
    // The editors of the record layouts and of the contracts, opened from the Strumenti menu.
    ui::registerWindow("frm_RimettiLetAutoletture", [] {
        auto *w = new frm_RimettiLetAutoletture(frm_main::Istanza());
        w->Carica();
        return w;
    });
    ui::registerWindow("frm_Settings", [] { return new frm_Settings(QApplication::activeWindow()); });
    // The splash window opens the configuration screen when a start-up phase needs it.
    frm_autostart::ApriConfigurazione = &frm_Settings::Mostra;
    frm_autostart::ApriPersonalizzaGriglia = &apriPersonalizzaGriglia;
    frm_Settings::PartenzaDelSistema = [] {
        if (frm_main *w = frm_main::Istanza())
            w->PARTENZA_DEL_SISTEMA();
    };
    frm_Settings::TerminaProgramma = [] {
        if (frm_main::TerminaProgramma)
            frm_main::TerminaProgramma();
    };
    frm_autostart::AggiornaTitoloMain = [] {
        if (frm_main *w = frm_main::Istanza())
            Fuzioni::AggiornaTitoloMain(w);
    };
    Fuzioni::SorgenteListeMain = &listeMain;
    // After an import, a new card work order or a console tool the main window lists its work orders.
    Fuzioni::AggiornaListaLavorazioni = [] {
        if (frm_main *principale = frm_main::Istanza())
            principale->APRI_LISTA_LAVORAZIONI({}, {}, {});
    };
    main_prg::RiapriLavorazione = [] {
        if (frm_main *principale = frm_main::Istanza())
            principale->APRI_LAVORAZIONE();
    };
    // The console's interval command starts or stops the timer of the automatic reading files.
    main_prg::AttivaProduzioneFileLetture = [](bool attivo) {
        frm_main *principale = frm_main::Istanza();
        if (!principale || !principale->Timer_Produzione_Spontanea_File_Letture)
            return;
        if (attivo)
            principale->Timer_Produzione_Spontanea_File_Letture->start();
        else
            principale->Timer_Produzione_Spontanea_File_Letture->stop();
    };
    // The readings the user selected in the grid, for the console's commands on selected readings.
    Fuzioni::IdLettureSelezionate = [] {
        frm_main *principale = frm_main::Istanza();
        return principale && principale->Griglia ? principale->Griglia->ValoriSelezionati("id") : QStringList();
    };
    Fuzioni::GrigliaLetturePrincipale = [] {
        Fuzioni::GrigliaLetture g;
        frm_main *principale = frm_main::Istanza();
        if (!principale || !principale->Griglia)
            return g;
        mainwindow::GrigliaPaginata *griglia = principale->Griglia;
        g.rigaCorrente = griglia->Row();
        g.righe = griglia->Rows();
        g.selezionate = griglia->SelectedRows();
        g.id = [griglia](int riga) { return Fuzioni::GetValoreGriglia(griglia, riga, "id"); };
        return g;
    };
}

} // namespace registro
