/*
 * Books appointments one reading at a time, walking down the main window's readings grid.
 * Form_Load takes the starting row and fills the choices, then a single-shot timer loads that
 * row's reading into lettura_ and the labels. Command1_Click saves the choices against lettura_,
 * moves num_riga_corrente to the next row and starts the timer again, until the rows end. The main
 * window is reached through hooks that may be unset, so each is tested before use. Every closing
 * goes through done, which runs Form_Unload once.
 */
#include "fieldwork/frm_appuntamenti.h"

#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Ganci_Strumenti.h"
#include "shared/gui/Aspetto.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/windows/Calendario.h"
#include "shared/windows/main_prg_Scelte.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using platform::FlexGrid;

namespace {

// Null when no contract matches the current id, so callers test it and fall back to id 0 or an
// empty name. It is looked up at each use, never kept.
const Fuzioni::RecordAppalto *appaltoCorrente()
{
    return Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente);
}

// The label's own style sheet prevails over that of the group box around it, so the values are
// yellow while the captions stay white.
QLabel *valore(const char *nome, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(nome);
    l->setStyleSheet("QLabel { " + aspetto::StileTesto("yellow") + " }");
    l->setMinimumWidth(160);
    return l;
}

} // namespace

// creaQuadro must come before collega, which connects a signal of the board's grid, and the timer
// must exist before Form_Load, which starts it.
frm_appuntamenti::frm_appuntamenti(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_appuntamenti");
    setWindowTitle("Appuntamenti");
    aspetto::Colora(this, QColor(64, 64, 64));
    auto *radice = new QHBoxLayout(this);
    auto *sinistra = new QVBoxLayout;
    sinistra->addWidget(creaLettura());
    sinistra->addWidget(creaScelte());
    sinistra->addStretch();
    radice->addLayout(sinistra);
    radice->addWidget(creaQuadro(), 1);
    Timer_appuntamenti = new QTimer(this);
    Timer_appuntamenti->setObjectName("Timer_appuntamenti");
    // Single shot: one start loads one reading, and Command1_Click has to start it again for the
    // next row.
    Timer_appuntamenti->setSingleShot(true);
    Timer_appuntamenti->setInterval(200);
    collega();
    resize(1500, 760);
    Form_Load();
}

QWidget *frm_appuntamenti::creaLettura()
{
    auto *riquadro = new QGroupBox(this);
    riquadro->setStyleSheet("QLabel, QRadioButton, QGroupBox { " + aspetto::StileTesto("white") + " }");
    auto *f = new QFormLayout(riquadro);
    lProgressivo = valore("lProgressivo", riquadro);
    lStato = valore("lStato", riquadro);
    lIDrecord = valore("lIDrecord", riquadro);
    lutenza = valore("lutenza", riquadro);
    lIndirizzo = valore("lIndirizzo", riquadro);
    lComune = valore("lComune", riquadro);
    lRecapito = valore("lRecapito", riquadro);
    lDataAppuntamentoOrig = valore("lDataAppuntamentoOrig", riquadro);
    lFasciaOrariaOrig = valore("lFasciaOrariaOrig", riquadro);
    lLetturistaOrig = valore("lLetturistaOrig", riquadro);
    lAccOrig = valore("lAccOrig", riquadro);
    lUbicazioneOrig = valore("lUbicazioneOrig", riquadro);
    // lSequenza and lSegn are filled with the others but hidden and left out of the form rows; the
    // group box still owns them as their parent.
    lSequenza = valore("lSequenza", riquadro);
    lSequenza->setVisible(false);
    lSegn = valore("lSegn", riquadro);
    lSegn->setVisible(false);
    f->addRow("APPUNTAMENTI lavorazione numero:", lProgressivo);
    f->addRow("Stato:", lStato);
    f->addRow("ID:", lIDrecord);
    f->addRow("Utenza:", lutenza);
    f->addRow("Indirizzo:", lIndirizzo);
    f->addRow("Comune:", lComune);
    f->addRow("Recapiti:", lRecapito);
    f->addRow("giorno attuale:", lDataAppuntamentoOrig);
    f->addRow("fascia attuale:", lFasciaOrariaOrig);
    f->addRow("letturista attuale:", lLetturistaOrig);
    f->addRow("accessibilità attuale:", lAccOrig);
    f->addRow("ubicazione attuale:", lUbicazioneOrig);
    return riquadro;
}

