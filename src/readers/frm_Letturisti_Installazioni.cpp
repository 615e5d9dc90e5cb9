// The reader window's reports that only some installations list: each reads the panel (readers,
// period, work order, client, questions) and shows its table, or its message.

#include "readers/frm_Letturisti.h"

#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "readers/gui/Griglia_Report.h"
#include "readers/registry/Letturisti.h"
#include "readers/reports/Report_Consuntivi.h"
#include "readers/reports/Report_Dulm.h"
#include "readers/reports/Report_Fatturazione.h"
#include "readers/reports/Report_Operativita.h"
#include "readers/reports/Report_Orario.h"
#include "readers/reports/Report_PrimoPassaggio.h"
#include "readers/reports/Report_Resa.h"
#include "readers/reports/Report_Trumela.h"
#include "readers/reports/Report_U7U.h"
#include "shared/frm_Griglia_Excel.h"
#include "shared/windows/main_prg_Scelte.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// The main window's open work order and contract, put back when the report is done with them.
class LavorazioneApertaRipristinata {
public:
    LavorazioneApertaRipristinata() : lavorazione_(main_prg::LavorazioneCorrente), appalto_(main_prg::AppaltoCorrente)
    {}
    ~LavorazioneApertaRipristinata()
    {
        main_prg::LavorazioneCorrente = lavorazione_;
        main_prg::AppaltoCorrente = appalto_;
    }
    LavorazioneApertaRipristinata(const LavorazioneApertaRipristinata &) = delete;
    LavorazioneApertaRipristinata &operator=(const LavorazioneApertaRipristinata &) = delete;

private:
    QString lavorazione_, appalto_;
};

} // namespace

QList<letturisti::LetturistaScelto> frm_Letturisti::letturistiScelti() const
{
    QList<letturisti::LetturistaScelto> scelti;
    for (int r : Griglia_Letturisti->AllSelectedRows())
        scelti << letturisti::LetturistaScelto{cella(r, "numero"), cella(r, "nome")};
    return scelti;
}

void frm_Letturisti::DULMResaMensileLetturista()
{
    letturisti::PeriodoReport p;
    letturisti::CondizioneSql lettori;
    if (letturisti::MostraEsito(letturisti::PeriodoMeseAnno(filtriPeriodo(), p)) &&
        lettoriReport(lettori, " le.terminale in (", letturisti::NessunLetturista("Report")))
        mostra(letturisti::ResaMensileLetturista(lettori, p));
}

void frm_Letturisti::AttivitaLetturisti()
{
    qint64 n = 0;
    if (letturisti::MostraEsito(letturisti::LavorazioneDaCombo(voceScelta(cLavSommario), n)))
        mostra(letturisti::AttivitaLetturisti(n));
}

void frm_Letturisti::EsplosoOperatorePeriodo()
{
    trumela(false);
}

void frm_Letturisti::ProduttivitaOperatorePeriodo()
{
    trumela(true);
}

void frm_Letturisti::trumela(bool produttivita)
{
    const QList<letturisti::LetturistaScelto> scelti = letturistiScelti();
    // The office's plain warning box, not the program's own.
    if (scelti.isEmpty()) {
        ui::message("!", {}, "Prego selezionare almeno un letturista");
        return;
    }
    letturisti::PeriodoReport p;
    if (!periodoReport(p, letturisti::TestoPeriodoProduttivita, letturisti::TitoloProduttivita))
        return;
    ui::busy(true);
    const letturisti::EsitoReport e = produttivita ? letturisti::ProduttivitaOperatorePeriodo(scelti, p)
                                                   : letturisti::EsplosoOperatorePeriodo(scelti, p);
    ui::busy(false);
    mostra(e);
}

void frm_Letturisti::FatturazionePerDateLavorazione()
{
    letturisti::PeriodoReport p;
    if (!periodoReport(p, letturisti::TestoPeriodoFatturazione, letturisti::TitoloFatturazione))
        return;
    letturisti::LavorazioneFatturata l;
    if (!letturisti::MostraEsito(letturisti::LavorazioneFatturataDaCombo(voceScelta(cLavSommario), l)) ||
        !letturisti::MostraEsito(letturisti::FileDellaLavorazione(l)))
        return;
    const letturisti::EsitoReport e = letturisti::FatturazionePerDateLavorazione(l, p);
    if (!letturisti::MostraEsito(e.esito))
        return;
    // The viewer names the published file after the current work order: it is this one while the
    // viewer is open, and the main window's own again once it closes.
    const LavorazioneApertaRipristinata ripristino;
    main_prg::LavorazioneCorrente = QString::number(l.progressivo);
    letturisti::MostraTabella(e.tabella, this, Combo1->currentText(), [&l](frm_Griglia_Excel &v) {
        v.cpubblicareport->show();
        v.indicefile = l.idFile;
        v.NomeEnte = l.nomeEnte;
    });
}

