/*
 * Builds the console in its constructor, fills its lists shortly afterwards from a single-shot
 * timer, and turns clicks into calls to the dispatcher in fs. The widgets sit on one body widget,
 * which is therefore made first; signals are connected once buttons, panels and timer exist. Tools
 * read the operator's current choices through callbacks stored in the shared fs::ConsoleAperta,
 * which the destructor clears again. A numbered command passes through btfunzione_Click, which
 * refreshes DataIn and DataOut before handing over, while the named commands go straight to
 * fs::Chiama.
 */
#include "tools/frm_Funzioni_Speciali.h"

#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/gui/Fuzioni_Controlli.h"
#include "shared/gui/Fuzioni_Griglie.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/windows/Calendario.h"
#include "startup/main_prg_Globali.h"
#include "tools/Funzioni_Speciali_Comandi.h"
#include "tools/Funzioni_Speciali_Liste.h"
#include "tools/gui/Aspetto_Strumenti.h"
#include "tools/gui/BottoneComando.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

using namespace aspetto_strumenti;
namespace fs = funzioni_speciali;

namespace {

// The window is laid out in twips, as its users know it: 15 twips to a pixel.
constexpr int px(int twips)
{
    // Integer division drops any remainder, so only multiples of 15 convert exactly: 2835 gives
    // 189 pixels and 645 gives 43.
    return twips / 15;
}

// Cells wide enough for the long captions to wrap over the lines a cell has.
const int Colonne[6] = {60, 2910, 5760, 8610, 11460, 14310};
// Rows step by 630 twips (42 pixels) while a cell is 645 high (43), so each row overlaps the one
// above by one pixel and their borders fall on the same line. Columns step by 2850 (190 pixels)
// against a width of 2835 (189), which leaves one pixel between them.
constexpr int PrimaRiga = 2130;
constexpr int PassoRiga = 630;
constexpr int LarghezzaCella = 2835;
constexpr int LarghezzaFinestra = 17205;
constexpr int AltezzaCella = 645;

// Cells of the button grid: a button index, or one of these.
constexpr int Defalchi = -1;
// Both markers are negative, so they cannot be mistaken for a button index, which starts at 0.
constexpr int Esci = -2;
// The two offsets work only while plain indices stay below 100: 137 reads as button 37 in the
// upper half, 245 as button 45 in the lower half.
constexpr int MezzaSopra = 100; // index + MezzaSopra: the upper half of the cell
constexpr int MezzaSotto = 200; // index + MezzaSotto: the lower half, over what fills the cell

// One extra placement on top of the full table, with its content coded as in Griglia.
struct Cella {
    int riga;
    int colonna;
    int contenuto;
};

// Each row lists its six cells from left to right. The numbers are positions in btfunzione, so
// moving a number moves the button on screen without changing the command it runs. An index
// missing both here and in Sovrapposte would leave its button without a place in the grid.
const int Griglia[12][6] = {
    {0, 1, 2, 3, 4, 5},
    {6, 8, 7, 9, 10, 11},
    {12, 13, 14, 15, 16, 17},
    {18, 19, 20, 21, 22, 23},
    {24, 25, 26, 27, 28, 33},
    {31, 32, 38, 40, 36, 39},
    {37 + MezzaSopra, 30 + MezzaSopra, 34, 29, 35, 41},
    {42, 43, Defalchi, 44, 46 + MezzaSopra, 47},
    {48, 49, 50, 52, 51, 53},
    {54, 55, 56, 58, 57, 59},
    {60, 61, 63, 64, 62, 65},
    {66, 67, 68, 69, 70 + MezzaSopra, Esci},
};
// The half cells laid over the grid. The commands added later share two cells whose captions fit
// one line.
const Cella Sovrapposte[] = {{7, 4, 45 + MezzaSotto},
                             {11, 4, 71 + MezzaSotto},
                             {6, 0, fs::RigaRigeneraLavorazione + MezzaSotto},
                             {6, 1, fs::RigaAcquisizioneLavorazione + MezzaSotto}};

// A parameter's frame: its colour, its caption and its list, wide enough for a client's name.
constexpr int LarghezzaParametro = 364;

// Returns the empty combo box of a new framed parameter. The label ends at x 78, where the box
// starts; with a width of 364 - 82 = 282 the box ends at 360, four pixels inside the frame.
QComboBox *parametro(QWidget *genitore, const QString &etichetta, const char *nome, const QColor &colore, int x, int y)
{
    auto *riquadro = new QFrame(genitore);
    riquadro->setGeometry(x, y, LarghezzaParametro, 26);
    Marcatore(riquadro, colore, 2, 7, px(165), px(165));
    auto *l = new QLabel(etichetta, riquadro);
    l->setGeometry(16, 4, 62, 18);
    auto *c = new QComboBox(riquadro);
    c->setObjectName(nome);
    c->setGeometry(78, 2, LarghezzaParametro - 82, 22);
    return c;
}

// The "comando" property is what the console's style sheet selects on, so a button made without it
// would not get the command look.
QPushButton *bottone(QWidget *genitore, const QString &testo, const QString &nome)
{
    auto *b = new BottoneComando(testo, genitore);
    b->setObjectName(nome);
    b->setProperty("comando", "1");
    return b;
}

} // namespace

