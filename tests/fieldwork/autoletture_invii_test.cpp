// The self-reading shipments: which self-readings a shipment takes, in sequence order and up to the
// typed limit, with the console's date and town filters; the numbers 1, 2, ... of a work order, none
// used up by a run that finds nothing; two workstations shipping the same work order at once (two
// real processes) take two numbers and never the same reading.

#include "import/FixtureFileEnte.h"

#include "support/ScriptedPort.h"

#include "fieldwork/selfreadings/Autoletture_Invii.h"
#include "shared/Funzioni_Speciali_Procedure.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

using namespace invii_autoletture;

namespace {

// Three outcomes are told apart. A valid number sets quante; "0" or an empty answer sets fine and
// ends the procedure; anything else leaves both unset, and the console asks again. -1 stands for
// no limit and is the only negative number taken. A sign, an exponent or trailing text is refused,
// so "10 or 1=1" is not read as 10.
TEST(Autoletture, TheTypedLimitIsAWholeNumberAboveZeroOrMinusOne)
{
    struct Caso {
        const char *risposta;
        bool fine;
        std::optional<qint64> quante;
    };
    const Caso casi[] = {
        {"10", false, 10}, {" 3 ", false, 3},  {"-1", false, -1},        {"0", true, std::nullopt},
        {"", true, {}},    {"abc", false, {}}, {"-2", false, {}},        {"1.5", false, {}},
        {"+4", false, {}}, {"1e3", false, {}}, {"10 or 1=1", false, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.risposta);
        const Limite l = LimiteDigitato(c.risposta);
        EXPECT_EQ(l.fine, c.fine);
        EXPECT_EQ(l.quante, c.quante);
    }
}

// Seeds work order 12 with 25 readings that can be shipped and six that can not, and reads back
// which sequences a shipment number holds. Tests that set the global hooks rely on TearDown to
// clear them.
class Invii : public zt::FileEnteDb {
protected:
    void SetUp() override
    {
        zt::FileEnteDb::SetUp();
        exec(siteDb(), "alter table letture add column if not exists numero_invio_autoletture tinyint(2) default 0");
        exec(siteDb(), "delete from letture where progressivo = 12");
        // 25 self-readings in sequence 100..124 (inserted out of order), then readings that are no
        // candidates: not a self-reading, not read, already shipped.
        QStringList v;
        for (int i = 0; i < 25; ++i) {
            // 7 and 25 share no factor, so the 25 steps give each sequence from 100 to 124 once: i
            // = 0, 1, 2, 3, 4 give 100, 107, 114, 121, 103. State, day and town all follow from
            // the sequence: 102 is SPE, on 03/03/2024, in SANT'ANNA. Days run from 1 to 25, and
            // odd and even sequences cover the two states that can be shipped.
            const int s = 100 + (i * 7) % 25;
            v << QString("(%1, 12, 7, %2, 1, '%3', '%4/03/2024', '%5', 0)")
                     .arg(100 + i)
                     .arg(s)
                     .arg(s % 2 ? "LET" : "SPE")
                     .arg(1 + s % 25, 2, 10, QChar('0'))
                     .arg(s % 3 ? "ROMA" : "SANT''ANNA");
        }
        // Each of these rows breaks one condition: 200 is no self-reading, 201 to 203 have other
        // states, 204 already belongs to shipment 3 and 205 to work order 13. Their low sequences
        // would put 200 to 204 first in a shipment if a condition were lost. Row 204 also makes 4
        // the next free number.
        for (const char *r : {"(200, 12, 7, 1, 0, 'LET', '01/03/2024', 'ROMA', 0)",
                              "(201, 12, 7, 2, 1, 'ASS', '01/03/2024', 'ROMA', 0)",
                              "(202, 12, 7, 3, 1, 'CAR', '01/03/2024', 'ROMA', 0)",
                              "(203, 12, 7, 4, 1, 'SEL', '01/03/2024', 'ROMA', 0)",
                              "(204, 12, 7, 5, 1, 'LET', '01/03/2024', 'ROMA', 3)",
                              "(205, 13, 8, 1, 1, 'LET', '01/03/2024', 'ROMA', 0)"})
            v << r;
        exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, sequenza, autolettura, stato, "
                       "data_lettura, comune, numero_invio_autoletture) values " +
                           v.join(", "));
    }
    void TearDown() override
    {
        // Both hooks are global to the process and would otherwise still act in the tests that run
        // after this one.
        DopoIlNumero = nullptr;
        funzioni_speciali::ConsoleAperta = {};
        zt::FileEnteDb::TearDown();
    }
    // The sequences of a shipment, in order, joined by ",".
    QString invio(int n)
    {
        // group_concat over no rows is NULL, which arrives here as the text "NULL"; tests compare
        // with that for a shipment that does not exist.
        return righe(siteDb(), QString("select group_concat(sequenza order by sequenza) from letture where "
                                       "progressivo = 12 and numero_invio_autoletture = %1")
                                   .arg(n))
            .value(0);
    }
    static QString sequenze(int da, int a)
    {
        QStringList s;
        for (int i = da; i <= a; ++i)
            s << QString::number(i);
        return s.join(',');
    }
};

