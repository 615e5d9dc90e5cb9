// The outside firm's result file imported by real processes on the same work order: two
// workstations importing the same file at once change each reading once between them, and an import
// killed halfway leaves every reading as it was.

#include "FixtureDumpa.h"

#include "support/TestFiles.h"

#include "import/outside/Dumpa_Importazione.h"
#include "shared/files/TestoAnsi.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

namespace {

const char *const VarFile = "ZUX_FIGLIO_DUMPA";
constexpr int Letture = 2000;

bool figlio()
{
    return qEnvironmentVariableIsSet(VarFile);
}

} // namespace

class DuePostazioniDumpa : public zt::DumpaDb {
public:
    static void SetUpTestSuite()
    {
        if (figlio())
            DbTest::SetUpTestSuite();
        else
            zt::DumpaDb::SetUpTestSuite();
    }

protected:
    void SetUp() override
    {
        if (figlio()) {
            ProgramDbTest::SetUp();
            return;
        }
        zt::DumpaDb::SetUp();
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "insert into letture (progressivo, lavorazione_id, sequenza, stato, codice_utente, "
                       "lettura_precedente_ente, letmin, letmax) select 12, 7, seq, 'ASS', seq, '5', '6', '100' from "
                       "seq_1_to_" +
                           QString::number(Letture));
        QByteArray testo;
        for (int i = 1; i <= Letture; ++i)
            testo += importazione::AdAnsi(zt::RigaDumpa({{4, QString::number(i)}, {42, "25"}})) + "\r\n";
        file_ = cartella_.filePath("dumpa_to_tavrek_GIRO7.csv");
        ASSERT_TRUE(zt::writeFile(file_, testo));
    }
    void TearDown() override
    {
        if (figlio()) {
            ProgramDbTest::TearDown();
            return;
        }
        zt::DumpaDb::TearDown();
    }

    // `nodoDelPadre`: on a cluster the child works on this process's node, where a row this process
    // holds makes it wait (a row lock holds on one node only).
    std::unique_ptr<QProcess> avvia(bool nodoDelPadre = false)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZUX_TEST_DATABASES", dbs()->main + " " + dbs()->site);
        if (nodoDelPadre)
            env.insert("ZUX_TEST_NODO", "1");
        env.insert(VarFile, file_);
        p->setProcessEnvironment(env);
        p->setProgram(QCoreApplication::applicationFilePath());
        p->setArguments({"--gtest_filter=DuePostazioniDumpa.Figlio"});
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start();
        EXPECT_TRUE(p->waitForStarted());
        return p;
    }
    // The readings the child reported as changed by its run.
    static int cambiate(QProcess &p)
    {
        p.waitForFinished(300000);
        const QByteArray uscita = p.readAllStandardOutput();
        const int i = int(uscita.indexOf("CAMBIATE "));
        return i < 0 ? -1 : uscita.mid(i + 9, uscita.indexOf('\n', i) - i - 9).trimmed().toInt();
    }
    QTemporaryDir cartella_;
    QString file_;
};

// The child: one workstation's import of the file into work order 12.
TEST_F(DuePostazioniDumpa, Figlio)
{
    if (!figlio())
        GTEST_SKIP() << "run by the other tests as a child process";
    const dumpa::EsitoImportazione e = dumpa::ImportaLetture("12", 3, qEnvironmentVariable(VarFile));
    std::printf("CAMBIATE %d\n", e.ok ? e.letture : -1);
    std::fflush(stdout);
}

TEST_F(DuePostazioniDumpa, TwoWorkstationsAtOnceChangeEachReadingOnce)
{
    if (figlio())
        GTEST_SKIP();
    auto a = avvia();
    auto b = avvia();
    const int ca = cambiate(*a), cb = cambiate(*b);
    ASSERT_GE(ca, 0);
    ASSERT_GE(cb, 0);
    EXPECT_EQ(ca + cb, Letture);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato = 'LET' and lettura = '25' and flag = 'L' "
                               "and consumo = '20'"),
              QString::number(Letture));
}

TEST_F(DuePostazioniDumpa, AnImportKilledHalfwayLeavesNothingWritten)
{
    if (figlio())
        GTEST_SKIP();
    // This workstation holds reading 300: the run waits there with 299 lines applied, and is killed.
    QSqlDatabase db = siteDb();
    ASSERT_TRUE(db.transaction());
    QSqlQuery blocco(db);
    ASSERT_TRUE(blocco.exec("select id from letture where codice_utente = 300 for update"));
    auto p = avvia(true);
    QThread::sleep(4);
    const bool inAttesa = p->state() == QProcess::Running;
    p->kill();
    p->waitForFinished();
    db.rollback();
    ASSERT_TRUE(inAttesa) << "the child ended before it reached the held reading";
    // A dead workstation never commits: nothing of its lines is there.
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato <> 'ASS'"), "0");
    // The file imports whole afterwards.
    const dumpa::EsitoImportazione e = dumpa::ImportaLetture("12", 3, file_);
    EXPECT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(e.letture, Letture);
}
