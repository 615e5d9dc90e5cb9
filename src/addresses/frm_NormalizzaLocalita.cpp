/*
 * Shows the unrecognised localities or addresses of the current job beside the canonical entries
 * and their children, and hands the final pairs over to be written to the job. Lato picks the
 * side, and most steps share one method for both. Loading drives the order of work: caricaLocalita
 * enables the first step once no unrecognised locality is left and the second once localitaFatte
 * agrees, and RinfrescaIndirizzi does the like for the third. The first and third steps fill a
 * review grid and keep its pairs in a member vector, which conferma later passes on.
 */
#include "addresses/frm_NormalizzaLocalita.h"

#include "addresses/gui/Aspetto_Normalizzazione.h"
#include "addresses/gui/Aspetto_Ordinamento.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Aspetto.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <utility>

using aspetto_normalizzazione::Colonna;
using aspetto_ordinamento::Bottone;
using aspetto_ordinamento::Posa;
using aspetto_ordinamento::TitoloProgramma;
using normalizzazione::Lato;

namespace {

// Layout units, 15 to the pixel: the window comes to 1349 by 866 pixels. The lists take the left
// part and the steps the rest.
constexpr int Larghezza = 20235, Altezza = 12990, LarghezzaListe = 15255, AltezzaListe = 12975;

// Rows are built by position in Celle, so the order here must stay id, province, comune, locality,
// CAP. Both the unrecognised and the canonical locality grids use this table.
const QVector<Colonna> ColonneLocalita{{"id", "id", 960},
                                       {"provincia", "Prov", 630},
                                       {"comune", "Comune", 5505},
                                       {"localita", "Localita", 6495},
                                       {"cap", "CAP", 1005}};
// The two extra columns match what Celle adds for a child. mostraFiglie finds the first of them by
// the name "padre", so that name must stay.
const QVector<Colonna> ColonneLocalitaFiglie{{"id", "id", 675},
                                             {"provincia", "Prov", 630},
                                             {"comune", "Comune", 3000},
                                             {"localita", "Localita", 4500},
                                             {"cap", "CAP", 780},
                                             {"padre", "padre", 1110},
                                             {"localita_padre", "localita padre", 4200}};
// The address follows the CAP, as the sixth cell, just where Celle puts it for the address side.
const QVector<Colonna> ColonneIndirizzi{{"id", "id", 960},          {"provincia", "Prov", 630},
                                        {"comune", "Comune", 2805}, {"localita", "Localita", 2805},
                                        {"cap", "CAP", 930},        {"indirizzo", "Indirizzo", 6000}};
// Same columns in the same order as the table above; only the last width differs.
const QVector<Colonna> ColonneIndirizziNormalizzati{{"id", "id", 960},          {"provincia", "Prov", 630},
                                                    {"comune", "Comune", 2805}, {"localita", "Localita", 2805},
                                                    {"cap", "CAP", 930},        {"indirizzo", "Indirizzo", 1005}};
// Eight columns: the six of an address, then the parent's id and text.
const QVector<Colonna> ColonneIndirizziFigli{{"id", "id", 675},          {"provincia", "Prov", 630},
                                             {"comune", "Comune", 1965}, {"localita", "Localita", 1965},
                                             {"cap", "CAP", 780},        {"indirizzo", "Indirizzo", 3705},
                                             {"padre", "padre", 1110},   {"indirizzo_padre", "indirizzo padre", 4095}};
// The last two columns are filled by popolaAbbinamenti, which adds them after the five cells of
// the group.
const QVector<Colonna> ColonneAbbinamentiLocalita{{"id", "id", 960},
                                                  {"provincia", "Prov", 630},
                                                  {"comune", "Comune", 2505},
                                                  {"localita", "Localita", 3495},
                                                  {"cap", "CAP", 705},
                                                  {"padre", "Padre", 795},
                                                  {"localitapadre", "Località Padre", 3495}};
// Rows for this grid have eight cells, so the ninth, unnamed column stays blank.
const QVector<Colonna> ColonneAbbinamentiIndirizzi{{"id", "id", 960},
                                                   {"provincia", "Prov", 450},
                                                   {"comune", "Comune", 1995},
                                                   {"localita", "Localita", 2505},
                                                   {"cap", "CAP", 705},
                                                   {"indirizzo", "Indirizzo", 3000},
                                                   {"padre", "Padre", 795},
                                                   {"indirizzopadre", "Indirizzo Padre", 3495},
                                                   {"", "", 960}};

// Builds one row in the order of the column tables: 5 cells for a locality, 6 for an address, and
// 2 more for a child, so 7 or 8. A change here needs the same change in the tables, or texts land
// under the wrong heading.
QStringList Celle(Lato lato, const normalizzazione::Voce &v, bool figlia)
{
    QStringList c{QString::number(v.id), v.provincia, v.comune, v.localita, v.cap};
    if (lato == Lato::Indirizzi)
        c << v.indirizzo;
    if (figlia)
        c << QString::number(v.padre) << v.testoPadre;
    return c;
}

// An invalid cell leaves no data row current after a reload, and NoUpdate keeps the selection as
// it is.
void Intestazione(platform::FlexGrid *g)
{
    g->setCurrentCell(-1, -1, QItemSelectionModel::NoUpdate);
}

} // namespace

