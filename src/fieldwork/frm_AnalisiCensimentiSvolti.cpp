/*
 * Lists the surveyed locations that campo::AnalizzaLocazioni returns for the one work order
 * selected in the main window, and lets a double-click correct a row. The constructor builds the
 * widgets and starts a timer that fills in the opening state; the button then runs the analysis
 * and remembers which work order it was for. Corrections are written against that remembered id,
 * so an analysis has to come before them.
 */
#include "fieldwork/frm_AnalisiCensimentiSvolti.h"
#include "fieldwork/gui/Fascia_Titolo.h"

#include "fieldwork/surveys/Analisi_Locazioni.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Aspetto.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "shared/windows/main_prg_Scelte.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using platform::FlexGrid;

namespace {

// This text is both the entry in the drop-down and the value that the double-click compares with,
// so the two cannot drift apart.
const QString Locazioni = QStringLiteral("LOCAZIONI SORDENI");
// The hexadecimal form beside it has blue first: 80 is blue, C0 green and FF red, hence the
// reversed order in QColor.
const QColor Corretta(0xFF, 0xC0, 0x80); // &H0080C0FF

// Read afresh at each call. The list is empty when the main window has no work-order grid as well
// as when nothing is selected.
QList<Fuzioni::RigaLavorazione> selezionate()
{
    const Fuzioni::ListeMain l = Fuzioni::ListePrincipale();
    return l.Griglia_Lav ? Fuzioni::LavorazioniSelezionate(l.Griglia_Lav) : QList<Fuzioni::RigaLavorazione>{};
}

} // namespace

frm_AnalisiCensimentiSvolti::frm_AnalisiCensimentiSvolti(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_AnalisiCensimentiSvolti");
    setWindowTitle("Analisi Censimenti Svolti");
    auto *radice = new QVBoxLayout(this);
    radice->setContentsMargins(0, 0, 0, 0);
    radice->setSpacing(0);
    radice->addWidget(creaTitolo());
    radice->addWidget(creaComandi());
    Griglia = new FlexGrid(this);
    Griglia->setObjectName("Griglia");
    Griglia->FormatString(campo::IntestazioniAnalisiLocazioni().join('|'));
    // The number of columns comes from the headings, and the keys are taken by the same index:
    // both lists must have the same order, with a key for each heading. The double-click finds its
    // cells by these keys.
    for (int c = 0; c < Griglia->Cols(); ++c) {
        Griglia->setColKey(c, campo::ChiaviAnalisiLocazioni()[c]);
        Griglia->setColWidth(c, 1400);
    }
    radice->addWidget(Griglia, 1);
    TimerApertura = campo::CreaTimerApertura(this);
    // Connecting comes after both bands, the grid and the timer exist, as it uses all their
    // pointers.
    collega();
    resize(1300, 700);
    main_prg::CentraForm(this);
    // The timeout arrives only once the event loop runs, so the opening work happens after the
    // constructor has finished.
    TimerApertura->start();
}

QWidget *frm_AnalisiCensimentiSvolti::creaTitolo()
{
    const campo::FasciaTitolo f = campo::CreaFasciaTitolo(this, "VERIFICA CENSIMENTI");
    lTitolo = f.lTitolo;
    btEsci = f.btEsci;
    return f.fascia;
}

