// A run whose progress turns the event loop inside its transaction: what the loop delivers meanwhile
// (a window's timer, a click, any other event that writes) never becomes part of that transaction,
// unless it is for a question the run asked.

#include "support/ProgramDb.h"

#include "platform/EventLevel.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"
#include "startup/MySql_Atteso.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Messaggi.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace {

class AltroLavoro : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        ASSERT_TRUE(MySql::EseguiQuery(1, "create table if not exists t_rientro (n int primary key)"));
        ASSERT_TRUE(MySql::EseguiQuery(1, "delete from t_rientro"));
    }

    static bool riga(int n)
    {
        MySql::Recordset rs;
        EXPECT_TRUE(MySql::ApriRecordset(1, rs, "select n from t_rientro where n = ?", {n}));
        return !rs.Eof();
    }

    // The run: its row, then a progress that turns the event loop, inside one transaction; committed
    // or rolled back as `conferma` says. True when it committed.
    static bool corsa(bool conferma)
    {
        MySql::Transazione t(1);
        EXPECT_TRUE(t.Ok());
        EXPECT_TRUE(MySql::EseguiQuery(1, "insert into t_rientro values (1)"));
        for (int i = 1; i <= 20; ++i) {
            Fuzioni::AggiornaAvanzamento(nullptr, i, 20);
            QThread::msleep(2);
        }
        return conferma && t.Commit();
    }
};

// A click on `bottone`, as the event loop delivers it.
void clic(QPushButton *bottone)
{
    const QPointF punto(10, 10);
    for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            bottone, new QMouseEvent(tipo, punto, bottone->mapToGlobal(punto), Qt::LeftButton,
                                     tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
}

// What another work wrote, and what it said of it.
struct Scrittura {
    std::optional<bool> detto;
    QString errore;
};

// The other work's write: a transaction of its own.
void scrivi(Scrittura &s)
{
    main_prg::CorsaUnMessaggio altra;
    s.detto = MySql::InTransazione(1, [] { return MySql::EseguiQuery(1, "insert into t_rientro values (2)"); }) &&
              !altra.Fallita();
    s.errore = MySql::UltimoErrore;
}

// A window's timer that writes waits until the run is over, whether the run commits or rolls back,
// and then stores its row as it tells.
TEST_F(AltroLavoro, AWindowsTimerThatWritesRunsAfterTheRun)
{
    for (const bool conferma : {false, true}) {
        SCOPED_TRACE(conferma ? "the run commits" : "the run rolls back");
        ASSERT_TRUE(MySql::EseguiQuery(1, "delete from t_rientro"));
        QWidget finestra;
        auto *timer = new QTimer(&finestra);
        timer->setSingleShot(true);
        timer->setInterval(0);
        Scrittura s;
        QObject::connect(timer, &QTimer::timeout, &finestra, [&s] { scrivi(s); });
        timer->start();
        EXPECT_EQ(corsa(conferma), conferma);
        EXPECT_FALSE(s.detto.has_value()) << "the timer fired inside the run's transaction";
        ASSERT_TRUE(QTest::qWaitFor([&s] { return s.detto.has_value(); }, 5000));
        EXPECT_TRUE(*s.detto) << s.errore.toStdString();
        EXPECT_TRUE(riga(2)) << "the timer's row is stored as it told";
        EXPECT_EQ(riga(1), conferma);
    }
}

// Whatever else the loop delivers inside the run (a timer of no window, a queued call) meets a
// refusal: its transaction or write is not part of the run's, its failure is told as its own and
// neither dooms the run nor stands stored.
TEST_F(AltroLavoro, AnotherWorkInsideTheRunIsRefusedNotJoined)
{
    const struct {
        const char *nome;
        std::function<bool()> scrive;
    } casi[] = {
        {"a transaction",
         [] {
             return MySql::InTransazione(1, [] { return MySql::EseguiQuery(1, "insert into t_rientro values (2)"); });
         }},
        {"a guard of its own",
         [] {
             MySql::Transazione t(1);
             return t.Ok() && MySql::EseguiQuery(1, "insert into t_rientro values (2)") && t.Commit();
         }},
        {"a statement", [] { return MySql::EseguiQuery(1, "insert into t_rientro values (2)"); }},
        {"a failed statement", [] { return MySql::EseguiQuery(1, "insert into t_rientro (manca) values (2)"); }},
        {"a failed read",
         [] {
             MySql::Recordset rs;
             return MySql::ApriRecordset(1, rs, "select manca from t_rientro");
         }},
    };
    for (const auto &c : casi) {
        for (const bool conferma : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (conferma ? ", the run commits" : ", the run rolls back"));
            ASSERT_TRUE(MySql::EseguiQuery(1, "delete from t_rientro"));
            std::optional<bool> detto;
            QString errore;
            bool altraFallita = false;
            QTimer timer; // no window's
            timer.setSingleShot(true);
            timer.setInterval(0);
            QObject::connect(&timer, &QTimer::timeout, [&] {
                main_prg::CorsaUnMessaggio altra;
                detto = c.scrive();
                errore = MySql::UltimoErrore;
                altraFallita = altra.Fallita();
            });
            timer.start();
            const bool fatta = corsa(conferma);
            ASSERT_TRUE(detto.has_value()) << "the other work ran inside the run";
            EXPECT_FALSE(*detto);
            EXPECT_TRUE(altraFallita) << "its failure is its own run's";
            EXPECT_EQ(fatta, conferma) << "the other work's failure did not doom the run";
            EXPECT_EQ(riga(1), conferma);
            EXPECT_FALSE(riga(2)) << "told as not stored, and not stored";
            if (QString(c.nome) == "a failed read") {
                EXPECT_TRUE(errore.contains("manca")) << errore.toStdString();
            } else {
                EXPECT_EQ(errore, "un'altra operazione è in corso");
            }
            port.clear();
        }
    }
}