frm_NormalizzaLocalita::frm_NormalizzaLocalita(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName("frm_NormalizzaLocalita");
    setWindowTitle("UNIFORMA LOCALITA'");
    setStyleSheet(aspetto_normalizzazione::StileFinestra());
    setFixedSize(Larghezza / 15, Altezza / 15);
    fNormalizzazioneLocalita = creaRicercheLocalita();
    fNormalizzazioneIndirizzi = creaRicercheIndirizzi();
    // Created after the search boxes and over the same rectangle, so these boxes lie above them
    // when shown.
    fAbbinamentiDefinitivi = creaAbbinamenti(Lato::Localita);
    fAbbinamentiIndirizziDefinitivi = creaAbbinamenti(Lato::Indirizzi);
    creaAttivita();
    // Must follow all the crea calls, because it connects the buttons, the timer and the two
    // review boxes they create.
    collega();
    collegaGestione();
    // Load of the window.
    main_prg::CentraForm(this);
    PadreClick.clear();
    tFiltroLocalitaNormalizzate->clear();
    // The captions take the job's name once, here; a later change of LavorazioneCorrente would not
    // show in them.
    cNormalizzaLavorazione->setText("Salva normalizzazione località sulla lavorazione: " +
                                    main_prg::LavorazioneCorrente);
    cNormalizzaIndirizzi->setText("Normalizza Indirizzi sulla lavorazione: " + main_prg::LavorazioneCorrente);
    cSalvaNormalizzazioneIndirizzi->setText("Salva normalizzazione indirizzi sulla lavorazione:" +
                                            main_prg::LavorazioneCorrente);
    for (QPushButton *b : {cNormalizzaLavorazione, cNormalizzaIndirizzi, cSalvaNormalizzazioneIndirizzi})
        aspetto_normalizzazione::Acapo(b);
    // The first load runs from the event loop, after the constructor has returned.
    TimerApertura->start();
}

QGroupBox *frm_NormalizzaLocalita::creaRicercheLocalita()
{
    auto *f = new QGroupBox(" Ricerche ", this);
    f->setObjectName("fNormalizzazioneLocalita");
    Posa(f, 0, 0, LarghezzaListe, AltezzaListe);
    auto *l = new QLabel("Filtra località NORMALIZZATE come:", f);
    Posa(l, 120, 300, 3300, 300);
    tFiltroLocalitaNormalizzate = new QLineEdit(f);
    tFiltroLocalitaNormalizzate->setObjectName("tFiltroLocalitaNormalizzate");
    Posa(tFiltroLocalitaNormalizzate, 3480, 270, 5400, 345);
    Command1 = Bottone("FILTRA", "Command1", f);
    Posa(Command1, 9000, 255, 1500, 375);
    Command2 = Bottone("PULISCI FILTRO", "Command2", f);
    Posa(Command2, 10620, 255, 2100, 375);
    // 780 is where the first heading starts, below the single filter line, whose controls end at
    // 630.
    creaListe(f, Lato::Localita, 780);
    return f;
}

QGroupBox *frm_NormalizzaLocalita::creaRicercheIndirizzi()
{
    auto *f = new QGroupBox(" Ricerche ", this);
    f->setObjectName("fNormalizzazioneIndirizzi");
    Posa(f, 0, 0, LarghezzaListe, AltezzaListe);
    auto *s = new QLabel("Filtra indirizzi SCONOSCIUTI come:", f);
    Posa(s, 120, 300, 3300, 300);
    tFiltroIndirizziSconosciuti = new QLineEdit(f);
    tFiltroIndirizziSconosciuti->setObjectName("tFiltroIndirizziSconosciuti");
    Posa(tFiltroIndirizziSconosciuti, 3480, 270, 5400, 345);
    auto *n = new QLabel("Filtra indirizzi NORMALIZZATI come:", f);
    Posa(n, 120, 690, 3300, 300);
    tFiltroIndirizziNormalizzati = new QLineEdit(f);
    tFiltroIndirizziNormalizzati->setObjectName("tFiltroIndirizziNormalizzati");
    Posa(tFiltroIndirizziNormalizzati, 3480, 660, 5400, 345);
    // One button for both filters: RinfrescaIndirizzi reads the two boxes together. The two
    // buttons beside it each clear one filter and reload.
    Command4 = Bottone("FILTRA", "Command4", f);
    Posa(Command4, 9000, 270, 1500, 735);
    Command5 = Bottone("PULISCI FILTRO INDIRIZZI SCONOSCIUTI", "Command5", f);
    Posa(Command5, 10620, 255, 4500, 375);
    Command3 = Bottone("PULISCI FILTRO INDIRIZZI NORMALIZZATI", "Command3", f);
    Posa(Command3, 10620, 645, 4500, 375);
    // Two filter lines push the lists down to 1140, which makes each grid a little lower than on
    // the locality side.
    creaListe(f, Lato::Indirizzi, 1140);
    // Stays hidden until a load finds the localities done.
    f->hide();
    return f;
}