QWidget *frm_AnalisiCensimentiSvolti::creaComandi()
{
    auto *fascia = aspetto::Corpo(this);
    auto *riga = new QHBoxLayout(fascia);
    cCensimento = new QComboBox(fascia);
    cCensimento->setObjectName("cCensimento");
    cCensimento->addItem(Locazioni);
    // A combo box selects its first entry by itself when one is added; this undoes it, and the
    // opening timer makes the choice.
    cCensimento->setCurrentIndex(-1);
    btAvviaAnalisi = aspetto::Bottone("Avvia Analisi >", "btAvviaAnalisi", fascia);
    lAtt = new QLabel(fascia);
    lAtt->setObjectName("lAtt");
    lRiga = new QLabel(fascia);
    lRiga->setObjectName("lRiga");
    bar = new QProgressBar(fascia);
    bar->setObjectName("bar");
    bar->setVisible(false);
    lbar = new QLabel(fascia);
    lbar->setObjectName("lbar");
    riga->addWidget(new QLabel("CENSIMENTO DA VERIFICARE:", fascia));
    riga->addWidget(cCensimento);
    riga->addWidget(btAvviaAnalisi);
    riga->addSpacing(20);
    riga->addWidget(new QLabel("lavorazione attuale:", fascia));
    riga->addWidget(lAtt);
    riga->addSpacing(20);
    riga->addWidget(new QLabel("riga:", fascia));
    riga->addWidget(lRiga);
    riga->addStretch();
    riga->addWidget(bar);
    riga->addWidget(lbar);
    return fascia;
}

// The grid's signals carry a row and a column that the handlers do not take; they ask the grid for
// its current row instead.
void frm_AnalisiCensimentiSvolti::collega()
{
    connect(TimerApertura, &QTimer::timeout, this, &frm_AnalisiCensimentiSvolti::TimerApertura_Timer);
    connect(btAvviaAnalisi, &QPushButton::clicked, this, &frm_AnalisiCensimentiSvolti::btAvviaAnalisi_Click);
    connect(Griglia, &QTableWidget::cellClicked, this, &frm_AnalisiCensimentiSvolti::Griglia_Click);
    connect(Griglia, &QTableWidget::cellDoubleClicked, this, &frm_AnalisiCensimentiSvolti::Griglia_DblClick);
    connect(btEsci, &QPushButton::clicked, this, &QDialog::accept);
}

void frm_AnalisiCensimentiSvolti::TimerApertura_Timer()
{
    // Stopping first makes the timer fire once per opening.
    TimerApertura->stop();
    // A single survey needs no choice from the operator; with more entries the box would stay
    // empty and the button would ask for one.
    if (cCensimento->count() == 1)
        cCensimento->setCurrentIndex(0);
    // For display only. The selection may change while the window is open, so the button reads it
    // again.
    const QList<Fuzioni::RigaLavorazione> s = selezionate();
    lAtt->setText(s.isEmpty() ? QString() : s.first().nome);
}

void frm_AnalisiCensimentiSvolti::mostraConteggio(int riga)
{
    lRiga->setText(QString::number(riga) + " di " + QString::number(Griglia->Rows()));
}

// Exactly one selected work order is accepted. Each refusal returns before the grid is touched, so
// an earlier analysis stays on screen together with its remembered id.
void frm_AnalisiCensimentiSvolti::btAvviaAnalisi_Click()
{
    if (cCensimento->currentIndex() < 0) {
        main_prg::MostraMessaggio("!", "Selezione Mancante",
                                  "Non hai specificato il censimento da analizzare dal menù a tendina");
        return;
    }
    const QList<Fuzioni::RigaLavorazione> s = selezionate();
    if (s.size() >= 2) {
        main_prg::MostraMessaggio("!", "Selezione Errata",
                                  "Per utilizzare questa funzione devi selezionare SOLO la lavorazione attuale. "
                                  "Prego provvedere");
        return;
    }
    // With nothing selected there is no work order to check.
    if (s.isEmpty()) {
        main_prg::MostraMessaggio("!", "Selezione Mancante",
                                  "Non hai selezionato alcuna lavorazione. Prego provvedere");
        return;
    }
    // Paired with the call using true after the loop; a return added in between would leave the
    // cursor state unrestored.
    Fuzioni::CursoreAttesa(false);
    main_prg::IdLavorazioneCorrente = s.first().id;
    // Kept apart from the global above, which other windows can change, so that a later correction
    // goes to the work order whose rows are listed.
    lavorazioneAnalizzata_ = s.first().id;
    Griglia->setRows(1);
    QList<campo::RigaAnalisiLocazioni> righe;
    QString errore;
    // Whatever rows were filled in are listed even when the analysis reports failure; the error is
    // told afterwards.
    const bool ok = campo::AnalizzaLocazioni(lavorazioneAnalizzata_, righe, errore);
    // The cells must stand in the order of the headings and keys set in the constructor. They are
    // joined by tabs, one tab per column step.
    for (const campo::RigaAnalisiLocazioni &r : righe)
        Griglia->AddItem(QStringList{r.sequenza, r.appalto_id, r.terminale, r.letturista, r.pdr, r.matricola,
                                     r.ubicazione, r.lav2, r.locazione2, r.lav1, r.locazione1, r.lav, r.dato_rilevato}
                             .join('\t'));
    Fuzioni::CursoreAttesa(true);
    if (!ok)
        main_prg::MostraMessaggio("#", "Errore", "Errore in analisi [ " + errore + " ]");
    mostraConteggio(0);
}