TEST_F(Invii, ShipmentsTakeTheLowestSequencesUpToTheLimitAndNumberOneTwo)
{
    // The limit of 10 takes sequences 100 to 109 although they were inserted in another order. The
    // run with -1 then takes the 15 that are left.
    const EsitoInvio primo = EsportaAutoletture("12", 10, {});
    ASSERT_TRUE(primo.ok) << primo.testo.toStdString();
    EXPECT_EQ(primo.invio, 4) << "after the work order's shipment 3";
    EXPECT_EQ(primo.esportate, 10);
    EXPECT_EQ(invio(4), sequenze(100, 109));
    const EsitoInvio secondo = EsportaAutoletture("12", -1, {});
    EXPECT_EQ(secondo.invio, 5);
    EXPECT_EQ(secondo.esportate, 15);
    EXPECT_EQ(invio(5), sequenze(110, 124));
    EXPECT_EQ(invio(3), "5") << "the reading already shipped keeps its shipment";
    EXPECT_EQ(righe(siteDb(), "select count(*) from letture where id >= 200 and id <> 204 and "
                              "numero_invio_autoletture <> 0")
                  .value(0),
              "0")
        << "no self-reading in ASS, CAR or SEL, no ordinary reading, no other work order";

    const EsitoInvio nessuno = EsportaAutoletture("12", -1, {});
    EXPECT_FALSE(nessuno.ok);
    EXPECT_EQ(nessuno.titolo, "Estrazione Autoletture");
    EXPECT_EQ(nessuno.testo, QString::fromUtf8("Per ora non ci sono più autoletture da esportare per la lavorazione "
                                               "12 sul limite imposto di -1 letture"));
    // Frees the 15 readings of shipment 5, so 4 is again the highest number in use and the next
    // run gets 5. A counter that only went up would give 6.
    exec(siteDb(), "update letture set numero_invio_autoletture = 0 where numero_invio_autoletture = 5");
    EXPECT_EQ(EsportaAutoletture("12", -1, {}).invio, 5) << "a run that found nothing used no number up";
}