// The three lists of a side under their headings, with the row of buttons under the first.
void frm_NormalizzaLocalita::creaListe(QWidget *f, Lato lato, int y)
{
    const bool loc = lato == Lato::Localita;
    // Shares out what is left after the three headings, the button row and a margin. With y = 780
    // it is 10695 / 3 = 3565 for each grid, and the last grid ends at 12900, inside the box's
    // 12975. With y = 1140 it is 3445.
    const int altezza = (AltezzaListe - y - 120 - 3 * 300 - 480) / 3;
    // This helper and the next capture by reference, which holds because they are used only while
    // this method runs.
    auto titolo = [&](const QString &testo, const QColor &colore, int alto) {
        auto *t = aspetto_normalizzazione::Titolo(testo, colore, f);
        Posa(t, 120, alto, LarghezzaListe - 240, 300);
    };
    auto griglia = [&](const char *nome, const QVector<Colonna> &colonne, int alto) {
        platform::FlexGrid *g = aspetto_normalizzazione::Griglia(nome, colonne, f);
        Posa(g, 120, alto, LarghezzaListe - 240, altezza);
        return g;
    };
    titolo(loc ? "        LOCALITA' NON RICONOSCIUTE" : "        INDIRIZZI NON RICONOSCIUTI",
           aspetto_normalizzazione::NonRiconosciute, y);
    platform::FlexGrid *sconosciute =
        griglia(loc ? "Griglia" : "grigliaIndirizzi", loc ? ColonneLocalita : ColonneIndirizzi, y + 300);
    // Several rows can be chosen here for the multiple normalisation; each click adds or removes a
    // row without a modifier key.
    sconosciute->setSelectionMode(QAbstractItemView::MultiSelection);
    int alto = y + 300 + altezza + 45;
    QPushButton *multipla = Bottone(
        loc ? "Normalizzazione multipla diretta delle localita" : "Normalizzazione multipla diretta degli indirizzi",
        loc ? "cNormalizzazioneMultiplaDirettaLocalita" : "CNormalizzazioneMultiplaIndirizziDiretta", f);
    QPushButton *creazione =
        Bottone(loc ? "Creazione Località Fittizia Normalizzata" : "Creazione indirizzo Fittizio Normalizzato",
                loc ? "cCreazioneLocalitaFittizia" : "cCreaIndirizzoFittizioNormalizzato", f);
    QPushButton *cancellazione =
        Bottone(loc ? "Cancellazione località Normalizzata" : "Cancellazione indirizzo Fittizio Normalizzato",
                loc ? "cCancellazioneLocalitaNormalizzata" : "ccancellaIndirizzoFittizioNormalizzato", f);
    Posa(multipla, 120, alto, 4800, 390);
    Posa(creazione, 5040, alto, 4800, 390);
    Posa(cancellazione, 9960, alto, 4800, 390);
    // The buttons are 390 high; the other 45 is the gap before the next heading.
    alto += 435;
    titolo(loc ? "        LOCALITA' NORMALIZZATE" : "        INDIRIZZI NORMALIZZATI",
           aspetto_normalizzazione::Normalizzate, alto);
    platform::FlexGrid *normalizzate = griglia(loc ? "grigliaN" : "grigliaIndirizziN",
                                               loc ? ColonneLocalita : ColonneIndirizziNormalizzati, alto + 300);
    alto += 300 + altezza + 45;
    titolo(loc ? "        LOCALITA' FIGLIE" : "        INDIRIZZI FIGLI", aspetto_normalizzazione::Figlie, alto);
    platform::FlexGrid *figlie = griglia(loc ? "GrigliaF" : "grigliaIndirizziF",
                                         loc ? ColonneLocalitaFiglie : ColonneIndirizziFigli, alto + 300);
    // Both sides are built by the same code and stored under their own members only here. pannello
    // and the slots depend on these pointers, so a new control needs a line in both branches.
    if (loc) {
        Griglia = sconosciute;
        grigliaN = normalizzate;
        GrigliaF = figlie;
        cNormalizzazioneMultiplaDirettaLocalita = multipla;
        cCreazioneLocalitaFittizia = creazione;
        cCancellazioneLocalitaNormalizzata = cancellazione;
    } else {
        grigliaIndirizzi = sconosciute;
        grigliaIndirizziN = normalizzate;
        grigliaIndirizziF = figlie;
        CNormalizzazioneMultiplaIndirizziDiretta = multipla;
        cCreaIndirizzoFittizioNormalizzato = creazione;
        ccancellaIndirizzoFittizioNormalizzato = cancellazione;
    }
}