// A tool's progress moves both bars together, with the caption beside them.
class frm_Funzioni_Speciali::Barre : public Fuzioni::Avanzamento {
public:
    // The window is not owned here: it owns this object through barre_, so f_ stays valid for as
    // long as the object lives.
    explicit Barre(frm_Funzioni_Speciali *f) : f_(f) {}
    void Aggiorna(int corrente, int totale) override
    {
        Fuzioni::AggiornaAvanzamento(f_->bar, f_->lBar, corrente, totale);
        Fuzioni::AggiornaAvanzamento(f_->bar2, f_->lBar, corrente, totale);
    }

private:
    frm_Funzioni_Speciali *f_;
};

// The hidden panels are made after the buttons, which places them higher in the stacking order.
// creaLavoro has to come before collega and the final start because it creates TimerApertura,
// which both use. The timer can fire only once the event loop runs, so the constructor returns
// with the parameter lists still empty.
frm_Funzioni_Speciali::frm_Funzioni_Speciali(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Funzioni_Speciali");
    setWindowTitle("Funzioni Speciali");
    setFixedSize(px(LarghezzaFinestra), px(10005));
    corpo_ = new QWidget(this);
    corpo_->setObjectName("CorpoConsole");
    corpo_->setGeometry(rect());
    corpo_->setAttribute(Qt::WA_StyledBackground);
    corpo_->setStyleSheet(StileConsole());
    creaParametri();
    creaBottoni();
    creaRiquadriNascosti();
    creaLavoro();
    collega();
    offriAiStrumenti();
    main_prg::CentraForm(this);
    TimerApertura->start();
}

// Withdraws the callbacks, which capture this window, before its members and widgets go. The
// comparison covers two consoles alive together: if a second one has since put its own bars in
// ConsoleAperta, destroying the first must not wipe the second's entries.
frm_Funzioni_Speciali::~frm_Funzioni_Speciali()
{
    if (fs::ConsoleAperta.avanzamento == barre_.get())
        fs::ConsoleAperta = {};
}

// Fills the shared ConsoleAperta. The callbacks read the widgets when a tool calls them, not now,
// so a tool sees the choice made at that moment. A combo box with no current entry (index -1) is
// reported as an empty string.
void frm_Funzioni_Speciali::offriAiStrumenti()
{
    barre_ = std::make_unique<Barre>(this);
    fs::ConsoleAperta.avanzamento = barre_.get();
    fs::ConsoleAperta.enteScelto = [this] { return cEnte->currentIndex() < 0 ? QString() : cEnte->currentText(); };
    fs::ConsoleAperta.filtri = [this] {
        const auto scelto = [](QComboBox *c) { return c->currentIndex() < 0 ? QString() : c->currentText(); };
        return fs::FiltriConsole{scelto(cLetturista), scelto(cCarico), scelto(cLocalita), campoLocalitaComune,
                                 cTuttiMaOk->isChecked()};
    };
    // The dates go out exactly as the captions show them, so before a choice they are "...";
    // DataIn and DataOut are the checked counterparts.
    fs::ConsoleAperta.periodo = [this] {
        return fs::PeriodoConsole{cComune->currentIndex() < 0 ? QString() : cComune->currentText(), lDataIn->text(),
                                  lDataOut->text()};
    };
    fs::ConsoleAperta.lavorazioniSelezionate = [] {
        const auto griglia = Fuzioni::ListePrincipale().Griglia_Lav;
        return griglia ? Fuzioni::LavorazioniSelezionateInOrdine(griglia) : QList<Fuzioni::RigaLavorazione>();
    };
    // The terminal box is editable and starts with placeholder text. Testing the index keeps that
    // text from going out as a terminal while no entry is current.
    fs::ConsoleAperta.fotoControlli = [this] {
        return fs::SceltaFotoControlli{cmbTerminali->currentIndex() < 0 ? QString() : cmbTerminali->currentText(),
                                       lData->text()};
    };
    // Closing is put off to the next turn of the event loop, so the tool that asks for it can
    // return first. Passing this as context drops the call if the window is destroyed in the
    // meantime.
    fs::ConsoleAperta.chiudi = [this] { QTimer::singleShot(0, this, &QWidget::close); };
    fs::ConsoleAperta.mostraAnomalie = [this](const QString &testo) {
        tanomalieflusso->setPlainText(testo);
        frAnomaliefile609->move(px(600), px(2280));
        frAnomaliefile609->show();
        frAnomaliefile609->raise();
    };
}

