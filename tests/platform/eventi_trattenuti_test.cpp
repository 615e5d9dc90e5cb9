// Events kept while a work of ours holds something open: posted when the last hold ends (at once
// when none is open), never to a receiver gone meanwhile; and each outermost hold's own number.

#include "platform/EventLevel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// A type of its own keeps the count apart from the other events Qt may deliver to the same object.
const QEvent::Type Tipo = QEvent::Type(QEvent::User + 17);

class Ricevente : public QObject {
public:
    int ricevuti = 0;
    bool event(QEvent *e) override
    {
        if (e->type() != Tipo)
            return QObject::event(e);
        ++ricevuti;
        return true;
    }
};

// Kept outside any object because a Qt message handler is a plain function and cannot capture
// state.
int avvisiQt = 0;
void contaAvvisi(QtMsgType tipo, const QMessageLogContext &, const QString &)
{
    if (tipo != QtDebugMsg && tipo != QtInfoMsg)
        ++avvisiQt;
}

// Ownership of the event passes to the keeper, which must dispose of it even when its receiver is
// gone.
void tieni(QObject *r)
{
    platform::events::keepUntilTheHoldEnds(r, std::make_unique<QEvent>(Tipo));
}

} // namespace

TEST(EventiTrattenuti, OgniTenutaEsternaHaIlSuoNumero)
{
    namespace ev = platform::events;
    EXPECT_EQ(ev::holdNumber(), 0u);
    quint64 prima = 0;
    {
        const ev::Hold esterna;
        prima = ev::holdNumber();
        EXPECT_NE(prima, 0u);
        // Nesting does not change the number; only a new outermost hold, like the one opened after
        // this block, gets a different one.
        const ev::Hold interna;
        EXPECT_EQ(ev::holdNumber(), prima) << "an inner hold is part of the outermost one";
    }
    EXPECT_EQ(ev::holdNumber(), 0u) << "no hold open";
    const ev::Hold dopo;
    EXPECT_NE(ev::holdNumber(), 0u);
    EXPECT_NE(ev::holdNumber(), prima);
}

TEST(EventiTrattenuti, ArrivanoAllaFineDellUltimaTenuta)
{
    namespace ev = platform::events;
    Ricevente r;
    // No hold open: posted at once.
    tieni(&r);
    QCoreApplication::processEvents();
    EXPECT_EQ(r.ricevuti, 1);

    auto sparito = std::make_unique<Ricevente>();
    {
        // The optional lets the outer hold end at a chosen moment, between the two handler
        // switches, instead of at the closing brace.
        std::optional<ev::Hold> esterna(std::in_place);
        {
            const ev::Hold interna;
            tieni(&r);
            tieni(sparito.get());
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(r.ricevuti, 1) << "kept while a hold is still open";
        // The receiver dies while its event is still kept, the case in which a bare pointer would
        // dangle.
        sparito.reset();
        avvisiQt = 0;
        // Qt warns when an event is posted to a null receiver, so counting warnings while the hold
        // ends reveals such a post.
        const QtMessageHandler prima = qInstallMessageHandler(contaAvvisi);
        esterna.reset();
        qInstallMessageHandler(prima);
    }
    EXPECT_EQ(avvisiQt, 0) << "nothing is posted to the receiver gone";
    QCoreApplication::processEvents();
    // One event was posted at once at the start, and one was kept.
    EXPECT_EQ(r.ricevuti, 2);
}
