/*
 * Runs the window in which the readings of the current work order are put in order by hand. The
 * constructor builds and connects the controls, then a one-shot timer takes hold of the work order
 * and loads the grid. Typed rows become entries in `voci`, mirrored line by line in
 * listaSelezioni, and they keep the ids of the readings they name. The commands that compute an
 * order read the readings afresh, hand the result to ScriviOrdine for ordine_vie (the new order)
 * or ordine_utenti (the original one), and reload the grid. The hold is given back in the
 * destructor.
 */
#include "addresses/frmOrdinamentoManualeUtenti.h"

#include "addresses/gui/Aspetto_Ordinamento.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Aspetto.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QTimer>

using aspetto_ordinamento::Bottone;
using aspetto_ordinamento::Posa;
using aspetto_ordinamento::TitoloProgramma;
using ordinamento::LetturaManuale;

namespace {

QLabel *Etichetta(const QString &testo, const char *nome, QWidget *parent, bool grassetto = false)
{
    auto *l = new QLabel(testo, parent);
    l->setObjectName(nome);
    if (grassetto)
        l->setStyleSheet("font-weight: bold;");
    return l;
}

// The validator limits the characters, not the form: "::" can still be typed. LeggiVoce judges
// tIndici, and Command1_Click refuses a colon in tDestinazione through IsIntero.
QLineEdit *Casella(const char *nome, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(nome);
    e->setProperty("courier", "1");
    // Row numbers and the colon of a range only.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9:]*"), e));
    return e;
}

} // namespace

frmOrdinamentoManualeUtenti::frmOrdinamentoManualeUtenti(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName("frmOrdinamentoManualeUtenti");
    // No title bar: the window shows its title itself, beside the sort options.
    setWindowTitle("Ordinamento manuale utenti");
    setStyleSheet(aspetto_ordinamento::StileManuale());
    // The measures are in fifteenths of a pixel, giving a window of 1019 by 665 pixels.
    setFixedSize(15285 / 15, 9975 / 15);
    lTitolo = aspetto::TitoloSenzaCornice(this, "white");
    Posa(lTitolo, 3000, 60, 9000, 300);
    // The three builders must run before collega, which connects the controls they create, and
    // creaComandi also makes the timer started below.
    creaGriglie();
    creaVoci();
    creaComandi();
    collega();
    main_prg::CentraForm(this);
    const esiti::Esito e = ordinamento::NumeraAZero(main_prg::IdLavorazioneCorrente);
    esiti::Mostra(e); // the window opens all the same
    // Taking hold of the work order waits for the event loop because it can end in done(), and
    // calling that from the constructor would not keep the window from opening afterwards.
    Timer1->start();
}

// Releases just what this window took: when another holder was found, presa_ is false and that
// hold is left alone. The id is read again here, so the current work order must stay the same
// while the window is open.
frmOrdinamentoManualeUtenti::~frmOrdinamentoManualeUtenti()
{
    if (presa_)
        ordinamento::LasciaOrdinamentoManuale(main_prg::IdLavorazioneCorrente);
}