// Builds the strip above the buttons: the two dates on the left, the filters on the right. Each
// group carries the marking colour that reappears on the buttons concerned.
QWidget *frm_Funzioni_Speciali::creaParametri()
{
    auto *area = new QFrame(corpo_);
    area->setObjectName("FrameParametri");
    area->setGeometry(px(60), px(60), px(LarghezzaFinestra - 60), px(1875));
    Label2 = new QLabel("Funzioni Speciali", area);
    Label2->setObjectName("Label2");
    Label2->setGeometry(6, 0, 300, 18);
    QFont titolo = Label2->font();
    titolo.setBold(true);
    titolo.setPointSizeF(titolo.pointSizeF() + 2);
    Label2->setFont(titolo);

    auto *date = new QGroupBox("Specifiche extra per le funzioni speciali contrassegnate con il colore azzurro ", area);
    date->setGeometry(2, 20, 392, 104);
    Marcatore(date, Azzurro, 6, 24, px(165), px(165));
    // Makes one date row and stores its label and button in the members passed by reference. The
    // caption starts as "...", which is not a date, so DataIn or DataOut stays empty until the
    // operator picks one.
    auto riga = [&](const QString &testo, QLabel *&etichetta, const char *nomeEtichetta, QPushButton *&bt,
                    const char *nomeBt, int y) {
        auto *l = new QLabel(testo, date);
        l->setGeometry(22, y, 60, 20);
        etichetta = new QLabel("...", date);
        etichetta->setObjectName(nomeEtichetta);
        etichetta->setGeometry(84, y, 100, 20);
        etichetta->setProperty("data", "1");
        bt = new QPushButton(":::", date);
        bt->setObjectName(nomeBt);
        bt->setGeometry(188, y, 30, 20);
    };
    riga("data in:", lDataIn, "lDataIn", btCalendarioIn, "btCalendarioIn", 22);
    riga("data out:", lDataOut, "lDataOut", btCalendarioOut, "btCalendarioOut", 52);

    auto *altre = new QGroupBox("Specifiche extra per le funzioni speciali contrassegnate con il colore giallo", area);
    altre->setGeometry(398, 20, 2 * LarghezzaParametro + 12, 104);
    // The second column starts six pixels after the first: 364 + 6 = 370, ending at 734 within a
    // group 740 wide.
    constexpr int destra = LarghezzaParametro + 6;
    cEnte = parametro(altre, "ente:", "cEnte", RossoChiaro, 2, 14);
    cCarico = parametro(altre, "carico:", "cCarico", VerdeChiaro, destra, 14);
    cLetturista = parametro(altre, "letturista:", "cLetturista", VerdeChiaro, 2, 38);
    cLocalita = parametro(altre, "località:", "cLocalita", VerdeChiaro, destra, 38);
    cComune = parametro(altre, "comune:", "cComune", VerdeChiaro, 2, 62);
    auto *ok = new QFrame(altre);
    ok->setGeometry(2, 84, 396, 20);
    Marcatore(ok, VerdeChiaro, 2, 4, px(165), px(165));
    cTuttiMaOk = new QCheckBox("Considera tutte quelle NON contrassegnate con OK", ok);
    cTuttiMaOk->setObjectName("cTuttiMaOk");
    cTuttiMaOk->setGeometry(16, 0, 378, 20);
    return area;
}

