/*
 * Shows address records in three stacked grids and lets the user link them: unrecognised ones,
 * normalised parents, and children attached to a parent. The constructor builds the grids,
 * connects them and starts a short timer whose tick does the first load. A handler takes the row
 * ids from the grids, passes them to a function of anagrafiche that changes the stored data, and
 * then has the grids read again. PadreClick holds the id of the parent whose children were last
 * opened by a click, and the selection in the first grid decides what a double-click or right
 * click on a parent does.
 */
#include "addresses/frm_UniformaAnagrafiche.h"

#include "addresses/gui/Aspetto_Ordinamento.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/main_prg_Centra.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Messaggi.h"

#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

using anagrafiche::Lista;
using aspetto_ordinamento::Bottone;
using aspetto_ordinamento::Posa;

namespace {

// In fifteenths of a pixel, like the positions given to Posa: the window is 1033 by 700 pixels.
constexpr int Larghezza = 15500, Altezza = 10500;

} // namespace

frm_UniformaAnagrafiche::frm_UniformaAnagrafiche(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName("frm_UniformaAnagrafiche");
    // The window draws no title bar; the task bar shows this.
    setWindowTitle("UNIFORMA ANAGRAFICHE");
    setStyleSheet(aspetto_ordinamento::StileFinestra());
    setFixedSize(Larghezza / 15, Altezza / 15);
    creaBarra();
    // Height of each grid: (10500 - 585) / 3 - 345 = 2960. Sections start at 600, 3870 and 7140,
    // and the last grid ends at 10410, inside the window.
    const int griglia = (Altezza - 585) / 3 - 345;
    int y = 600;
    Griglia = creaSezione("1", "ANAGRAFICHE NON RICONOSCIUTE", QColor(128, 0, 0), "Griglia", y, griglia, false);
    y += 300 + griglia + 10;
    grigliaN = creaSezione("2", "ANAGRAFICHE NORMALIZZATE", QColor(0, 0, 128), "grigliaN", y, griglia, false);
    y += 300 + griglia + 10;
    GrigliaF = creaSezione("3", "ANAGRAFICHE FIGLI", QColor(0x5F, 0x4E, 0xC9), "GrigliaF", y, griglia, true);
    // Plain clicks add and remove rows here, so several variants can be attached to a parent at
    // once. The handlers of the second grid read this selection.
    Griglia->setSelectionMode(QAbstractItemView::MultiSelection);
    // Needs the bar's buttons, the timer and all three grids to exist already.
    collega();
    main_prg::CentraForm(this);
    PadreClick.clear();
    // The first load waits for the tick, so the constructor returns without reading any data.
    TimerApertura->start();
}

// Also creates the opening timer, which collega connects and the constructor starts.
void frm_UniformaAnagrafiche::creaBarra()
{
    auto *f = new QFrame(this);
    f->setObjectName("Frame2");
    Posa(f, 60, 60, Larghezza - 120, 495);
    btReset = Bottone("reset", "btReset", f);
    Posa(btReset, 60, 60, 900, 375);
    auto *t = new QLabel("UNIFORMA ANAGRAFICHE", f);
    t->setObjectName("Label15_0");
    Posa(t, 1080, 120, 5265, 255);
    btRefresh = Bottone("refresh", "btRefresh", f);
    Posa(btRefresh, Larghezza - 2400, 60, 1200, 375);
    btEsci = Bottone("x", "btEsci", f);
    Posa(btEsci, Larghezza - 1080, 60, 900, 375);
    TimerApertura = new QTimer(this);
    TimerApertura->setObjectName("TimerApertura");
    TimerApertura->setInterval(200);
    TimerApertura->setSingleShot(true);
}

// Places a title strip at y and its grid 310 below, so a section takes altezza + 310; the
// constructor advances y by the same amount. With figli the grid gains two columns for the
// parent's id and address.
platform::FlexGrid *frm_UniformaAnagrafiche::creaSezione(const char *numero, const QString &titolo,
                                                         const QColor &colore, const char *nome, int y, int altezza,
                                                         bool figli)
{
    // The leading spaces keep the title clear of the number box laid over the strip's left end.
    auto *barra = aspetto_ordinamento::Striscia("      " + titolo, "", this);
    barra->setStyleSheet("color: " + colore.name() + ";");
    Posa(barra, 60, y, Larghezza - 120, 300);
    auto *n = new QLabel(numero, barra);
    n->setAlignment(Qt::AlignCenter);
    n->setStyleSheet("background: " + colore.name() + "; color: white;");
    Posa(n, 30, 10, 300, 270);
    auto *g = new platform::FlexGrid(this);
    g->setObjectName(nome);
    if (figli)
        g->FormatString("<id|<Prov|<Comune|<Localita|>CAP|<Indirizzo|<padre|<indirizzo padre");
    else
        g->FormatString("<id|<Prov|<Comune|<Localita|>CAP|<Indirizzo");
    const char *chiavi[] = {"id", "provincia", "comune", "localita", "cap", "indirizzo", "padre", "indirizzo_padre"};
    const int larghezze[] = {960, 630, 2805, 2805, 930, 6000};
    const int larghezzeFigli[] = {675, 630, 1965, 1965, 780, 4005, 1110, 4170};
    // The bound must be the grid's own column count: larghezze has six entries, while the keys and
    // the children's widths have eight.
    for (int c = 0; c < g->Cols(); ++c) {
        g->setColKey(c, chiavi[c]);
        g->setColWidth(c, figli ? larghezzeFigli[c] : larghezze[c]);
    }
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setRows(1);
    Posa(g, 60, y + 310, Larghezza - 120, altezza);
    return g;
}

