/*
 * Drives a frameless dialog for putting streets in order, in two variants (by municipality and
 * place, or by zone and book) picked by a Finestra value that sets layout, texts and some of the
 * actions. A one-shot timer takes the ordering table and fills the area grid; the ticked areas
 * then become Filtro, which the later street reads and moves use. The left list holds unordered
 * streets and the right one ordered streets; moves between them go through ordinamento functions,
 * after which the lists are read again. When VigileModifiche is set, leaving asks for
 * confirmation, and a successful save clears it. Grid row numbers used here count the header as
 * row 0, so Qt's own row index is one lower.
 */
#include "addresses/frm_Ordinamento_Utenti.h"

#include "addresses/Ordinamento_Spostamenti.h"
#include "addresses/Ordinamento_Vie.h"
#include "addresses/gui/Aspetto_Ordinamento.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using aspetto_ordinamento::Bottone;
using aspetto_ordinamento::DidascaliaAcapo;
using aspetto_ordinamento::Posa;
using aspetto_ordinamento::Striscia;
using ordinamento::Finestra;

using aspetto_ordinamento::TitoloProgramma;

namespace {

// Left, top, width and height, in that order: the tables below fill it by position.
struct Rettangolo {
    int l, t, w, h;
};

// What differs between the two windows, places in twips.
struct Aspetto {
    // The initialisers in AspettoDi are positional, so a field added or moved here must be added
    // or moved in both of them. Neighbouring fields of the same type would swap without a compile
    // error.
    const char *nome, *titolo, *griglia, *intestaA, *intestaB;
    int larghezzaColonna;
    const char *titoloErrore, *testoErrore, *domandaReset, *esci, *suggerimento;
    int larghezza, altezza;
    // All places are measured from the window's corner, including bar, salva and esci_, which sit
    // inside the strip; creaStriscia converts those three.
    Rettangolo striscia, bar, salva, esci_, apri, aree, reset, incastra;
    // Top of the street area and height of both grids. For the municipalities the area grid ends
    // at 630 + 2805 = 3435, above 3510, and the left list ends at 3510 + 300 + 8205 = 12015,
    // inside the height of 12180.
    int yListe, altezzaListe;
};

// Both tables are function statics, built on the first call and alive until the program ends, so
// callers can keep the returned reference.
const Aspetto &AspettoDi(Finestra f)
{
    static const Aspetto comuni{
        "frm_Ordinamento_Utenti",
        "ORDINAMENTO UTENTI",
        "GrigliaComuni",
        "Comune",
        "Località",
        4200,
        "Apertura comuni",
        "Errore imprevisto durante l'apertura dei comuni [ ",
        "Sei sicuro di voler resettare l'ordinamento delle vie del comune ",
        "x",
        "Per Spostare su e giù, Tagliare e incollare usando 'Shift' + 'tasto destro del mouse' - Per cambiare indice "
        "SHIFT + Click",
        15240,
        12180,
        {60, 60, 15105, 495},
        {12420, 150, 1215, 225},
        {13680, 90, 945, 345},
        {14670, 90, 375, 345},
        {75, 630, 495, 2835},
        {600, 630, 11850, 2805},
        {12510, 630, 2685, 810},
        {12510, 2760, 2685, 705},
        3510,
        8205};
    static const Aspetto zone{"frm_Ordinamento_Utenti_da_zonalibro",
                              "ORDINAMENTO VIE E CIVICI DA ZONA LIBRO",
                              "GrigliaZone",
                              "Zona",
                              "Libro",
                              1500,
                              "Apertura Zone",
                              "Errore imprevisto durante l'apertura delle Zone Libro [ ",
                              "Sei sicuro di voler resettare l'ordinamento delle vie della Zona ",
                              "Uscita",
                              "Per Spostare su e giù, Tagliare e incollare usando 'Shift' + 'tasto destro del mouse'",
                              23700,
                              9690,
                              {60, 60, 23520, 495},
                              {7320, 150, 11880, 225},
                              {19400, 90, 1850, 345},
                              {21480, 90, 1850, 345},
                              {75, 630, 495, 1515},
                              {600, 630, 7650, 1485},
                              {8910, 600, 2685, 810},
                              {8910, 1440, 2685, 705},
                              2190,
                              7125};
    return f == Finestra::Comuni ? comuni : zone;
}

// The name declared here hides the imported four-number Posa inside this namespace. The call below
// still finds it by argument-dependent lookup, because QWidget lives in the global namespace,
// where the using-declaration puts it.
void Posa(QWidget *w, const Rettangolo &r)
{
    Posa(w, r.l, r.t, r.w, r.h);
}

// Upper-cases what is typed, as the search boxes want it.
void Maiuscolo(QLineEdit *e)
{
    // textEdited fires for the user's typing and not for setText, so rewriting the text here does
    // not call the handler again.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        // setText sends the cursor to the end, so the position is saved and put back. Typing "r"
        // inside "VIA OMA" at position 4 leaves the cursor at 5, right after the new letter.
        const int p = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(p);
    });
}

} // namespace