void frm_AnalisiCensimentiSvolti::Griglia_Click()
{
    mostraConteggio(Griglia->Row());
}

void frm_AnalisiCensimentiSvolti::Griglia_DblClick()
{
    // Row 0 holds the headings, so only rows from 1 on can be corrected.
    const int r = Griglia->Row();
    lRiga->setText(QString::number(r));
    if (r < 1)
        return;
    // Set before the choice is offered, because the contract number passed to the list is taken
    // from this global.
    main_prg::AppaltoCorrente = Griglia->TextMatrix(r, Griglia->ColIndex("appalto_id"));
    if (cCensimento->currentText() != Locazioni)
        return;
    const int colonnaOra = Griglia->ColIndex("dato_rilevato");
    const QString attuale = Griglia->TextMatrix(r, colonnaOra);
    const main_prg::AzioneFinestra azione("Modifica Locazione Letturista", "La locazione non è stata modificata");
    const QString scelta =
        main_prg::ScegliDaCombo("LOCAZIONI", attuale, int(Fuzioni::ValoreNumerico(main_prg::AppaltoCorrente)), false);
    // Only a place entry is a place: the installation's extra entry is not.
    const std::optional<int> luogo = main_prg::IdLocazioneScelta(scelta);
    // Everything after the first dash: "12-SOTTO-SCALA" gives "SOTTO-SCALA". It is compared with
    // the cell, so choosing the location already shown ends here without a question.
    const QString descrizione = scelta.section('-', 1);
    if (!luogo || descrizione == attuale)
        return;
    if (!main_prg::MostraMessaggio("?", "Modifica Locazione Letturista",
                                   "Intenti modificare la locazione rilevata dal letturista \r\n" + attuale +
                                       "\r\nCon la locazione\r\n" + descrizione + "?"))
        return;
    const int v = *luogo;
    // The work order and the row's `sequenza` together tell which reading to change. False means
    // that the statement failed; a statement that ran but matched nothing is handled separately
    // below.
    if (!campo::CorreggiLocazione(lavorazioneAnalizzata_, Griglia->TextMatrix(r, Griglia->ColIndex("sequenza")), v)) {
        main_prg::MostraMessaggio("#", "Modifica Locazione Letturista",
                                  "La locazione non è stata modificata [ " + MySql::UltimoErrore + " ]");
        return;
    }
    // The matched rows count: none when the reading left the work order meanwhile.
    if (MySql::RigheModificate == 0) {
        main_prg::MostraMessaggio("!", "Modifica Locazione Letturista",
                                  "La lettura non è più nella lavorazione analizzata: la locazione non è stata "
                                  "modificata. Avviare di nuovo l'analisi");
        return;
    }
    // The cell is rewritten in place rather than by a new analysis, so the row stays listed though
    // it may no longer differ. The name is looked up from the stored id, and a second double-click
    // compares with this new text.
    Griglia->setTextMatrix(r, colonnaOra, campo::NomeLocazione(QString::number(v)));
    // The colour marks what was corrected since the last analysis, which rebuilds the rows.
    Griglia->setRowBackColor(r, Corretta);
}