// Creates the buttons in command table order, then places them from the grid. Every index in
// Griglia and Sovrapposte needs a row in the command table, since btfunzione is indexed here
// without a bounds check.
void frm_Funzioni_Speciali::creaBottoni()
{
    for (int i = 0; i < fs::Comandi().size(); ++i) {
        const fs::Comando &c = fs::Comandi()[i];
        QPushButton *b = bottone(corpo_, c.didascalia, QString("btfunzione_%1").arg(i));
        if (!c.suggerimento.isEmpty())
            b->setToolTip(c.suggerimento);
        btfunzione << b;
    }
    btAcquisisciDefalchiJOV = bottone(corpo_, "Acquisisci Defalchi", "btAcquisisciDefalchiJOV");
    btEsci = bottone(corpo_, "Esci", "btEsci");
    // The lower-half test must precede the upper-half one, because 245 also passes the check
    // against 100. For {7, 4, 245} the index is 45, x is px(11460) = 764 and y is px(2130 + 7 *
    // 630) + 43 / 2 = 436 + 21 = 457, with a height of 21.
    auto posa = [&](int riga, int colonna, int contenuto) {
        const int x = px(Colonne[colonna]);
        const int y = px(PrimaRiga + riga * PassoRiga);
        if (contenuto == Defalchi)
            btAcquisisciDefalchiJOV->setGeometry(x, y, px(LarghezzaCella), px(AltezzaCella));
        else if (contenuto == Esci)
            btEsci->setGeometry(x, y, px(LarghezzaCella), px(AltezzaCella));
        else if (contenuto >= MezzaSotto)
            btfunzione[contenuto - MezzaSotto]->setGeometry(x, y + px(AltezzaCella) / 2, px(LarghezzaCella),
                                                            px(AltezzaCella) / 2);
        else if (contenuto >= MezzaSopra)
            btfunzione[contenuto - MezzaSopra]->setGeometry(x, y, px(LarghezzaCella), px(AltezzaCella) / 2);
        else
            btfunzione[contenuto]->setGeometry(x, y, px(LarghezzaCella), px(AltezzaCella));
    };
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 6; ++c)
            posa(r, c, Griglia[r][c]);
    // The half cells come last and are raised, so that they stay visible and clickable where they
    // share a cell with another button.
    for (const Cella &s : Sovrapposte) {
        posa(s.riga, s.colonna, s.contenuto);
        btfunzione[s.contenuto - MezzaSotto]->raise();
    }
    // The buttons that read the parameters carry the parameters' colours.
    const int lato = px(165);
    // The squares are centred on the button's height, so this has to follow the placement: a full
    // cell gives (43 - 11) / 2 = 16.
    Marcatore(btfunzione[6], Azzurro, 3, (btfunzione[6]->height() - lato) / 2, px(135), lato);
    Marcatore(btfunzione[7], RossoChiaro, 3, (btfunzione[7]->height() - lato) / 2, px(135), lato);
    Marcatore(btfunzione[11], VerdeChiaro, 3, (btfunzione[11]->height() - lato) / 2, px(135), lato);
}

