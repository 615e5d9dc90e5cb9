// Two workstations applying route files to the same work order at once, as two real processes on
// one database: the second, started while the first holds the work order, waits for the first to
// commit, so the order numbers of both routes follow each other with no number given twice.

#include "FixtureFileEnte.h"

#include "support/StampaQt.h"
#include "support/TestFiles.h"

#include "import/sidefiles/File_Ente.h"
#include "import/sidefiles/Ordine_Utenti_Csv.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

using namespace file_ente;

namespace {

// A workstation that, once it has read the work order, holds it until the parent says go on (the
// file `via` appears).
class Lenta : public Fuzioni::Avanzamento {
public:
    explicit Lenta(QString via) : via_(std::move(via)) {}
    void Aggiorna(int corrente, int) override
    {
        if (corrente != 1 || fatto_)
            return;
        fatto_ = true;
        std::printf("DENTRO\n");
        std::fflush(stdout);
        for (int i = 0; i < 600 && !QFile::exists(via_); ++i)
            QThread::msleep(100);
    }

private:
    QString via_;
    bool fatto_ = false;
};

} // namespace

class DueStazioni : public zt::FileEnteDb {
protected:
    // A child running one route file on the parent's databases; it reports when it holds the work order.
    std::unique_ptr<QProcess> avvia(const QString &file, int percorso, const QString &via)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZUX_FIGLIO_MAIN", dbs()->main);
        env.insert("ZUX_FIGLIO_SEDE", dbs()->site);
        env.insert("ZUX_FIGLIO_FILE", file);
        env.insert("ZUX_FIGLIO_PERCORSO", QString::number(percorso));
        env.insert("ZUX_FIGLIO_VIA", via);
        p->setProcessEnvironment(env);
        p->setProgram(QCoreApplication::applicationFilePath());
        p->setArguments({"--gtest_filter=DueStazioni.Figlio"});
        p->start();
        return p;
    }
    static QByteArray attendi(QProcess &p, const QByteArray &segno)
    {
        QByteArray uscita;
        while (!uscita.contains(segno) && p.waitForReadyRead(60000))
            uscita += p.readAllStandardOutput();
        return uscita;
    }
};

TEST_F(DueStazioni, TheSecondRouteWaitsForTheFirstAndNumbersAfterIt)
{
    QTemporaryDir d;
    const QString intestazione = "A;B;C;D;E;F;MATRICOLA CONTATORE\r\n";
    const QString primo = d.filePath("primo.csv"), secondo = d.filePath("secondo.csv");
    ASSERT_TRUE(zt::writeFile(primo, (intestazione + ";;;;;;M01\r\n;;;;;;M02\r\n").toLatin1()));
    ASSERT_TRUE(zt::writeFile(secondo, (intestazione + ";;;;;;M06\r\n;;;;;;M08\r\n").toLatin1()));

    const QString via = d.filePath("via");
    auto a = avvia(primo, 1, via);
    const QByteArray dentro = attendi(*a, "DENTRO");
    ASSERT_TRUE(dentro.contains("DENTRO")) << dentro.toStdString() << a->readAllStandardError().toStdString();
    // The second reads the work order while the first still holds it, then the first goes on.
    auto b = avvia(secondo, 2, via);
    const QByteArray pronto = attendi(*b, "PRONTO");
    ASSERT_TRUE(pronto.contains("PRONTO")) << pronto.toStdString() << b->readAllStandardError().toStdString();
    QThread::msleep(1500);
    ASSERT_TRUE(zt::writeFile(via, "via"));
    for (QProcess *p : {a.get(), b.get()}) {
        const QByteArray fine = attendi(*p, "FATTO ok");
        p->waitForFinished(60000);
        EXPECT_TRUE(fine.contains("FATTO ok")) << fine.toStdString();
    }
    // Work order 12 had order 4 at most: the first route takes 5 and 6, the second 7 and 8.
    EXPECT_EQ(letture("id, zona, ordine_utenti").mid(0, 8),
              (QStringList{"1|1|5", "2|1|6", "3|0|4", "4|0|0", "5|0|0", "6|2|7", "7|0|0", "8|2|8"}));
}

TEST_F(DueStazioni, AWorkstationKilledMidFileLeavesNothingAndFreesTheWorkOrder)
{
    QTemporaryDir d;
    const QString intestazione = "A;B;C;D;E;F;MATRICOLA CONTATORE\r\n";
    const QString primo = d.filePath("primo.csv"), secondo = d.filePath("secondo.csv");
    ASSERT_TRUE(zt::writeFile(primo, (intestazione + ";;;;;;M01\r\n;;;;;;M02\r\n").toLatin1()));
    ASSERT_TRUE(zt::writeFile(secondo, (intestazione + ";;;;;;M06\r\n").toLatin1()));
    const QStringList prima = letture("id, zona, ordine_utenti");

    auto a = avvia(primo, 1, d.filePath("mai"));
    const QByteArray dentro = attendi(*a, "DENTRO");
    ASSERT_TRUE(dentro.contains("DENTRO")) << dentro.toStdString() << a->readAllStandardError().toStdString();
    a->kill();
    a->waitForFinished(60000);
    EXPECT_EQ(letture("id, zona, ordine_utenti"), prima);

    // The work order is free again at once: the next workstation's run is not kept waiting.
    ASSERT_TRUE(zt::writeFile(d.filePath("via"), "via"));
    auto b = avvia(secondo, 2, d.filePath("via"));
    const QByteArray fine = attendi(*b, "FATTO ok");
    b->waitForFinished(60000);
    EXPECT_TRUE(fine.contains("FATTO ok")) << fine.toStdString();
    EXPECT_EQ(letture("id, zona, ordine_utenti").value(5), "6|2|5");
}

// The child: one workstation's run.
TEST_F(DueStazioni, Figlio)
{
    const QString sede = qEnvironmentVariable("ZUX_FIGLIO_SEDE");
    if (sede.isEmpty())
        GTEST_SKIP() << "run by the parent test";
    MySql::DBMain = qEnvironmentVariable("ZUX_FIGLIO_MAIN");
    Fuzioni::TabellaSedi[1].sede_db = sede;
    ASSERT_TRUE(MySql::Connetti(0));
    ASSERT_TRUE(MySql::Connetti(1));
    const QString file = qEnvironmentVariable("ZUX_FIGLIO_FILE");
    QString errore;
    const auto g = CaricaTestoSeparato(file, errore);
    ASSERT_TRUE(g) << errore.toStdString();
    Lenta lenta(qEnvironmentVariable("ZUX_FIGLIO_VIA"));
    std::printf("PRONTO\n");
    std::fflush(stdout);
    const EsitoFile e = OrdineUtentiDaCsv({"12", "7"}, *g, qEnvironmentVariable("ZUX_FIGLIO_PERCORSO").toLongLong(),
                                          false, file, &lenta);
    std::printf("FATTO %s %s\n", e.ok ? "ok" : "errore", qPrintable(e.testo));
    std::fflush(stdout);
}