QGroupBox *frm_NormalizzaLocalita::creaAbbinamenti(Lato lato)
{
    const bool loc = lato == Lato::Localita;
    auto *f = new QGroupBox(" Normalizzazione finale delle località ", this);
    f->setObjectName(loc ? "fAbbinamentiDefinitivi" : "fAbbinamentiIndirizziDefinitivi");
    Posa(f, 0, 0, LarghezzaListe, AltezzaListe);
    platform::FlexGrid *g =
        aspetto_normalizzazione::Griglia(loc ? "grigliaLocalitaNormalizzate" : "grigliaIndirizziNormalizzati",
                                         loc ? ColonneAbbinamentiLocalita : ColonneAbbinamentiIndirizzi, f);
    // Leaves 1500 units at the bottom: the grid ends at 11775 and the buttons start at 11835.
    Posa(g, 120, 300, LarghezzaListe - 240, AltezzaListe - 1500);
    auto *b = new QProgressBar(f);
    b->setObjectName(loc ? "bar" : "bar2");
    // The bar is read as a percentage: conferma feeds it the progress values and localitaFatte
    // sets it to 100.
    b->setRange(0, 100);
    b->setValue(0);
    Posa(b, 120, AltezzaListe - 1080, 7000, 300);
    QPushButton *conferma =
        Bottone(loc ? "CONFERMA MODIFICA LOCALITA' IN LAVORAZIONE" : "CONFERMA MODIFICA INDIRIZZI IN LAVORAZIONE",
                loc ? "cConfermaNormalizzazioneLocalita" : "cConfermaNormalizzazioneIndirizzi", f);
    Posa(conferma, 7320, AltezzaListe - 1140, 4800, 600);
    QPushButton *annulla =
        Bottone("ANNULLA", loc ? "cAnnullaNormalizzazioneLocalita" : "cAnnullaNormalizzazioneIndirizzi", f);
    Posa(annulla, 12240, AltezzaListe - 1140, 2880, 600);
    if (loc) {
        grigliaLocalitaNormalizzate = g;
        bar = b;
        cConfermaNormalizzazioneLocalita = conferma;
        cAnnullaNormalizzazioneLocalita = annulla;
    } else {
        grigliaIndirizziNormalizzati = g;
        bar2 = b;
        cConfermaNormalizzazioneIndirizzi = conferma;
        cAnnullaNormalizzazioneIndirizzi = annulla;
    }
    // Shown only by the step that has filled its grid.
    f->hide();
    return f;
}

QGroupBox *frm_NormalizzaLocalita::creaAttivita()
{
    auto *f = new QGroupBox(" Attività ", this);
    f->setObjectName("fAttivita");
    // Starts 60 units right of the lists and is 4860 wide, so it ends at 20175, 60 short of the
    // window's edge.
    Posa(f, LarghezzaListe + 60, 0, Larghezza - LarghezzaListe - 120, AltezzaListe);
    // No title bar: the window shows its caption itself, above the steps.
    lTitolo = aspetto::TitoloSenzaCornice(this, "rgb(0, 0, 64)", f);
    lTitolo->setStyleSheet(lTitolo->styleSheet() + " font-size: 12pt;");
    Posa(lTitolo, 120, 360, 4620, 480);
    const char *nomi[] = {"cNormalizzaLavorazione", "cNormalizzaIndirizzi", "cSalvaNormalizzazioneIndirizzi"};
    // Addresses of the members, so the loop can create each button and store it in the form. The
    // names above must stay in the same order.
    QPushButton **passi[] = {&cNormalizzaLavorazione, &cNormalizzaIndirizzi, &cSalvaNormalizzazioneIndirizzi};
    // The steps start at 1080, 2580 and 4080. Each button starts disabled, and the loads enable it
    // when its condition is met.
    for (int i = 0; i < 3; ++i) {
        auto *n = new QLabel(QString::number(i + 1) + ")", f);
        n->setObjectName(QString("lPasso%1").arg(i + 1));
        n->setProperty("passo", "1");
        Posa(n, 120, 1080 + i * 1500, 720, 900);
        *passi[i] = Bottone({}, nomi[i], f);
        Posa(*passi[i], 900, 1080 + i * 1500, 3780, 1080);
        (*passi[i])->setEnabled(false);
    }
    Command6 = Bottone("Esci", "Command6", f);
    Posa(Command6, 900, AltezzaListe - 1200, 3780, 720);
    TimerApertura = new QTimer(this);
    TimerApertura->setObjectName("TimerApertura");
    TimerApertura->setInterval(200);
    // One shot per start. Starting it again while it runs only restarts the wait, so quick
    // requests in a row end in a single reload.
    TimerApertura->setSingleShot(true);
    return f;
}