// Builds the three panels that share the body with the buttons and appear only on demand. Their
// close buttons merely hide them, so contents survive until the next showing.
void frm_Funzioni_Speciali::creaRiquadriNascosti()
{
    frAnomaliefile609 = new QGroupBox(" Controllo dati flusso programmazione passaggi", corpo_);
    frAnomaliefile609->setObjectName("frAnomaliefile609");
    frAnomaliefile609->setGeometry(60, 150, 680, 420);
    tanomalieflusso = new QTextEdit(frAnomaliefile609);
    tanomalieflusso->setObjectName("tanomalieflusso");
    tanomalieflusso->setGeometry(8, 22, 664, 356);
    auto *chiudi = new QPushButton("Chiudi", frAnomaliefile609);
    chiudi->setObjectName("Command4");
    chiudi->setGeometry(592, 386, 80, 26);
    connect(chiudi, &QPushButton::clicked, frAnomaliefile609, &QWidget::hide);

    frCancellazioneRecordAnagraficaContatore =
        new QGroupBox("Cancellazione manuale record contatore su lavorazione master", corpo_);
    frCancellazioneRecordAnagraficaContatore->setObjectName("frCancellazioneRecordAnagraficaContatore");
    frCancellazioneRecordAnagraficaContatore->setGeometry(180, 200, 440, 160);
    auto *esegui = new QPushButton("Esegui cancellazione", frCancellazioneRecordAnagraficaContatore);
    esegui->setObjectName("cCancellazione");
    esegui->setGeometry(150, 120, 140, 28);
    connect(esegui, &QPushButton::clicked, this, [] { fs::Chiama("CANCELLAZIONE_MANUALE_RECORD_LETTURA"); });
    auto *x3 = new QPushButton("X", frCancellazioneRecordAnagraficaContatore);
    x3->setObjectName("Command3");
    x3->setGeometry(410, 4, 24, 22);
    connect(x3, &QPushButton::clicked, frCancellazioneRecordAnagraficaContatore, &QWidget::hide);

    frSelezioneParametriPerFotoControlli = new QFrame(corpo_);
    frSelezioneParametriPerFotoControlli->setObjectName("frSelezioneParametriPerFotoControlli");
    frSelezioneParametriPerFotoControlli->setFrameShape(QFrame::Box);
    // Laid over the command buttons: it hides them rather than letting them show through.
    frSelezioneParametriPerFotoControlli->setAutoFillBackground(true);
    frSelezioneParametriPerFotoControlli->setGeometry(px(2760), px(2040), 380, 130);
    auto *lt = new QLabel("TERMINALE:", frSelezioneParametriPerFotoControlli);
    lt->setGeometry(8, 10, 100, 20);
    cmbTerminali = new QComboBox(frSelezioneParametriPerFotoControlli);
    cmbTerminali->setObjectName("cmbTerminali");
    cmbTerminali->setEditable(true);
    cmbTerminali->setEditText("Combo1");
    cmbTerminali->setGeometry(110, 8, 150, 22);
    auto *ld = new QLabel("DATA LETTURA:", frSelezioneParametriPerFotoControlli);
    ld->setGeometry(8, 40, 100, 20);
    lData = new QLabel(frSelezioneParametriPerFotoControlli);
    lData->setObjectName("lData");
    lData->setProperty("data", "1");
    lData->setGeometry(110, 40, 110, 20);
    auto *cambia = new QPushButton(":::", frSelezioneParametriPerFotoControlli);
    cambia->setObjectName("btCambiaDataLettura");
    cambia->setGeometry(226, 40, 34, 20);
    connect(cambia, &QPushButton::clicked, this, &frm_Funzioni_Speciali::btCambiaDataLettura_Click);
    auto *invia =
        new QPushButton("Invia richiesta creazione file zip foto da controllare", frSelezioneParametriPerFotoControlli);
    invia->setObjectName("Command1");
    invia->setGeometry(8, 72, 364, 48);
    connect(invia, &QPushButton::clicked, this, [] { fs::Chiama("Command1_Click"); });
    auto *x2 = new QPushButton("X", frSelezioneParametriPerFotoControlli);
    x2->setObjectName("Command2");
    x2->setGeometry(350, 4, 24, 22);
    connect(x2, &QPushButton::clicked, frSelezioneParametriPerFotoControlli, &QWidget::hide);

    // Hidden explicitly, because child widgets made before their window is shown would otherwise
    // appear with it.
    frAnomaliefile609->hide();
    frCancellazioneRecordAnagraficaContatore->hide();
    frSelezioneParametriPerFotoControlli->hide();
}

// Builds the progress widgets along the bottom edge, 667 pixels down, and the opening timer. The
// status line remains visible while the bars, their caption and the text box start hidden.
void frm_Funzioni_Speciali::creaLavoro()
{
    const int basso = px(10005);
    bar = new QProgressBar(corpo_);
    bar->setObjectName("bar");
    bar->setGeometry(4, basso - 44, 400, 14);
    bar2 = new QProgressBar(corpo_);
    bar2->setObjectName("bar2");
    bar2->setGeometry(408, basso - 44, 300, 14);
    lBar = new QLabel(corpo_);
    lBar->setObjectName("lBar");
    lBar->setGeometry(712, basso - 44, 90, 14);
    lblstato = new QLabel(corpo_);
    lblstato->setObjectName("lblstato");
    lblstato->setGeometry(4, basso - 22, width() - 8, 18);
    tinfo = new QTextEdit(corpo_);
    tinfo->setObjectName("tinfo");
    // The casts give the braced list a single element type; with mixed pointer types the loop
    // would not compile.
    for (QWidget *w : {static_cast<QWidget *>(bar), static_cast<QWidget *>(bar2), static_cast<QWidget *>(lBar),
                       static_cast<QWidget *>(tinfo)})
        w->hide();
    TimerApertura = new QTimer(this);
    TimerApertura->setObjectName("TimerApertura");
    TimerApertura->setSingleShot(true);
    TimerApertura->setInterval(200);
}

