// The reader window's report list: the dispatcher from a title to its report, and each report's
// steps over the panel (readers, period, work order, questions) before its table is shown.

#include "readers/frm_Letturisti.h"

#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "readers/gui/Griglia_Report.h"
#include "readers/registry/Letturisti.h"
#include "readers/reports/Report_Elenchi.h"
#include "readers/reports/Report_Lavorazioni.h"
#include "readers/reports/Report_Orario.h"
#include "readers/reports/Report_Rendimenti.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/gui/Fuzioni_Griglie.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/windows/main_prg_Scelte.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QProgressBar>

namespace {

using Rapporto = void (frm_Letturisti::*)();

// Maps the exact text of a title in Combo1 to the method that runs it. The lookup is an exact
// string match, so case, accents and spaces have to agree with the combo entry, or the title falls
// through to the later steps of Command4_Click.
const QHash<QString, Rapporto> &rapporti()
{
    // Being local and static, the table is filled on the first call and reused afterwards, so
    // letturisti::TitoloConteggioKm is read then and not while the program's global objects are
    // still being set up.
    static const QHash<QString, Rapporto> r{
        {"Carichi letturisti", &frm_Letturisti::CarichiLetturisti},
        {"Elenco misuratori per accessibilità", &frm_Letturisti::ElencoMisuratoriPerAccessibilita},
        {"Elenco misuratori per segnalazione", &frm_Letturisti::ElencoMisuratoriPerSegnalazione},
        {"Fatturazione orizzontale", &frm_Letturisti::FatturazioneOrizzontale},
        {"Fatturazione verticale", &frm_Letturisti::FatturazioneVerticale},
        {"MULVO - Compensi letturisti", &frm_Letturisti::ElaborazioneCompensi},
        {"Orario lavorativo letturista", &frm_Letturisti::OrarioLavorativoLetturista},
        {"Rendimenti gg per ora", &frm_Letturisti::RendimentiGiornalieriPerOra},
        {"Rendimento giornaliero per lavorazione", &frm_Letturisti::RendimentoGiornalieroPerLavorazione},
        {"Report per segnalazione", &frm_Letturisti::ReportPerSegnalazione},
        {"Riepilogo q.tà giorni e ore lavorate", &frm_Letturisti::RiepilogoGiorniEOreLavorate},
        {"Riepilogo q.tà giorni per mese", &frm_Letturisti::RiepilogoGiorniPerMese},
        {"Riepilogo segnalazioni", &frm_Letturisti::SommarioSegnalazioni},
        {"Riepilogo segnalazioni per letturista", &frm_Letturisti::SegnalazioniPerLetturista},
        {"Sommario lavorazione", &frm_Letturisti::SommarioLavorazione},
        {"Sommario lavorazione per periodo", &frm_Letturisti::SommarioLavorazionePerPeriodo},
        {"Sostituzione contatori", &frm_Letturisti::SostituzioneContatori},
        {"Statistiche Controlli Operatori", &frm_Letturisti::StatisticheControlliOperatori},
        {letturisti::TitoloConteggioKm, &frm_Letturisti::ConteggioKmLetturista},
        // The installations' own reports.
        {"Dulm - Attività letturisti", &frm_Letturisti::AttivitaLetturisti},
        {"Dulm - Resa mensile letturista", &frm_Letturisti::DULMResaMensileLetturista},
        {"TIBO - Resa letture", &frm_Letturisti::ResaLetture},
        {"U7U - Resa operatore", &frm_Letturisti::ResaOperatore},
        {"U7U - Riepilogo Lavorazioni", &frm_Letturisti::RiepilogoLavorazioni},
        {"Sombrel - Rendicontazione Operatività", &frm_Letturisti::RendicontazioneOperativita},
        {"Orario lavorativo letturista - OBLUNDA", &frm_Letturisti::OrarioLavorativoPrimoPassaggio},
        {"Report fatturazione per date e lavorazione", &frm_Letturisti::FatturazionePerDateLavorazione},
        {"Trumela - Produttività Operatore per periodo", &frm_Letturisti::ProduttivitaOperatorePeriodo},
        {"Trumela - Esploso per Operatore e periodo", &frm_Letturisti::EsplosoOperatorePeriodo},
    };
    return r;
}

// Leaves a log line with the title, then tells the user. The message itself does not name the
// report, so the log is where the requested title can be found.
void nonDisponibile(const QString &titolo)
{
    main_prg::ScriviLog("Report " + titolo + " non disponibile in questa versione");
    main_prg::MostraMessaggio("!", "Funzione non disponibile", "Questa funzione non è disponibile in questa versione");
}

} // namespace

