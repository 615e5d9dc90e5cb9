// Two workstations adding readings by hand to one work order at the same time: the parent and a real
// child process on the same databases (on a cluster, on two nodes, where the loser of a conflict
// finds out at its commit). Every reading gets a number of its own and none is lost.

#include "editor/Record_Manuale.h"
#include "startup/MySql.h"
#include "support/ProgramDb.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>

namespace {

const char *const variabileFiglio = "ZUX_FIGLIO_MANUALE";
constexpr int Aggiunte = 25;

class ManualeConcorrente : public zt::ProgramDbTest {
protected:
    static manuale::Dati dati(const QString &matricola)
    {
        manuale::Dati d;
        d.lavorazioneId = "400";
        d.progressivo = "40";
        d.appaltoId = "3";
        d.matricola = matricola;
        d.fornitura = "G";
        d.azienda = "VOLGRA_2";
        return d;
    }
    // Adds the readings one after the other; the count of those refused.
    static int aggiungi(const QString &chi)
    {
        int rifiutate = 0;
        for (int i = 0; i < Aggiunte; ++i)
            if (!manuale::Aggiungi(dati(chi + QString::number(i))).ok)
                ++rifiutate;
        return rifiutate;
    }
};

TEST_F(ManualeConcorrente, Figlio)
{
    if (!qEnvironmentVariableIsSet(variabileFiglio))
        GTEST_SKIP() << "run by the other tests as a child process";
    std::printf("PRONTO\n");
    std::fflush(stdout);
    char riga[16];
    ASSERT_TRUE(std::fgets(riga, sizeof riga, stdin));
    EXPECT_EQ(aggiungi("F"), 0);
}

TEST_F(ManualeConcorrente, EveryReadingAddedAtOnceGetsANumberOfItsOwn)
{
    exec(siteDb(), "ALTER TABLE letture ADD COLUMN IF NOT EXISTS lavorazione_id int(10) unsigned DEFAULT 0");
    exec(siteDb(), "insert into letture (lavorazione_id, progressivo, sequenza, pdr, indice_file, stato) values "
                   "(400, 40, 1, 1, 12, 'NUL')");
    QProcess figlio;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(variabileFiglio, "1");
    env.insert("ZUX_TEST_DATABASES", dbs()->main + " " + dbs()->site);
    figlio.setProcessEnvironment(env);
    figlio.setProgram(QCoreApplication::applicationFilePath());
    figlio.setArguments({"--gtest_filter=ManualeConcorrente.Figlio"});
    figlio.start();
    QByteArray uscita;
    while (!uscita.contains("PRONTO") && figlio.waitForReadyRead(120000))
        uscita += figlio.readAllStandardOutput();
    ASSERT_TRUE(uscita.contains("PRONTO")) << uscita.toStdString();
    figlio.write("via\n");
    figlio.waitForBytesWritten();
    EXPECT_EQ(aggiungi("P"), 0) << port.dump().toStdString();
    ASSERT_TRUE(figlio.waitForFinished(300000));
    uscita += figlio.readAll();
    EXPECT_EQ(figlio.exitCode(), 0) << uscita.toStdString();

    const int tutte = 1 + 2 * Aggiunte;
    EXPECT_EQ(scalar(siteDb(), "select concat(count(*), '|', count(distinct sequenza), '|', min(sequenza), '|', "
                               "max(sequenza), '|', count(distinct pdr)) from letture where lavorazione_id = 400"),
              QString("%1|%1|1|%1|%1").arg(tutte));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where matricola like 'F%'"), QString::number(Aggiunte));
    exec(siteDb(), "delete from letture");
}

} // namespace