void frm_UniformaAnagrafiche::collega()
{
    connect(TimerApertura, &QTimer::timeout, this, &frm_UniformaAnagrafiche::TimerApertura_Timer);
    connect(btRefresh, &QPushButton::clicked, this, &frm_UniformaAnagrafiche::ricarica);
    connect(btEsci, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(btReset, &QPushButton::clicked, this, &frm_UniformaAnagrafiche::btReset_Click);
    connect(Griglia, &QTableWidget::cellDoubleClicked, this, &frm_UniformaAnagrafiche::Griglia_DblClick);
    connect(grigliaN, &QTableWidget::cellClicked, this, &frm_UniformaAnagrafiche::grigliaN_Click);
    connect(grigliaN, &QTableWidget::cellDoubleClicked, this, &frm_UniformaAnagrafiche::grigliaN_DblClick);
    connect(GrigliaF, &QTableWidget::cellDoubleClicked, this, &frm_UniformaAnagrafiche::GrigliaF_DblClick);
    // Mouse presses on a table reach its viewport and not the table itself, so the filter is
    // installed there.
    grigliaN->viewport()->installEventFilter(this);
}

bool frm_UniformaAnagrafiche::eventFilter(QObject *o, QEvent *e)
{
    if (o == grigliaN->viewport() && e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(e)->button() == Qt::RightButton) {
        grigliaN_MouseDown(2);
        // The press is consumed, so the table doesn't make the pressed row current. The right
        // button therefore acts on the parent that was current before, not on the one under the
        // pointer.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// Refills one grid from the store. The rows are dropped first, so a failed read leaves the grid
// empty below its header.
void frm_UniformaAnagrafiche::carica(platform::FlexGrid *g, Lista lista, qint64 padre)
{
    g->setRows(1);
    QVector<anagrafiche::Anagrafica> righe;
    QString errore;
    if (!anagrafiche::Leggi(lista, padre, righe, errore)) {
        main_prg::MostraMessaggio("#", "Uniforma Anagrafiche", "Errore imprevisto [ " + errore + " ]");
        return;
    }
    for (const anagrafiche::Anagrafica &a : righe) {
        QStringList celle{QString::number(a.id), a.provincia, a.comune, a.localita, a.cap, a.indirizzo};
        // The two extra cells match the two extra columns that creaSezione gives the children's
        // grid.
        if (lista == Lista::Figli)
            celle << QString::number(a.padre) << a.indirizzoPadre;
        g->AddItem(celle.join("\t"));
    }
    // No row is left current, so a handler needs a new click to have a row to act on.
    g->setCurrentCell(-1, -1);
}

void frm_UniformaAnagrafiche::ricarica()
{
    // A refresh pressed before the opening tick would otherwise be followed by a second load.
    TimerApertura->stop();
    carica(Griglia, Lista::NonRiconosciute, 0);
    MOSTRA_FIGLI(0);
    carica(grigliaN, Lista::Padri, 0);
}

void frm_UniformaAnagrafiche::TimerApertura_Timer()
{
    ricarica();
}

void frm_UniformaAnagrafiche::rileggi()
{
    main_prg::AggiornaDopoIlLavoro("le anagrafiche da uniformare", [this] { ricarica(); });
}

// Fills the children's grid for one parent id and sets the parent's id and address in bold. The
// font is applied on each call because the load builds new cells.
void frm_UniformaAnagrafiche::MOSTRA_FIGLI(qint64 padre)
{
    carica(GrigliaF, Lista::Figli, padre);
    QFont grassetto = GrigliaF->font();
    grassetto.setBold(true);
    for (int r = 1; r < GrigliaF->Rows(); ++r)
        for (int c : {6, 7})
            if (QTableWidgetItem *i = GrigliaF->item(r - 1, c))
                i->setFont(grassetto);
}

// Finds the column by key, so it serves all three grids. Text that isn't a number gives 0.
qint64 frm_UniformaAnagrafiche::id(platform::FlexGrid *g, int riga) const
{
    return g->TextMatrix(riga, g->ColIndex("id")).toLongLong();
}

QString frm_UniformaAnagrafiche::indirizzo(platform::FlexGrid *g, int riga) const
{
    return g->TextMatrix(riga, g->ColIndex("indirizzo"));
}

// After a confirmation, declares the current variant already normalised. It works on the current
// row alone, however many rows are selected.
void frm_UniformaAnagrafiche::Griglia_DblClick()
{
    const main_prg::AzioneFinestra azione("Normalizzazione Diretta", "La via non è stata normalizzata.");
    const int r = Griglia->Row();
    if (r < 1)
        return;
    if (!main_prg::MostraMessaggio("?", "Normalizzazione Diretta",
                                   "Confermi che " + indirizzo(Griglia, r) + " è già una via normalizzata?"))
        return;
    esiti::Mostra(anagrafiche::NormalizzaDiretta(id(Griglia, r)));
    rileggi();
}

// Opens and closes a parent's children. The first click on parent 12 stores "12" and loads its
// children; a second click on it clears PadreClick and loads the list for parent 0. A click on
// another parent switches straight to that one.
void frm_UniformaAnagrafiche::grigliaN_Click()
{
    const int r = grigliaN->Row();
    if (r < 1)
        return;
    const QString x = QString::number(id(grigliaN, r));
    if (PadreClick != x) {
        PadreClick = x;
        MOSTRA_FIGLI(x.toLongLong());
        return;
    }
    PadreClick.clear();
    MOSTRA_FIGLI(0);
}

// The selection in the first grid chooses the action. With nothing selected, the parent is turned
// back into an unrecognised address after a confirmation; with rows selected, all of them are
// attached to the parent at once, without a question.
void frm_UniformaAnagrafiche::grigliaN_DblClick()
{
    const main_prg::AzioneFinestra azione("Normalizzazione vie", "La normalizzazione non è stata salvata.");
    const int r = grigliaN->Row();
    if (r < 1)
        return;
    const QList<int> scelte = Griglia->AllSelectedRows();
    if (scelte.isEmpty()) {
        if (main_prg::MostraMessaggio("?", "Reset Normalizzazione PADRE",
                                      "Sei sicuro di trasformare questo PADRE come ANAGRAFICA NON RICONOSCIUTA?"))
            esiti::Mostra(anagrafiche::AnnullaPadre(id(grigliaN, r)));
    } else {
        QList<qint64> figli;
        for (int s : scelte)
            figli << id(Griglia, s);
        esiti::Mostra(anagrafiche::Attacca(figli, id(grigliaN, r), indirizzo(grigliaN, r)));
    }
    // Reached after a declined confirmation too, so the grids are read again in that case as well.
    rileggi();
}

// Replaces the current parent with the one variant selected in the first grid. Exactly one must be
// selected, since its address takes the parent's place.
void frm_UniformaAnagrafiche::grigliaN_MouseDown(int bottone)
{
    const main_prg::AzioneFinestra azione("Rimpiazzo", "Il padre non è stato rimpiazzato.");
    if (bottone != 2)
        return;
    const QList<int> scelte = Griglia->AllSelectedRows();
    if (scelte.isEmpty()) {
        main_prg::MostraMessaggio("!", "Selezione Mancante", "Prego selezionare anche una via dalla griglia [1]");
        return;
    }
    if (scelte.size() > 1) {
        main_prg::MostraMessaggio("!", "Selezione errata", "Prego selezionare una sola via dalla griglia [1]");
        return;
    }
    const int p = grigliaN->Row();
    if (p < 1) {
        main_prg::MostraMessaggio("!", "Selezione Mancante", "Prego selezionare una via dalla griglia [2]");
        return;
    }
    // The one selected variant, whichever row is current.
    const int n = scelte.first();
    if (!main_prg::MostraMessaggio("?", "Rimpiazzo",
                                   "Desideri realmente rimpiazzare il padre: \n" + indirizzo(grigliaN, p) +
                                       "\ncon il nuovo indirizzo:\n" + indirizzo(Griglia, n)))
        return;
    // The variant's id and address come first, the id of the parent being replaced last.
    esiti::Mostra(anagrafiche::Rimpiazza(id(Griglia, n), indirizzo(Griglia, n), id(grigliaN, p)));
    rileggi();
}

// Detaches the current child from its parent after a confirmation.
void frm_UniformaAnagrafiche::GrigliaF_DblClick()
{
    const main_prg::AzioneFinestra azione("Elimina Figlio", "Il figlio non è stato staccato.");
    const int r = GrigliaF->Row();
    if (r < 1)
        return;
    if (!main_prg::MostraMessaggio("?", "Elimina Figlio",
                                   "Desideri realmente annullare la normalizzazione indirizzo per questo figlio?"))
        return;
    esiti::Mostra(anagrafiche::Stacca(id(GrigliaF, r)));
    rileggi();
}

// Acts on all normalisations, whatever is selected in the grids; the single question is the only
// stop before it.
void frm_UniformaAnagrafiche::btReset_Click()
{
    const main_prg::AzioneFinestra azione("Reset Normalizzazioni", "Le normalizzazioni non sono state resettate.");
    if (!main_prg::MostraMessaggio("?", "Reset Normalizzazioni",
                                   "Attenzione! Stai per resettare tutte le normalizzazioni vie. Intendi procedere?"))
        return;
    esiti::Mostra(anagrafiche::Ripristina());
    rileggi();
}