// Tries the chosen title in a fixed order: the table of methods first, then the reporting codes,
// then the titles known to be unavailable. A title that matches none of the three ends here
// without a message.
void frm_Letturisti::Command4_Click()
{
    if (!Fuzioni::VerificaPermesso("fatturazioni"))
        return;
    // The km count makes the bar visible again by itself, so the other reports start without the
    // one left by an earlier count.
    bar->setVisible(false);
    const QString titolo = Combo1->currentText();
    // The iterator gives a pointer to a member function: the inner star reads it from the table
    // and ->* calls it on this window. Both constFind and constEnd work on the same static table,
    // which the comparison needs.
    if (const auto r = rapporti().constFind(titolo); r != rapporti().constEnd()) {
        (this->**r)();
        return;
    }
    // Zero means that the title carries no code. Any other number goes on as text, so a code of 7
    // would call ConsuntivazioneEnte("7").
    if (const int codice = letturisti::CodiceConsuntivazione(titolo)) {
        ConsuntivazioneEnte(QString::number(codice));
        return;
    }
    // The billing reports and the pay are not in this version.
    if (letturisti::TitoloNonDisponibile(titolo))
        nonDisponibile(titolo);
}

// Takes a snapshot of the period controls without judging them. A combo with nothing chosen gives
// -1 for the month and an empty string for the year; the first year in the list travels
// separately, and is empty when the list has no entries.
letturisti::FiltriPeriodo frm_Letturisti::filtriPeriodo() const
{
    letturisti::FiltriPeriodo f;
    f.dataIn = lDataIn->text();
    f.dataOut = lDataOut->text();
    f.mese = cMese->currentIndex();
    f.anno = cAnno->currentIndex() >= 0 ? cAnno->currentText() : QString();
    f.primoAnno = cAnno->count() > 0 ? cAnno->itemText(0) : QString();
    return f;
}

// Writes the filters back after a reading function has had the chance to change them. Both date
// labels are always overwritten, while the year is set only when none was chosen, so the user's
// own year stays. A year missing from the list gives -1 from findText and leaves the combo
// unselected.
void frm_Letturisti::applicaPeriodo(const letturisti::FiltriPeriodo &f)
{
    lDataIn->setText(f.dataIn);
    lDataOut->setText(f.dataOut);
    if (cAnno->currentIndex() < 0 && !f.anno.isEmpty())
        cAnno->setCurrentIndex(cAnno->findText(f.anno));
}

// Turns the window's filters into the period a report queries. The caller may use p only when the
// answer is true; on false the outcome has already been handed to MostraEsito and the report must
// stop.
bool frm_Letturisti::periodoReport(letturisti::PeriodoReport &p, const QString &testo, const QString &titolo)
{
    letturisti::FiltriPeriodo f = filtriPeriodo();
    const esiti::Esito e = letturisti::LeggiPeriodoReport(f, p, testo, titolo);
    // Comes before the outcome is shown, so the labels already hold the filters as the reading
    // left them, even when the period is refused.
    applicaPeriodo(f);
    return letturisti::MostraEsito(e);
}

// Builds the SQL condition on the selected readers. The text in apertura opens that condition, for
// example " le.terminale in (", so its column prefix has to suit the query that will receive it.
// With no reader selected the condition is empty, the outcome in senza is shown and the answer is
// false.
bool frm_Letturisti::lettoriReport(letturisti::CondizioneSql &lettori, const QString &apertura,
                                   const esiti::Esito &senza)
{
    lettori = letturisti::ListaLetturistiSelezionati(terminaliSelezionati(), apertura);
    if (lettori.Vuota())
        letturisti::MostraEsito(senza);
    return !lettori.Vuota();
}

