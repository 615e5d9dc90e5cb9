// The shared helpers the main window's commands go through: rights and the section lock, the
// selection check of the work-order list, the archive threshold, master work orders, and the note
// and alarm pickers.

#include "mainwindow/Lavorazioni.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/grid/Griglia_Colonne.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/main_prg_Segnalazioni.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QPushButton>
#include <array>

bool frm_main::sezioneAperta(const QString &sezione)
{
    return Fuzioni::VerificaPasswordSezione(sezione);
}

bool frm_main::controllaLavorazioneAperta()
{
    return Fuzioni::ControllaSelezioneLavorazione("APERTA");
}

bool frm_main::funzioneBloccata()
{
    return Fuzioni::IsFunzioneBloccataPerPiattaforma();
}

int frm_main::sogliaArchivio() const
{
    return main_prg::LavorazioniArchiviateDalla;
}

bool frm_main::clienteSelezionatoEAperto()
{
    const int r = Griglia_Lav->SelectedRow(0);
    const QString selezionato = r > 0 ? Griglia_Lav->TextMatrix(r, Griglia_Lav->ColIndex("ente")) : QString();
    const Fuzioni::RecordAppalto *appalto = Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente);
    if (appalto && !selezionato.isEmpty() && selezionato.compare(appalto->ente_nome, Qt::CaseInsensitive) == 0)
        return true;
    main_prg::MostraMessaggio("!", "Selezione Errata",
                              "Per questa funzionalità devi entrare nella lavorazione interessata");
    return false;
}

namespace {

// Where the pickers open: under the button that asked.
std::array<int, 3> posizione(const QWidget *bottone)
{
    constexpr int TwipsPerPixel = 15;
    const QPoint basso = bottone->mapToGlobal(QPoint(0, bottone->height()));
    const QPoint alto = bottone->mapToGlobal(QPoint(0, 0));
    return {basso.x() * TwipsPerPixel, alto.y() * TwipsPerPixel, basso.y() * TwipsPerPixel};
}

} // namespace

QString frm_main::scegliSegnalazioni()
{
    const Fuzioni::RecordAppalto *appalto = Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente);
    if (!lavorazioni::LavorazioneAperta() || !appalto || Fuzioni::Trim(main_prg::AppaltoCorrente) == "0") {
        main_prg::MostraMessaggio("!", "Appalto non definito", "Prego aprire una lavorazione");
        return {};
    }
    if (!PARAMETRIZZAZIONI_ENTI::CaricaSegnalazioni(appalto->ente_id, main_prg::Sede_id)) {
        main_prg::MostraMessaggio("#", "Errore",
                                  "Errore nel leggere le segnalazioni dell'ente [ " + MySql::UltimoErrore + " ]");
        return {};
    }
    const auto [left, top, bottom] = posizione(btSegnalazioni);
    const QString scelta = main_prg::ScegliSegnalazioneAppalto(left, top, bottom);
    if (Fuzioni::Trim(scelta).isEmpty() || scelta == "###CANCELLASEGN###")
        return scelta;
    // The codes go back into the statement one by one, each as a quoted literal.
    QStringList codici;
    // The picker answers a list in parentheses: ('10','20').
    for (QString c : scelta.split(',', Qt::SkipEmptyParts)) {
        c = Fuzioni::Trim(c.remove('\'').remove('(').remove(')'));
        if (!c.isEmpty())
            codici << Fuzioni::TraApici(c);
    }
    return codici.join(',');
}

QString frm_main::scegliAllarme()
{
    if (!lavorazioni::LavorazioneAperta()) {
        main_prg::MostraMessaggio("!", "Lavorazione non selezionata", "Prego aprire una lavorazione");
        return {};
    }
    const auto [left, top, bottom] = posizione(btAllarmi);
    return main_prg::ScegliAllarme(left, top, bottom, main_prg::LavorazioneCorrente);
}

bool frm_main::permesso(const QString &diritto)
{
    return Fuzioni::VerificaPermesso(diritto);
}