TEST_F(Invii, TheDateRangeAndTheTownNarrowTheShipment)
{
    struct Caso {
        const char *nome;
        Filtri filtri;
        int esportate;
    };
    // Sequence 100 is day 1 and 124 is day 25, and both ends of a range count: from the 20th gives
    // days 20 to 25, six readings. The town holds the sequences divisible by 3, from 102 to 123,
    // eight in all; within the first ten days only 102, 105 and 108 remain.
    const Caso casi[] = {
        {"dal giorno 20", {QDate(2024, 3, 20), {}, {}}, 6},
        {"fino al giorno 5", {{}, QDate(2024, 3, 5), {}}, 5},
        {"dal 3 al 4", {QDate(2024, 3, 3), QDate(2024, 3, 4), {}}, 2},
        {"comune con apostrofo", {{}, {}, "SANT'ANNA"}, 8},
        {"comune e date", {QDate(2024, 3, 1), QDate(2024, 3, 10), "SANT'ANNA"}, 3},
        {"altro comune", {{}, {}, "MILANO"}, 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Puts all 25 readings back for each case; row 204 has a higher id and keeps its shipment
        // 3.
        exec(siteDb(), "update letture set numero_invio_autoletture = 0 where id < 200");
        const EsitoInvio e = EsportaAutoletture("12", -1, c.filtri);
        EXPECT_EQ(e.esportate, c.esportate);
        EXPECT_EQ(e.ok, c.esportate > 0);
    }
}

TEST_F(Invii, TheConsoleAsksTheLimitAgainUntilItIsValid)
{
    {
        // "dieci" brings the error message and a second question, which "0" then closes. The inner
        // block ends this port before the next one is made, so their answers and messages stay
        // apart.
        zt::ScriptedPort p;
        p.answerInput("dieci").answerInput("0");
        Esporta_Autoletture();
        EXPECT_TRUE(p.saw("!", "Dato errato")) << p.dump().toStdString();
        EXPECT_EQ(invio(4), "NULL") << "nothing shipped";
    }
    // Stands in for the open console's period. "data in" is no date and sets no start, so only the
    // end date counts: days 1 to 5, hence the five readings in the message.
    funzioni_speciali::ConsoleAperta.periodo = [] {
        return funzioni_speciali::PeriodoConsole{{}, "data in", "05/03/2024"};
    };
    zt::ScriptedPort p;
    p.answerInput("-1");
    Esporta_Autoletture();
    EXPECT_TRUE(p.saw("", "Esportazione Autoletture")) << p.dump().toStdString();
    EXPECT_EQ(p.lastMessageText(), "Sono state esportate 5 autoletture");
}

// Child processes: each ships 5 readings of the same work order, the first holding its number a moment.
const char *const variabileFiglio = "ZUX_TEST_AUTOLETTURE";

// The child works on its parent's databases as they stand: no seeding.
class InviiFiglio : public zt::ProgramDbTest {};

TEST_F(InviiFiglio, Figlio)
{
    const QByteArray passo = qgetenv(variabileFiglio);
    // In a normal run the variable is not set and this test skips itself; only the process started
    // below with the variable does the work.
    if (passo.isEmpty()) {
        GTEST_SKIP() << "run by the other tests as a child process";
    }
    // Only the first child installs the hook. It reports that it has its number, then waits 1.5
    // seconds, which leaves the parent time to start the second child while the first is still
    // shipping.
    if (passo == "attendi")
        DopoIlNumero = [] {
            std::printf("NUMERO\n");
            // Output to a pipe is buffered; without the flush the parent would see the word only
            // when the child ends, and the two runs would not overlap.
            std::fflush(stdout);
            QThread::msleep(1500);
        };
    const EsitoInvio e = EsportaAutoletture("12", 5, {});
    std::printf("ESITO %d %lld\n", e.esportate, e.invio);
    std::fflush(stdout);
}

TEST_F(Invii, TwoWorkstationsShippingAtOnceTakeTwoNumbersAndDistinctReadings)
{
    const auto figlio = [this](const char *passo) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(variabileFiglio, passo);
        // Gives the child the names of this test's two databases, so that both processes work on
        // the rows seeded here.
        env.insert("ZUX_TEST_DATABASES", dbs()->main + " " + dbs()->site);
        p->setProcessEnvironment(env);
        p->setProgram(QCoreApplication::applicationFilePath());
        // The child is this same test program, limited to the one test that does the shipping.
        p->setArguments({"--gtest_filter=InviiFiglio.Figlio"});
        p->start();
        EXPECT_TRUE(p->waitForStarted());
        return p;
    };
    auto a = figlio("attendi");
    QByteArray uscitaA;
    // Keeps reading until the word arrives. The wait also ends when the child exits or is silent
    // for two minutes, so a failed child does not hang the test.
    while (!uscitaA.contains("NUMERO") && a->waitForReadyRead(120000))
        uscitaA += a->readAllStandardOutput();
    auto b = figlio("subito");
    a->waitForFinished(120000);
    b->waitForFinished(120000);
    // What was read while waiting has already left the pipe, so it is put in front of the rest.
    const QString uscite = QString::fromUtf8(uscitaA + a->readAllStandardOutput() + b->readAllStandardOutput());
    // Each line holds the count and then the shipment number. Five and five under 4 and 5 show
    // that the second run neither reused the number nor took the first run's readings: it goes on
    // from sequence 105.
    EXPECT_TRUE(uscite.contains("ESITO 5 4")) << uscite.toStdString();
    EXPECT_TRUE(uscite.contains("ESITO 5 5")) << uscite.toStdString();
    EXPECT_EQ(invio(4), sequenze(100, 104));
    EXPECT_EQ(invio(5), sequenze(105, 109));
}

} // namespace
