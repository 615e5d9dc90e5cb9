// Confirming a work order's localities from two workstations at once (the parent and a real child
// process on the same databases), and a confirmation killed half-way: the readings carry the
// canonical texts all or not at all, and the export's restore gives every client text back.

#include "addresses/Normalizzazione_Conferma.h"
#include "export/run/Normalizzazione_Ripristino.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <cstdio>

#include <gtest/gtest.h>

namespace {

using namespace normalizzazione;

// The variable tells a started copy of this program which part to play. Unset, as in an ordinary
// run, it makes Figlio skip itself; "conferma" waits for a go-ahead and then confirms; "ferma"
// stops inside the confirmation.
const char *const variabileFiglio = "ZUX_FIGLIO_NORMALIZZAZIONE";
// 200 localities give 400 master rows and 600 readings, enough to keep two confirmations busy side
// by side.
constexpr int Localita = 200;

// Parent and child run the same executable. The parent fills the tables with prepara, starts the
// child with figlio and follows it through the words it prints, read by attendi.
class DuePostazioni : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        main_prg::LavorazioneCorrente = "5";
        main_prg::IdLavorazioneCorrente = "77";
    }
    // The globals outlive the fixture, so they are emptied here before the next test can read
    // them.
    void TearDown() override
    {
        main_prg::LavorazioneCorrente.clear();
        main_prg::IdLavorazioneCorrente.clear();
        ProgramDbTest::TearDown();
    }
    // Each client locality "LOC i" is a child of "CAN i"; three readings carry it.
    void prepara()
    {
        for (const char *t : {"letture", "localita_normalizzate", "localita_indirizzi_ente"})
            exec(siteDb(), QString("truncate table %1").arg(t));
        QStringList master, letture;
        // For i=1 the master gets CAN 1 as id 1 and LOC 1 as id 201 with parent 1, and the
        // readings get sequences 3, 4 and 5. For i=200 the sequences are 600 to 602, so no two
        // localities share one.
        for (int i = 1; i <= Localita; ++i) {
            master << QString("(%1, 'RM', 'ROMA', 'CAN %1', '00100', 1, 0, '')").arg(i)
                   << QString("(%1, 'RM', 'ROMA', 'LOC %2', '00100', 1, %2, 'CAN %2')").arg(Localita + i).arg(i);
            for (int k = 0; k < 3; ++k)
                letture << QString("(5, %1, 'RM', 'ROMA', 'LOC %2', '00100')").arg(3 * i + k).arg(i);
        }
        exec(siteDb(), "insert into localita_normalizzate (id, provincia, comune, localita, cap, normalizzato, padre, "
                       "localita_padre) values " +
                           master.join(", "));
        exec(siteDb(), "insert into letture (progressivo, sequenza, provincia, comune, localita, cap) values " +
                           letture.join(", "));
    }
    // The caller owns the returned process. The filter leaves Figlio as the one test the child
    // runs, and the environment hands it the parent's database names, so both work on the same
    // rows.
    QProcess *figlio(const QString &modo)
    {
        auto *p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(variabileFiglio, modo);
        env.insert("ZUX_TEST_DATABASES", dbs()->main + " " + dbs()->site);
        p->setProcessEnvironment(env);
        p->setProgram(QCoreApplication::applicationFilePath());
        p->setArguments({"--gtest_filter=DuePostazioni.Figlio"});
        p->start();
        return p;
    }
    // Gathers the child's output until the word appears. It gives up when a single wait passes 120
    // seconds or the child ends, and then returns what it has, so callers must check for the word
    // themselves.
    static QByteArray attendi(QProcess &p, const char *parola)
    {
        QByteArray uscita;
        while (!uscita.contains(parola) && p.waitForReadyRead(120000))
            uscita += p.readAllStandardOutput();
        return uscita;
    }
    QString clienti()
    {
        return scalar(siteDb(),
                      "select md5(group_concat(localita order by sequenza)) from letture where progressivo=5");
    }
    // EXPECT is used because ASSERT cannot stand in a function that returns a value; on an error
    // the caller still gets the rows.
    static QVector<Abbinamento> griglia()
    {
        QVector<Abbinamento> righe;
        QString errore;
        EXPECT_TRUE(Abbinamenti(Lato::Localita, "5", "77", righe, errore)) << errore.toStdString();
        return righe;
    }
};