// Reads the "numero" cell of each selected row, in the order in which the grid gives the rows.
// With no selection the list is empty, and it is up to the caller to decide whether that stops the
// report.
QStringList frm_Letturisti::terminaliSelezionati() const
{
    QStringList n;
    for (int r : Griglia_Letturisti->AllSelectedRows())
        n << cella(r, "numero");
    return n;
}

// Gives an empty string when no entry is chosen, so callers can pass the choice on without testing
// the index themselves.
QString frm_Letturisti::voceScelta(const QComboBox *combo) const
{
    return combo->currentIndex() >= 0 ? combo->currentText() : QString();
}

// The common last step of the reports: MostraEsito answers whether the result may be shown, and
// only then does the table open. Its title is read from Combo1 at this moment and not from the
// report.
void frm_Letturisti::mostra(const letturisti::EsitoReport &e)
{
    if (letturisti::MostraEsito(e.esito))
        letturisti::MostraTabella(e.tabella, this, Combo1->currentText());
}

void frm_Letturisti::SommarioLavorazionePerPeriodo()
{
    letturisti::PeriodoReport p;
    if (!periodoReport(p))
        return;
    // The reminder appears only once the period has been accepted, and before the query runs.
    ui::message("", {}, letturisti::PromemoriaLavorazioni);
    mostra(letturisti::SommarioLavorazionePerPeriodo(p));
}

void frm_Letturisti::SegnalazioniPerLetturista()
{
    letturisti::CondizioneSql lettori;
    letturisti::PeriodoReport p;
    // The order matters to the user: with no reader selected the second call is skipped, so one
    // message appears and the period labels are left as they were.
    if (!lettoriReport(lettori) || !periodoReport(p))
        return;
    ui::message("", {}, letturisti::PromemoriaLavorazioni);
    mostra(letturisti::SegnalazioniPerLetturista(lettori, p));
}

void frm_Letturisti::RendimentoGiornalieroPerLavorazione()
{
    // The question comes before any check.
    const bool dettaglio = ui::message("?", "Richiesta", letturisti::DomandaDettaglioSegnalazioni);
    letturisti::CondizioneSql lettori;
    letturisti::PeriodoReport p;
    if (lettoriReport(lettori) && periodoReport(p))
        mostra(letturisti::RendimentoGiornalieroPerLavorazione(lettori, p, dettaglio));
}

// Collects the whole request in r before running it: company, pause threshold, period and
// terminals. The threshold question comes first, so a refused threshold ends the report before
// readers and period are checked.
void frm_Letturisti::OrarioLavorativoLetturista()
{
    letturisti::RichiestaOrario r;
    r.azienda = main_prg::Azienda;
    const letturisti::GruppiOrario g = letturisti::GruppiDiAzienda(r.azienda);
    // Only companies in one of these two groups are asked for a threshold; for the others
    // r.sogliaMinuti keeps its initial value.
    if (g.deduzionePause || g.marcaturaPause) {
        // The box proposes 14 when the company is in the deduction group, even if it is in the
        // marking group too. A company in the marking group alone gets an empty box and has to
        // type a value.
        const ui::Answer a = ui::input(letturisti::TitoloSoglia, letturisti::DomandaSoglia,
                                       g.deduzionePause ? QStringLiteral("14") : QString());
        // A cancelled box is passed on as empty text, so LeggiSoglia is the one place that decides
        // what a missing threshold means.
        if (!letturisti::MostraEsito(letturisti::LeggiSoglia(a.accepted ? a.text : QString(), r.sogliaMinuti)))
            return;
    }
    letturisti::CondizioneSql lettori;
    // Here lettori only proves that a reader is selected: the report receives the plain terminal
    // numbers in r.terminali, not the SQL condition.
    if (!lettoriReport(lettori) || !periodoReport(r.periodo))
        return;
    r.terminali = terminaliSelezionati();
    mostra(letturisti::OrarioLavorativoLetturista(r));
}