// A click on another window while the run's progress turns the loop does not reach it; outside a
// run it does.
TEST_F(AltroLavoro, AClickOnAnotherWindowDoesNotReachItDuringTheRun)
{
    for (const bool dentro : {true, false}) {
        SCOPED_TRACE(dentro ? "during the run" : "outside a run");
        QWidget finestra;
        auto *salva = new QPushButton("Salva", &finestra);
        salva->resize(80, 30);
        finestra.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
        Scrittura s;
        QObject::connect(salva, &QPushButton::clicked, [&s] { scrivi(s); });
        clic(salva);
        ASSERT_TRUE(MySql::EseguiQuery(1, "delete from t_rientro"));
        if (dentro) {
            EXPECT_FALSE(corsa(false));
            EXPECT_FALSE(s.detto.has_value()) << "the click reached the window inside the run";
        } else {
            Fuzioni::AggiornaAvanzamento(nullptr, 1, 2);
            ASSERT_TRUE(s.detto.has_value());
            EXPECT_TRUE(*s.detto);
            EXPECT_TRUE(riga(2));
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(riga(1));
    }
}

// A modal box put up while the run's transaction is open, with its button that writes.
struct Domanda {
    QDialog box;
    QPushButton *bottone = new QPushButton("Sì", &box);
    Scrittura s;
    explicit Domanda(int n)
    {
        bottone->resize(80, 30);
        box.setWindowModality(Qt::ApplicationModal);
        QObject::connect(bottone, &QPushButton::clicked, &box, [this, n] {
            s.detto = MySql::EseguiQuery(1, "insert into t_rientro values (?)", {n});
            s.errore = MySql::UltimoErrore;
        });
        box.show();
        clic(bottone);
    }
};

// A question the run asks answers the user while a click on another window waits, and what its
// button writes is part of the run, rolled back with it. A question another work asks meanwhile
// answers the user too (nothing else would end it), but its write is refused, not joined.
TEST_F(AltroLavoro, AQuestionAnswersTheUserAndBelongsToWhoAskedIt)
{
    for (const bool dellaCorsa : {true, false}) {
        SCOPED_TRACE(dellaCorsa ? "asked by the run" : "asked by another work");
        ASSERT_TRUE(MySql::EseguiQuery(1, "delete from t_rientro"));
        QWidget finestra;
        auto *salva = new QPushButton("Salva", &finestra);
        salva->resize(80, 30);
        finestra.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
        Scrittura altrove;
        QObject::connect(salva, &QPushButton::clicked, [&altrove] { scrivi(altrove); });
        std::optional<Scrittura> risposta;
        const auto chiedi = [&risposta] {
            const platform::events::Question domanda;
            Domanda d(3);
            // As a modal box's own loop would, until it is answered.
            (void)QTest::qWaitFor([&d] { return d.s.detto.has_value(); }, 2000);
            risposta = d.s;
        };
        QTimer timer; // another work's
        timer.setSingleShot(true);
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, chiedi);
        {
            MySql::Transazione t(1);
            ASSERT_TRUE(t.Ok());
            ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_rientro values (1)"));
            clic(salva);
            if (dellaCorsa)
                chiedi();
            else
                timer.start();
            for (int i = 1; i <= 20 && !risposta; ++i) {
                Fuzioni::AggiornaAvanzamento(nullptr, i, 20);
                QThread::msleep(2);
            }
            ASSERT_TRUE(risposta.has_value());
            ASSERT_TRUE(risposta->detto.has_value()) << "the box did not answer the user";
            EXPECT_EQ(*risposta->detto, dellaCorsa) << risposta->errore.toStdString();
            if (dellaCorsa) {
                EXPECT_TRUE(riga(3)) << "the box's write is the run's";
            } else {
                EXPECT_EQ(risposta->errore, "un'altra operazione è in corso");
            }
            EXPECT_FALSE(altrove.detto.has_value()) << "the click reached another window";
        }
        EXPECT_FALSE(riga(1));
        EXPECT_FALSE(riga(3)) << "rolled back with the run, or never written";
        port.clear();
    }
}