void frm_NormalizzaLocalita::collega()
{
    connect(TimerApertura, &QTimer::timeout, this, &frm_NormalizzaLocalita::TimerApertura_Timer);
    connect(cNormalizzaLavorazione, &QPushButton::clicked, this, &frm_NormalizzaLocalita::cNormalizzaLavorazione_Click);
    connect(cNormalizzaIndirizzi, &QPushButton::clicked, this, &frm_NormalizzaLocalita::cNormalizzaIndirizzi_Click);
    connect(cSalvaNormalizzazioneIndirizzi, &QPushButton::clicked, this,
            &frm_NormalizzaLocalita::cSalvaNormalizzazioneIndirizzi_Click);
    // Cancelling only hides the box. Nothing is written, and the pairs stay in their vector until
    // the next fill replaces them.
    connect(cAnnullaNormalizzazioneLocalita, &QPushButton::clicked, fAbbinamentiDefinitivi, &QWidget::hide);
    connect(cAnnullaNormalizzazioneIndirizzi, &QPushButton::clicked, fAbbinamentiIndirizziDefinitivi, &QWidget::hide);
    connect(cConfermaNormalizzazioneLocalita, &QPushButton::clicked, this,
            &frm_NormalizzaLocalita::cConfermaNormalizzazioneLocalita_Click);
    connect(cConfermaNormalizzazioneIndirizzi, &QPushButton::clicked, this,
            &frm_NormalizzaLocalita::cConfermaNormalizzazioneIndirizzi_Click);
    // qOverload is needed because QTimer::start has more than one form and the compiler could not
    // choose. The locality filter thus reloads through the timer, while the address filters reload
    // at once.
    connect(Command1, &QPushButton::clicked, TimerApertura, qOverload<>(&QTimer::start));
    connect(Command2, &QPushButton::clicked, this, [this] {
        tFiltroLocalitaNormalizzate->clear();
        TimerApertura->start();
    });
    connect(Command4, &QPushButton::clicked, this, &frm_NormalizzaLocalita::RinfrescaIndirizzi);
    connect(Command5, &QPushButton::clicked, this, [this] {
        tFiltroIndirizziSconosciuti->clear();
        RinfrescaIndirizzi();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        tFiltroIndirizziNormalizzati->clear();
        RinfrescaIndirizzi();
    });
    connect(Command6, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

// Gives the shared methods the three grids of a side and the address of its parent field, so a
// write through that pointer changes the form itself. Valid only after creaListe has run for that
// side, since the pointers are null before.
frm_NormalizzaLocalita::Pannello frm_NormalizzaLocalita::pannello(Lato lato)
{
    if (lato == Lato::Localita)
        return {Griglia, grigliaN, GrigliaF, &PadreClick};
    return {grigliaIndirizzi, grigliaIndirizziN, grigliaIndirizziF, &PadreIndirizzoClick};
}

// The result tells a failed read from an empty list. Both leave the grid with only its heading,
// and the callers enable the next step on an empty grid, so without it an error would look like
// finished work.
bool frm_NormalizzaLocalita::caricaNonRiconosciute(Lato lato, const QString &filtro)
{
    platform::FlexGrid *g = pannello(lato).sconosciute;
    // Cleared before the read, so a failure does not leave the rows of an earlier load.
    g->setRows(1);
    QVector<normalizzazione::Voce> voci;
    QString errore;
    if (!normalizzazione::NonRiconosciute(lato, main_prg::LavorazioneCorrente, main_prg::IdLavorazioneCorrente, filtro,
                                          voci, errore)) {
        main_prg::MostraMessaggio("#", "Errore", errore);
        return false;
    }
    for (const normalizzazione::Voce &v : voci)
        g->AddItem(Celle(lato, v, false).join('\t'));
    return true;
}

// The job is not passed: the canonical entries are asked for by side and filter alone. No step
// depends on this list, so a failure is shown but not returned.
void frm_NormalizzaLocalita::caricaCanoniche(Lato lato, const QString &filtro)
{
    platform::FlexGrid *g = pannello(lato).normalizzate;
    g->setRows(1);
    QVector<normalizzazione::Voce> voci;
    QString errore;
    if (!normalizzazione::Canoniche(lato, filtro, voci, errore)) {
        main_prg::MostraMessaggio("#", "Errore", errore);
        return;
    }
    for (const normalizzazione::Voce &v : voci)
        g->AddItem(Celle(lato, v, false).join('\t'));
}

void frm_NormalizzaLocalita::mostraFiglie(Lato lato, const QString &padre)
{
    platform::FlexGrid *g = pannello(lato).figlie;
    g->setRows(1);
    QVector<normalizzazione::Voce> voci;
    QString errore;
    // On failure the grid stays empty and no message appears; the error text is not used.
    if (!normalizzazione::Figlie(lato, padre, voci, errore))
        return;
    for (const normalizzazione::Voce &v : voci)
        g->AddItem(Celle(lato, v, true).join('\t'));
    QFont grassetto = g->font();
    grassetto.setBold(true);
    // The columns from "padre" on describe the parent and are set in bold: 5 and 6 for localities,
    // 6 and 7 for addresses.
    const int primo = g->ColIndex("padre");
    // r counts the heading as row 0, but item() counts data rows from 0, hence r - 1. item()
    // returns null for a cell without an item, so the pointer is tested.
    for (int r = 1; r < g->Rows(); ++r)
        for (int c = primo; c < g->Cols(); ++c)
            if (QTableWidgetItem *i = g->item(r - 1, c))
                i->setFont(grassetto);
    Intestazione(g);
}

void frm_NormalizzaLocalita::MOSTRA_FIGLI(const QString &padre)
{
    mostraFiglie(Lato::Localita, padre);
}

void frm_NormalizzaLocalita::MOSTRA_INDIRIZZI_FIGLI(const QString &padre)
{
    mostraFiglie(Lato::Indirizzi, padre);
}

// A failed query counts as "not done" and shows no message, which keeps the address step closed.
// The bar goes to 100 whatever the answer.
bool frm_NormalizzaLocalita::localitaFatte()
{
    bool si = false;
    QString errore;
    const bool ok =
        normalizzazione::LocalitaFatte(main_prg::LavorazioneCorrente, main_prg::IdLavorazioneCorrente, si, errore);
    bar->setValue(100);
    return ok && si;
}

// The two sides reload by different routes: addresses directly, localities through a flag and the
// timer. The flag must be set before the timer starts, since the timer's slot reads it.
void frm_NormalizzaLocalita::ricarica(Lato lato)
{
    if (lato == Lato::Indirizzi) {
        main_prg::AggiornaDopoIlLavoro("gli indirizzi da normalizzare", [this] { RinfrescaIndirizzi(); });
        return;
    }
    // The localities are read again once the action has returned, as a refresh after its work.
    dopoIlLavoro_ = true;
    TimerApertura->start();
}

void frm_NormalizzaLocalita::TimerApertura_Timer()
{
    TimerApertura->stop();
    // Reads the flag and clears it in one step, so only the reload that follows an action goes
    // through AggiornaDopoIlLavoro; a later press of FILTRA loads plainly.
    if (std::exchange(dopoIlLavoro_, false))
        main_prg::AggiornaDopoIlLavoro("le località da normalizzare", [this] { caricaLocalita(); });
    else
        caricaLocalita();
}

void frm_NormalizzaLocalita::caricaLocalita()
{
    // Emptied before anything is asked, so the early return below leaves no rows from an earlier
    // load.
    Griglia->setRows(1);
    grigliaN->setRows(1);
    GrigliaF->setRows(1);
    bool gia = false;
    QString errore;
    if (!normalizzazione::GiaNormalizzata(main_prg::LavorazioneCorrente, main_prg::IdLavorazioneCorrente, gia,
                                          errore)) {
        const QString testo =
            "Errore controllando la bnormalizzazione della lavorazione : " + main_prg::LavorazioneCorrente +
            " errore: " + errore;
        main_prg::MostraMessaggio("#", "Errore", testo);
        // After an error the job is treated as not yet normalised, and the load goes on once the
        // message is closed.
        gia = false;
    }
    // For a job already normalised the three steps and both search boxes are disabled, nothing is
    // loaded, and Esci stays usable.
    if (gia) {
        for (QWidget *w :
             {static_cast<QWidget *>(cNormalizzaLavorazione), static_cast<QWidget *>(cNormalizzaIndirizzi),
              static_cast<QWidget *>(cSalvaNormalizzazioneIndirizzi), static_cast<QWidget *>(fNormalizzazioneLocalita),
              static_cast<QWidget *>(fNormalizzazioneIndirizzi)})
            w->setEnabled(false);
        main_prg::MostraMessaggio("", TitoloProgramma, "ATTENZIONE, la lavorazione è stata già normalizzata!");
        return;
    }
    // Read without a filter on purpose of the test below: the step opens when this list is empty,
    // and a filter that matched nothing would look the same.
    const bool lette = caricaNonRiconosciute(Lato::Localita, {});
    MOSTRA_FIGLI({});
    caricaCanoniche(Lato::Localita, tFiltroLocalitaNormalizzate->text());
    // Comes after all three fills, so that none of them can leave a data row current.
    for (platform::FlexGrid *g : {Griglia, grigliaN, GrigliaF})
        Intestazione(g);
    // Both parts are needed: the read succeeded and only the heading row is left.
    cNormalizzaLavorazione->setEnabled(lette && Griglia->Rows() <= 1);
    cNormalizzaIndirizzi->setEnabled(localitaFatte());
    fAbbinamentiIndirizziDefinitivi->hide();
    // The two search boxes share one rectangle, so exactly one is shown. The state of the address
    // step, just set, decides which.
    fNormalizzazioneLocalita->setVisible(!cNormalizzaIndirizzi->isEnabled());
    fNormalizzazioneIndirizzi->setVisible(cNormalizzaIndirizzi->isEnabled());
}

// The address counterpart of caricaLocalita: empty the grids, fill the three lists, then set the
// steps. Unlike that method it passes the filter box to the unrecognised list and does not ask
// whether the job is already normalised.
void frm_NormalizzaLocalita::RinfrescaIndirizzi()
{
    grigliaIndirizzi->setRows(1);
    grigliaIndirizziN->setRows(1);
    grigliaIndirizziF->setRows(1);
    const bool letti = caricaNonRiconosciute(Lato::Indirizzi, tFiltroIndirizziSconosciuti->text());
    MOSTRA_INDIRIZZI_FIGLI({});
    caricaCanoniche(Lato::Indirizzi, tFiltroIndirizziNormalizzati->text());
    for (platform::FlexGrid *g : {grigliaIndirizzi, grigliaIndirizziN, grigliaIndirizziF})
        Intestazione(g);
    cSalvaNormalizzazioneIndirizzi->setEnabled(letti && grigliaIndirizzi->Rows() <= 1);
    // Asked again at each refresh, so if localities are open again the view goes back to them by
    // the two lines below.
    cNormalizzaIndirizzi->setEnabled(localitaFatte());
    fNormalizzazioneIndirizzi->setVisible(cNormalizzaIndirizzi->isEnabled());
    fNormalizzazioneLocalita->setVisible(!cNormalizzaIndirizzi->isEnabled());
}

void frm_NormalizzaLocalita::cNormalizzaLavorazione_Click()
{
    // Called with false before the work and true after it. The second call comes before the early
    // return, so a failure also puts the cursor back.
    Fuzioni::CursoreAttesa(false);
    const bool ok = PopolaGrigliaAbbinamentiLocalitaNormalizzate();
    Fuzioni::CursoreAttesa(true);
    if (!ok)
        return;
    fNormalizzazioneIndirizzi->hide();
    fAbbinamentiDefinitivi->show();
    // The review box covers the same area as the search box, so it is raised to be sure it lies on
    // top.
    fAbbinamentiDefinitivi->raise();
}

void frm_NormalizzaLocalita::cNormalizzaIndirizzi_Click()
{
    fAbbinamentiDefinitivi->hide();
    fNormalizzazioneIndirizzi->show();
    // Comes last because it has the final word: it may hide the address box again when the
    // localities are not done.
    RinfrescaIndirizzi();
}

void frm_NormalizzaLocalita::cSalvaNormalizzazioneIndirizzi_Click()
{
    Fuzioni::CursoreAttesa(false);
    const bool ok = PopolaGrigliaAbbinamentiIndirizziNormalizzati();
    Fuzioni::CursoreAttesa(true);
    // The message has already been shown by popolaAbbinamenti, and the search box stays as it was.
    if (!ok)
        return;
    fNormalizzazioneIndirizzi->hide();
    fAbbinamentiDefinitivi->hide();
    fAbbinamentiIndirizziDefinitivi->show();
    fAbbinamentiIndirizziDefinitivi->raise();
}

bool frm_NormalizzaLocalita::popolaAbbinamenti(Lato lato)
{
    const bool loc = lato == Lato::Localita;
    platform::FlexGrid *g = loc ? grigliaLocalitaNormalizzate : grigliaIndirizziNormalizzati;
    // A reference to the member, not a copy: the pairs read here are the ones conferma will write,
    // so the grid and the write cannot drift apart.
    QVector<normalizzazione::Abbinamento> &righe = loc ? abbinamentiLocalita_ : abbinamentiIndirizzi_;
    g->setRows(1);
    QString errore;
    // On failure the grid is left empty and false keeps the caller from showing the review box.
    if (!normalizzazione::Abbinamenti(lato, main_prg::LavorazioneCorrente, main_prg::IdLavorazioneCorrente, righe,
                                      errore)) {
        const QString cosa = loc ? "delle località normalizzate" : "degli indirizzi normalizzati";
        main_prg::MostraMessaggio(
            "#", "Errore", "Errore nel popolare la griglia " + cosa + " da scrivere in lavorazione [ " + errore + " ]");
        return false;
    }
    for (const normalizzazione::Abbinamento &a : righe) {
        // The group's own cells, then the parent and the canonical text: 5 + 2 = 7 for a locality
        // and 6 + 2 = 8 for an address, in the order of the review tables.
        QStringList c = Celle(lato, a.gruppo, false);
        c << a.padre << a.testoCanonico;
        g->AddItem(c.join('\t'));
    }
    return true;
}

bool frm_NormalizzaLocalita::PopolaGrigliaAbbinamentiLocalitaNormalizzate()
{
    return popolaAbbinamenti(Lato::Localita);
}

bool frm_NormalizzaLocalita::PopolaGrigliaAbbinamentiIndirizziNormalizzati()
{
    return popolaAbbinamenti(Lato::Indirizzi);
}

// Writes the pairs kept by the last popolaAbbinamenti of the same side, not the cells of the grid,
// so that fill must come first. Nothing is written until the question is accepted.
void frm_NormalizzaLocalita::conferma(Lato lato)
{
    const bool loc = lato == Lato::Localita;
    // Named so that it lasts until the method returns, over the question, the write and the
    // messages.
    const main_prg::AzioneFinestra azione(TitoloProgramma,
                                          loc ? "Le località della lavorazione non sono state aggiornate."
                                              : "Gli indirizzi della lavorazione non sono stati aggiornati.");
    if (!main_prg::MostraMessaggio("?", cNormalizzaLavorazione->text(),
                                   loc ? "Confermi la normalizzazione finale di questa griglia ? "
                                       : "Confermi la normalizzazione finale degli indirizzi di questa griglia ? "))
        return;
    QProgressBar *b = loc ? bar : bar2;
    // Back to 0, because localitaFatte or an earlier run may have left the bar at 100.
    b->setValue(0);
    const esiti::Esito e =
        normalizzazione::Conferma(lato, loc ? abbinamentiLocalita_ : abbinamentiIndirizzi_,
                                  main_prg::LavorazioneCorrente, main_prg::IdLavorazioneCorrente, [b](int valore) {
                                      b->setValue(valore);
                                      // The write runs inside this click, so control is not back
                                      // in the event loop; the bar has to be painted at once to be
                                      // seen moving.
                                      b->repaint();
                                      // Lets the window handle paint and system events during the
                                      // write. User input is held back, so a second click on the
                                      // button cannot start another write inside this one.
                                      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                  });
    // On failure mostra has shown the reason, and the review box stays open with its pairs.
    if (!mostra(e))
        return;
    main_prg::MostraMessaggio("", TitoloProgramma,
                              loc ? "Aggiornamento località con località normalizzate completato!. \r\nPrego, "
                                    "verificare in lavorazione il campo località."
                                  : "Aggiornamento campo indirizzo con indirizzi normalizzati completato!. \r\nPrego, "
                                    "verificare in lavorazione il campo indirizzo.");
}

void frm_NormalizzaLocalita::cConfermaNormalizzazioneLocalita_Click()
{
    conferma(Lato::Localita);
}

void frm_NormalizzaLocalita::cConfermaNormalizzazioneIndirizzi_Click()
{
    conferma(Lato::Indirizzi);
}

// Shows a message only for a failure, with the program's title when the result brings none.
// Success is left to the caller, which has its own text, and the return value tells it whether to
// go on.
bool frm_NormalizzaLocalita::mostra(const esiti::Esito &e)
{
    if (!e.ok)
        main_prg::MostraMessaggio(e.tipo, e.titolo.isEmpty() ? TitoloProgramma : e.titolo, e.testo);
    return e.ok;
}

bool frm_NormalizzaLocalita::eventFilter(QObject *o, QEvent *e)
{
    // The viewport is compared, not the grid, because an item view gets its mouse events there.
    if (o == grigliaN->viewport() && e->type() == QEvent::MouseButtonPress) {
        const auto *m = static_cast<QMouseEvent *>(e);
        // 2 stands for the right button and 1 for any other, the middle one included.
        grigliaN_MouseDown(m->button() == Qt::RightButton ? 2 : 1);
        // True swallows a right press, so the grid does not change its current row or selection
        // for it. Other presses go on to the grid, after grigliaN_MouseDown has already run.
        return m->button() == Qt::RightButton;
    }
    // Everything else goes to the base class, so events of other watched objects keep their normal
    // course.
    return QDialog::eventFilter(o, e);
}
