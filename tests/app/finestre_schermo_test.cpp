// Every window the program registers, opened on the demonstration installation on a 1600x900
// screen (tests/CMakeLists.txt gives this test that screen): each fits the screen in a window
// manager's frame and shows its captions whole. The main window and the grid viewer too.

#include "mainwindow/frm_main.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/frm_Griglia_Excel.h"
#include "startup/main_prg_Globali.h"
#include "support/Ingombri.h"
#include "support/LadderDb.h"
#include "support/LettureDiProva.h"
#include "support/Schermate.h"
#include "tools/gui/BottoneComando.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

QRect Schermo()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Shows the window as its opener would and lets its opening timers run.
void Mostra(QWidget *w, int attesa = 450)
{
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTest::qWait(attesa);
}

// A maximised window gets from the window manager the screen less its frame.
void ComeMassimizzata(QWidget *w)
{
    if (!w->isMaximized())
        return;
    w->setWindowState(Qt::WindowNoState);
    w->setGeometry(QRect(Schermo().topLeft(), Schermo().size().shrunkBy(zt::CorniceTipica)));
    QTest::qWait(50);
}

void VerificaFinestra(QWidget *w, const QString &nome)
{
    ComeMassimizzata(w);
    w->grab(); // lays out and paints: the elided captions set their tool tips
    zt::salvaSchermata(w, nome);
    zt::salvaSchermo(nome);
    const QString fuori = zt::FuoriDalloSchermo(w, Schermo());
    EXPECT_TRUE(fuori.isEmpty()) << fuori.toStdString();
    const QStringList tagliate = zt::DidascalieTagliate(w);
    EXPECT_TRUE(tagliate.isEmpty()) << tagliate.join('\n').toStdString();
}

} // namespace

// The checks themselves, on windows made to fail them.
TEST(Ingombri, AWindowMustFitTheScreenInItsFrame)
{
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
        EXPECT_EQ(zt::FuoriDalloSchermo(&d, s).isEmpty(), !c.fuori) << zt::FuoriDalloSchermo(&d, s).toStdString();
    }
}