void frmOrdinamentoManualeUtenti::creaGriglie()
{
    const char *testi[] = {"Ordina", "Ordina"};
    for (int i = 0; i < 2; ++i) {
        oOrdinamento[i] = new QRadioButton(testi[i], this);
        oOrdinamento[i]->setObjectName(QString("oOrdinamento_%1").arg(i));
        Posa(oOrdinamento[i], 120 + i * 1410, 90, 1200, 255);
    }
    // The two options share a parent, so Qt keeps them exclusive and testing option 1 is enough to
    // know the order shown. The window starts with the original order.
    oOrdinamento[0]->setChecked(true);
    griglia = new platform::FlexGrid(this);
    griglia->setObjectName("griglia");
    griglia->FormatString(
        ">Ordine Originale|>Nuovo Ordine|<Utente|<Indirizzo|<Civico|<Barra|<Sca|<Pia|<Int|<Matricola");
    // Titles, keys and widths here and the cells in AggiornaGriglia are matched by position, so a
    // column added or moved must change in all four lists.
    const char *chiavi[] = {"originale", "NUOVO", "utente", "indirizzo", "civico",
                            "barra",     "scala", "piano",  "interno",   "matricola"};
    const int larghezze[] = {1560, 1320, 2655, 2340, 645, 570, 360, 330, 315, 1560};
    for (int c = 0; c < 10; ++c) {
        griglia->setColKey(c, chiavi[c]);
        griglia->setColWidth(c, larghezze[c]);
    }
    // Clicking rows changes the highlight and nothing else: the commands take their rows from
    // `voci`.
    griglia->setSelectionMode(QAbstractItemView::MultiSelection);
    griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia->setRows(1);
    griglia->verticalHeader()->setDefaultSectionSize(16);
    Posa(griglia, 60, 390, 12000, 8310);
    Label6 = Etichetta("Primo Utente selezionato:", "Label6", this);
    Posa(Label6, 60, 8760, 2200, 330);
    Griglia2 = new platform::FlexGrid(this);
    Griglia2->setObjectName("Griglia2");
    Griglia2->setCols(8);
    // The small grid leaves out the two order numbers, so its column 0 takes width 2, that of
    // utente, and its column 7 takes width 9, that of matricola.
    for (int c = 0; c < 8; ++c)
        Griglia2->setColWidth(c, larghezze[c + 2]);
    Griglia2->horizontalHeader()->hide();
    Griglia2->verticalHeader()->setDefaultSectionSize(18);
    Griglia2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Griglia2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Griglia2->setRows(1);
    Posa(Griglia2, 2300, 8760, 9760, 600);
}

void frmOrdinamentoManualeUtenti::creaVoci()
{
    // Left edge of the command column, just past the grid, which ends at 60 + 12000 = 12060.
    // creaComandi uses the same value.
    const int x = 12180;
    Posa(Etichetta("a", "Label2", this, true), x, 2200, 700, 255);
    Posa(Etichetta("singola riga", "Label1", this), x + 700, 2200, 2300, 255);
    Posa(Etichetta("a:b", "Label4", this, true), x, 2460, 700, 255);
    Posa(Etichetta("range di righe attigue", "Label3", this), x + 700, 2460, 2300, 255);
    tIndici = Casella("tIndici", this);
    Posa(tIndici, x, 2760, 2985, 300);
    listaSelezioni = new QListWidget(this);
    listaSelezioni->setObjectName("listaSelezioni");
    listaSelezioni->setProperty("courier", "1");
    Posa(listaSelezioni, x, 3120, 1440, 2760);
    listaespansa = new QListWidget(this);
    listaespansa->setObjectName("listaespansa");
    Posa(listaespansa, x + 1545, 3120, 1440, 2760);
    Label5 = Etichetta("riga dopo la quale si vuole incollare la sequenza di record", "Label5", this);
    Label5->setWordWrap(true);
    Posa(Label5, x, 6000, 2985, 510);
    tDestinazione = Casella("tDestinazione", this);
    Posa(tDestinazione, x, 6540, 1440, 300);
}

void frmOrdinamentoManualeUtenti::creaComandi()
{
    const int x = 12180;
    btReindicizza = Bottone("Reindicizza Ordiamento Originale", "btReindicizza", this);
    Posa(btReindicizza, x, 390, 2985, 450);
    btResettaNuovoOrdinamento = Bottone("Resetta il nuovo Ordinamento", "btResettaNuovoOrdinamento", this);
    Posa(btResettaNuovoOrdinamento, x, 900, 2985, 450);
    btApplica = Bottone("Rendi effettivo nuovo Ordinamento", "btApplica", this);
    Posa(btApplica, x, 1410, 2985, 450);
    Command1 = Bottone("Sposta", "Command1", this);
    Posa(Command1, x + 1545, 6540, 1440, 300);
    btResetOrdRange = Bottone("Incastra e Riordina ORD ORIGINALE", "btResetOrdRange", this);
    Posa(btResetOrdRange, x, 7020, 2985, 450);
    Bar = new QProgressBar(this);
    Bar->setObjectName("Bar");
    Bar->setTextVisible(false);
    Posa(Bar, x, 7530, 2985, 225);
    btChiudi = Bottone("Chiudi", "btChiudi", this);
    Posa(btChiudi, x, 9240, 2985, 450);
    // Created stopped; the constructor starts it once the timeout has been connected. It fires a
    // single time, 200 ms later.
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(200);
    Timer1->setSingleShot(true);
}

