// The reader window's pay and billing reports over the category counts of the selected readers
// and period, and the rates window of a reader.

#include "readers/frm_Letturisti.h"

#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "readers/gui/Griglia_Report.h"
#include "readers/pay/Compensi_Letturisti.h"
#include "readers/pay/Fatturazione_Letturisti.h"
#include "readers/registry/Letturisti.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QCheckBox>
#include <QComboBox>
#include <memory>

bool frm_Letturisti::conteggi(QList<letturisti::RigaConteggio> &righe, const QString &titolo)
{
    letturisti::FiltriPeriodo f = filtriPeriodo();
    const letturisti::EsitoConteggi e =
        letturisti::ConteggiLetturisti(terminaliSelezionati(), f, cRaggruppaPerLocalita->isChecked(), titolo);
    applicaPeriodo(f);
    righe = e.righe;
    return letturisti::MostraEsito(e.esito);
}

void frm_Letturisti::ElaborazioneCompensi()
{
    QList<letturisti::RigaConteggio> righe;
    if (!conteggi(righe, letturisti::TitoloCompensi))
        return;
    letturisti::TabellaReport t;
    if (letturisti::TabellaCompensi(righe, t))
        letturisti::MostraTabella(t, this, Combo1->currentText());
}

void frm_Letturisti::fatturazione(bool verticale, bool senzaCambi)
{
    QList<letturisti::RigaConteggio> righe;
    if (!conteggi(righe, letturisti::TitoloConteggi))
        return;
    letturisti::OpzioniFatturazione o;
    o.perLocalita = cRaggruppaPerLocalita->isChecked();
    o.ignoraAccessibilita = cIgnoraAccessibilita->isChecked();
    o.senzaCambi = senzaCambi;
    letturisti::MostraTabella(verticale ? letturisti::FatturazioneVerticale(righe, o)
                                        : letturisti::FatturazioneOrizzontale(righe, o),
                              this, Combo1->currentText());
}

void frm_Letturisti::FatturazioneVerticale()
{
    fatturazione(true, false);
}

void frm_Letturisti::FatturazioneOrizzontale()
{
    fatturazione(false, false);
}

void frm_Letturisti::FatturazioneVerticaleSenzaCambi()
{
    fatturazione(true, true);
}

void frm_Letturisti::FatturazioneOrizzontaleSenzaCambi()
{
    fatturazione(false, true);
}

void frm_Letturisti::ApriCompensiLetturista()
{
    // The rates are kept by the users the setting names, whichever way the window is opened.
    if (!letturisti::UtenteCompensi(main_prg::IdUtilizzatore)) {
        main_prg::MostraMessaggio("", "Letturisti", "Utente non autorizzato");
        return;
    }
    if (Griglia_Letturisti->SelectedRows() == 0) {
        main_prg::MostraMessaggio("!", "Report per Segnalazione", "Prego selezionare un letturista");
        return;
    }
    std::unique_ptr<QObject> w(ui::makeWindow("frm_compensi_letturisti"));
    if (!w)
        return;
    const int primo = Griglia_Letturisti->SelectedRow(0);
    w->setProperty("tTerminale", cella(primo, "numero"));
    w->setProperty("tLetturista", cella(primo, "nome"));
    ui::showModal(w.get());
}
