// The confirmation of a normalisation turns the event loop at each step of its progress, inside its
// transaction: a window's timer that writes meanwhile is not part of it, and when the confirmation
// fails and is rolled back the timer's write stands as the timer told it.

#include "addresses/Normalizzazione_Conferma.h"
#include "startup/MySql.h"
#include "startup/MySql_Prova.h"
#include "support/ProgramDb.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace normalizzazione;

class ConfermaConUnTimer : public zt::ProgramDbTest {};

TEST_F(ConfermaConUnTimer, UnTimerCheScriveNonEntraNellaConfermaAnnullata)
{
    for (const char *t : {"letture", "localita_indirizzi_ente"})
        exec(siteDb(), QString("delete from %1").arg(t));
    exec(siteDb(), "create table if not exists t_timer (n int primary key)");
    exec(siteDb(), "delete from t_timer");
    exec(siteDb(), "insert into letture (id, progressivo, provincia, comune, localita, cap) values "
                   "(1, 5, 'RM', 'ROMA', 'ROMA C.', '00100'), (2, 5, 'RM', 'ROMA', 'ROMA C.', '00100')");

    // Another window's timer that writes, due as the confirmation begins.
    QWidget finestra;
    auto *timer = new QTimer(&finestra);
    timer->setSingleShot(true);
    timer->setInterval(0);
    std::optional<bool> detto;
    QObject::connect(timer, &QTimer::timeout, &finestra, [&detto] {
        detto = MySql::InTransazione(1, [] { return MySql::EseguiQuery(1, "insert into t_timer values (1)"); });
    });
    timer->start();

    // The statement after the first step of the progress fails: the confirmation is rolled back.
    MySql::prova::Osservatore o;
    bool primo = true;
    const Voce gruppo{2, "RM", "ROMA", "ROMA C.", "00100", "", 0, {}, false};
    const esiti::Esito e = Conferma(Lato::Localita, {{gruppo, "1", "ROMA"}}, "5", "77", [&](int) {
        if (std::exchange(primo, false))
            o.FallisciLa(1);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    EXPECT_FALSE(primo) << "the confirmation showed no progress";
    EXPECT_FALSE(e.ok);
    EXPECT_GT(o.Rifiutata().numero, 0);
    EXPECT_FALSE(detto.has_value()) << "the timer wrote inside the confirmation's transaction";
    EXPECT_EQ(scalar(siteDb(), "select group_concat(localita order by id) from letture"), "ROMA C.,ROMA C.");

    ASSERT_TRUE(QTest::qWaitFor([&detto] { return detto.has_value(); }, 5000));
    EXPECT_TRUE(*detto);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from t_timer"), "1") << "the timer's write stands as it told";
    port.clear();
}

} // namespace