void frmOrdinamentoManualeUtenti::collega()
{
    connect(Timer1, &QTimer::timeout, this, &frmOrdinamentoManualeUtenti::Timer1_Timer);
    // `clicked` answers the user and not setChecked, so code that switches the option itself has
    // to reload the grid, as btApplica_Click does.
    for (QRadioButton *o : oOrdinamento)
        connect(o, &QRadioButton::clicked, this, &frmOrdinamentoManualeUtenti::AggiornaGriglia);
    connect(tIndici, &QLineEdit::returnPressed, this, &frmOrdinamentoManualeUtenti::tIndici_Invio);
    connect(listaSelezioni, &QListWidget::itemDoubleClicked, this,
            &frmOrdinamentoManualeUtenti::listaSelezioni_DblClick);
    connect(Command1, &QPushButton::clicked, this, &frmOrdinamentoManualeUtenti::Command1_Click);
    connect(btResetOrdRange, &QPushButton::clicked, this, &frmOrdinamentoManualeUtenti::btResetOrdRange_Click);
    connect(btReindicizza, &QPushButton::clicked, this, &frmOrdinamentoManualeUtenti::btReindicizza_Click);
    connect(btResettaNuovoOrdinamento, &QPushButton::clicked, this,
            &frmOrdinamentoManualeUtenti::btResettaNuovoOrdinamento_Click);
    connect(btApplica, &QPushButton::clicked, this, &frmOrdinamentoManualeUtenti::btApplica_Click);
    // Closing undoes nothing, because the commands store their changes as they run.
    connect(btChiudi, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void frmOrdinamentoManualeUtenti::Timer1_Timer()
{
    Timer1->stop();
    // Until this succeeds no reading is loaded. On failure presa_ stays false, so the destructor
    // will not release the other holder's claim.
    presa_ = ordinamento::PrendiOrdinamentoManuale(main_prg::IdLavorazioneCorrente);
    if (!presa_) {
        esiti::Mostra(ordinamento::OrdinamentoManualeOccupato());
        done(QDialog::Rejected);
        return;
    }
    AggiornaGriglia();
    tIndici->setFocus();
}

// Reloads righe_ in the order chosen by the options and rebuilds the grid from it. Row numbers
// typed by the user refer to this list, where row 1 is righe_[0].
void frmOrdinamentoManualeUtenti::AggiornaGriglia()
{
    Fuzioni::CursoreAttesa(false);
    QString errore;
    const bool ok =
        ordinamento::LeggiLettureManuali(main_prg::IdLavorazioneCorrente, oOrdinamento[1]->isChecked(), righe_, errore);
    // Going down to the heading row first drops the old cells before the new count is set. The
    // grid's own row count includes the heading, hence the + 1 here and in setTextMatrix.
    griglia->setRows(1);
    griglia->setRows(int(righe_.size()) + 1);
    for (int r = 0; r < righe_.size(); ++r) {
        const LetturaManuale &l = righe_[r];
        const QString celle[] = {QString::number(l.originale),
                                 QString::number(l.nuovo),
                                 l.utente,
                                 l.indirizzo,
                                 l.civico,
                                 l.barrato,
                                 l.scala,
                                 l.piano,
                                 l.interno,
                                 l.matricola};
        for (int c = 0; c < 10; ++c)
            griglia->setTextMatrix(r + 1, c, celle[c]);
    }
    segna();
    // The cursor is restored before the message, so the user does not face a question box under a
    // wait cursor.
    Fuzioni::CursoreAttesa(true);
    if (!ok)
        main_prg::MostraMessaggio("#", "Errore", "Errore [ " + errore + " ]");
}

// The rows of the listed readings carry the mark.
void frmOrdinamentoManualeUtenti::segna()
{
    // Marks go by id and not by row number, so they follow the readings when the order shown
    // changes. The set also absorbs an id that occurs more than once.
    QSet<qint64> ids;
    for (const ordinamento::Voce &v : voci)
        for (qint64 id : v.id)
            ids.insert(id);
    griglia->clearSelection();
    // The model counts rows without the heading: righe_[0] is model row 0 here, although
    // setTextMatrix writes it at row 1.
    for (int r = 0; r < righe_.size(); ++r)
        if (ids.contains(righe_[r].id))
            griglia->selectionModel()->select(griglia->model()->index(r, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Turns the typed text into an entry. An empty box is passed over without a message, and a refused
// text stays in the box to be corrected.
void frmOrdinamentoManualeUtenti::tIndici_Invio()
{
    ordinamento::Voce voce;
    const ordinamento::ControlloVoce c = ordinamento::LeggiVoce(tIndici->text(), voci, righe_.size(), voce);
    if (c == ordinamento::ControlloVoce::Vuota) {
        tIndici->setFocus();
        return;
    }
    if (c != ordinamento::ControlloVoce::Accettata) {
        main_prg::MostraMessaggio("!", TitoloProgramma, ordinamento::TestoControllo(c, tIndici->text()));
        return;
    }
    // The ids are fixed now, against the grid as the user sees it. Later reloads may put other
    // readings at those row numbers, but the entry still names the same ones.
    voce.id = ordinamento::IdDelleRighe(righe_, voce.da, voce.a);
    // Entry and list line are added together, since listaSelezioni_DblClick uses one index for
    // both.
    voci << voce;
    listaSelezioni->addItem(voce.testo);
    tIndici->clear();
    tIndici->setFocus();
    segna();
    mostraPrimoSelezionato();
}

// Shows the reading at the start of the latest entry, not of the first one: after 3:5 and then 9:7
// it is row 9, that is righe_[8].
void frmOrdinamentoManualeUtenti::mostraPrimoSelezionato()
{
    Griglia2->setRows(1);
    if (voci.isEmpty())
        return;
    const qint64 r = voci.last().da;
    // The entry may be older than the last reload, so its row number is checked against the
    // present list before it is used.
    if (r < 1 || r > righe_.size())
        return;
    const LetturaManuale &l = righe_[r - 1];
    Griglia2->setRows(2);
    const QString celle[] = {l.utente, l.indirizzo, l.civico, l.barrato, l.scala, l.piano, l.interno, l.matricola};
    for (int c = 0; c < 8; ++c)
        Griglia2->setTextMatrix(1, c, celle[c]);
}

void frmOrdinamentoManualeUtenti::listaSelezioni_DblClick()
{
    // Without a current line the index is -1, which must not reach `voci`.
    const int i = listaSelezioni->currentRow();
    if (i < 0 || i >= voci.size())
        return;
    if (!main_prg::MostraMessaggio("?", TitoloProgramma, "Sicuro di voler cancellare il dato " + voci[i].testo + "? "))
        return;
    voci.removeAt(i);
    // takeItem removes the line from the list but leaves its ownership to the caller, hence the
    // delete.
    delete listaSelezioni->takeItem(i);
    segna();
    mostraPrimoSelezionato();
}

// Lists the single rows of the entries for the user to see; the commands compute with
// ordinamento::Espandi instead.
void frmOrdinamentoManualeUtenti::mostraEspansa()
{
    listaespansa->clear();
    // The inner loop ends after adding the last row, so both ends are included and the direction
    // typed is kept: 3:5 gives 3, 4, 5, while 9:7 gives 9, 8, 7. A single row has equal ends and
    // gives one line.
    for (const ordinamento::Voce &v : voci)
        for (qint64 r = v.da;; r += v.da <= v.a ? 1 : -1) {
            listaespansa->addItem(QString::number(r));
            if (r == v.a)
                break;
        }
}

void frmOrdinamentoManualeUtenti::rileggi()
{
    main_prg::AggiornaDopoIlLavoro("l'ordinamento manuale", [this] { AggiornaGriglia(); });
}

// Moves the listed readings behind the destination row in the new order. The checks come before
// any read or write, so a refused destination leaves the stored order and the entries as they
// were.
void frmOrdinamentoManualeUtenti::Command1_Click()
{
    const main_prg::AzioneFinestra azione(TitoloProgramma, "Lo spostamento non è stato salvato.");
    const QString testo = tDestinazione->text().trimmed();
    if (!Fuzioni::IsIntero(testo) || testo.toLongLong() < 0) {
        main_prg::MostraMessaggio("#", TitoloProgramma,
                                  "Non hai specificato correttamente la riga dopo la quale vuoi incollare la sequenza "
                                  "di record. Prego provvedi");
        return;
    }
    const qint64 destinazione = testo.toLongLong();
    // From 0 up to the number of rows is accepted: with 40 readings 40 is valid and 41 is refused.
    // Row 0 names no reading.
    if (destinazione > righe_.size()) {
        main_prg::MostraMessaggio("#", TitoloProgramma,
                                  "Attenzione! La riga dopo la quale vuoi incollare la sequenza di record non esiste. "
                                  "Prego correggere");
        return;
    }
    // A row that is itself being moved cannot serve as the fixed point behind which the others go.
    if (ordinamento::RigaInVoci(destinazione, voci)) {
        main_prg::MostraMessaggio("#", TitoloProgramma,
                                  "Attenzione! La riga dopo la quale vuoi incollare la sequenza di record non può "
                                  "essere una riga da spostare. Prego correggere");
        return;
    }
    Fuzioni::CursoreAttesa(false);
    mostraEspansa();
    // The place is carried over as an id because the grid may be showing the original order, while
    // the list read below is in the new one. Destination 12 becomes the id of righe_[11], and 0
    // becomes id 0.
    const qint64 dopo = destinazione == 0 ? 0 : righe_[destinazione - 1].id;
    QVector<LetturaManuale> letture;
    QString errore;
    esiti::Esito e;
    // The write is reached just when the read succeeds. The phase number in the message tells a
    // failed read (5) from a failed write (8).
    if (!ordinamento::LeggiLettureManuali(main_prg::IdLavorazioneCorrente, true, letture, errore))
        e = esiti::Esito::Errore("#", "Errore", "Errore alla fase 5 [ " + errore + " ]");
    else if (e = ordinamento::ScriviOrdine(main_prg::IdLavorazioneCorrente, "ordine_vie",
                                           ordinamento::Sposta(letture, ordinamento::Espandi(voci), dopo));
             !e.ok)
        e.testo = "Errore alla fase 8 [ " + e.testo + " ]";
    Fuzioni::CursoreAttesa(true);
    // After a failure the entries and the destination stay in place, so the move can be tried
    // again without typing it anew.
    if (!esiti::Mostra(e))
        return;
    // Emptied before the reload, because segna marks whatever `voci` still lists.
    voci.clear();
    listaSelezioni->clear();
    listaespansa->clear();
    tIndici->clear();
    tDestinazione->clear();
    rileggi();
    // This call counts rows without the heading, so destination 4 is row 3. NoUpdate moves the
    // current cell without selecting it.
    if (destinazione >= 1)
        griglia->setCurrentCell(int(destinazione) - 1, 0, QItemSelectionModel::NoUpdate);
    griglia->clearSelection();
    tIndici->setFocus();
    main_prg::MostraMessaggio("", TitoloProgramma, "Fatto.");
}

// Fits the listed readings into the original order, whichever order the grid shows. Unlike
// Command1_Click it keeps the entries, so the same readings are marked again after the reload.
void frmOrdinamentoManualeUtenti::btResetOrdRange_Click()
{
    const main_prg::AzioneFinestra azione(TitoloProgramma, "L'ordinamento non è stato salvato.");
    if (voci.isEmpty())
        return;
    Fuzioni::CursoreAttesa(false);
    mostraEspansa();
    QVector<LetturaManuale> letture;
    QString errore;
    esiti::Esito e;
    if (!ordinamento::LeggiLettureManuali(main_prg::IdLavorazioneCorrente, false, letture, errore))
        e = esiti::Esito::Errore("#", "Errore", "Errore [ " + errore + " ]");
    else
        e = ordinamento::ScriviOrdine(main_prg::IdLavorazioneCorrente, "ordine_utenti",
                                      ordinamento::Incastra(letture, ordinamento::Espandi(voci)));
    Bar->setRange(0, int(letture.size()));
    Bar->setValue(int(letture.size()));
    // Reloaded whether or not the write succeeded, so the grid is read again from storage before
    // the outcome is reported.
    rileggi();
    Fuzioni::CursoreAttesa(true);
    listaespansa->clear();
    if (esiti::Mostra(e))
        main_prg::MostraMessaggio("", TitoloProgramma, "Fatto");
}

void frmOrdinamentoManualeUtenti::btReindicizza_Click()
{
    const main_prg::AzioneFinestra azione(TitoloProgramma, "La reindicizzazione non è stata salvata.");
    Fuzioni::CursoreAttesa(false);
    QVector<LetturaManuale> letture;
    QString errore;
    esiti::Esito e;
    // Reads by the original order, not by the option chosen, since the numbers computed from this
    // sequence go back to ordine_utenti.
    if (!ordinamento::LeggiLettureManuali(main_prg::IdLavorazioneCorrente, false, letture, errore))
        e = esiti::Esito::Errore("#", "Errore", errore);
    else
        e = ordinamento::ScriviOrdine(main_prg::IdLavorazioneCorrente, "ordine_utenti", ordinamento::Rinumera(letture));
    rileggi();
    Fuzioni::CursoreAttesa(true);
    if (!e.ok) {
        main_prg::MostraMessaggio("#", "Errore", "Errore Reindicizzazione [ " + e.testo + " ]");
        return;
    }
    main_prg::MostraMessaggio("", "Fatto", "Processo concluso con successo");
}

// Both questions must be answered yes before anything is written. The entries in `voci` survive,
// and their readings are marked again after the reload.
void frmOrdinamentoManualeUtenti::btResettaNuovoOrdinamento_Click()
{
    const main_prg::AzioneFinestra azione(TitoloProgramma, "Il nuovo ordinamento non è stato resettato.");
    if (!main_prg::MostraMessaggio("?", TitoloProgramma, "Sei sicuro di voler resettare il nuovo ordinamento?"))
        return;
    // No copy is made: the question says what is lost.
    if (!main_prg::MostraMessaggio("?", TitoloProgramma,
                                   "Attenzione! Il nuovo ordinamento tornerà allo stato iniziale della lavorazione e "
                                   "tutti gli spostamenti fatti andranno persi.\nSi intende procedere?"))
        return;
    const esiti::Esito e = ordinamento::AzzeraNuovo(main_prg::IdLavorazioneCorrente);
    rileggi();
    if (esiti::Mostra(e))
        main_prg::MostraMessaggio("", TitoloProgramma, "Fatto");
}

void frmOrdinamentoManualeUtenti::btApplica_Click()
{
    const main_prg::AzioneFinestra azione(TitoloProgramma, "Il nuovo ordinamento non è stato reso effettivo.");
    // Brings the new order on screen before the question, so the user confirms what is displayed.
    // The option stays switched even when the answer is no.
    if (!oOrdinamento[1]->isChecked()) {
        oOrdinamento[1]->setChecked(true);
        AggiornaGriglia();
    }
    if (!main_prg::MostraMessaggio("?", TitoloProgramma,
                                   "Sicuro di voler applicare gli spostamenti fatti in modo definitivo?"))
        return;
    // On failure the window stays open with its hold on the work order, so the user can try again.
    if (!esiti::Mostra(ordinamento::RendiEffettivo(main_prg::IdLavorazioneCorrente)))
        return;
    main_prg::MostraMessaggio("", TitoloProgramma, "Fatto");
    // The one place that closes with Accepted, which lets the caller tell an applied order from a
    // plain closing.
    done(QDialog::Accepted);
}
