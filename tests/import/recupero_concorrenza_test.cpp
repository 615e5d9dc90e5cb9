// Two workstations running recovery keys on one work order at once, and a program or database server
// killed while a file's changes are written but not yet committed: real child processes of this
// test, on the parent's databases. A file is applied whole after the other's, or not at all.

#include "import/FixtureRecupero.h"

#include "import/recovery/Recupero_Matricole.h"
#include "import/recovery/Recupero_Passi.h"
#include "support/ServerProprio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <memory>

namespace {

const char *const variabileFiglio = "ZUX_FIGLIO_RECUPERO"; // step|file|main db|site db
constexpr int Letture = 3000;

// The serial changes of every reading's PDR from `da<i>` to `a<i>`, with their header.
QByteArray variazioni(const QByteArray &da, const QByteArray &a)
{
    QByteArray t = "a;b;c;d;PDR;VECCHIA;NUOVA;VCORR;NCORR\r\n";
    for (int i = 1; i <= Letture; ++i)
        t += "a;b;c;d;" + QByteArray::number(i) + ";" + da + QByteArray::number(i) + ";" + a + QByteArray::number(i) +
             ";;\r\n";
    return t;
}

// The work order's readings, each with its PDR and the serial `A<pdr>`, in one statement.
QString sqlLetture()
{
    QStringList righe;
    for (int i = 1; i <= Letture; ++i)
        righe << QString("(12, 12, %1, 'NUL', 'A%1')").arg(i);
    return "insert into letture (progressivo, lavorazione_id, pdr, stato, matricola) values " + righe.join(',');
}

class RecuperoConcorrente : public zt::RecuperoDbTest {
protected:
    void TearDown() override
    {
        for (auto &f : figli_)
            if (f->state() != QProcess::NotRunning) {
                f->kill();
                f->waitForFinished();
            }
        recupero::PassoRecupero = {};
        RecuperoDbTest::TearDown();
    }

    void letture() { exec(siteDb(), sqlLetture()); }

    // A child applying `file` to work order 12 on this test's databases; it stops at `passo` until
    // told to go on (or killed).
    QProcess &avvia(const QString &passo, const QString &file)
    {
        figli_.push_back(std::make_unique<QProcess>());
        QProcess &p = *figli_.back();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(variabileFiglio, QStringList{passo, file, dbs()->main, dbs()->site}.join('|'));
        p.setProcessEnvironment(env);
        p.setProgram(QCoreApplication::applicationFilePath());
        p.setArguments({"--gtest_filter=RecuperoConcorrente.Figlio"});
        p.start();
        EXPECT_TRUE(p.waitForStarted());
        return p;
    }

    // Waits for the child to say `parola` ("FERMO" at its step, "PRONTO" before it reads the work
    // order's readings); false when it ended (or hung) before.
    static bool detto(QProcess &p, QByteArray &uscita, const QByteArray &parola)
    {
        QElapsedTimer t;
        t.start();
        while (!uscita.contains(parola + "\n") && t.elapsed() < 180000) {
            if (!p.waitForReadyRead(1000) && p.state() == QProcess::NotRunning)
                break;
            uscita += p.readAllStandardOutput();
        }
        return uscita.contains(parola + "\n");
    }

    static QByteArray fine(QProcess &p, QByteArray uscita = {})
    {
        p.waitForFinished(180000);
        uscita += p.readAllStandardOutput();
        return uscita + p.readAllStandardError();
    }

    // How many readings hold `prefisso<pdr>` as their serial.
    QString conMatricola(const QString &prefisso)
    {
        return scalar(siteDb(),
                      QString("select count(*) from letture where matricola = concat('%1', pdr)").arg(prefisso));
    }

    std::vector<std::unique_ptr<QProcess>> figli_;
};

} // namespace

// The child: the serial changes of a file on the parent's databases, stopped at its step when it has one.
TEST_F(RecuperoConcorrente, Figlio)
{
    const QStringList r = QString::fromUtf8(qgetenv(variabileFiglio)).split('|');
    if (r.size() < 4) {
        GTEST_SKIP() << "run by the other tests as a child process";
    }
    const QString passo = r[0];
    MySql::ChiudiConnessioni();
    MySql::DBMain = r[2];
    Fuzioni::TabellaSedi[1].sede_db = r[3];
    ASSERT_TRUE(MySql::Connetti(0));
    ASSERT_TRUE(MySql::Connetti(1));
    recupero::PassoRecupero = [&passo](const char *n) {
        if (passo != QLatin1String(n))
            return;
        std::printf("FERMO\n");
        std::fflush(stdout);
        char riga[16];
        if (!std::fgets(riga, sizeof riga, stdin)) // the parent kills it, or says go on
            for (;;)
                QThread::sleep(1);
    };
    std::printf("PRONTO\n");
    std::fflush(stdout);
    const recupero::EsitoChiave e = recupero::matricole::Variazioni("12", r[1]);
    std::printf("ESITO %d %d\n", int(e.ok), e.modificate);
    std::fflush(stdout);
}