// The period is settled before the picker opens, so nobody chooses an entry for a period that is
// then refused. Only the emptiness test trims the entry; the report receives it as picked.
void frm_Letturisti::ElencoMisuratoriPerSegnalazione()
{
    letturisti::PeriodoReport p;
    if (!periodoReport(p))
        return;
    const QString voce = main_prg::ScegliDaCombo("SEGNALAZIONI", "SEGNALAZIONI", 0, false);
    // A cancelled picker ends the report.
    if (!voce.trimmed().isEmpty())
        mostra(letturisti::ElencoMisuratoriPerSegnalazione(p, voce));
}

void frm_Letturisti::ElencoMisuratoriPerAccessibilita()
{
    letturisti::PeriodoReport p;
    if (!periodoReport(p))
        return;
    // Follows the same steps as the list by report note, with the accessibility values in the
    // picker. A blank choice ends the report without a message.
    const QString voce = main_prg::ScegliDaCombo("ACCESSIBILITA", "ACCESSIBILITA", 0, false);
    if (!voce.trimmed().isEmpty())
        mostra(letturisti::ElencoMisuratoriPerAccessibilita(p, voce));
}

void frm_Letturisti::RiepilogoGiorniPerMese()
{
    letturisti::CondizioneSql lettori;
    if (!lettoriReport(lettori))
        return;
    // The date labels alone, in one year.
    letturisti::FiltriPeriodo f = filtriPeriodo();
    letturisti::PeriodoReport p;
    // Uses LeggiPeriodoDate in place of periodoReport, but keeps the same sequence: read, write
    // the filters back, then show the outcome. Calling MostraEsito first would leave the labels
    // behind the period that the message is about.
    const esiti::Esito periodo = letturisti::LeggiPeriodoDate(f, p, "Orario lavorativo Letturista");
    applicaPeriodo(f);
    if (letturisti::MostraEsito(periodo))
        mostra(letturisti::RiepilogoGiorniPerMese(lettori, p));
}

void frm_Letturisti::RiepilogoGiorniEOreLavorate()
{
    letturisti::CondizioneSql lettori;
    letturisti::PeriodoReport p;
    if (lettoriReport(lettori) && periodoReport(p))
        mostra(letturisti::RiepilogoGiorniEOreLavorate(lettori, p));
}

// Works on the one work order chosen in cLavSommario, so neither readers nor period are checked.
// The letter of the supply is a further filter, asked for only when there is something to choose
// between.
void frm_Letturisti::SommarioSegnalazioni()
{
    qint64 n = 0;
    if (!letturisti::MostraEsito(letturisti::LavorazioneDaCombo(voceScelta(cLavSommario), n)))
        return;
    QStringList forniture;
    if (!letturisti::FornitureLavorazione(n, forniture))
        return;
    QString lettera;
    // With no supply or just one there is no question and lettera stays empty. With two or more
    // the user has to answer, and a cancelled box counts as empty text for LeggiFornitura.
    if (forniture.size() >= 2) {
        const ui::Answer a = ui::input({}, letturisti::DomandaFornitura);
        if (!letturisti::MostraEsito(letturisti::LeggiFornitura(a.accepted ? a.text : QString(), lettera)))
            return;
    }
    mostra(letturisti::SommarioSegnalazioni(n, lettera));
}

void frm_Letturisti::SostituzioneContatori()
{
    // With no reader selected every reader counts.
    const letturisti::CondizioneSql lettori =
        letturisti::ListaLetturistiSelezionati(terminaliSelezionati(), " terminale in (");
    letturisti::PeriodoReport p;
    // The filters are handed over as a temporary, so unlike the reports that go through
    // periodoReport nothing is written back to the date labels.
    if (letturisti::MostraEsito(letturisti::LeggiPeriodoAnno(filtriPeriodo(), p, "Prego selezionare un anno",
                                                             letturisti::TitoloSostituzioni)))
        mostra(letturisti::SostituzioneContatori(lettori, p));
}

// Needs only the work order from the combo; the company goes along as a second argument because
// the report takes it into account.
void frm_Letturisti::SommarioLavorazione()
{
    qint64 n = 0;
    if (letturisti::MostraEsito(letturisti::LavorazioneDaCombo(voceScelta(cLavSommario), n)))
        mostra(letturisti::SommarioLavorazione(n, main_prg::Azienda));
}