void frm_Funzioni_Speciali::collega()
{
    // The index is captured by value, so each button keeps its own number after the loop has moved
    // on.
    for (int i = 0; i < btfunzione.size(); ++i)
        connect(btfunzione[i], &QPushButton::clicked, this, [this, i] { btfunzione_Click(i); });
    connect(btAcquisisciDefalchiJOV, &QPushButton::clicked, this, [] { fs::Chiama("btAcquisisciDefalchiJOV_Click"); });
    connect(btEsci, &QPushButton::clicked, this, &QDialog::reject);
    connect(btCalendarioIn, &QPushButton::clicked, this, &frm_Funzioni_Speciali::btCalendarioIn_Click);
    connect(btCalendarioOut, &QPushButton::clicked, this, &frm_Funzioni_Speciali::btCalendarioOut_Click);
    connect(TimerApertura, &QTimer::timeout, this, &frm_Funzioni_Speciali::TimerApertura_Timer);
}

// Loads the lists under the busy state, then adapts three buttons to the installation. Their
// indices are rows of the command table, so reordering that table means changing them here too.
void frm_Funzioni_Speciali::TimerApertura_Timer()
{
    // Matters when the method is called directly: it cancels a pending timeout that would load
    // everything a second time.
    TimerApertura->stop();
    ui::busy(true);
    AggiornaComboEnti();
    AggiornaComboLetturisti();
    AggiornaComboCarichi();
    AggiornaComboLocalita();
    AggiornaComboComuni();
    const QString azienda = main_prg::Azienda;
    btfunzione[30]->setEnabled(fs::AbilitaLegge117(azienda));
    btfunzione[20]->setText(fs::DidascaliaRipassi(azienda, main_prg::AppaltoCorrente));
    btfunzione[52]->setText(fs::DidascaliaDuplica(azienda));
    ui::busy(false);
}

// A single client is selected at once, as there is nothing to choose; with none or several the box
// stays unselected and tools receive an empty client.
void frm_Funzioni_Speciali::AggiornaComboEnti()
{
    cEnte->clear();
    cEnte->addItems(fs::VociEnti());
    cEnte->setCurrentIndex(cEnte->count() == 1 ? 0 : -1);
}

// Filling an empty combo box makes its first entry current. Resetting the index to -1 keeps that
// entry from acting as a filter nobody chose; the load, locality and town lists do the same.
void frm_Funzioni_Speciali::AggiornaComboLetturisti()
{
    cLetturista->clear();
    cLetturista->addItems(fs::VociLetturisti());
    cLetturista->setCurrentIndex(-1);
}

void frm_Funzioni_Speciali::AggiornaComboCarichi()
{
    QList<QPair<QString, QString>> carichi;
    platform::FlexGrid *g = Fuzioni::ListePrincipale().Griglia_Carichi;
    // Row 0 is skipped as the grid's heading. Without a grid the loop does not run and VociCarichi
    // gets an empty list.
    for (int r = 1; g && r < g->Rows(); ++r)
        carichi.append({Fuzioni::GetValoreGriglia(g, r, "id"), Fuzioni::GetValoreGriglia(g, r, "descrizione")});
    cCarico->clear();
    cCarico->addItems(fs::VociCarichi(carichi));
    cCarico->setCurrentIndex(-1);
}

void frm_Funzioni_Speciali::AggiornaComboLocalita()
{
    // The column name and the entries come from the same answer and must be stored together,
    // because the filters callback hands both to the tools.
    const fs::Localita l = fs::VociLocalita(main_prg::LavorazioneCorrente);
    campoLocalitaComune = l.campo;
    cLocalita->clear();
    cLocalita->addItems(l.voci);
    cLocalita->setCurrentIndex(-1);
}

void frm_Funzioni_Speciali::AggiornaComboComuni()
{
    cComune->clear();
    cComune->addItems(fs::VociComuni(main_prg::LavorazioneCorrente));
    cComune->setCurrentIndex(-1);
}