// The order of the steps matters: the strip creates the timer, creaListe sets up GrigliaAree made
// by creaAree, and collega needs all of these widgets to exist. tipo_ is set in the initialiser
// list because the creating methods read it to pick their layout.
frm_Ordinamento_Utenti::frm_Ordinamento_Utenti(Finestra tipo, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool), tipo_(tipo)
{
    const Aspetto &a = AspettoDi(tipo);
    setObjectName(a.nome);
    // The window draws no title bar: the task bar shows its title label.
    setWindowTitle(QString::fromUtf8(a.titolo));
    setStyleSheet(aspetto_ordinamento::StileFinestra());
    // At 15 twips to the pixel, 15240 x 12180 becomes 1016 x 812 pixels and 23700 x 9690 becomes
    // 1580 x 646.
    setFixedSize(a.larghezza / 15, a.altezza / 15);
    Frame2 = creaStriscia();
    creaAree();
    creaListe();
    collega();
    if (tipo == Finestra::ZoneLibri) {
        creaProgressivi();
        collegaProgressivi();
    }
    main_prg::CentraForm(this);
    // Taking the table and loading the areas wait for the event loop, so they run after the
    // constructor has returned and a refusal can close the dialog through done().
    TimerApertura->start();
}

// The table stays held until the object is destroyed, not merely closed. A window that was refused
// the table has tabellaPresa_ false and releases nothing.
frm_Ordinamento_Utenti::~frm_Ordinamento_Utenti()
{
    if (tabellaPresa_)
        ordinamento::LasciaTabella(tipo_);
}

QFrame *frm_Ordinamento_Utenti::creaStriscia()
{
    const Aspetto &a = AspettoDi(tipo_);
    auto *f = new QFrame(this);
    f->setObjectName("Frame2");
    Posa(f, a.striscia);
    Label15_0 = new QLabel(a.titolo, f);
    Label15_0->setObjectName("Label15_0");
    Posa(Label15_0, 120, 60, 5265, 225);
    bar = new QProgressBar(f);
    bar->setObjectName("bar");
    bar->setTextVisible(false);
    // The bar is a child of the strip, so the strip's corner is subtracted from its window
    // position: 12420 - 60 = 12360 and 150 - 60 = 90 for the municipalities. The two buttons below
    // are converted the same way.
    Posa(bar, {a.bar.l - a.striscia.l, a.bar.t - a.striscia.t, a.bar.w, a.bar.h});
    btSalva = Bottone("Salva", "btSalva", f);
    Posa(btSalva, {a.salva.l - a.striscia.l, a.salva.t - a.striscia.t, a.salva.w, a.salva.h});
    btEsci = Bottone(a.esci, "btEsci", f);
    Posa(btEsci, {a.esci_.l - a.striscia.l, a.esci_.t - a.striscia.t, a.esci_.w, a.esci_.h});
    TimerApertura = new QTimer(this);
    TimerApertura->setObjectName("TimerApertura");
    TimerApertura->setInterval(200);
    // Fires once, 200 ms after the constructor starts it.
    TimerApertura->setSingleShot(true);
    return f;
}

void frm_Ordinamento_Utenti::creaAree()
{
    const Aspetto &a = AspettoDi(tipo_);
    btApri = Bottone("APRI \\/", "btApri", this);
    Posa(btApri, a.apri);
    GrigliaAree = new platform::FlexGrid(this);
    GrigliaAree->setObjectName(a.griglia);
    // Each part between bars heads one column, and its first sign sets the alignment: ^ centre, <
    // left, > right.
    GrigliaAree->FormatString(QString("^[ ]|<") + a.intestaA + "|<" + a.intestaB + "|>n°|<STATO");
    // "selezionato" is the key by which the tick column is looked up later. The area names are
    // read back by number (columns 1 and 2) and the state is coloured in column 4, so the order
    // must hold.
    const QStringList chiavi{"selezionato", tipo_ == Finestra::Comuni ? "comune" : "zona",
                             tipo_ == Finestra::Comuni ? "localita" : "libro", "letture", "stato"};
    const int larghezze[] = {315, a.larghezzaColonna, a.larghezzaColonna, 1155, 2325};
    for (int c = 0; c < 5; ++c) {
        GrigliaAree->setColKey(c, chiavi[c]);
        GrigliaAree->setColWidth(c, larghezze[c]);
    }
    Posa(GrigliaAree, a.aree);
    Command5 = Bottone("Elimina tutto l'Ordinamento del paese selezionato", "Command5", this);
    Posa(Command5, a.reset);
    btIncastra = Bottone("Incastra tutto da sinistra a   >>> destra >>>", "btIncastra", this);
    Posa(btIncastra, a.incastra);
    for (QPushButton *b : {btApri, Command5, btIncastra})
        DidascaliaAcapo(b);
}

