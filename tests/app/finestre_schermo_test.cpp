// Every window the program registers, opened on the demonstration installation on a 1600x900
// screen (tests/CMakeLists.txt gives this test that screen, and a 1366x768 one beside it) from the
// window that opens it in the program, so that it carries what its opener's look hands down: each
// fits the screen in a window manager's frame, shows its captions whole, has a title of its own and
// text that reads on its background. The main window and the grid viewer too.

#include "import/FixtureCartoline.h"
#include "import/gui/Immagine_Adattata.h"
#include "import/replycards/frm_InsertLetturaDaCartScansionate.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/frm_Attesa.h"
#include "shared/frm_Griglia_Excel.h"
#include "startup/main_prg_Globali.h"
#include "support/Ingombri.h"
#include "support/LadderDb.h"
#include "support/LettureDiProva.h"
#include "support/Schermate.h"
#include "tools/Funzioni_Speciali_Comandi.h"
#include "tools/gui/BottoneComando.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// The area that windows may use on the primary screen, which can be less than the whole screen
// where the desktop keeps a bar.
QRect Schermo()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The smaller screen beside the office's, for the windows that size themselves to their screen. (The
// offscreen platform takes its screens in the order of their names: the office's comes first and
// is the primary screen, where windows open.)
QScreen *SchermoPiccolo()
{
    for (QScreen *s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen())
            return s;
    // Null on a display with one screen; the caller decides whether that is acceptable.
    return nullptr;
}

// Shows the window as its opener would and lets its opening timers run.
void Mostra(QWidget *w, int attesa = 450)
{
    w->show();
    // A failed assertion leaves only this function. The caller goes on unless it looks at
    // HasFatalFailure itself.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // The wait keeps the event loop running, so single-shot timers started on opening can fire.
    // Trial windows have none and pass 0.
    QTest::qWait(attesa);
}

// What `verifica` finds on a trial window holding what `crea` puts in it.
QStringList SuFinestraDiProva(const std::function<void(QWidget *)> &crea,
                              const std::function<QStringList(QWidget *)> &verifica)
{
    // The dialog owns the controls that crea adds and takes them with it at the end; the answer is
    // plain text and outlives them.
    QDialog d;
    d.setObjectName("prova");
    d.resize(400, 200);
    crea(&d);
    Mostra(&d, 0);
    return verifica(&d);
}

// A maximised window gets from the window manager the screen less its frame.
void ComeMassimizzata(QWidget *w, const QRect &schermo)
{
    if (!w->isMaximized())
        return;
    // The maximised state goes first, since the geometry set next is meant for a normal window.
    w->setWindowState(Qt::WindowNoState);
    w->setGeometry(QRect(schermo.topLeft(), schermo.size().shrunkBy(zt::CorniceTipica)));
    // Lets the resize reach the window's layout before anything is measured.
    QTest::qWait(50);
}

// Runs every screen check on a window already shown. The checks are expectations, not assertions,
// so one run reports all that is wrong with a window.
void VerificaFinestra(QWidget *w, const QString &nome, const QRect &schermo = Schermo())
{
    ComeMassimizzata(w, schermo);
    w->grab(); // lays out and paints: the elided captions set their tool tips
    // The pictures are taken before the checks, so a window that fails them still has its picture.
    zt::salvaSchermata(w, nome);
    zt::salvaSchermo(nome);
    const QString fuori = zt::FuoriDalloSchermo(w, schermo);
    EXPECT_TRUE(fuori.isEmpty()) << fuori.toStdString();
    const QStringList tagliate = zt::DidascalieTagliate(w);
    EXPECT_TRUE(tagliate.isEmpty()) << tagliate.join('\n').toStdString();
    const QString titolo = zt::SenzaTitolo(w);
    EXPECT_TRUE(titolo.isEmpty()) << titolo.toStdString();
    const QStringList illeggibili = zt::TestiIlleggibili(w);
    EXPECT_TRUE(illeggibili.isEmpty()) << illeggibili.join('\n').toStdString();
    // Last, as it closes a window without a frame.
    const QStringList senzaCornice = zt::SenzaCornice(w, schermo);
    EXPECT_TRUE(senzaCornice.isEmpty()) << senzaCornice.join('\n').toStdString();
}

// The window in front, as it is when the user gives a command in it: the windows it opens are
// made over it (their makers take the active window for their parent).
void Attiva(QWidget *w)
{
    // Activation is a request to the window system and takes effect later, hence the wait before
    // the active window is compared.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_EQ(QApplication::activeWindow(), w);
}