// Two workstations on one work order: the second, whose file changes the serials the first one's
// writes (or the same serials as the first), waits on the readings the first holds until it commits
// or dies. Then it finds what the first committed, or the readings as they were when the first was
// killed before its commit, and none of the dead one's changes is left.
TEST_F(RecuperoConcorrente, LaSecondaPostazioneAttendeLaPrimaEVedeSoloCioCheHaConfermato)
{
    const struct {
        bool uccisa;        // the first is killed instead of going on
        const char *da, *a; // the second's serials, old and new
    } casi[] = {{false, "B", "C"}, {true, "A", "X"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.uccisa ? "la prima uccisa" : "la prima conferma");
        exec(siteDb(), "delete from letture");
        letture();
        const QString ab = file("ab.csv", variazioni("A", "B"));
        const QString altro = file("altro.csv", variazioni(c.da, c.a));
        QProcess &primo = avvia("scritte", ab);
        QByteArray uscitaPrimo;
        ASSERT_TRUE(detto(primo, uscitaPrimo, "FERMO")) << fine(primo, uscitaPrimo).toStdString();
        QProcess &secondo = avvia("", altro);
        QByteArray uscitaSecondo;
        ASSERT_TRUE(detto(secondo, uscitaSecondo, "PRONTO")) << fine(secondo, uscitaSecondo).toStdString();
        // Held by the first one's readings.
        EXPECT_FALSE(secondo.waitForFinished(3000));
        if (c.uccisa) {
            // Its transaction is rolled back and its locks go with its connection.
            primo.kill();
            primo.waitForFinished();
        } else {
            primo.write("VIA\n");
            primo.waitForBytesWritten();
            const QByteArray finePrimo = fine(primo, uscitaPrimo);
            EXPECT_TRUE(finePrimo.contains("ESITO 1 3000")) << finePrimo.toStdString();
        }
        const QByteArray fineSecondo = fine(secondo, uscitaSecondo);
        EXPECT_TRUE(fineSecondo.contains("ESITO 1 3000")) << fineSecondo.toStdString();
        EXPECT_EQ(conMatricola("B"), "0");
        EXPECT_EQ(conMatricola(c.a), QString::number(Letture));
    }
}

namespace {

class RecuperoServerCaduto : public zt::SuServerProprio<zt::RecuperoDbTest> {
protected:
    void TearDown() override
    {
        recupero::PassoRecupero = {};
        if (!server().vivo())
            riavviaServer();
        SuServerProprio::TearDown();
    }
};

} // namespace

// The database server killed once the file's changes are written, before the commit: the run says it
// failed, and once the server is back no change is there and the same file applies in full.
TEST_F(RecuperoServerCaduto, IlServerCheCadePrimaDelCommitNonLasciaNulla)
{
    exec(siteDb(), sqlLetture());
    const QString ab = file("ab.csv", variazioni("A", "B"));
    recupero::PassoRecupero = [this](const char *passo) {
        if (QByteArray(passo) == "scritte") {
            ASSERT_TRUE(server().uccidi());
        }
    };
    const recupero::EsitoChiave caduto = recupero::matricole::Variazioni("12", ab);
    EXPECT_FALSE(caduto.ok);
    EXPECT_TRUE(caduto.guasto);
    recupero::PassoRecupero = {};
    ASSERT_TRUE(riavviaServer());
    MySql::ChiudiConnessioni();
    ASSERT_TRUE(MySql::Connetti(0));
    ASSERT_TRUE(MySql::Connetti(1));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where matricola = concat('A', pdr)"),
              QString::number(Letture));
    const recupero::EsitoChiave dopo = recupero::matricole::Variazioni("12", ab);
    EXPECT_TRUE(dopo.ok) << dopo.descrizione.toStdString();
    EXPECT_EQ(dopo.modificate, Letture);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where matricola = concat('B', pdr)"),
              QString::number(Letture));
}