void frm_Ordinamento_Utenti::creaListe()
{
    const Aspetto &a = AspettoDi(tipo_);
    // Everything in this method hangs from this one height, so the same code serves both windows
    // although their street area starts at 3510 or 2190.
    const int y = a.yListe;
    Posa(Striscia("  VIE (non ordinate)", "Label2_0", this), 60, y, 7515, 300);
    tCercaSx = new QLineEdit(this);
    tCercaSx->setObjectName("tCercaSx");
    Posa(tCercaSx, 2160, y + 30, 3180, 255);
    btCercaSx = Bottone("cerca", "btCercaSx", this);
    Posa(btCercaSx, 5340, y, 645, 330);
    btAnnullaSx = Bottone("annulla", "btAnnullaSx", this);
    Posa(btAnnullaSx, 6000, y, 645, 330);
    btSpostaSxDx = Bottone("Sposta >>", "btSpostaSxDx", this);
    Posa(btSpostaSxDx, 6645, y, 930, 330);
    btMultiSposta = Bottone("<< Sposta", "btMultiSposta", this);
    Posa(btMultiSposta, 7635, y, 1290, 315);
    Posa(Striscia("  VIE (ordinate)", "Label2_1", this), 8925, y, 6240, 300);
    tCerca = new QLineEdit(this);
    tCerca->setObjectName("tCerca");
    Posa(tCerca, 10635, y + 30, 3075, 255);
    btCercaPrev = Bottone("<", "btCercaPrev", this);
    Posa(btCercaPrev, 13725, y + 30, 390, 300);
    btCerca = Bottone("cerca", "btCerca", this);
    Posa(btCerca, 14100, y + 30, 645, 300);
    btCercaProx = Bottone(">", "btCercaProx", this);
    Posa(btCercaProx, 14730, y + 30, 390, 300);
    for (QLineEdit *e : {tCercaSx, tCerca})
        Maiuscolo(e);
    btCercaSx->raise();
    btCercaProx->raise();

    GrigliaDis = new platform::FlexGrid(this);
    GrigliaDis->setObjectName("GrigliaDis");
    // No index column here, since these streets have no place yet. The street is therefore column
    // 0 and the house numbers column 2, against 1 and 3 in the ordered grid; code that reads cells
    // depends on this shift.
    GrigliaDis->FormatString("<Via|>n°|<Civici");
    GrigliaDis->setColKey(0, "via");
    const int larghezzeDis[] = {3000, 750, 3750};
    for (int c = 0; c < 3; ++c)
        GrigliaDis->setColWidth(c, larghezzeDis[c]);
    Posa(GrigliaDis, 60, y + 300, 7515, a.altezzaListe);
    GrigliaOrd = new platform::FlexGrid(this);
    GrigliaOrd->setObjectName("GrigliaOrd");
    GrigliaOrd->FormatString(">indice|<Via|>n°|<Civici");
    GrigliaOrd->setColKey(0, "indice");
    const int larghezzeOrd[] = {900, 2715, 750, 3135};
    for (int c = 0; c < 4; ++c)
        GrigliaOrd->setColWidth(c, larghezzeOrd[c]);
    GrigliaOrd->setToolTip(a.suggerimento);
    Posa(GrigliaOrd, 7635, y + 330, 7545, a.altezzaListe);
    for (platform::FlexGrid *g : {GrigliaAree, GrigliaDis, GrigliaOrd}) {
        // Leaves the header alone in each grid. Editing in place is switched off because a double
        // click is used to move streets or to flip the ticks.
        g->setRows(1);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    // Several rows can be selected at once, which btMultiSposta_Click requires.
    GrigliaOrd->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Qt delivers a table's mouse presses to its viewport, so the filter is installed there and
    // not on the grid itself.
    GrigliaOrd->viewport()->installEventFilter(this);
    GrigliaDis->viewport()->installEventFilter(this);
}

// Joins widgets to handlers. Search boxes and their buttons share a handler, so Enter does the
// same as a click.
void frm_Ordinamento_Utenti::collega()
{
    connect(TimerApertura, &QTimer::timeout, this, &frm_Ordinamento_Utenti::TimerApertura_Timer);
    // Qt counts data rows from 0 and the handlers count the header as row 0, hence the + 1: a
    // click on the first area arrives as 0 and is passed on as 1.
    connect(GrigliaAree, &QTableWidget::cellClicked, this, [this](int r, int) { GrigliaAree_Click(r + 1); });
    connect(GrigliaAree, &QTableWidget::cellDoubleClicked, this, [this] { GrigliaAree_DblClick(); });
    connect(btApri, &QPushButton::clicked, this, &frm_Ordinamento_Utenti::btApri_Click);
    connect(Command5, &QPushButton::clicked, this, &frm_Ordinamento_Utenti::Command5_Click);
    connect(btEsci, &QPushButton::clicked, this, &frm_Ordinamento_Utenti::btEsci_Click);
    connect(btCerca, &QPushButton::clicked, this, &frm_Ordinamento_Utenti::btCerca_Click);
    connect(tCerca, &QLineEdit::returnPressed, this, &frm_Ordinamento_Utenti::btCerca_Click);
    // Next and previous work after a search has found something: indCerca stays 0 until the first
    // hit, and until then both buttons do nothing.
    connect(btCercaProx, &QPushButton::clicked, this, [this] {
        if (!viaCerca.trimmed().isEmpty() && indCerca > 0)
            CercaVia(true);
    });
    connect(btCercaPrev, &QPushButton::clicked, this, [this] {
        if (!viaCerca.trimmed().isEmpty() && indCerca > 0)
            CercaVia(false);
    });
    connect(btCercaSx, &QPushButton::clicked, this, &frm_Ordinamento_Utenti::btCercaSx_Click);
    connect(tCercaSx, &QLineEdit::returnPressed, this, &frm_Ordinamento_Utenti::btCercaSx_Click);
    connect(btAnnullaSx, &QPushButton::clicked, this, &frm_Ordinamento_Utenti::btAnnullaSx_Click);
    connect(btMultiSposta, &QPushButton::clicked, this, &frm_Ordinamento_Utenti::btMultiSposta_Click);
    connect(btIncastra, &QPushButton::clicked, this, &frm_Ordinamento_Utenti::btIncastra_Click);
    connect(btSalva, &QPushButton::clicked, this, &frm_Ordinamento_Utenti::btSalva_Click);
    connect(btSpostaSxDx, &QPushButton::clicked, this, &frm_Ordinamento_Utenti::btSpostaSxDx_Click);
    // A double click moves the whole street, even if it has several house numbers. The choice
    // between numbers is offered on a right click.
    connect(GrigliaDis, &QTableWidget::cellDoubleClicked, this, [this] { SpostaCivici(GrigliaDis, 1); });
    connect(GrigliaOrd, &QTableWidget::cellDoubleClicked, this, [this] { SpostaCivici(GrigliaOrd, 2); });
}

void frm_Ordinamento_Utenti::TimerApertura_Timer()
{
    TimerApertura->stop();
    // The result is remembered because the destructor must release the table just when this window
    // took it.
    tabellaPresa_ = ordinamento::PrendiTabella(tipo_);
    if (!tabellaPresa_) {
        esiti::Mostra(ordinamento::TabellaOccupata());
        done(QDialog::Rejected);
        return;
    }
    azzeraTagliaIncolla();
    CaricaGrigliaAree();
}

void frm_Ordinamento_Utenti::CaricaGrigliaAree()
{
    // Judging by the pairs around each job, false starts the wait cursor and true ends it. It is
    // ended before a message is shown, so the user does not answer under a wait cursor.
    Fuzioni::CursoreAttesa(false);
    GrigliaAree->setRows(1);
    QVector<ordinamento::Area> aree;
    QString errore;
    const bool ok = ordinamento::CaricaAree(tipo_, main_prg::IdLavorazioneCorrente, aree, errore);
    // Rows are added whatever ok says, so areas handed back before a failure remain visible beside
    // the error message below.
    for (const ordinamento::Area &a : aree) {
        const QString stato = ordinamento::StatoArea(a.letture, a.ordinate);
        // The leading "0" is the tick column: areas start unticked, and a reload drops earlier
        // ticks.
        GrigliaAree->AddItem("0\t" + a.a + "\t" + a.b + "\t" + QString::number(a.letture) + "\t" + stato);
        GrigliaAree->setCellBackColor(GrigliaAree->Rows() - 1, 4, aspetto_ordinamento::ColoreStato(stato));
    }
    Fuzioni::CursoreAttesa(true);
    if (!ok) {
        const Aspetto &a = AspettoDi(tipo_);
        main_prg::MostraMessaggio("#", a.titoloErrore, a.testoErrore + errore + " ]");
    }
}

void frm_Ordinamento_Utenti::GrigliaAree_Click(int riga)
{
    // Rejects the header and rows past the end.
    if (riga < 1 || riga >= GrigliaAree->Rows())
        return;
    const int c = GrigliaAree->ColIndex("selezionato");
    // A tick is stored as text, "-1" for on and "0" for off; btApri_Click tests for -1.
    GrigliaAree->setTextMatrix(riga, c, GrigliaAree->TextMatrix(riga, c) == "0" ? "-1" : "0");
}

void frm_Ordinamento_Utenti::GrigliaAree_DblClick()
{
    if (tipo_ != Finestra::Comuni ||
        !main_prg::MostraMessaggio("?", TitoloProgramma, "Si vuole selezionare/deselezionare tutti i comuni?"))
        return;
    // Flips each row rather than setting one value for all, so with rows 1 and 2 ticked and 3 not,
    // the result is 3 ticked and 1 and 2 not.
    for (int r = 1; r < GrigliaAree->Rows(); ++r)
        GrigliaAree_Click(r);
}

// Re-reads both lists from the table after a job has changed it. A row of -1 means that no row is
// made current in that list; filtroSx narrows the left list alone.
void frm_Ordinamento_Utenti::rileggiVie(int rigaOrdinate, const QString &filtroSx, int rigaDisordinate)
{
    main_prg::AggiornaDopoIlLavoro("le vie dell'ordinamento", [=, this] {
        MostraVie(true, {}, rigaOrdinate);
        MostraVie(false, filtroSx, rigaDisordinate);
    });
}

void frm_Ordinamento_Utenti::btApri_Click()
{
    const main_prg::AzioneFinestra azione(TitoloProgramma, "Le aree non sono state aperte.");
    QVector<ordinamento::Area> aree;
    const int c = GrigliaAree->ColIndex("selezionato");
    // Passes all areas on, ticked or not, with the tick in spuntata; FiltroAree builds the filter
    // from them.
    for (int r = 1; r < GrigliaAree->Rows(); ++r) {
        ordinamento::Area a;
        a.a = GrigliaAree->TextMatrix(r, 1).trimmed();
        a.b = GrigliaAree->TextMatrix(r, 2).trimmed();
        a.spuntata = GrigliaAree->TextMatrix(r, c).toInt() == -1;
        aree << a;
    }
    const ordinamento::Filtro filtro = ordinamento::FiltroAree(tipo_, aree);
    // With an empty filter the method stops before touching the member, so the areas opened
    // earlier and their lists stay as they are.
    if (filtro.Vuoto())
        return;
    // From here on the reads and moves use this filter, so it must be set before ApriAree and
    // before the lists are read again.
    Filtro = filtro;
    Fuzioni::CursoreAttesa(false);
    const esiti::Esito e = ordinamento::ApriAree(tipo_, main_prg::IdLavorazioneCorrente, Filtro);
    rileggiVie(-1, {}, -1);
    Fuzioni::CursoreAttesa(true);
    esiti::Mostra(e);
}

void frm_Ordinamento_Utenti::Command5_Click()
{
    const main_prg::AzioneFinestra azione(TitoloProgramma, "L'ordinamento non è stato azzerato.");
    const Aspetto &a = AspettoDi(tipo_);
    if (!main_prg::MostraMessaggio("?", TitoloProgramma,
                                   a.domandaReset + Filtro.Testo() + " per questa lavorazione?")) {
        main_prg::MostraMessaggio("", TitoloProgramma, "Processo annullato dall'utente");
        return;
    }
    // Before any "APRI" the table may hold another work order's areas: nothing of them is touched.
    if (Filtro.Vuoto())
        return;
    const esiti::Esito e = ordinamento::AzzeraAree(tipo_, Filtro);
    // The lists are read again before the outcome is known, so after a failure they still show
    // what the table holds. The left search text is passed on to keep that list narrowed.
    rileggiVie(-1, tCercaSx->text().trimmed(), -1);
    if (!esiti::Mostra(e))
        return;
    main_prg::MostraMessaggio("", TitoloProgramma,
                              "Processo concluso con successo. L'ordinamento è stato comunque salvato in una "
                              "locazione secondaria in modo che se accidentalmente non si voleva cancellarlo si può "
                              "contattare il Consorzio Tavrek che saprà ripristinarlo.");
    // Reached after a successful reset alone. It counts as an unsaved change like any other, so
    // leaving will ask first.
    VigileModifiche = true;
}

void frm_Ordinamento_Utenti::btEsci_Click()
{
    if (VigileModifiche &&
        !main_prg::MostraMessaggio("?", "Apportate Modifiche",
                                   "Attenzione! Sono state apportate delle modifiche all'ordinamento. Uscendo senza "
                                   "salvare queste modifiche andranno perse.\nSi intende uscire ugualmente?"))
        return;
    // Calls done() and not reject(): reject() is overridden to come back to this method, and the
    // two would call each other without end.
    done(QDialog::Rejected);
}

// Qt calls this for Escape and when the window is closed. With the cursor in the left search box
// it clears that search and the window stays open; otherwise it goes through the same question as
// the exit button.
void frm_Ordinamento_Utenti::reject()
{
    if (tCercaSx->hasFocus()) {
        btAnnullaSx_Click();
        return;
    }
    btEsci_Click();
}

void frm_Ordinamento_Utenti::azzeraTagliaIncolla()
{
    // 0 stands for "nothing cut". It cannot be confused with a street, because row 0 is the
    // header.
    RigaTaglia = 0;
    RigaIncolla = 0;
    for (int r = 1; r < GrigliaOrd->Rows(); ++r)
        GrigliaOrd->setRowBackColor(r, Qt::white);
}

// Refills one of the two lists from the table. The left list has no index column, so its rows are
// built without the leading field.
void frm_Ordinamento_Utenti::MostraVie(bool ordinate, const QString &filtroSx, int rigaDaMostrare)
{
    // The rows are about to be rebuilt, so a pending cut would point at the wrong street. It is
    // dropped when the left list alone is read, too.
    azzeraTagliaIncolla();
    platform::FlexGrid *g = ordinate ? GrigliaOrd : GrigliaDis;
    g->setRows(1);
    QVector<ordinamento::RigaVia> righe;
    QString errore;
    const bool ok = ordinamento::LeggiVie(tipo_, ordinate, filtroSx, Filtro, righe, errore);
    for (const ordinamento::RigaVia &r : righe)
        g->AddItem((ordinate ? QString::number(r.indice) + "\t" : QString()) + r.via + "\t" +
                   QString::number(r.letture) + "\t" + r.civici);
    if (!ok) {
        main_prg::MostraMessaggio("#", "Attenzione", "Ordine Vie [ " + errore + " ]");
        return;
    }
    if (rigaDaMostrare >= 0 && g->Rows() > 1) {
        // The wanted row may be gone after a move, so it is held between 1 and the last row. With
        // six streets left Rows() is 7, and asking for row 7 gives min(7, 6) = 6. An empty list is
        // excluded by the condition above.
        g->setRow(std::min(std::max(rigaDaMostrare, 1), g->Rows() - 1));
        g->scrollToItem(g->currentItem());
    }
}

void frm_Ordinamento_Utenti::btCerca_Click()
{
    if (tCerca->text().trimmed().isEmpty()) {
        main_prg::MostraMessaggio("", TitoloProgramma, "Prego specificare una via da cercare");
        return;
    }
    viaCerca = tCerca->text().trimmed().toUpper();
    // Starting from the header makes the first step land on row 1, so a new search begins at the
    // top.
    indCerca = 0;
    CercaVia(true);
}

// Looks for the next or previous street containing viaCerca, starting beside the last hit. With
// hits in rows 3 and 8, going forward from 3 tests 4 to 8 and going back from 8 tests 7 to 3.
void frm_Ordinamento_Utenti::CercaVia(bool avanti)
{
    const int passo = avanti ? 1 : -1;
    for (int r = indCerca + passo; r >= 1 && r < GrigliaOrd->Rows(); r += passo) {
        // The searched text is upper case and the comparison respects case, so it matches streets
        // written in capitals.
        if (GrigliaOrd->TextMatrix(r, 1).contains(viaCerca, Qt::CaseSensitive)) {
            indCerca = r;
            GrigliaOrd->setRow(r);
            GrigliaOrd->scrollToItem(GrigliaOrd->currentItem(), QAbstractItemView::PositionAtTop);
            return;
        }
    }
    // indCerca is left alone when nothing is found, so the opposite button carries on from the
    // last hit.
    main_prg::MostraMessaggio("", TitoloProgramma,
                              avanti ? "Raggiunta la fine della griglia" : "Raggiunto l'inizio della griglia");
}

void frm_Ordinamento_Utenti::btCercaSx_Click()
{
    if (tCercaSx->text().trimmed().isEmpty()) {
        main_prg::MostraMessaggio("!", TitoloProgramma,
                                  "Prego scrivere il dato significativo della via nell'apposito spazio");
        return;
    }
    aspetto_ordinamento::ColoraBottone(btCercaSx, aspetto_ordinamento::FiltroAttivo);
    // The disabled, coloured button shows that a filter is on, and btAnnullaSx_Click undoes both.
    // Enter in the box is connected separately and still runs a new search.
    btCercaSx->setEnabled(false);
    MostraVie(false, tCercaSx->text().trimmed(), -1);
}

void frm_Ordinamento_Utenti::btAnnullaSx_Click()
{
    tCercaSx->clear();
    aspetto_ordinamento::ColoraBottone(btCercaSx, aspetto_ordinamento::FiltroSpento);
    btCercaSx->setEnabled(true);
    MostraVie(false, {}, -1);
}

void frm_Ordinamento_Utenti::btMultiSposta_Click()
{
    const main_prg::AzioneFinestra azione(TitoloProgramma, "Le vie non sono state spostate.");
    // Needs at least two selected rows; a single street is moved by double click or right click.
    if (GrigliaOrd->SelectedRows() < 2) {
        main_prg::MostraMessaggio("!", TitoloProgramma, "Sprego selezionare un range di vie da spostare a sinistra");
        return;
    }
    if (!main_prg::MostraMessaggio("?", TitoloProgramma,
                                   "Attenzione! Se si procede tutte le vie selezionate perderanno l'ordinamento "
                                   "attuale definitivamente e saranno spostate nella lista a sinistra delle vie non "
                                   "ordinate."))
        return;
    // The index values are collected before the job because the grid is emptied and refilled by
    // the reload. Row numbers below 1 are left out, so the header cannot supply an index.
    QList<qint64> indici;
    for (int r : GrigliaOrd->AllSelectedRows())
        if (r >= 1)
            indici << GrigliaOrd->TextMatrix(r, 0).toLongLong();
    Fuzioni::CursoreAttesa(false);
    const esiti::Esito e = ordinamento::RiportaASinistra(tipo_, indici, Filtro);
    rileggiVie(-1, {}, -1);
    Fuzioni::CursoreAttesa(true);
    if (esiti::Mostra(e))
        main_prg::MostraMessaggio("", TitoloProgramma, "Processo concluso con successo");
}

void frm_Ordinamento_Utenti::btIncastra_Click()
{
    const main_prg::AzioneFinestra azione(TitoloProgramma, "Le vie non sono state incastrate.");
    if (!main_prg::MostraMessaggio("?", TitoloProgramma,
                                   "Attenzione! Questa nuova funzionalità incastrerà le vie identiche di sinistra con "
                                   "quelle di destra senza tener conto dell'ordine dei civici. Intendi procedere?"))
        return;
    Fuzioni::CursoreAttesa(false);
    // A plain copy of the street names goes to the job, so it does not depend on the grid while it
    // runs.
    QStringList vie;
    for (int r = 1; r < GrigliaDis->Rows(); ++r)
        vie << GrigliaDis->TextMatrix(r, GrigliaDis->ColIndex("via"));
    // With no streets on the left Rows() is 1, so the range is 0 to 1. A range of 0 to 0 would
    // turn the bar into Qt's busy indicator.
    bar->setRange(0, GrigliaDis->Rows());
    const esiti::Esito e = ordinamento::Incastra(tipo_, vie, [this](int i) { bar->setValue(i); });
    Fuzioni::CursoreAttesa(true);
    rileggiVie(-1, {}, -1);
    // Set before the outcome is looked at, so a run that reports failure also makes leaving ask
    // for confirmation.
    VigileModifiche = true;
    if (esiti::Mostra(e))
        main_prg::MostraMessaggio("", TitoloProgramma,
                                  "Processo concluso con successo. Le vie eventualmente rimaste a sinistra non sono "
                                  "mai state trattare in precedenza");
}

// Sees the mouse presses before the grids do. Returning true keeps the press from the grid, so the
// row has to be made current here by hand.
bool frm_Ordinamento_Utenti::eventFilter(QObject *o, QEvent *e)
{
    if (o == GrigliaDis->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto *m = static_cast<QMouseEvent *>(e);
        // rowAt gives Qt's row, or -1 below the last one; hence the + 1 when the row is passed to
        // the grid.
        const int riga = GrigliaDis->rowAt(int(m->position().y()));
        if (m->button() == Qt::RightButton) {
            if (riga >= 0)
                GrigliaDis->setRow(riga + 1);
            GrigliaDis_MouseDown(2);
            return true;
        }
    }
    if (o == GrigliaOrd->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto *m = static_cast<QMouseEvent *>(e);
        const int riga = GrigliaOrd->rowAt(int(m->position().y()));
        if (riga >= 0 && m->modifiers() != Qt::NoModifier)
            GrigliaOrd->setRow(riga + 1);
        // Turned into small numbers for GrigliaOrd_MouseDown: button 1 is left, 2 right, 0 any
        // other; shift 1 is Shift, 2 Ctrl, 0 neither. With both keys held, Shift wins.
        const int bottone = m->button() == Qt::RightButton ? 2 : m->button() == Qt::LeftButton ? 1 : 0;
        const int shift = m->modifiers() & Qt::ShiftModifier ? 1 : m->modifiers() & Qt::ControlModifier ? 2 : 0;
        // A plain left press falls through to Qt, which handles selection and dragging as usual.
        // Presses with Shift or Ctrl stop here, even for combinations that have no action.
        if (shift != 0 || bottone == 2) {
            if (riga >= 0)
                GrigliaOrd->setRow(riga + 1);
            GrigliaOrd_MouseDown(bottone, shift);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Right + Shift cuts or pastes, plain right moves the street back to the left, left + Shift
// retypes the index (municipalities) and right + Ctrl calls CaricaProgressivi (zones). Other
// combinations do nothing.
void frm_Ordinamento_Utenti::GrigliaOrd_MouseDown(int bottone, int shift)
{
    if (GrigliaOrd->Row() < 1)
        return;
    if (bottone == 2 && shift == 1)
        TagliaIncolla();
    else if (bottone == 2 && shift == 0)
        SpostaCivici(GrigliaOrd, GrigliaOrd->TextMatrix(GrigliaOrd->Row(), 3).contains(',') ? 4 : 2);
    else if (bottone == 1 && shift == 1 && tipo_ == Finestra::Comuni)
        DigitaIndice();
    else if (bottone == 2 && shift == 2 && tipo_ == Finestra::ZoneLibri)
        CaricaProgressivi();
}

// Works in two calls: the first marks the row to cut, the second pastes it at the row clicked
// then. RigaTaglia tells the two apart.
void frm_Ordinamento_Utenti::TagliaIncolla()
{
    const main_prg::AzioneFinestra azione(TitoloProgramma, "La via non è stata spostata.");
    const int riga = GrigliaOrd->Row();
    if (RigaTaglia == 0) {
        azzeraTagliaIncolla();
        RigaTaglia = riga;
        GrigliaOrd->setRowBackColor(riga, QColor(255, 0, 0));
        // No cell stays current, so the selection is not drawn over the red of the cut row.
        GrigliaOrd->setCurrentCell(-1, -1);
        return;
    }
    RigaIncolla = riga;
    // Pasting on the cut row or the one just below it cancels the cut: with row 5 cut, 5 and 6
    // cancel, while 4 and 7 go on.
    if (RigaIncolla == RigaTaglia || RigaIncolla == RigaTaglia + 1) {
        azzeraTagliaIncolla();
        return;
    }
    // On refusal RigaTaglia keeps its value and the row stays red, so another target can be
    // clicked.
    if (!main_prg::MostraMessaggio("?", TitoloProgramma,
                                   "Sicuro di vole incollare la riga tagliata in questa posizione?"))
        return;
    // The job works on the index values in column 0, not on grid row numbers.
    const qint64 taglia = GrigliaOrd->TextMatrix(RigaTaglia, 0).toLongLong();
    const qint64 incolla = GrigliaOrd->TextMatrix(RigaIncolla, 0).toLongLong();
    // The top visible row is noted before the reload, as Qt's index, so that the list can be
    // scrolled back to the same place afterwards.
    const int primaVisibile = GrigliaOrd->rowAt(0);
    qint64 nuovo = 0;
    const esiti::Esito e = ordinamento::Incolla(tipo_, taglia, incolla, nuovo);
    // Kept in a local because MostraVie calls azzeraTagliaIncolla, which sets RigaIncolla back to
    // 0.
    const int incollata = RigaIncolla;
    main_prg::AggiornaDopoIlLavoro("le vie dell'ordinamento", [this, incollata] { MostraVie(true, {}, incollata); });
    // The reload may return fewer rows, so the saved row is checked against the new count before
    // its item is used.
    if (primaVisibile >= 0 && primaVisibile < GrigliaOrd->rowCount())
        GrigliaOrd->scrollToItem(GrigliaOrd->item(primaVisibile, 0), QAbstractItemView::PositionAtTop);
    GrigliaOrd->setRow(std::min(incollata, GrigliaOrd->Rows() - 1));
    if (esiti::Mostra(e))
        VigileModifiche = true;
}

void frm_Ordinamento_Utenti::DigitaIndice()
{
    const main_prg::AzioneFinestra azione("Ordinamento", "L'indice della via non è stato cambiato.");
    const int riga = GrigliaOrd->Row();
    const QString vecchio = GrigliaOrd->TextMatrix(riga, 0);
    Fuzioni::CursoreAttesa(true);
    // Asks until the answer is a number or a cancel; any other text brings the question back. A
    // number ends the loop even when the change is refused.
    for (;;) {
        const ui::Answer a = ui::input("", "Digita il nuovo indice della via " + vecchio + "\n Digita[x] per uscire\n");
        qint64 nuovo = 0;
        // Cancel gives up as "x" does: asking again would leave no way out but typing.
        const ordinamento::Risposta r =
            a.accepted ? ordinamento::LeggiIndice(a.text, nuovo) : ordinamento::Risposta::Annulla;
        if (r == ordinamento::Risposta::Annulla) {
            main_prg::MostraMessaggio("", "Ordinamento", "Operazione annullata !");
            return;
        }
        if (r == ordinamento::Risposta::Numero) {
            if (esiti::Mostra(ordinamento::CambiaIndice(tipo_, vecchio.toLongLong(), nuovo)))
                GrigliaOrd->setTextMatrix(riga, 0, QString::number(nuovo));
            return;
        }
    }
}

void frm_Ordinamento_Utenti::btSalva_Click()
{
    const main_prg::AzioneFinestra azione(TitoloProgramma, "Gli ordinamenti non sono stati salvati.");
    Fuzioni::CursoreAttesa(false);
    const esiti::Esito e = ordinamento::Salva(tipo_, main_prg::IdLavorazioneCorrente);
    Fuzioni::CursoreAttesa(true);
    // After a failed save VigileModifiche keeps its value, so the window still asks before it is
    // left.
    if (!esiti::Mostra(e))
        return;
    VigileModifiche = false;
    main_prg::MostraMessaggio(
        "", tipo_ == Finestra::Comuni ? "Ordinamento Vie da Ufficio" : "Ordinamento Vie da Zone e Libri da Ufficio",
        "Ordinamenti salvati con successo");
    // The zone window closes after saving, with Accepted. The municipality window stays open and
    // reloads the areas, whose state column is worked out again from the counts read.
    if (tipo_ == Finestra::ZoneLibri) {
        done(QDialog::Accepted);
        return;
    }
    azzeraTagliaIncolla();
    main_prg::AggiornaDopoIlLavoro("le aree dell'ordinamento", [this] { CaricaGrigliaAree(); });
}

void frm_Ordinamento_Utenti::GrigliaDis_MouseDown(int bottone)
{
    if (bottone != 2 || GrigliaDis->Row() < 1)
        return;
    // House numbers are in column 2 of this grid. A comma there means more than one, so action 3
    // offers a choice; otherwise action 1 moves the whole street.
    SpostaCivici(GrigliaDis, GrigliaDis->TextMatrix(GrigliaDis->Row(), 2).contains(',') ? 3 : 1);
}

// The action says what to move: 1 appends a whole street on the right, 2 takes one off the right,
// 3 and 4 let the user choose house numbers from the left or the right list. The header, row 0, is
// refused.
void frm_Ordinamento_Utenti::SpostaCivici(platform::FlexGrid *lista, int azione)
{
    const int riga = lista->Row();
    if (riga < 1)
        return;
    if (azione == 3 || azione == 4) {
        ScegliCivici(azione == 3, riga);
        return;
    }
    // The trailing underscore keeps this object apart from the parameter azione, which is still
    // needed below.
    const main_prg::AzioneFinestra azione_(TitoloProgramma, "La via non è stata spostata.");
    esiti::Esito e;
    if (azione == 1) {
        qint64 spostate = 0;
        e = ordinamento::AccodaVia(tipo_, GrigliaDis->TextMatrix(riga, 0), Filtro, spostate);
    } else {
        // Just this direction asks for confirmation, because taking a street off the right loses
        // its place in the order.
        if (!main_prg::MostraMessaggio("?", TitoloProgramma,
                                       "Attenzione! Procedendo si resetterà definitivamente l'ordinamento di questa "
                                       "via. Si intende procedere?"))
            return;
        e = ordinamento::TogliVia(tipo_, GrigliaOrd->TextMatrix(riga, 1), GrigliaOrd->TextMatrix(riga, 0).toLongLong(),
                                  Filtro);
    }
    // On failure the lists are not read again and the change flag stays as it was.
    if (!esiti::Mostra(e))
        return;
    // The list the street left gets the old row back, so the user stays near it; the other gets
    // -1. After action 2 on row 5 of the right list, row 5 is current again and now shows the
    // street that followed.
    rileggiVie(azione == 2 ? riga : -1, tCercaSx->text().trimmed(), azione == 1 ? riga : -1);
    VigileModifiche = true;
}

void frm_Ordinamento_Utenti::btSpostaSxDx_Click()
{
    const main_prg::AzioneFinestra azione(TitoloProgramma, "Le vie non sono state accodate.");
    if (!main_prg::MostraMessaggio("?", TitoloProgramma,
                                   "Attenzione! Se si procede tutte le vie disordinate saranno accodate a destra nelle "
                                   "vie ordinate"))
        return;
    Fuzioni::CursoreAttesa(false);
    const esiti::Esito e = ordinamento::AccodaTutte(tipo_, tCercaSx->text().trimmed(), Filtro);
    rileggiVie(-1, {}, -1);
    Fuzioni::CursoreAttesa(true);
    // Set whatever the outcome, as in btIncastra_Click: streets may have been appended before a
    // failure was reported.
    VigileModifiche = true;
    if (esiti::Mostra(e))
        main_prg::MostraMessaggio("", TitoloProgramma, "Processo concluso con successo");
}