void frm_Letturisti::ConsuntivazioneEnte(const QString &codice)
{
    const QString titolo = Combo1->currentText();
    if (!letturisti::ConsuntivazioneConsentita(titolo, main_prg::ElencoEntiUtente)) {
        main_prg::MostraMessaggio("!", "Avviso", "Il report selezionato non è disponibile!");
        return;
    }
    letturisti::FiltriPeriodo f = filtriPeriodo();
    letturisti::PeriodoReport p;
    bool presente = false;
    const esiti::Esito periodo = letturisti::LeggiPeriodoFacoltativo(f, p, presente, titolo);
    applicaPeriodo(f);
    if (letturisti::MostraEsito(periodo))
        mostra(letturisti::ConsuntivazioneEnte(codice.toLongLong(), p, presente));
}

bool frm_Letturisti::lavorazioniEnte(letturisti::LavorazioniEnte &lav)
{
    qint64 ente = 0;
    if (!letturisti::MostraEsito(letturisti::EnteDaCombo(voceScelta(cEnti), ente)))
        return false;
    // "Annulla" counts every work order, as "3 - tutte" does.
    const QString stato = main_prg::ScegliDaCombo("ARCHIVIO", "ARCHIVIO", 0, false);
    letturisti::FiltriPeriodo f = filtriPeriodo();
    letturisti::PeriodoReport p;
    bool presente = false;
    const esiti::Esito periodo = letturisti::LeggiPeriodoFacoltativo(f, p, presente, "Avviso");
    applicaPeriodo(f);
    return letturisti::MostraEsito(periodo) &&
           letturisti::MostraEsito(letturisti::SelezionaLavorazioniEnte(ente, stato, p, presente, lav));
}

void frm_Letturisti::ResaOperatore()
{
    letturisti::LavorazioniEnte lav;
    if (lavorazioniEnte(lav))
        mostra(letturisti::ResaOperatore(lav));
}

void frm_Letturisti::RiepilogoLavorazioni()
{
    letturisti::LavorazioniEnte lav;
    if (lavorazioniEnte(lav))
        mostra(letturisti::RiepilogoLavorazioni(lav));
}

void frm_Letturisti::RendicontazioneOperativita()
{
    letturisti::CondizioneSql lettori;
    letturisti::PeriodoReport p;
    if (!lettoriReport(lettori, " terminale in (") || !periodoReport(p))
        return;
    ui::busy(true);
    const letturisti::EsitoOperativita e = letturisti::RendicontazioneOperativita(terminaliSelezionati(), p);
    ui::busy(false);
    // One note for every old reading met, not one box each.
    if (e.report.Ok() && e.vecchie > 0)
        main_prg::MostraMessaggio("", letturisti::TitoloOperativita, letturisti::AvvisoLettureVecchie(e.vecchie));
    mostra(e.report);
}

void frm_Letturisti::OrarioLavorativoPrimoPassaggio()
{
    letturisti::RichiestaPrimoPassaggio r;
    r.azienda = main_prg::Azienda;
    // The threshold comes before any check.
    if (letturisti::SogliaPrimoPassaggio(r.azienda)) {
        const ui::Answer a = ui::input(letturisti::TitoloSoglia, letturisti::DomandaSoglia);
        if (!letturisti::MostraEsito(letturisti::LeggiSoglia(a.accepted ? a.text : QString(), r.sogliaMinuti)))
            return;
    }
    letturisti::CondizioneSql lettori;
    if (!lettoriReport(lettori, " terminale in (", letturisti::NessunLetturista(letturisti::TitoloPrimoPassaggio)) ||
        !periodoReport(r.periodo))
        return;
    r.terminali = terminaliSelezionati();
    r.enti = letturisti::EntiPrimoPassaggio();
    mostra(letturisti::OrarioLavorativoPrimoPassaggio(r));
}

void frm_Letturisti::ResaLetture()
{
    letturisti::PeriodoReport p;
    if (periodoReport(p, letturisti::TestoPeriodoGiorni, letturisti::TitoloResaLetture))
        mostra(letturisti::ResaLetture(p));
}