// A window whose close (the user closing it) writes its row, in a run of its own.
class FinestraCheScrive : public QWidget {
public:
    FinestraCheScrive(int n, QList<int> &chiuse) : n_(n), chiuse_(chiuse) {}
    Scrittura s;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        main_prg::CorsaUnMessaggio altra;
        s.detto = MySql::EseguiQuery(1, "insert into t_rientro values (?)", {n_}) && !altra.Fallita();
        s.errore = MySql::UltimoErrore;
        chiuse_ << n_;
        QWidget::closeEvent(event);
    }

private:
    int n_;
    QList<int> &chiuse_;
};

// What reaches another window from outside while the run's progress turns the loop (a single-shot
// timer aimed at it, a close asked by the window system) waits until the run is over, whether it
// commits or rolls back, and then does its work as it tells.
TEST_F(AltroLavoro, WhatReachesAnotherWindowWaitsUntilTheRunIsOver)
{
    const struct {
        const char *nome;
        std::function<void(FinestraCheScrive &)> arriva;
    } casi[] = {
        {"a single-shot timer", [](FinestraCheScrive &f) { QTimer::singleShot(1, &f, [&f] { scrivi(f.s); }); }},
        {"a close from the window system",
         [](FinestraCheScrive &f) { QCoreApplication::postEvent(f.windowHandle(), new QCloseEvent); }},
    };
    for (const auto &c : casi) {
        for (const bool conferma : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (conferma ? ", the run commits" : ", the run rolls back"));
            ASSERT_TRUE(MySql::EseguiQuery(1, "delete from t_rientro"));
            QList<int> chiuse;
            FinestraCheScrive finestra(2, chiuse);
            finestra.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
            c.arriva(finestra);
            EXPECT_EQ(corsa(conferma), conferma);
            EXPECT_FALSE(finestra.s.detto.has_value()) << "it reached the window inside the run's transaction";
            ASSERT_TRUE(QTest::qWaitFor([&finestra] { return finestra.s.detto.has_value(); }, 5000));
            EXPECT_TRUE(*finestra.s.detto) << finestra.s.errore.toStdString();
            EXPECT_TRUE(riga(2)) << "its row is stored as it told";
            EXPECT_EQ(riga(1), conferma);
            if (QString(c.nome).contains("close")) {
                EXPECT_FALSE(finestra.isVisible()) << "the window closed once the run was over";
            }
            port.clear();
        }
    }
}

