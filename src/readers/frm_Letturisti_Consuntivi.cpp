// The reader window's client buttons: the billing counts for the client, the summaries of new
// places and addresses, and the copy of the readers to the attendance database.

#include "readers/frm_Letturisti.h"

#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "readers/billing/Fatturazione_Ente.h"
#include "readers/gui/Griglia_Report.h"
#include "readers/registry/Presenze_Letturisti.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/frm_Griglia_Excel.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QComboBox>

namespace {

const QString TestoPresenze = QStringLiteral(
    "Attenzione! Non si riesce a raggiungere il database PRESENZE sul WEB. Ciò potrebbe essere dovuto ad una "
    "errata configurazione del sistema o alla mancanza di linea internet.\nHai sistemato la linea internet e vuoi "
    "riprovare?");

} // namespace

bool frm_Letturisti::fronteEnte(letturisti::FronteEnte &fronte, const QString &testoEnte, const QString &titolo)
{
    letturisti::FiltriPeriodo f = filtriPeriodo();
    const esiti::Esito e =
        letturisti::LeggiFronteEnte(voceScelta(cEnti), voceScelta(cLavSommario), f, fronte, testoEnte, titolo);
    applicaPeriodo(f);
    return letturisti::MostraEsito(e);
}

void frm_Letturisti::mostraConMesi(const letturisti::EsitoReport &e, const letturisti::FronteEnte &fronte,
                                   const QString &titolo)
{
    if (!letturisti::MostraEsito(e.esito))
        return;
    frm_Griglia_Excel viewer(this);
    letturisti::RiempiGriglia(viewer.griglia_excel, e.tabella);
    // The counts cover whole months, which the caption names.
    viewer.setWindowTitle(titolo + " - " + letturisti::DidascaliaMesi(fronte));
    ui::showModal(&viewer);
}

void frm_Letturisti::btFatturazioneEnte_Click()
{
    if (!Fuzioni::VerificaPermesso("fatturazioni"))
        return;
    letturisti::FronteEnte fronte;
    if (fronteEnte(fronte, "Prego selezionare un Ente dal menù a tendina qui sopra",
                   letturisti::TitoloFatturazioneEnte))
        mostraConMesi(letturisti::FatturazioneEnte(fronte), fronte, letturisti::TitoloFatturazioneEnte);
}

void frm_Letturisti::btConsuntivi_Click()
{
    if (!Fuzioni::VerificaPermesso("fatturazioni"))
        return;
    const QString tipo = cConsuntivi->currentText().toUpper();
    if (letturisti::ConsuntivoPerLetturista(tipo) && Griglia_Letturisti->SelectedRows() == 0) {
        main_prg::MostraMessaggio("!", letturisti::TitoloConteggi,
                                  "Prego selezionare almeno un letturista al quale eseguire una stampa rendimenti");
        return;
    }
    letturisti::FronteEnte fronte;
    if (fronteEnte(fronte, "Prego selezionare un Ente dal menù a tendina qui sotto"))
        mostraConMesi(letturisti::ConsuntiviEnte(fronte, tipo, terminaliSelezionati()), fronte,
                      "Consuntivi - " + cConsuntivi->currentText());
}

void frm_Letturisti::btSincronizzaLetturistiPerPaghe_Click()
{
    const main_prg::AzioneFinestra azione("Sincronizza per paghe", "I letturisti non sono stati sincronizzati.");
    // Phase 1: the attendance database, as often as the user wants to try again.
    for (;;) {
        ui::busy(true);
        const bool aperta = MySql::ApriConnessione(2);
        ui::busy(false);
        if (aperta)
            break;
        if (!main_prg::MostraMessaggio("?", "Connessione al database PRESENZE fallita", TestoPresenze))
            return;
    }
    ui::busy(true);
    const letturisti::EsitoPresenze e = letturisti::CopiaLetturistiPresenze(
        letturisti::LetturistiDaCopiare(), letturisti::DittaPresenze(), main_prg::Sede_Nome);
    ui::busy(false);
    if (!e.esito.ok) {
        main_prg::ScriviLog("Copia letturisti per paghe interrotta alla fase " + QString::number(e.fase));
        letturisti::MostraEsito(e.esito);
        return;
    }
    main_prg::MostraMessaggio("", "Sincronizza per paghe",
                              "Sincronizzazione completata: " + QString::number(e.aggiunti) + " terminali aggiunti, " +
                                  QString::number(e.rinominati) + " rinominati");
}
