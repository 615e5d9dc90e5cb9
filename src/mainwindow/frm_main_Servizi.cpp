// Entry points of the client deliveries, GPS and photo checks
// that the main window carries. Their work is written with those features; until then each one is
// reachable and changes nothing: a user's command says so, a timer's check writes one log line.

#include "mainwindow/Finestre.h"
#include "mainwindow/frm_main.h"
#include "startup/main_prg_Log.h"

#include <QTimer>

namespace {

void nonDisponibile(const QString &comando)
{
    main_prg::ScriviLog("Comando " + comando + " non ancora disponibile in questa versione");
}

} // namespace

void frm_main::btCambiaScadenza_Click()
{
    finestre::NonDisponibile("btCambiaScadenza");
}
void frm_main::btAppuntamento_Click()
{
    finestre::NonDisponibile("btAppuntamento");
}
void frm_main::btGps_Click()
{
    finestre::NonDisponibile("btGps");
}
void frm_main::btKM_Click()
{
    finestre::NonDisponibile("btKM");
}

void frm_main::menu_avvisi_Click()
{
    finestre::NonDisponibile("menu_avvisi");
}
void frm_main::menu_cambia_preavvisi_letture_Click()
{
    finestre::NonDisponibile("menu_cambia_preavvisi_letture");
}
void frm_main::menu_annulla_preavvisi_letture_Click()
{
    finestre::NonDisponibile("menu_annulla_preavvisi_letture");
}

int frm_main::PRODUZIONE_FILE_LETTURE_BRUV()
{
    nonDisponibile("PRODUZIONE_FILE_LETTURE_BRUV");
    return 2;
}

void frm_main::MostraFotoDiretta(int indice)
{
    finestre::NonDisponibile("MostraFotoDiretta " + QString::number(indice));
}

QStringList frm_main::VerificaPreavvisiMancanti()
{
    return {};
}

void frm_main::Timer_verifica_foto_Timer()
{
    Timer_verifica_foto->setInterval(60000);
    // The missing photos are counted at the first tick and then every 60 ticks.
    if (contatore_foto++ % 60 == 0)
        nonDisponibile("ContaFoto");
}

void frm_main::Timer_verifica_ocr_Timer()
{
    Timer_verifica_ocr->setInterval(60000);
    // The OCR service is checked at the first tick and then every 10 ticks.
    if (contatore_ocr++ % 10 == 0)
        nonDisponibile("VerificaProcessoOcr");
}

void frm_main::Timer_Produzione_Spontanea_File_Letture_Timer()
{
    // The timed reading file of one installation: checked every 6 seconds, produced with the deliveries.
}