// The windows the special-functions console opens: those of its buttons and those of the
// procedures behind its buttons.
QStringList ApertiDallaConsole()
{
    QStringList nomi = {"frm_ricerca_lavorazioni",
                        "frmCercaInTuttoArchivio",
                        "frmSettaggiScansioni",
                        "frm_CambioDataFoto",
                        "frm_KQ",
                        "frm_AggiuntaManualeRecordLettura",
                        "frCancellazioneRecordAnagraficaContatore"};
    // A command's window may be registered under either of its names, so both are listed. An empty
    // or unregistered name does no harm, because the list is only searched for names that are
    // registered.
    for (const funzioni_speciali::Comando &c : funzioni_speciali::Comandi())
        if (c.azione == funzioni_speciali::Azione::Finestra)
            nomi << c.nome << c.nomeAlternativo;
    return nomi;
}

// The windows the reading editor opens over itself; the others it opens have no parent.
const QStringList ApertiDallEditor = {"frm_Segnalazioni"};

} // namespace

// The checks themselves, on windows made to fail them.
TEST(Ingombri, AWindowMustFitTheScreenInItsFrame)
{
    // The same size may fit or not depending on the frame: a window as tall as the screen fails
    // with a frame, whose title bar needs room too, and passes without one.
    struct Caso {
        const char *nome;
        QRect dove;
        bool senzaCornice, fuori;
    };
    const QRect s = Schermo();
    const Caso casi[] = {
        {"too wide", QRect(-21, 127, 1643, 646), false, true},
        {"screen less the frame", QRect(0, 0, s.width() - 8, s.height() - 34), false, false},
        {"as tall as the screen", QRect(300, 0, 1000, s.height()), false, true},
        {"frameless, the whole screen", s, true, false},
        {"frameless, past the right edge", QRect(10, 0, s.width(), 400), true, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        QDialog d(nullptr, c.senzaCornice ? Qt::FramelessWindowHint : Qt::WindowFlags());
        d.setObjectName("prova");
        d.setGeometry(c.dove);
        // The dialog is never shown: its geometry and its window flags are enough for this check.
        EXPECT_EQ(zt::FuoriDalloSchermo(&d, s).isEmpty(), !c.fuori) << zt::FuoriDalloSchermo(&d, s).toStdString();
    }
}

// Framed windows are accepted in all their cases here, as their frame already gives them a title,
// a handle to move by and a way to close.
TEST(Ingombri, AWindowWithoutAFrameShowsItsTitleMovesByItIsPlacedAndClosesOnEscape)
{
    struct Caso {
        const char *nome;
        bool senzaCornice, titoloFermo, alCentro, chiudeConEsc;
        // One word or phrase for each complaint expected; empty when the window must pass.
        QStringList manca;
        // Differs from the window title only in capitals and leading blanks, so the check has to
        // ignore both to find the title inside the window.
        const char *etichetta = "  PROVA SENZA CORNICE";
    };
    const Caso casi[] = {
        {"framed, in the corner", false, false, false, true, {}},
        {"frameless, placed, moved by its title", true, false, true, true, {}},
        {"frameless, left in the corner", true, false, false, true, {"corner"}},
        {"frameless, its title takes the mouse", true, true, true, true, {"does not move"}},
        {"frameless, Escape taken", true, false, true, false, {"Escape"}},
        {"frameless, Escape taken, an ok button", true, false, true, false, {}},
        {"frameless, its title nowhere inside", true, false, true, true, {"no title of its own"}, "  ALTRO"},
        {"framed, its title in the frame", false, false, true, true, {}, "  ALTRO"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        QDialog d(nullptr, c.senzaCornice ? Qt::FramelessWindowHint : Qt::WindowFlags());
        d.setObjectName("prova");
        d.setWindowTitle("Prova senza cornice");
        d.resize(400, 200);
        auto *l = new QLabel(QString::fromLatin1(c.etichetta), &d);
        // The label covers the whole dialog, so a drag on the title always starts on the label.
        l->setGeometry(0, 0, 400, 200);
        // A label with selectable text keeps the mouse events for itself, so the dialog behind it
        // never sees the drag.
        if (c.titoloFermo)
            l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Returning true from an event filter stops the event there. The dialog never receives
        // Escape and stays open.
        struct Inghiotte : QObject {
            bool eventFilter(QObject *, QEvent *e) override { return e->type() == QEvent::KeyPress; }
        } inghiotte;
        if (!c.chiudeConEsc)
            d.installEventFilter(&inghiotte);
        // Only the case that takes Escape and still expects no complaint gets a button: a visible
        // way to close makes up for the missing key.
        if (c.manca.isEmpty() && !c.chiudeConEsc)
            (new QPushButton("ok", &d))->setGeometry(340, 170, 50, 24);
        // Half of the 400x200 size is taken from the screen's centre to place the window in the
        // middle.
        d.move(c.alCentro ? Schermo().center() - QPoint(200, 100) : Schermo().topLeft());
        Mostra(&d, 0);
        const QString trovato = zt::SenzaCornice(&d, Schermo()).join('\n');
        for (const QString &m : c.manca)
            EXPECT_TRUE(trovato.contains(m)) << m.toStdString() << " in: " << trovato.toStdString();
        // Complaints come one per line, so the lines are the newlines plus one, or none for an
        // empty text. The count must match too, or an extra complaint would go unnoticed.
        EXPECT_EQ(trovato.count('\n') + (trovato.isEmpty() ? 0 : 1), c.manca.size()) << trovato.toStdString();
    }
}

// Each case builds one control and says whether its caption is cut. Most sizes are derived from
// the caption's measured width, so they follow the font the test runs with.
TEST(Ingombri, ACaptionMustShowWholeInItsControl)
{
    struct Caso {
        const char *nome;
        std::function<void(QWidget *)> crea;
        bool tagliata;
    };
    const QString lungo = "Genera solo query Letture";
    // Width of the text in pixels in the window's own font; the cases add or take a few pixels to
    // land on one side of the limit.
    const auto larghezza = [](QWidget *w, const QString &t) { return w->fontMetrics().horizontalAdvance(t); };
    const Caso casi[] = {
        {"label wide enough",
         [&](QWidget *f) { (new QLabel(lungo, f))->setGeometry(0, 0, larghezza(f, lungo) + 2, 20); }, false},
        {"label too narrow",
         [&](QWidget *f) { (new QLabel(lungo, f))->setGeometry(0, 0, larghezza(f, lungo) - 10, 20); }, true},
        {"label past its frame's edge",
         [&](QWidget *f) {
             // The label itself is wide enough, but it starts at 20 in a frame 60 wide, and a
             // child is painted only inside its parent.
             auto *cornice = new QWidget(f);
             cornice->setGeometry(0, 0, 60, 30);
             (new QLabel(lungo, cornice))->setGeometry(20, 0, larghezza(f, lungo) + 2, 20);
         },
         true},
        {"label wholly outside its frame",
         [&](QWidget *f) {
             // The label begins at 100, past the frame's 60, so none of it is ever seen and it is
             // not reported as cut.
             auto *cornice = new QWidget(f);
             cornice->setGeometry(0, 0, 60, 30);
             (new QLabel(lungo, cornice))->setGeometry(100, 0, 50, 20);
         },
         false},
        {"wrapped label, lines enough",
         [&](QWidget *f) {
             // The width holds "query Letture" but not the whole caption, so the text breaks into
             // lines, and 60 pixels of height have room for them.
             auto *l = new QLabel(lungo, f);
             l->setWordWrap(true);
             l->setGeometry(0, 0, larghezza(f, "query Letture") + 4, 60);
         },
         false},
        {"wrapped label, lines cut",
         [&](QWidget *f) {
             // Same width as above but one line of height, so the lines after the first are lost.
             auto *l = new QLabel(lungo, f);
             l->setWordWrap(true);
             l->setGeometry(0, 0, larghezza(f, "query Letture") + 4, f->fontMetrics().height());
         },
         true},
        {"label showing \"…\" with its text as tool tip",
         [&](QWidget *f) {
             // A caption shortened on purpose is accepted when the tool tip gives the full text.
             auto *l = new QLabel(lungo, f);
             l->setToolTip(lungo);
             l->setGeometry(0, 0, 40, 20);
         },
         false},
        {"button too narrow", [&](QWidget *f) { (new QPushButton("Command9", f))->setGeometry(0, 0, 17, 17); }, true},
        {"button wide enough",
         [&](QWidget *f) { (new QPushButton("Command9", f))->setGeometry(0, 0, larghezza(f, "Command9") + 20, 30); },
         false},
        {"check box too narrow",
         [&](QWidget *f) { (new QCheckBox("Coordinate", f))->setGeometry(0, 0, larghezza(f, "Coordinate"), 20); },
         true},
        {"option button too narrow",
         [&](QWidget *f) { (new QRadioButton(lungo, f))->setGeometry(0, 0, larghezza(f, lungo), 20); }, true},
        {"option button wide enough",
         [&](QWidget *f) { (new QRadioButton(lungo, f))->setGeometry(0, 0, larghezza(f, lungo) + 40, 20); }, false},
        {"combo box narrower than an entry",
         [&](QWidget *f) {
             // The current entry, "1 - ACQUA", fits. The box is judged by its longest entry, which
             // would be cut once chosen.
             auto *c = new QComboBox(f);
             c->addItems({"1 - ACQUA", "1 - ENTE DIMOSTRATIVO"});
             c->setGeometry(0, 0, larghezza(f, "1 - ENTE DIM") + 30, 24);
         },
         true},
        {"command button wrapping over its lines",
         [&](QWidget *f) { (new BottoneComando(lungo, f))->setGeometry(0, 0, larghezza(f, "query Letture") + 12, 40); },
         false},
        {"command button with lines cut",
         [&](QWidget *f) { (new BottoneComando(lungo, f))->setGeometry(0, 0, larghezza(f, "query Letture") + 12, 14); },
         true},
        {"headerless grid with a cell too narrow",
         [&](QWidget *f) {
             // With its headings hidden the grid has only cells to judge, so the cell texts must
             // be measured too.
             auto *g = new platform::FlexGrid(f);
             g->setCols(2);
             g->setRows(2);
             g->horizontalHeader()->hide();
             g->setColWidth(0, 60 * 15);
             g->setTextMatrix(1, 0, "ordine utenza");
             g->setGeometry(0, 0, 300, 100);
         },
         true},
        {"grid heading wider than its column",
         [&](QWidget *f) {
             // The bars separate the headings and the leading signs give the alignment, so the
             // first column reads "indice nuovo". It gets 6 pixels less than that text needs.
             auto *g = new platform::FlexGrid(f);
             g->FormatString(">indice nuovo|<Via");
             g->setColumnWidth(0, larghezza(f, "indice nuovo") - 6);
             g->setGeometry(0, 0, 300, 100);
         },
         true},
        {"grid heading as wide as its column allows",
         [&](QWidget *f) {
             // The 20 pixels beyond the text leave room for the margins a heading is drawn with.
             auto *g = new platform::FlexGrid(f);
             g->FormatString(">indice nuovo|<Via");
             g->setColumnWidth(0, larghezza(f, "indice nuovo") + 20);
             g->setGeometry(0, 0, 300, 100);
         },
         false},
        {"hidden grid column with a long heading",
         [&](QWidget *f) {
             // A width of 20 would cut the heading, but a hidden column shows none.
             auto *g = new platform::FlexGrid(f);
             g->FormatString(">indice nuovo|<Via");
             g->setColumnWidth(0, 20);
             g->setColHidden(0, true);
             g->setGeometry(0, 0, 300, 100);
         },
         false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const QStringList tagliate = SuFinestraDiProva(c.crea, zt::DidascalieTagliate);
        // Only whether something was reported is compared; the texts are printed when a case
        // fails.
        EXPECT_EQ(!tagliate.isEmpty(), c.tagliata) << tagliate.join('\n').toStdString();
    }
}

// The ratio goes from 1 for two equal colours to 21 for black on white, as in the web
// accessibility guidelines.
TEST(Ingombri, ContrastRunsFromOneToTwentyOne)
{
    EXPECT_NEAR(zt::Contrasto(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(zt::Contrasto(Qt::white, Qt::white), 1.0, 0.01);
    // Grey 118 is #767676, which the label cases below use as a text just clear enough on white.
    EXPECT_NEAR(zt::Contrasto(QColor(118, 118, 118), Qt::white), 4.54, 0.01);
}

// A text is judged against what is really painted behind it: its own background, a frame's, a
// button's face or the window's grey. A disabled text is exempt, so pale grey passes there.
TEST(Ingombri, ATextMustStandOutFromWhatIsBehindIt)
{
    struct Caso {
        const char *nome;
        std::function<void(QWidget *)> crea;
        bool illeggibile;
    };
    // Returns the label so that a case can go on to disable it or change its text.
    const auto etichetta = [](QWidget *f, const QString &stile) {
        auto *l = new QLabel("codice utente:", f);
        l->setStyleSheet(stile);
        l->setGeometry(10, 10, 200, 24);
        return l;
    };
    const Caso casi[] = {
        {"black label on the window's grey", [&](QWidget *f) { etichetta(f, {}); }, false},
        {"white label on the window's grey", [&](QWidget *f) { etichetta(f, "color: white;"); }, true},
        {"white label on its own dark background",
         [&](QWidget *f) { etichetta(f, "color: white; background: #2b3440;"); }, false},
        // Either side of the least contrast, on a background of its own: 4.5:1 and 3.5:1.
        {"dark grey label on white", [&](QWidget *f) { etichetta(f, "color: #767676; background: white;"); }, false},
        {"mid grey label on white", [&](QWidget *f) { etichetta(f, "color: #888888; background: white;"); }, true},
        {"grey label on a grey of its own",
         [&](QWidget *f) { etichetta(f, "color: rgb(224, 224, 224); background: rgb(153, 153, 153);"); }, true},
        {"white label on a dark frame",
         [&](QWidget *f) {
             // The frame's style sheet reaches the label inside it. The label has no background of
             // its own, so the dark one behind it must be found through the parent.
             auto *cornice = new QFrame(f);
             cornice->setStyleSheet("QFrame { background: #2b3440; } QLabel { color: white; }");
             cornice->setGeometry(0, 0, 300, 60);
             (new QLabel("ente:", cornice))->setGeometry(10, 10, 100, 24);
         },
         false},
        {"disabled grey label", [&](QWidget *f) { etichetta(f, "color: #c0c0c0;")->setEnabled(false); }, false},
        {"white check box on the window's grey",
         [&](QWidget *f) {
             // The caption of a check box is painted straight on the window, so white fails as it
             // does for a label.
             auto *c = new QCheckBox("Parola intera", f);
             c->setStyleSheet("color: white;");
             c->setGeometry(10, 10, 200, 24);
         },
         true},
        {"white button caption on its light face",
         [&](QWidget *f) {
             // A button paints its own face, so the caption is compared with that and not with the
             // window.
             auto *b = new QPushButton("Filtra", f);
             b->setStyleSheet("color: white;");
             b->setGeometry(10, 10, 120, 30);
         },
         true},
        {"black button caption on its light face",
         [&](QWidget *f) { (new QPushButton("Filtra", f))->setGeometry(10, 10, 120, 30); }, false},
        {"white rich text on the window's grey",
         [&](QWidget *f) { etichetta(f, {})->setText("<span style=\"color: white;\">Altre foto</span>"); }, true},
        {"white link on a dark frame",
         [&](QWidget *f) {
             // The colour comes from the markup inside the text here, not from a style sheet or
             // the palette.
             auto *cornice = new QFrame(f);
             cornice->setStyleSheet("QFrame { background: #404040; }");
             cornice->setGeometry(0, 0, 300, 60);
             (new QLabel("<a href=\"#\" style=\"color: white;\">Altre foto</a>", cornice))
                 ->setGeometry(10, 10, 100, 24);
         },
         false},
        {"white group box title on the window's grey",
         [&](QWidget *f) {
             // The title is drawn by the group box itself, not by a label, so it has to be looked
             // for separately.
             auto *g = new QGroupBox("RICERCHE", f);
             g->setStyleSheet("QGroupBox { color: white; }");
             g->setGeometry(10, 10, 200, 80);
         },
         true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const QStringList illeggibili = SuFinestraDiProva(c.crea, zt::TestiIlleggibili);
        EXPECT_EQ(!illeggibili.isEmpty(), c.illeggibile) << illeggibili.join('\n').toStdString();
    }
}

// A dark window's rule for its labels reaches the windows opened over it.
TEST(Ingombri, AWindowOpenedOverAnotherCarriesItsOpenersLook)
{
    QDialog opener;
    opener.setObjectName("opener");
    opener.setWindowTitle("Funzioni Speciali");
    // The background rule names this dialog alone, while the label rule names a class and so
    // applies to everything below the dialog, child windows included.
    opener.setStyleSheet("QDialog#opener { background: #2b3440; } QLabel { color: white; }");
    opener.resize(400, 200);
    Mostra(&opener, 0);
    // Being a child of the opener is what passes the style sheet on; without a parent the label
    // would keep its usual dark text.
    QDialog finestra(&opener);
    finestra.setObjectName("finestra");
    finestra.setWindowTitle("RICERCHE");
    finestra.resize(300, 100);
    (new QLabel("matricola:", &finestra))->setGeometry(10, 10, 100, 24);
    Mostra(&finestra, 0);
    // The opener has no text of its own, and the label of the window over it must not be counted
    // here.
    EXPECT_EQ(zt::TestiIlleggibili(&opener).size(), 0);
    // The label turns white but its window keeps the usual light background, so this is the one
    // unreadable text.
    EXPECT_EQ(zt::TestiIlleggibili(&finestra).size(), 1);
}

// A title of blanks counts as none, and so does one that merely repeats the program's name or the
// opener's title.
TEST(Ingombri, AWindowMustHaveATitleOfItsOwn)
{
    struct Caso {
        // A null title stands for the program's own name, which is known only when the test runs.
        const char *nome, *titolo, *titoloOpener;
        bool senza;
    };
    const Caso casi[] = {
        {"titled", "CHIUDI LETTURE NON TRATTATE", "Funzioni Speciali", false},
        {"untitled", "", "Funzioni Speciali", true},
        {"blanks only", "  ", "Funzioni Speciali", true},
        {"the program's own name", nullptr, "Funzioni Speciali", true},
        {"its opener's title", "Funzioni Speciali", "Funzioni Speciali", true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        QDialog opener;
        opener.setWindowTitle(c.titoloOpener);
        // The opener must be the parent, as that is where the check finds the title to compare
        // with.
        QDialog d(&opener);
        d.setObjectName("prova");
        d.setWindowTitle(c.titolo ? QString(c.titolo) : QCoreApplication::applicationName());
        EXPECT_EQ(!zt::SenzaTitolo(&d).isEmpty(), c.senza) << zt::SenzaTitolo(&d).toStdString();
    }
}

class FinestreSulloSchermo : public zt::LadderDbTest {
protected:
    // The demonstration installation as scripts/run makes it, its main window open on a work order.
    void avvia()
    {
        // An assertion that fails inside this call leaves only that function, so the failure has
        // to be looked for before going on.
        apriInstallazionePrivata("finestre_schermo", dati.path(), CodiceAmministrazione);
        if (HasFatalFailure())
            return;
        frm_main::Autostart = nullptr; // the real splash and its phases
        // Ending the program from the main window must not end the test process; TearDown takes
        // this function away again.
        frm_main::TerminaProgramma = [] {};
        principale = std::make_unique<frm_main>();
        principale->Form_Load();
        // The opening timer stops when the splash phases are over; the main window is not ready
        // for use before that.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !principale->timer_apertura->isActive(); }, 5000));
        QTest::qWait(1);
        zt::LavorazioneDiProva l;
        l.progressivo = 7;
        l.letture = 30;
        QString errore;
        ASSERT_TRUE(zt::CreaLavorazione(mainDb(), siteDb(), l, nullptr, &errore)) << errore.toStdString();
        // The list is read after the work order has been created, or the order would not be in it.
        principale->APRI_LISTA_LAVORAZIONI({}, {}, {});
        const int riga = principale->Griglia_Lav->FindRow("7", principale->Griglia_Lav->ColIndex("lav"));
        // Row 0 holds the headings, so a row that can be opened is at least 1.
        ASSERT_GT(riga, 0);
        principale->Griglia_Lav->setRow(riga);
        // Opens the work order as a user would, by selecting its row and double-clicking, before a
        // reading is selected in the other grid.
        principale->Griglia_Lav_DblClick();
        principale->Griglia->setRow(1);
        // Messages from the opening are dropped, so that a later dump shows only what the window
        // under test has said.
        port.clear();
    }
    void TearDown() override
    {
        // The main window goes first, while the function that ends the program is still the
        // harmless one and the databases are still open.
        principale.reset();
        frm_main::TerminaProgramma = nullptr;
        zt::expectNoModalLeft();
        zt::LadderDbTest::TearDown();
    }

    // The card-by-card entry window, which the card-processing window opens over itself once the
    // week's scans are read: a self-reading card with its back, the kind with the larger pictures.
    void VerificaInserimentoCartoline(QWidget *console)
    {
        SCOPED_TRACE("frmInsertLetturaDaCartScansionate");
        // The settings window is made over the active window, so the console has to be in front
        // when its maker runs.
        Attiva(console);
        std::unique_ptr<QObject> o(ui::makeWindow("frmSettaggiScansioni"));
        auto *settaggi = qobject_cast<QWidget *>(o.get());
        ASSERT_NE(settaggi, nullptr);
        Mostra(settaggi, 0);
        // No "_" in the folder's path, which would hide the back.
        QTemporaryDir scansioni(QDir::tempPath() + "/cartoline-XXXXXX");
        ASSERT_TRUE(zt::ScriviCartolina(scansioni.filePath("CARTOLINA_0001.tif"), {}));
        // The back carries the next number and a final B. Only the front is listed in the record
        // below.
        ASSERT_TRUE(zt::ScriviCartolina(scansioni.filePath("CARTOLINA_0002B.tif"), {}));
        cartoline::RigaScansione r;
        r.nomefile = "CARTOLINA_0001.tif";
        // The entry window receives a pointer to this list, so the list is declared before the
        // window and outlives it.
        QList<cartoline::RigaScansione> righe{r};
        cartoline::Sessione sessione;
        sessione.cosa = "AUTOLETTURE";
        sessione.etichetta = "05 - 29/01/2024 - 04/02/2024";
        // The folder must end with a slash, as the file name is given separately.
        sessione.cartella = scansioni.path() + '/';
        frm_InsertLetturaDaCartScansionate w(settaggi);
        w.Imposta(sessione, &righe, {}, nullptr);
        Mostra(&w);
        // Without both pictures the check would measure a smaller layout than the one meant.
        ASSERT_TRUE(w.img->isVisible() && w.img2->isVisible()) << "both sides of the card shown";
        VerificaFinestra(&w, "frmInsertLetturaDaCartScansionate");
        w.close();
        settaggi->close();
    }

    // The windows that size themselves to their screen, opened on the smaller one.
    void VerificaSulloSchermoPiccolo()
    {
        SCOPED_TRACE("on the smaller screen");
        QScreen *piccolo = SchermoPiccolo();
        // Only the offscreen platform is sure to be given two screens, so elsewhere a missing one
        // skips the check and there it is a failure.
        if (!piccolo && QGuiApplication::platformName() != "offscreen")
            return; // a display of one screen (scripts/schermate)
        ASSERT_NE(piccolo, nullptr) << "the test's screens come from tests/app/schermo_1600x900.json";
        const QRect schermo = piccolo->availableGeometry();
        ASSERT_EQ(schermo.size(), QSize(1366, 768));
        // The window is placed on the smaller screen before it is shown, because it takes its size
        // from its screen while opening.
        const auto sulPiccolo = [&](QWidget *w) {
            w->move(schermo.topLeft());
            w->setScreen(piccolo);
        };
        Attiva(principale.get());
        {
            SCOPED_TRACE("frm_Settings");
            std::unique_ptr<QObject> o(ui::makeWindow("frm_Settings"));
            auto *w = qobject_cast<QWidget *>(o.get());
            ASSERT_NE(w, nullptr);
            sulPiccolo(w);
            // The window asks for the code while it opens, so the answer has to be waiting before
            // it is shown.
            port.answerInput(CodiceAmministrazione);
            Mostra(w);
            // A window that refuses to open closes itself; the dump then tells which messages it
            // gave.
            ASSERT_TRUE(w->isVisible()) << "it closed on opening: " << port.dump().toStdString();
            // The size in the name keeps this picture apart from the one taken on the larger
            // screen.
            VerificaFinestra(w, "frm_Settings_1366x768", schermo);
            w->close();
            port.clear();
        }
        SCOPED_TRACE("frm_Griglia_Excel");
        frm_Griglia_Excel griglia;
        sulPiccolo(&griglia);
        griglia.griglia_excel->setCols(3);
        griglia.griglia_excel->setRows(40);
        griglia.griglia_excel->FormatString("<Letturista|>Letture|<Note");
        Mostra(&griglia);
        VerificaFinestra(&griglia, "frm_Griglia_Excel_1366x768", schermo);
        griglia.close();
    }

    // Given both to the installation when it is created and to the settings window when it asks,
    // so the two always agree.
    static constexpr const char *CodiceAmministrazione = "271828";
    QTemporaryDir dati;
    // Declared after the data folder, so it would be destroyed before it even without the reset in
    // TearDown.
    std::unique_ptr<frm_main> principale;
};

// Windows are grouped by opener: first those opened from the main window, then the console's, then
// the reading editor's. The grid viewer and the wait window are built directly, and the smaller
// screen comes last.
TEST_F(FinestreSulloSchermo, EveryWindowFitsTheScreenIsTitledAndReadable)
{
    ASSERT_EQ(Schermo(), QRect(0, 0, 1600, 900)) << "the test's screen comes from tests/app/schermo_1600x900.json";
    avvia();
    if (HasFatalFailure())
        return;
    {
        SCOPED_TRACE("frm_main");
        VerificaFinestra(principale.get(), "frm_main");
    }
    // The windows that need what their opener sets up around them open through the opener.
    const QHash<QString, std::function<void()>> aperture = {
        {"frm_Edita_Lettura", [&] { principale->Griglia_DblClick(1); }},
    };
    // What each other window is given by the window or command that opens it.
    const QHash<QString, std::function<void(QObject *)>> preparazioni = {
        {"frm_Censimenti", [](QObject *w) { w->setProperty("Lavorazioni", "(7)"); }},
        {"frm_Settings", [&](QObject *) { port.answerInput(CodiceAmministrazione); }},
    };
    const QStringList nomi = ui::registeredWindows();
    // Guards against a registry that is empty or half filled, with which the loops below would
    // pass without checking much.
    ASSERT_GT(nomi.size(), 40);
    // Made by its maker over `opener`, as the program makes it.
    const auto verifica = [&](const QString &nome, QWidget *opener) {
        // Assertions in here leave only this function, so a window that cannot be opened is
        // reported and the remaining ones are still checked.
        SCOPED_TRACE(nome.toStdString());
        Attiva(opener);
        if (HasFatalFailure())
            return;
        // The opener has just been made active, so the maker takes it as the parent and the new
        // window inherits its style sheet.
        std::unique_ptr<QObject> o(ui::makeWindow(nome));
        auto *w = qobject_cast<QWidget *>(o.get());
        ASSERT_NE(w, nullptr);
        // The reports need a name to go by; a name the window gave itself is kept.
        if (w->objectName().isEmpty())
            w->setObjectName(nome);
        // Runs between making and showing, because the work orders and the code are needed as soon
        // as the window opens. Names without an entry give an empty function and are skipped.
        if (const auto p = preparazioni.value(nome))
            p(w);
        Mostra(w);
        ASSERT_TRUE(w->isVisible()) << "it closed on opening: " << port.dump().toStdString();
        VerificaFinestra(w, nome);
        w->close();
        port.clear();
    };
    const QStringList dallaConsole = ApertiDallaConsole();
    for (const QString &nome : nomi) {
        // Over the main window these would not get the look of their real opener, so they wait for
        // the blocks below.
        if (dallaConsole.contains(nome) || ApertiDallEditor.contains(nome))
            continue;
        if (const auto apri = aperture.value(nome)) {
            SCOPED_TRACE(nome.toStdString());
            // The checks run inside the handler, so if the window never opened they would all be
            // skipped in silence; this flag shows that it did.
            bool aperta = false;
            // The handler takes the place of the modal loop: it shows the window, checks it,
            // closes it and returns the result to the opener.
            port.onModal(nome, [&](QObject *o) {
                aperta = true;
                auto *w = qobject_cast<QWidget *>(o);
                Mostra(w);
                VerificaFinestra(w, nome);
                w->close();
                return 0;
            });
            apri();
            // The handler refers to variables of this turn of the loop, so it must be gone before
            // they are.
            port.onModal(nome, nullptr);
            EXPECT_TRUE(aperta) << port.dump().toStdString();
            port.clear();
            continue;
        }
        verifica(nome, principale.get());
    }
    {
        SCOPED_TRACE("over the console");
        Attiva(principale.get());
        std::unique_ptr<QObject> o(ui::makeWindow("frm_Funzioni_Speciali"));
        auto *console = qobject_cast<QWidget *>(o.get());
        ASSERT_NE(console, nullptr);
        // The console stays open through the loop, since each of its windows needs it active and
        // as a parent.
        Mostra(console);
        for (const QString &nome : nomi)
            if (dallaConsole.contains(nome))
                verifica(nome, console);
        VerificaInserimentoCartoline(console);
        console->close();
    }
    {
        SCOPED_TRACE("over the reading editor");
        bool aperto = false;
        // Here the handler keeps the editor open while other windows are checked over it, and
        // closes it only afterwards.
        port.onModal("frm_Edita_Lettura", [&](QObject *o) {
            aperto = true;
            auto *editor = qobject_cast<QWidget *>(o);
            Mostra(editor);
            for (const QString &nome : ApertiDallEditor)
                verifica(nome, editor);
            editor->close();
            return 0;
        });
        // The double click returns once the handler has closed the editor, so the flag can be read
        // straight after it.
        principale->Griglia_DblClick(1);
        port.onModal("frm_Edita_Lettura", nullptr);
        EXPECT_TRUE(aperto) << port.dump().toStdString();
        port.clear();
    }
    SCOPED_TRACE("frm_Griglia_Excel");
    // Built over the main window, unlike the one on the smaller screen, which has no parent.
    frm_Griglia_Excel griglia(principale.get());
    griglia.griglia_excel->setCols(3);
    // Forty rows are more than a small window would show at once, so the viewer is measured with a
    // well-filled grid.
    griglia.griglia_excel->setRows(40);
    griglia.griglia_excel->FormatString("<Letturista|>Letture|<Note");
    Mostra(&griglia);
    VerificaFinestra(&griglia, "frm_Griglia_Excel");
    griglia.close();
    {
        SCOPED_TRACE("frm_Attesa");
        // The wait window is given the active window as its parent just below, so the main window
        // must be in front first.
        Attiva(principale.get());
        frm_Attesa attesa("Conversione del foglio Excel con LibreOffice in corso, prego attendere...",
                          QApplication::activeWindow());
        Mostra(&attesa);
        VerificaFinestra(&attesa, "frm_Attesa");
        attesa.close();
    }
    VerificaSulloSchermoPiccolo();
}