TEST(Ingombri, ACaptionMustShowWholeInItsControl)
{
    struct Caso {
        const char *nome;
        std::function<void(QWidget *)> crea;
        bool tagliata;
    };
    const QString lungo = "Genera solo query Letture";
    const auto larghezza = [](QWidget *w, const QString &t) { return w->fontMetrics().horizontalAdvance(t); };
    const Caso casi[] = {
        {"label wide enough",
         [&](QWidget *f) { (new QLabel(lungo, f))->setGeometry(0, 0, larghezza(f, lungo) + 2, 20); }, false},
        {"label too narrow",
         [&](QWidget *f) { (new QLabel(lungo, f))->setGeometry(0, 0, larghezza(f, lungo) - 10, 20); }, true},
        {"label past its frame's edge",
         [&](QWidget *f) {
             auto *cornice = new QWidget(f);
             cornice->setGeometry(0, 0, 60, 30);
             (new QLabel(lungo, cornice))->setGeometry(20, 0, larghezza(f, lungo) + 2, 20);
         },
         true},
        {"label wholly outside its frame",
         [&](QWidget *f) {
             auto *cornice = new QWidget(f);
             cornice->setGeometry(0, 0, 60, 30);
             (new QLabel(lungo, cornice))->setGeometry(100, 0, 50, 20);
         },
         false},
        {"wrapped label, lines enough",
         [&](QWidget *f) {
             auto *l = new QLabel(lungo, f);
             l->setWordWrap(true);
             l->setGeometry(0, 0, larghezza(f, "query Letture") + 4, 60);
         },
         false},
        {"wrapped label, lines cut",
         [&](QWidget *f) {
             auto *l = new QLabel(lungo, f);
             l->setWordWrap(true);
             l->setGeometry(0, 0, larghezza(f, "query Letture") + 4, f->fontMetrics().height());
         },
         true},
        {"label showing \"…\" with its text as tool tip",
         [&](QWidget *f) {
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
             auto *g = new platform::FlexGrid(f);
             g->setCols(2);
             g->setRows(2);
             g->horizontalHeader()->hide();
             g->setColWidth(0, 60 * 15);
             g->setTextMatrix(1, 0, "ordine utenza");
             g->setGeometry(0, 0, 300, 100);
         },
         true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        QDialog d;
        d.setObjectName("prova");
        d.resize(400, 200);
        c.crea(&d);
        Mostra(&d, 0);
        const QStringList tagliate = zt::DidascalieTagliate(&d);
        EXPECT_EQ(!tagliate.isEmpty(), c.tagliata) << tagliate.join('\n').toStdString();
    }
}

class FinestreSulloSchermo : public zt::LadderDbTest {
protected:
    // The demonstration installation as scripts/run makes it, its main window open on a work order.
    void avvia()
    {
        apriInstallazionePrivata("finestre_schermo", dati.path(), CodiceAmministrazione);
        if (HasFatalFailure())
            return;
        frm_main::Autostart = nullptr; // the real splash and its phases
        frm_main::TerminaProgramma = [] {};
        principale = std::make_unique<frm_main>();
        principale->Form_Load();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !principale->timer_apertura->isActive(); }, 5000));
        QTest::qWait(1);
        zt::LavorazioneDiProva l;
        l.progressivo = 7;
        l.letture = 30;
        QString errore;
        ASSERT_TRUE(zt::CreaLavorazione(mainDb(), siteDb(), l, nullptr, &errore)) << errore.toStdString();
        principale->APRI_LISTA_LAVORAZIONI({}, {}, {});
        const int riga = principale->Griglia_Lav->FindRow("7", principale->Griglia_Lav->ColIndex("lav"));
        ASSERT_GT(riga, 0);
        principale->Griglia_Lav->setRow(riga);
        principale->Griglia_Lav_DblClick();
        principale->Griglia->setRow(1);
        port.clear();
    }
    void TearDown() override
    {
        principale.reset();
        frm_main::TerminaProgramma = nullptr;
        zt::expectNoModalLeft();
        zt::LadderDbTest::TearDown();
    }

    static constexpr const char *CodiceAmministrazione = "271828";
    QTemporaryDir dati;
    std::unique_ptr<frm_main> principale;
};

TEST_F(FinestreSulloSchermo, EveryWindowFitsTheScreenAndShowsItsCaptionsWhole)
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
    ASSERT_GT(nomi.size(), 40);
    for (const QString &nome : nomi) {
        SCOPED_TRACE(nome.toStdString());
        if (const auto apri = aperture.value(nome)) {
            bool aperta = false;
            port.onModal(nome, [&](QObject *o) {
                aperta = true;
                auto *w = qobject_cast<QWidget *>(o);
                Mostra(w);
                VerificaFinestra(w, nome);
                w->close();
                return 0;
            });
            apri();
            port.onModal(nome, nullptr);
            EXPECT_TRUE(aperta) << port.dump().toStdString();
            port.clear();
            continue;
        }
        std::unique_ptr<QObject> o(ui::makeWindow(nome));
        auto *w = qobject_cast<QWidget *>(o.get());
        ASSERT_NE(w, nullptr);
        if (w->objectName().isEmpty())
            w->setObjectName(nome);
        if (const auto p = preparazioni.value(nome))
            p(w);
        Mostra(w);
        ASSERT_TRUE(w->isVisible()) << "it closed on opening: " << port.dump().toStdString();
        VerificaFinestra(w, nome);
        w->close();
        port.clear();
    }
    SCOPED_TRACE("frm_Griglia_Excel");
    frm_Griglia_Excel griglia(principale.get());
    griglia.griglia_excel->setCols(3);
    griglia.griglia_excel->setRows(40);
    griglia.griglia_excel->FormatString("<Letturista|>Letture|<Note");
    Mostra(&griglia);
    VerificaFinestra(&griglia, "frm_Griglia_Excel");
    griglia.close();
}