// Stores the checked dates before dispatching, so a command never sees those of an earlier press.
// The window-dependent steps travel as callbacks in the Ambiente, which leaves the choice of when
// to run them to fs::Esegui.
void frm_Funzioni_Speciali::btfunzione_Click(int indice)
{
    DataIn = Fuzioni::IsData(lDataIn->text()) ? lDataIn->text() : QString();
    DataOut = Fuzioni::IsData(lDataOut->text()) ? lDataOut->text() : QString();
    fs::Ambiente a;
    a.controllaSelezione = [](const QString &modo) { return Fuzioni::ControllaSelezioneLavorazione(modo); };
    a.mostraFotoControlli = [this] { MostraFotoControlli(); };
    fs::Esegui(indice, a);
}

void frm_Funzioni_Speciali::MostraFotoControlli()
{
    lData->setText(QDate::currentDate().toString("dd/MM/yyyy"));
    const QStringList voci = fs::VociTerminaliLavorazione(main_prg::LavorazioneCorrente);
    // Filling the cleared box selects its first terminal, and here that selection is kept. With no
    // entries the box is left untouched.
    if (!voci.isEmpty()) {
        cmbTerminali->clear();
        cmbTerminali->addItems(voci);
    }
    frSelezioneParametriPerFotoControlli->move(px(2760), px(2040));
    frSelezioneParametriPerFotoControlli->show();
    frSelezioneParametriPerFotoControlli->raise();
}

// Shared by the three calendar buttons. With ordina false the calendar is first given the label's
// own date; with true the from and to captions are put through the ordering step afterwards, even
// if the calendar was cancelled.
void frm_Funzioni_Speciali::scegliData(QLabel *etichetta, bool ordina)
{
    if (!ordina)
        calendario::datainiziale = etichetta->text();
    if (calendario::Mostra()) {
        const QString scelta = main_prg::DataSelezionata;
        // An unchanged or invalid choice leaves the caption as it was.
        if (scelta != etichetta->text() && Fuzioni::IsData(scelta))
            etichetta->setText(scelta);
    }
    if (!ordina)
        return;
    QString da = lDataIn->text();
    QString a = lDataOut->text();
    // The ordering works on copies, and the captions are rewritten only when it returns true.
    if (Fuzioni::OrdinaDateEtichette(da, a)) {
        lDataIn->setText(da);
        lDataOut->setText(a);
    }
}

void frm_Funzioni_Speciali::btCalendarioIn_Click()
{
    scegliData(lDataIn, true);
}

void frm_Funzioni_Speciali::btCalendarioOut_Click()
{
    scegliData(lDataOut, true);
}

void frm_Funzioni_Speciali::btCambiaDataLettura_Click()
{
    scegliData(lData, false);
}

// This and the following methods let menus run a command by name. The string is the key given to
// the dispatcher, so it has to change together with the name used there.
void frm_Funzioni_Speciali::RicercaSuLavorazioni()
{
    fs::Chiama("RicercaSuLavorazioni");
}

void frm_Funzioni_Speciali::Impostazione_Orario_Spedizione_Automatica()
{
    fs::Chiama("Impostazione_Orario_Spedizione_Automatica");
}

void frm_Funzioni_Speciali::AGGIUNTA_MANUALE_RECORD_LETTURA()
{
    fs::Chiama("AGGIUNTA_MANUALE_RECORD_LETTURA");
}

void frm_Funzioni_Speciali::CANCELLAZIONE_MANUALE_RECORD_LETTURA()
{
    fs::Chiama("CANCELLAZIONE_MANUALE_RECORD_LETTURA");
}

void frm_Funzioni_Speciali::duplica_lavorazione()
{
    fs::Chiama("duplica_lavorazione");
}

void frm_Funzioni_Speciali::AggiornaDataeFasciaOrariax218(const QString &ente)
{
    // The only one of these calls that passes an argument: the client, as a one-element list.
    fs::Chiama("AggiornaDataeFasciaOrariax218", {ente});
}

void frm_Funzioni_Speciali::Esporta_Letture_Particolari()
{
    fs::Chiama("Esporta_Letture_Particolari");
}

// Takes the same path as a click, dates included. Until the opening timer has run the lists are
// empty, so the tools read empty strings for the client and the other filters.
void frm_Funzioni_Speciali::EseguiComando(int indice)
{
    btfunzione_Click(indice);
}