// The other workstation: it maps the work order, then confirms when told (or stops half-way).
TEST_F(DuePostazioni, Figlio)
{
    const QByteArray modo = qgetenv(variabileFiglio);
    if (modo.isEmpty())
        GTEST_SKIP() << "run by the other tests as a child process";
    // The grid is read before PRONTO is printed, so it is built from the client's texts and not
    // from readings the parent has already rewritten.
    const QVector<Abbinamento> righe = griglia();
    std::printf("PRONTO %d\n", int(righe.size()));
    // Output to a pipe is held in a buffer; without the flush the parent would go on waiting for
    // the word.
    std::fflush(stdout);
    std::function<void(int)> avanzamento;
    if (modo == "ferma") {
        // Steps below 50 pass. From 50 on the callback never returns, which leaves the
        // confirmation open until the parent kills the process.
        avanzamento = [](int valore) {
            if (valore < 50)
                return;
            std::printf("FERMO\n");
            std::fflush(stdout);
            for (;;)
                QThread::sleep(1);
        };
    } else {
        char riga[16];
        // Blocks until the parent writes a line. What the line says does not matter, but a closed
        // input fails the test.
        ASSERT_TRUE(std::fgets(riga, sizeof riga, stdin));
    }
    const esiti::Esito e = Conferma(Lato::Localita, righe, "5", "77", avanzamento);
    EXPECT_TRUE(e.ok) << e.testo.toStdString();
}

TEST_F(DuePostazioni, ConfermataInsiemeDaDuePostazioni)
{
    prepara();
    const QString prima = clienti();
    std::unique_ptr<QProcess> altra(figlio("conferma"));
    const QByteArray pronto = attendi(*altra, "PRONTO");
    ASSERT_TRUE(pronto.contains(QByteArray("PRONTO ") + QByteArray::number(Localita))) << pronto.toStdString();
    // The parent's grid must be read before the go-ahead: afterwards the child may already have
    // turned LOC texts into CAN texts, and the two grids would no longer compete for the same
    // readings.
    const QVector<Abbinamento> righe = griglia();
    ASSERT_EQ(righe.size(), Localita);
    altra->write("via\n");
    // Pushes the line out now, since QProcess otherwise keeps it until an event loop runs.
    altra->waitForBytesWritten();
    const esiti::Esito e = Conferma(Lato::Localita, righe, "5", "77");
    EXPECT_TRUE(e.ok) << e.testo.toStdString();
    ASSERT_TRUE(altra->waitForFinished(300000));
    EXPECT_EQ(altra->exitCode(), 0) << altra->readAll().toStdString();

    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where progressivo=5 and localita like 'CAN %'"),
              QString::number(3 * Localita));
    // Each confirmation recorded its whole grid.
    EXPECT_EQ(scalar(siteDb(), "select concat(count(*), '|', count(distinct localita_ente)) from "
                               "localita_indirizzi_ente where id_lavorazione=77 and localita_ente like 'LOC %'"),
              QString("%1|%2").arg(2 * Localita).arg(Localita));

    // A third workstation maps the rewritten readings and confirms: the client's texts stay restorable.
    std::unique_ptr<QProcess> terza(figlio("conferma"));
    // The readings now say CAN i, which still makes 200 groups, each matching its canonical row.
    EXPECT_TRUE(attendi(*terza, "PRONTO").contains(QByteArray("PRONTO ") + QByteArray::number(Localita)));
    terza->write("via\n");
    terza->waitForBytesWritten();
    ASSERT_TRUE(terza->waitForFinished(300000));
    EXPECT_EQ(terza->exitCode(), 0) << terza->readAll().toStdString();
    ASSERT_TRUE(RipristinaTestiEnte("5", "77")) << MySql::UltimoErrore.toStdString();
    // The third grid carried CAN i as the client's text; the restore must nevertheless give back
    // LOC i.
    EXPECT_EQ(clienti(), prima);
}

TEST_F(DuePostazioni, UccisaAMetaConfermaNonLasciaNulla)
{
    prepara();
    const QString prima = clienti();
    std::unique_ptr<QProcess> altra(figlio("ferma"));
    const QByteArray uscita = attendi(*altra, "FERMO");
    ASSERT_TRUE(uscita.contains("FERMO")) << uscita.toStdString() << altra->readAllStandardError().toStdString();
    // A kill leaves the child no chance to roll back, so undoing the half-made work falls to the
    // database server.
    altra->kill();
    altra->waitForFinished();
    EXPECT_EQ(clienti(), prima);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from localita_indirizzi_ente"), "0");
    // The dead workstation holds nothing: this one confirms at once.
    const esiti::Esito e = Conferma(Lato::Localita, griglia(), "5", "77");
    EXPECT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where progressivo=5 and localita like 'CAN %'"),
              QString::number(3 * Localita));
}

} // namespace