QWidget *frm_appuntamenti::creaScelte()
{
    auto *riquadro = new QGroupBox(this);
    riquadro->setStyleSheet("QLabel, QRadioButton, QGroupBox { " + aspetto::StileTesto("white") + " }");
    auto *f = new QFormLayout(riquadro);
    auto *giorno = new QHBoxLayout;
    lDataAppuntamento = valore("lDataAppuntamento", riquadro);
    btCalendarioOut = aspetto::Bottone(":::", "btCalendarioOut", riquadro);
    giorno->addWidget(lDataAppuntamento);
    giorno->addWidget(btCalendarioOut);
    f->addRow("giorno:", giorno);
    cFasciaOraria = new QComboBox(riquadro);
    cFasciaOraria->setObjectName("cFasciaOraria");
    f->addRow("Fascia oraria:", cFasciaOraria);
    cLetturista = new QComboBox(riquadro);
    cLetturista->setObjectName("cLetturista");
    cLetturista->setMinimumContentsLength(24);
    f->addRow("Letturista:", cLetturista);
    auto *acc = new QHBoxLayout;
    // The two buttons share a parent and so exclude each other; neither is checked at first, which
    // counts as a third, empty state.
    oAccessibile = new QRadioButton("Accessibile", riquadro);
    oAccessibile->setObjectName("oAccessibile");
    oNonAccessibile = new QRadioButton("Non Accessibile", riquadro);
    oNonAccessibile->setObjectName("oNonAccessibile");
    acc->addWidget(oAccessibile);
    acc->addWidget(oNonAccessibile);
    f->addRow("Accessibilità:", acc);
    tUbicazione = new QLineEdit(riquadro);
    tUbicazione->setObjectName("tUbicazione");
    f->addRow("ubicazione:", tUbicazione);
    Command1 = aspetto::Bottone("Inserisci appuntamento", "Command1", riquadro);
    f->addRow(Command1);
    return riquadro;
}

void frm_appuntamenti::collega()
{
    connect(Timer_appuntamenti, &QTimer::timeout, this, &frm_appuntamenti::Timer_appuntamenti_Timer);
    connect(btCalendarioOut, &QPushButton::clicked, this, &frm_appuntamenti::btCalendarioOut_Click);
    connect(Command1, &QPushButton::clicked, this, &frm_appuntamenti::Command1_Click);
    // The table counts its data rows from 0, while the handler expects grid numbering, where row 0
    // is the header: a double-click on the first data row passes 1.
    connect(griglia_riepilogo, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int) { griglia_riepilogo_DblClick(r + 1); });
}

// The starting row is read from the main grid once, here; afterwards the window advances its own
// counter. Without the hook an empty GrigliaLetture stands in.
void frm_appuntamenti::Form_Load()
{
    const Fuzioni::GrigliaLetture g =
        Fuzioni::GrigliaLetturePrincipale ? Fuzioni::GrigliaLetturePrincipale() : Fuzioni::GrigliaLetture{};
    num_riga_corrente = g.rigaCorrente;
    const Fuzioni::RecordAppalto *a = appaltoCorrente();
    fasce_ = campo::FasceOrarie(main_prg::Azienda, a ? a->ente_id : 0);
    cFasciaOraria->addItems(fasce_);
    preparaQuadro();
    cLetturista->addItems(campo::LetturistiAppuntamento());
    // Adding entries to an empty combo selects the first one, so the choices are cleared after the
    // lists are filled; otherwise a band and a reader nobody picked could be saved. The "..."
    // comes after this call because it empties the day label too.
    svuotaScelte();
    lDataAppuntamento->setText("...");
    Timer_appuntamenti->start();
}

// Brings the choices back to empty for the next reading, so that nothing carries over from the one
// just saved. Index -1 is what Command1_Click reads as no choice.
void frm_appuntamenti::svuotaScelte()
{
    lDataAppuntamento->clear();
    cFasciaOraria->setCurrentIndex(-1);
    cLetturista->setCurrentIndex(-1);
    // Both options off: the accessibility is empty.
    oAccessibile->setAutoExclusive(false);
    oNonAccessibile->setAutoExclusive(false);
    // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is off just
    // for these two calls and is then restored.
    oAccessibile->setChecked(false);
    oNonAccessibile->setChecked(false);
    oAccessibile->setAutoExclusive(true);
    oNonAccessibile->setAutoExclusive(true);
    tUbicazione->clear();
}