void frm_Letturisti::RendimentiGiornalieriPerOra()
{
    const QString titolo = letturisti::TitoloRendimentiOra;
    letturisti::CondizioneSql lettori;
    letturisti::PeriodoReport p;
    // Both checks receive this report's own title and texts, so the messages name it. The last
    // argument of the report is a plain yes or no: a value of 0 in LavorazioniArchiviateDalla
    // gives false, any other number gives true.
    if (lettoriReport(lettori, " terminale in (",
                      letturisti::NessunLetturista(
                          titolo, "Prego selezionare almeno un letturista al quale eseguire una stampa rendimenti")) &&
        periodoReport(p, letturisti::TestoPeriodoGiorni, titolo))
        mostra(letturisti::RendimentiGiornalieriPerOra(lettori, p, main_prg::LavorazioniArchiviateDalla != 0));
}

void frm_Letturisti::CarichiLetturisti()
{
    // This condition is used only to refuse an empty selection; the loads are read from the list
    // of terminal numbers further down.
    letturisti::CondizioneSql lettori;
    if (!lettoriReport(lettori, " le.terminale in (", letturisti::NessunLetturista("Carichi letturisti")))
        return;
    // One file per reader, each written whole: the closing names the files a failure left written.
    const main_prg::CorsaUnMessaggio corsa;
    QList<letturisti::CaricoLetturista> carichi;
    // All the loads are read before the first file is written, so a failed read leaves no files
    // from this run behind.
    if (!letturisti::CarichiLetturisti(terminaliSelezionati(), carichi))
        return;
    QStringList salvati;
    for (const letturisti::CaricoLetturista &c : carichi) {
        // A reader without a load gets a notice and the loop goes on, so one empty terminal does
        // not keep the others from their files.
        if (c.righe.isEmpty()) {
            main_prg::MostraMessaggio("!", "Avviso",
                                      "Il terminale " + c.terminale + " non ha letture allo stato ASS o CAR");
            continue;
        }
        QString file, errore;
        // The call fills in file as well as errore, and the failure message uses both. A failure
        // ends the loop: if the third of four readers fails, the message lists the first two
        // files, which stay on disk, and the fourth is not tried.
        if (!letturisti::SalvaCaricoLetturista(main_prg::DirPrg, c, file, &errore)) {
            main_prg::MostraMessaggio(
                "#", "Carichi letturisti",
                "Impossibile salvare il file [ " + file + " ] [ " + errore + " ]" +
                    (salvati.isEmpty() ? QString() : "\r\nFile già salvati: " + salvati.join(", ")));
            return;
        }
        salvati << file;
    }
    if (salvati.isEmpty())
        return; // each reader chosen was told to have no load
    corsa.Concludi("", "Avviso",
                   "I file relativi ai letturisti scelti sono stati salvati nella cartella " + main_prg::DirPrg);
}

void frm_Letturisti::StatisticheControlliOperatori()
{
    letturisti::PeriodoReport p;
    if (!periodoReport(p, "Prego selezionare un mese", "Statistiche Controlli Operatori"))
        return;
    // The busy state covers the query alone. It is switched off before mostra, which may open a
    // message or a table that the user has to work with.
    ui::busy(true);
    const letturisti::EsitoReport e = letturisti::StatisticheControlliOperatori(p);
    ui::busy(false);
    mostra(e);
}

void frm_Letturisti::ReportPerSegnalazione()
{
    // This title is for the messages of the two checks; the table takes its own from Combo1. The
    // month goes to the report as the text shown in cMese, or as an empty string when none is
    // chosen.
    const QString titolo = QStringLiteral("Report per Segnalazione");
    letturisti::CondizioneSql lettori;
    letturisti::PeriodoReport p;
    if (lettoriReport(lettori, " le.terminale in (", letturisti::NessunLetturista(titolo)) &&
        periodoReport(p, letturisti::TestoPeriodoGiorni, titolo))
        mostra(letturisti::ReportPerSegnalazione(terminaliSelezionati(), p, voceScelta(cMese)));
}