// Closes asked of three windows during the run arrive after it in the order they were asked.
TEST_F(AltroLavoro, WhatWaitedArrivesInItsOrder)
{
    QList<int> chiuse;
    std::vector<std::unique_ptr<FinestraCheScrive>> finestre;
    for (const int n : {5, 3, 4}) {
        finestre.push_back(std::make_unique<FinestraCheScrive>(n, chiuse));
        finestre.back()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(finestre.back().get()));
    }
    for (const auto &f : finestre)
        QCoreApplication::postEvent(f->windowHandle(), new QCloseEvent);
    EXPECT_TRUE(corsa(true));
    EXPECT_TRUE(chiuse.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&chiuse] { return chiuse.size() == 3; }, 5000));
    EXPECT_EQ(chiuse, (QList<int>{5, 3, 4}));
    for (const int n : {1, 3, 4, 5}) {
        EXPECT_TRUE(riga(n)) << n;
    }
}

// The run's own waits inside its transaction still end: on a single-shot timer it started, on a
// queued call from its worker thread to its wait, on its worker's results queued to its window.
TEST_F(AltroLavoro, TheRunsOwnWaitsStillEnd)
{
    const struct {
        const char *nome;
        std::function<void(QEventLoop &, QWidget &, std::thread &)> attendi;
    } casi[] = {
        {"a single-shot timer of its own",
         [](QEventLoop &attesa, QWidget &, std::thread &) { QTimer::singleShot(5, &attesa, &QEventLoop::quit); }},
        {"a queued call to its wait",
         [](QEventLoop &attesa, QWidget &, std::thread &lavoro) {
             lavoro = std::thread([&attesa] {
                 QThread::msleep(5);
                 QMetaObject::invokeMethod(&attesa, &QEventLoop::quit, Qt::QueuedConnection);
             });
         }},
        {"its worker's results queued to its window",
         [](QEventLoop &attesa, QWidget &finestra, std::thread &lavoro) {
             lavoro = std::thread([&attesa, &finestra] {
                 QThread::msleep(5);
                 QMetaObject::invokeMethod(&finestra, [&attesa] { attesa.quit(); });
             });
         }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        QWidget finestra;
        bool scaduta = false;
        {
            MySql::Transazione t(1);
            ASSERT_TRUE(t.Ok());
            QEventLoop attesa;
            std::thread lavoro;
            QTimer limite; // no window's: a limit of the test's own
            limite.setSingleShot(true);
            QObject::connect(&limite, &QTimer::timeout, &attesa, [&] {
                scaduta = true;
                attesa.quit();
            });
            limite.start(3000);
            c.attendi(attesa, finestra, lavoro);
            attesa.exec();
            if (lavoro.joinable())
                lavoro.join();
        }
        EXPECT_FALSE(scaduta) << "the run's wait did not end";
        QCoreApplication::processEvents();
    }
}

// Another work refused inside the run (here a call queued to another window, which cannot wait) is
// told to that work once, by its own box or its own closing; the run's closing names only the run's
// failures.
TEST_F(AltroLavoro, AnotherWorksRefusalIsToldToItNotInTheRunsClosing)
{
    const QString rifiuto = "un'altra operazione è in corso";
    const struct {
        const char *nome;
        std::function<void()> scrive;
    } casi[] = {
        {"no run of its own", [] { (void)MySql::EseguiQuery(1, "insert into t_rientro values (2)"); }},
        {"a window action of its own",
         [] {
             const main_prg::AzioneFinestra azione("Salva", "La riga non è stata salvata");
             (void)MySql::EseguiQuery(1, "insert into t_rientro values (2)");
         }},
        {"a run of its own with its closing",
         [] {
             const main_prg::CorsaUnMessaggio altra;
             (void)MySql::EseguiQuery(1, "insert into t_rientro values (2)");
             altra.Concludi("+", "Salva", "Riga salvata con successo");
         }},
        {"a refresh of its own",
         [] {
             main_prg::AggiornaDopoIlLavoro("l'elenco delle righe",
                                            [] { (void)MySql::EseguiQuery(1, "insert into t_rientro values (2)"); });
         }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(MySql::EseguiQuery(1, "delete from t_rientro"));
        port.clear();
        QWidget finestra;
        bool arrivata = false;
        {
            const main_prg::CorsaUnMessaggio laCorsa;
            QMetaObject::invokeMethod(
                &finestra,
                [&] {
                    arrivata = true;
                    c.scrive();
                },
                Qt::QueuedConnection);
            EXPECT_TRUE(corsa(true));
            ASSERT_TRUE(arrivata) << "the queued call did not reach its window inside the run";
            EXPECT_FALSE(laCorsa.Fallita()) << laCorsa.Guasto().toStdString();
            laCorsa.Concludi("+", "Corsa", "Lavoro concluso con successo");
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(riga(1));
        EXPECT_FALSE(riga(2));
        int detti = 0;
        for (const ui::Request &m : port.messages())
            detti += m.text.contains(rifiuto);
        EXPECT_EQ(detti, 1) << port.dump().toStdString();
        ASSERT_FALSE(port.messages().isEmpty());
        const ui::Request chiusura = [&] {
            for (const ui::Request &m : port.messages())
                if (m.title == "Corsa")
                    return m;
            return ui::Request{};
        }();
        EXPECT_EQ(chiusura.type, "+") << port.dump().toStdString();
        EXPECT_EQ(chiusura.text, "Lavoro concluso con successo");
    }
}

// The other work's box still to be told when the run's next box is a warning of its own is told as
// that work's, not taken for the run's words.
TEST_F(AltroLavoro, AnotherWorksBoxIsNotTakenForTheRunsWarning)
{
    QWidget finestra;
    {
        const main_prg::CorsaUnMessaggio laCorsa;
        MySql::Transazione t(1);
        ASSERT_TRUE(t.Ok());
        bool arrivata = false;
        QMetaObject::invokeMethod(
            &finestra,
            [&arrivata] {
                arrivata = true;
                (void)MySql::EseguiQuery(1, "insert into t_rientro values (2)");
            },
            Qt::QueuedConnection);
        QCoreApplication::processEvents();
        ASSERT_TRUE(arrivata);
        main_prg::MostraMessaggio("!", "Corsa", "Controllare i dati prima di proseguire");
    }
    QCoreApplication::processEvents();
    int detti = 0;
    for (const ui::Request &m : port.messages())
        detti += m.text.contains("un'altra operazione è in corso");
    EXPECT_EQ(detti, 1) << port.dump().toStdString();
}

// What the user does to another window during the run (a click, a drag coming in or moving, a drop,
// a text typed through the input method) is dropped, not kept: it reaches the window neither during
// the run nor after. Outside a run it does.
class Ricevente : public QWidget {
public:
    explicit Ricevente(QEvent::Type tipo) : tipo_(tipo) {}
    int ricevuti = 0;

protected:
    bool event(QEvent *e) override
    {
        ricevuti += e->type() == tipo_;
        // A drag stays on the window only when the window takes it.
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            static_cast<QDragMoveEvent *>(e)->acceptProposedAction();
            return true;
        }
        return QWidget::event(e);
    }

private:
    QEvent::Type tipo_;
};

TEST_F(AltroLavoro, WhatTheUserDoesDuringTheRunIsDroppedNotKept)
{
    QMimeData dati;
    dati.setText("trascinato");
    const QPoint punto(10, 10);
    const auto entra = [&] { return new QDragEnterEvent(punto, Qt::CopyAction, &dati, Qt::LeftButton, {}); };
    const struct {
        const char *nome;
        QEvent::Type tipo;
        bool allaFinestra;               // sent to the system window, as a drag arrives
        std::function<QEvent *()> prima; // what came before it, outside the run
        std::function<QEvent *()> evento;
    } casi[] = {
        {"a click", QEvent::MouseButtonPress, false, nullptr,
         [&] {
             return new QMouseEvent(QEvent::MouseButtonPress, QPointF(punto), QPointF(punto), Qt::LeftButton,
                                    Qt::LeftButton, Qt::NoModifier);
         }},
        {"a drag coming in", QEvent::DragEnter, true, nullptr, entra},
        {"a drag moving", QEvent::DragMove, true, entra,
         [&] { return new QDragMoveEvent(punto, Qt::CopyAction, &dati, Qt::LeftButton, {}); }},
        {"a drop", QEvent::Drop, true, entra,
         [&] { return new QDropEvent(QPointF(punto), Qt::CopyAction, &dati, Qt::LeftButton, {}); }},
        {"a text typed", QEvent::InputMethod, false, nullptr, [] { return new QInputMethodEvent(QString(), {}); }},
    };
    for (const auto &c : casi) {
        for (const bool dentro : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (dentro ? ", during the run" : ", outside a run"));
            Ricevente finestra(c.tipo);
            finestra.setAcceptDrops(true);
            finestra.setAttribute(Qt::WA_InputMethodEnabled);
            finestra.resize(80, 30);
            finestra.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
            QObject *dove = c.allaFinestra ? static_cast<QObject *>(finestra.windowHandle()) : &finestra;
            if (c.prima) {
                QCoreApplication::postEvent(dove, c.prima());
                QCoreApplication::processEvents();
            }
            finestra.ricevuti = 0;
            QCoreApplication::postEvent(dove, c.evento());
            if (dentro) {
                EXPECT_FALSE(corsa(false));
            }
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            EXPECT_EQ(finestra.ricevuti, dentro ? 0 : 1);
        }
    }
}

// A close the window system asks of another window during the run is refused at once (the window
// system keeps the window), and the window closes once the run is over.
TEST_F(AltroLavoro, ACloseAskedDuringTheRunIsRefusedUntilItArrives)
{
    QList<int> chiuse;
    FinestraCheScrive finestra(2, chiuse);
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    std::optional<bool> chiusa;
    QTimer timer; // no window's: it runs inside the run
    timer.setSingleShot(true);
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] { chiusa = finestra.windowHandle()->close(); });
    timer.start();
    EXPECT_TRUE(corsa(true));
    ASSERT_TRUE(chiusa.has_value()) << "the close was not asked during the run";
    EXPECT_FALSE(*chiusa) << "the window system was told the window closed";
    EXPECT_TRUE(chiuse.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&chiuse] { return !chiuse.isEmpty(); }, 5000));
    EXPECT_TRUE(riga(2));
}