// Loads the reading at num_riga_corrente, both at the opening and after each save. The selection
// test is repeated each time: with 0 or 2 rows selected in the main grid the window closes.
void frm_appuntamenti::Timer_appuntamenti_Timer()
{
    Timer_appuntamenti->stop();
    const Fuzioni::GrigliaLetture g =
        Fuzioni::GrigliaLetturePrincipale ? Fuzioni::GrigliaLetturePrincipale() : Fuzioni::GrigliaLetture{};
    if (g.selezionate != 1) {
        main_prg::MostraMessaggio("", "Appuntamenti", "Attenzione. Selezionare una riga");
        chiudi();
        return;
    }
    const Fuzioni::RecordAppalto *a = appaltoCorrente();
    QString errore;
    // The id comes from the window's own row counter, not from the selection, which is only
    // counted. Without the id hook it is empty.
    const QString id = g.id ? g.id(int(num_riga_corrente)) : QString();
    // A row without a reading cannot be booked: say so and leave, the main window reloads its grid.
    if (!campo::LeggiLetturaAppuntamento(id, main_prg::Azienda, a ? a->ente_nome : QString(), lettura_, errore)) {
        main_prg::MostraMessaggio("!", "Appuntamenti", errore);
        chiudi();
        return;
    }
    lProgressivo->setText(lettura_.progressivo);
    lStato->setText(lettura_.stato);
    lIDrecord->setText(lettura_.id);
    lutenza->setText(lettura_.utente);
    lIndirizzo->setText(lettura_.indirizzo);
    lComune->setText(lettura_.comune);
    if (!lettura_.recapito.isNull())
        lRecapito->setText(lettura_.recapito);
    lDataAppuntamentoOrig->setText(lettura_.giornoOrig);
    lFasciaOrariaOrig->setText(lettura_.fasciaOrig);
    lLetturistaOrig->setText(lettura_.letturistaOrig);
    lAccOrig->setText(lettura_.accOrig);
    lUbicazioneOrig->setText(lettura_.ubicazioneOrig);
    lSequenza->setText(lettura_.sequenza);
    lSegn->setText(lettura_.segn);
    preparaQuadro();
}

void frm_appuntamenti::btCalendarioOut_Click()
{
    if (!calendario::Mostra())
        return;
    const QString scelto = main_prg::DataScelta;
    // Picking the day already shown does nothing, so the board is not refreshed for no change.
    // After the choices are cleared the label is empty, and any valid date counts as new.
    if (scelto == lDataAppuntamento->text() || !Fuzioni::IsData(scelto))
        return;
    lDataAppuntamento->setText(scelto);
    AggiornaQuadro();
}

void frm_appuntamenti::Command1_Click()
{
    const main_prg::AzioneFinestra azione("Appuntamenti", "L'appuntamento non è stato registrato.");
    campo::Appuntamento a;
    a.lettura = lettura_;
    const QString giorno = lDataAppuntamento->text();
    // Both "..." and an empty label stand for no day: the first is there at the opening, the
    // second after a save.
    a.giorno = giorno == u"..." ? QString() : giorno;
    a.fascia = cFasciaOraria->currentIndex() >= 0 ? cFasciaOraria->currentText() : QString();
    a.letturista = cLetturista->currentIndex() >= 0 ? cLetturista->currentText() : QString();
    a.acc = oAccessibile->isChecked() ? "A" : oNonAccessibile->isChecked() ? "N" : "";
    a.testo = tUbicazione->text();
    a.azienda = main_prg::Azienda;
    const Fuzioni::RecordAppalto *ap = appaltoCorrente();
    a.ente = ap ? ap->ente_nome : QString();
    // The terminal is the part before the first dash: "12 - NOME" gives "12". With no reader
    // chosen the text is empty and toInt gives 0.
    const QString terminale = a.letturista.section('-', 0, 0).trimmed();
    // The callback lets SalvaAppuntamento ask for a load when it needs one. It returns what
    // follows the last dash, so "A - B - 45" gives "45", and an entry with no dash comes back
    // whole.
    const campo::EsitoAppuntamento e = campo::SalvaAppuntamento(a, [&] {
        const QString voce = main_prg::ScegliDaCombo("CARICHI", {}, terminale.toInt(), false);
        return voce.section('-', -1).trimmed();
    });
    if (!e.ok) {
        // Nothing was written: the same reading stays on screen.
        if (!e.testo.isEmpty())
            esiti::Mostra(e);
        return;
    }
    // The grid is read again after the save, so the row count is the present one. With 5 rows, row
    // 3 moves on to row 4, and row 4 ends the archive. With 0 rows the limit is -1 and the window
    // closes.
    const Fuzioni::GrigliaLetture g =
        Fuzioni::GrigliaLetturePrincipale ? Fuzioni::GrigliaLetturePrincipale() : Fuzioni::GrigliaLetture{};
    if (num_riga_corrente < qint64(g.righe) - 1) {
        ++num_riga_corrente;
        svuotaScelte();
        preparaQuadro();
        Timer_appuntamenti->start();
        return;
    }
    main_prg::MostraMessaggio("", "Spostamento", "Fine Archivio");
    chiudi();
}

// Stopping the timer keeps a pending load from running on a window that is closing.
// QDialog::reject then leads to done.
void frm_appuntamenti::chiudi()
{
    Timer_appuntamenti->stop();
    reject();
}

// Accept, reject, Esc and the close button all end up here. The flag is set before Form_Unload, so
// a second call made while the hook runs does not repeat it.
void frm_appuntamenti::done(int r)
{
    if (!chiuso_) {
        chiuso_ = true;
        Form_Unload();
    }
    QDialog::done(r);
}

// Runs before QDialog::done hides the window, and does nothing when the hook is unset.
void frm_appuntamenti::Form_Unload()
{
    if (main_prg::RiapriLavorazione)
        main_prg::RiapriLavorazione();
}
