// An import run killed for real (a child process running it, stopped with SIGKILL) at each of its
// steps: the next start finds either nothing of the run or all of it with true counts.

#include "import/FixtureImportazione.h"
#include "import/run/Copia_Letture.h"
#include "import/run/Importazione_InCorso.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>
#include <cstdio>

using namespace importazione;

namespace {

const char *variabilePasso = "ZUX_FIGLIO_PASSO";
constexpr int letture = 3000;

// A run stopped here until the parent kills it: the parent learns where its data lie.
class BarraCheFerma : public Fuzioni::Avanzamento {
public:
    std::function<void()> ferma;
    void Aggiorna(int corrente, int) override
    {
        if (corrente >= 1 && ferma)
            ferma();
    }
};

class VistaFiglio : public zt::VistaRegistrata {
public:
    BarraCheFerma barra;
    Fuzioni::Avanzamento *Barra() override { return &barra; }
};

} // namespace

class Interrotta : public zt::ImportazioneDbTest {
protected:
    // The parent's view of the child's databases and import folder, after the kill.
    struct Resti {
        QString main, site, dirIn;
    };

    [[noreturn]] void ferma()
    {
        std::printf("FERMO %s %s %s\n", qPrintable(dbs()->main), qPrintable(dbs()->site), qPrintable(main_prg::DirIN));
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    }

    // Runs the import in a child process stopped at `passo`, then kills it.
    Resti uccidiA(const QString &passo)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(variabilePasso, passo);
        p.setProcessEnvironment(env);
        p.setProgram(QCoreApplication::applicationFilePath());
        p.setArguments({"--gtest_filter=Interrotta.Figlio"});
        p.start();
        // Until the child tells where it stopped, or ends without: however long a loaded machine takes.
        QByteArray uscita;
        while (!uscita.contains("FERMO ") || !uscita.mid(uscita.indexOf("FERMO ")).contains('\n')) {
            if (!p.waitForReadyRead(-1)) {
                uscita += p.readAllStandardOutput();
                break;
            }
            uscita += p.readAllStandardOutput();
        }
        p.kill();
        p.waitForFinished();
        const int i = int(uscita.indexOf("FERMO "));
        EXPECT_GE(i, 0) << uscita.toStdString() << p.readAllStandardError().toStdString();
        const QStringList parti = QString::fromUtf8(uscita.mid(i + 6, uscita.indexOf('\n', i) - i - 6)).split(' ');
        Resti r{parti.value(0), parti.value(1), parti.value(2)};
        dbs()->extraDatabases << r.main << r.site;
        return r;
    }

    // The program of the next start: the child's databases and import folder.
    void riavvia(const Resti &r)
    {
        MySql::ChiudiConnessioni();
        MySql::DBMain = r.main;
        Fuzioni::TabellaSedi[1].sede_db = r.site;
        ASSERT_TRUE(MySql::Connetti(0));
        ASSERT_TRUE(MySql::Connetti(1));
        main_prg::DirIN = r.dirIn;
    }

    QString valore(int target, const QString &sql)
    {
        QSqlQuery q(MySql::Connessione(target));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        return q.next() ? q.value(0).toString() : QString();
    }
};

// The child: the delivery of 3,000 meters, imported into a new work order and stopped at a step.
TEST_F(Interrotta, Figlio)
{
    const QByteArray passo = qgetenv(variabilePasso);
    if (passo.isEmpty()) {
        GTEST_SKIP() << "run by the other tests as a child process";
    }
    contrattoFisso(30, "Acquedotto");
    QStringList righe;
    for (int i = 1; i <= letture; ++i)
        righe << QString("M%1").arg(i, 9, 10, QChar('0')) + QString("UTENTE %1").arg(i).leftJustified(20) +
                     QString("%1").arg(i, 8, 10, QChar('0'));
    consegna(30, "GIRO.TXT", righe);
    RighePerBlocco = 500;
    VistaFiglio figlio;
    if (passo == "lettura") {
        figlio.barra.ferma = [this] { ferma(); };
    } else {
        PassoImportazione = [this, passo](const char *n) {
            if (passo == n)
                ferma();
        };
    }
    port.answerYes();
    ImportaLetture(tutti(), figlio);
    FAIL() << "the run did not reach " << passo.constData() << "\n" << port.dump().toStdString();
}

TEST_F(Interrotta, KilledBeforeTheCopyCommittedNothingOfTheRunIsLeft)
{
    for (const char *passo : {"lettura", "chiavi", "staging", "finiture", "controllo", "inserimento", "copia"}) {
        SCOPED_TRACE(passo);
        contrattoFisso(30, "Acquedotto");
        const Resti r = uccidiA(passo);
        riavvia(r);
        // What the dead run left, as the issue found it: a work order and a file row at least.
        if (QString(passo) == "lettura") {
            EXPECT_EQ(valore(1, "select count(*) from caricofile"), "1");
        }
        QString log;
        ASSERT_TRUE(RipristinaImportazioneInterrotta(&log));
        EXPECT_TRUE(log.contains("annullata")) << log.toStdString();
        EXPECT_EQ(valore(0, "select count(*) from lavorazione"), "0");
        EXPECT_EQ(valore(1, "select count(*) from caricofile"), "0");
        EXPECT_EQ(valore(1, "select count(*) from letture"), "0");
        EXPECT_EQ(valore(1, "select count(*) from importazione_letture"), "0");
        EXPECT_EQ(valore(1, "select count(*) from information_schema.tables where table_schema=database() and "
                            "table_name like 'importazione\\_letture\\_%'"),
                  "0");
        EXPECT_TRUE(QFileInfo::exists(CartellaAppalto(30) + "/GIRO.TXT"));
        EXPECT_FALSE(QFileInfo::exists(FileImportazioneInCorso()));
        // Nothing is left for a second start to do.
        EXPECT_FALSE(RipristinaImportazioneInterrotta());
        QDir(r.dirIn + "/..").removeRecursively();
    }
}

TEST_F(Interrotta, KilledAfterTheCopyTheRunIsFinishedWithTrueCounts)
{
    for (const char *passo : {"conteggi", "archivio"}) {
        SCOPED_TRACE(passo);
        contrattoFisso(30, "Acquedotto");
        const Resti r = uccidiA(passo);
        riavvia(r);
        EXPECT_EQ(valore(1, "select count(*) from letture"), QString::number(letture));
        QString log;
        ASSERT_TRUE(RipristinaImportazioneInterrotta(&log));
        EXPECT_TRUE(log.contains("completata")) << log.toStdString();
        EXPECT_EQ(
            valore(0, "select concat(count(*), '|', max(lavorazione_importata), '|', max(NULLE)) from lavorazione"),
            "1|1|" + QString::number(letture));
        EXPECT_EQ(valore(1, "select count(*) from caricofile"), "1");
        EXPECT_EQ(valore(1, "select count(distinct sequenza) from letture"), QString::number(letture));
        EXPECT_EQ(valore(1, "select count(*) from importazione_letture"), "0");
        EXPECT_FALSE(QFileInfo::exists(CartellaAppalto(30) + "/GIRO.TXT"));
        EXPECT_FALSE(QDir(CartellaAppalto(30) + "/backup").entryList({"LAV_*.zip"}).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(FileImportazioneInCorso()));
        QDir(r.dirIn + "/..").removeRecursively();
    }
}