// A single-shot timer is the run's own only when the run started it: one that another work started
// during the run, or that an earlier run left, fires once the run is over, and its write stands.
TEST_F(AltroLavoro, ASingleShotOfAnotherWorkWaitsUntilTheRunIsOver)
{
    for (const bool primaCorsa : {false, true}) {
        SCOPED_TRACE(primaCorsa ? "left by an earlier run" : "started by another work during the run");
        ASSERT_TRUE(MySql::EseguiQuery(1, "delete from t_rientro"));
        bool inCorsa = false;
        std::optional<bool> dentro;
        Scrittura s;
        const auto avvia = [&] {
            QTimer::singleShot(5, [&] {
                dentro = inCorsa;
                scrivi(s);
            });
        };
        QTimer altra; // another work's, delivered inside the run
        altra.setSingleShot(true);
        altra.setInterval(0);
        QObject::connect(&altra, &QTimer::timeout, avvia);
        if (primaCorsa) {
            MySql::Transazione t(1);
            ASSERT_TRUE(t.Ok());
            avvia();
            ASSERT_TRUE(t.Commit());
        } else {
            altra.start();
        }
        {
            MySql::Transazione t(1);
            ASSERT_TRUE(t.Ok());
            inCorsa = true;
            for (int i = 1; i <= 25; ++i) {
                Fuzioni::AggiornaAvanzamento(nullptr, i, 25);
                QThread::msleep(4);
            }
            inCorsa = false;
        }
        ASSERT_TRUE(QTest::qWaitFor([&s] { return s.detto.has_value(); }, 5000));
        EXPECT_FALSE(*dentro) << "it fired inside the run";
        EXPECT_TRUE(*s.detto) << s.errore.toStdString();
        EXPECT_TRUE(riga(2));
        port.clear();
    }
}

// A refusal inside the run that its caller expects (and deals with in its own way) is left to that
// caller: no database box of its own follows.
TEST_F(AltroLavoro, ARefusalItsCallerExpectsIsLeftToTheCaller)
{
    QWidget finestra;
    std::optional<bool> scritta;
    {
        const main_prg::CorsaUnMessaggio laCorsa;
        QMetaObject::invokeMethod(
            &finestra,
            [&] {
                const MySql::ErroreAtteso atteso(1);
                scritta = MySql::EseguiQuery(1, "insert into t_rientro values (2)");
            },
            Qt::QueuedConnection);
        EXPECT_TRUE(corsa(true));
        laCorsa.Concludi("+", "Corsa", "Lavoro concluso con successo");
    }
    QCoreApplication::processEvents();
    ASSERT_TRUE(scritta.has_value()) << "the queued call did not reach its window inside the run";
    EXPECT_FALSE(*scritta);
    EXPECT_FALSE(riga(2));
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
}

} // namespace
