// The periodic readings file with other workstations on the same rows, as real child processes of
// this test: a reading changed elsewhere during a run waits for the run and keeps its change; two
// runs at once leave the rows as one whole run leaves them; a run killed after its marking leaves
// nothing of it; on a cluster, a run whose commit another node's change refuses leaves nothing.

#include "ConsegneDb.h"
#include "mainwindow/Consegne_Bruv.h"
#include "support/PostazioneFiglia.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

const char *const variabileRuolo = "ZUX_TEST_BRUV";       // "corsa", "cambio" or "tiene"
const char *const variabileFermo = "ZUX_TEST_BRUV_FERMO"; // "1": held after the marking
const char *const variabileCartella = "ZUX_TEST_BRUV_CARTELLA";
const char *const variabileLettura = "ZUX_TEST_BRUV_LETTURA"; // the id the other workstation changes

class BruvPostazioni : public zt::ConsegneDbTest {
protected:
    void SetUp() override
    {
        // A child works on the parent's rows as they are.
        if (qEnvironmentVariableIsSet(variabileRuolo))
            zt::ProgramDbTest::SetUp();
        else
            zt::ConsegneDbTest::SetUp();
    }
    qint64 l(int seq, const char *matricola, const char *data)
    {
        return lettura(7, seq,
                       {{"matricola", matricola},
                        {"stato", "LET"},
                        {"data_lettura", data},
                        {"ora_lettura", "08:00:00"},
                        {"lettura", QString::number(seq * 10)},
                        {"nota", QString("n%1").arg(seq)}});
    }
    // Three serials, two readings each: the latest of each is the second.
    qint64 letture()
    {
        qint64 ultima = 0;
        for (int i = 0; i < 3; ++i) {
            const QByteArray m = QString("M%1").arg(i).toUtf8();
            l(2 * i + 1, m.constData(), "01/03/2024");
            ultima = l(2 * i + 2, m.constData(), "02/03/2024");
        }
        return ultima;
    }
    QString righe()
    {
        return colonna("select concat(sequenza, stato, ifnull(utente_nuovo, 'N')) from letture order by sequenza");
    }
    QString copie()
    {
        return colonna("select concat(matricola, ':', sequenza, ':', stato) from spedizione_bruv order by matricola") +
               " | " + colonna("select concat(matricola, ':', sequenza) from spedizione_letture order by matricola");
    }
    zt::PostazioneFiglia &avvia(zt::PostazioneFiglia &f, const QString &ruolo, bool fermo, qint64 lettura = 0,
                                const char *nodo = "1")
    {
        EXPECT_TRUE(f.avvia("BruvPostazioni.Figlio", dbs()->main + " " + dbs()->site,
                            {{variabileRuolo, ruolo},
                             {variabileFermo, fermo ? "1" : "0"},
                             {variabileCartella, dir.path()},
                             {variabileLettura, QString::number(lettura)},
                             {"ZUX_TEST_NODO", nodo}}));
        return f;
    }
    QTemporaryDir dir;
};

// The child: a run of the file ("corsa"), held after its marking when asked; or another workstation
// putting one reading in another state with a note ("cambio").
TEST_F(BruvPostazioni, Figlio)
{
    const QString ruolo = qEnvironmentVariable(variabileRuolo);
    if (ruolo.isEmpty()) {
        GTEST_SKIP() << "run by the other tests as a child process";
    }
    zt::RiferisciConnessione();
    if (ruolo == u"tiene") {
        // A change made now and committed only when the parent says so.
        MySql::Transazione t(1);
        const bool ok =
            t.Ok() && MySql::EseguiQuery(1, "update letture set lettura = '999', nota = 'tenuta' where id = " +
                                                QString::number(qEnvironmentVariableIntValue(variabileLettura)));
        zt::Riferisci("FERMO");
        zt::AttendiGenitore();
        zt::Riferisci(QString("ESITO %1").arg(ok && t.Commit()));
        return;
    }
    if (ruolo == u"cambio") {
        const bool ok = MySql::EseguiQuery(1, "update letture set stato = 'SOS', nota = 'altrove' where id = " +
                                                  QString::number(qEnvironmentVariableIntValue(variabileLettura)));
        zt::Riferisci(QString("ESITO %1").arg(ok));
        return;
    }
    const bool fermo = qEnvironmentVariableIntValue(variabileFermo) == 1;
    const int esito = bruv::ProduciFile(qEnvironmentVariable(variabileCartella),
                                        QDateTime(QDate(2024, 3, 15), QTime(9, 41, 7)), [fermo] {
                                            if (fermo) {
                                                zt::Riferisci("FERMO");
                                                zt::AttendiGenitore();
                                            }
                                            return true;
                                        });
    zt::Riferisci(QString("ESITO %1").arg(esito));
}

// The run ships the reading as it read it; the other workstation's change waits for the run's
// commit and then stands: the run does not overwrite it with SPE.
TEST_F(BruvPostazioni, UnaLetturaCambiataAltroveDuranteLaCorsaAttendeERestaCambiata)
{
    const qint64 cambiata = letture();
    zt::PostazioneFiglia corsa, cambio;
    avvia(corsa, "corsa", true);
    ASSERT_TRUE(corsa.riga("FERMO")) << corsa.uscita().toStdString();
    avvia(cambio, "cambio", false, cambiata);
    const std::optional<QString> connessione = cambio.riga("CONNESSIONE ");
    ASSERT_TRUE(connessione) << cambio.uscita().toStdString();
    EXPECT_TRUE(zt::AttendeUnBlocco(siteDb(), connessione->toLongLong(), cambio, "ESITO"))
        << "the other workstation did not wait for the run: " << cambio.uscita().toStdString();
    ASSERT_TRUE(corsa.prosegui());
    EXPECT_EQ(corsa.riga("ESITO ").value_or("nessuno").toStdString(), "1");
    EXPECT_EQ(cambio.riga("ESITO ").value_or("nessuno").toStdString(), "1");
    EXPECT_TRUE(corsa.fine()) << corsa.uscita().toStdString();
    EXPECT_TRUE(cambio.fine()) << cambio.uscita().toStdString();
    EXPECT_EQ(righe(), "1SPE2 2SPE1 3SPE2 4SPE1 5SPE2 6SOS1");
    EXPECT_EQ(q(QString("select nota from letture where id = %1").arg(cambiata)), "altrove");
    EXPECT_EQ(copie(), "M0:2:LET M1:4:LET M2:6:LET | M0:2 M1:4 M2:6");
}

// A reading changed before a run by a transaction that commits only after the run (or while the
// run waits for it) still reaches the copies and the file by the next run: a copy is taken as
// unchanged only by the time of its own reading's last change, never by a time the run began.
TEST_F(BruvPostazioni, UnaModificaConfermataDopoLaCorsaArrivaAllaCorsaSeguente)
{
    const qint64 tenuta = letture();
    const QDateTime adesso(QDate(2024, 3, 15), QTime(9, 41, 7));
    // Two runs: every copy written of its reading as it is now, shipped.
    ASSERT_EQ(bruv::ProduciFile(dir.path(), adesso, {}), 1);
    ASSERT_EQ(bruv::ProduciFile(dir.path(), adesso, {}), 1);
    zt::PostazioneFiglia tiene, corsa;
    avvia(tiene, "tiene", false, tenuta);
    ASSERT_TRUE(tiene.riga("FERMO")) << tiene.uscita().toStdString();
    avvia(corsa, "corsa", false);
    const std::optional<QString> connessione = corsa.riga("CONNESSIONE ");
    ASSERT_TRUE(connessione) << corsa.uscita().toStdString();
    // Whether the run waits for the held change or ends before it is committed, both must hold.
    const bool attesa = zt::AttendeUnBlocco(siteDb(), connessione->toLongLong(), corsa, "ESITO");
    ASSERT_TRUE(tiene.prosegui());
    EXPECT_EQ(tiene.riga("ESITO ").value_or("nessuno").toStdString(), "1");
    EXPECT_EQ(corsa.riga("ESITO ").value_or("nessuno").toStdString(), "1") << "attesa " << attesa;
    EXPECT_TRUE(tiene.fine()) << tiene.uscita().toStdString();
    EXPECT_TRUE(corsa.fine()) << corsa.uscita().toStdString();
    ASSERT_EQ(bruv::ProduciFile(dir.path(), adesso, {}), 1);
    EXPECT_EQ(colonna("select concat(matricola, ':', lettura, ':', nota) from spedizione_bruv order by matricola"),
              "M0:20:n2 M1:40:n4 M2:999:tenuta");
    EXPECT_EQ(colonna("select concat(matricola, ':', lettura, ':', nota) from spedizione_letture order by matricola"),
              "M0:20:n2 M1:40:n4 M2:999:tenuta");
    QFile f(QDir(bruv::CartellaFile(dir.path())).filePath("15032409totman.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "02/03/2024;08:00:00;M0;20;n2\r\n02/03/2024;08:00:00;M1;40;n4\r\n"
                           "02/03/2024;08:00:00;M2;999;tenuta\r\n");
}

// Two workstations' runs at once: whichever the server sends back writes nothing, and the rows are
// those of one whole run.
TEST_F(BruvPostazioni, DueCorseInsiemeLascianoLeRigheDiUnaCorsaIntera)
{
    letture();
    zt::PostazioneFiglia prima, seconda;
    avvia(prima, "corsa", true);
    ASSERT_TRUE(prima.riga("FERMO")) << prima.uscita().toStdString();
    avvia(seconda, "corsa", false);
    const std::optional<QString> connessione = seconda.riga("CONNESSIONE ");
    ASSERT_TRUE(connessione) << seconda.uscita().toStdString();
    EXPECT_TRUE(zt::AttendeUnBlocco(siteDb(), connessione->toLongLong(), seconda, "ESITO"))
        << seconda.uscita().toStdString();
    ASSERT_TRUE(prima.prosegui());
    const QString esiti = prima.riga("ESITO ").value_or("nessuno") + seconda.riga("ESITO ").value_or("nessuno");
    EXPECT_TRUE(prima.fine()) << prima.uscita().toStdString();
    EXPECT_TRUE(seconda.fine()) << seconda.uscita().toStdString();
    EXPECT_TRUE(esiti == u"11" || esiti == u"10" || esiti == u"01") << esiti.toStdString();
    EXPECT_EQ(righe(), "1SPE2 2SPE1 3SPE2 4SPE1 5SPE2 6SPE1");
    // A run after the other finds its readings shipped and copies them again as they are now.
    const QString atteso =
        esiti == u"11" ? "M0:2:SPE M1:4:SPE M2:6:SPE | M0:2 M1:4 M2:6" : "M0:2:LET M1:4:LET M2:6:LET | M0:2 M1:4 M2:6";
    EXPECT_EQ(copie(), atteso);
    const QString file = QDir(bruv::CartellaFile(dir.path())).filePath("15032409totman.txt");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "02/03/2024;08:00:00;M0;20;n2\r\n02/03/2024;08:00:00;M1;40;n4\r\n"
                           "02/03/2024;08:00:00;M2;60;n6\r\n");
}

// On another node of a cluster the change does not wait: it commits first, the run's commit is
// refused, and the run leaves nothing, its file neither.
TEST_F(BruvPostazioni, SuUnAltroNodoLaCorsaCheArrivaDopoNonLasciaNulla)
{
    if (qEnvironmentVariable("ZUX_TEST_DB_NODES").isEmpty()) {
        GTEST_SKIP() << "one server: run scripts/test --cluster";
    }
    const qint64 cambiata = letture();
    const QString primaRighe = righe();
    zt::PostazioneFiglia corsa;
    avvia(corsa, "corsa", true, 0, "2");
    ASSERT_TRUE(corsa.riga("FERMO")) << corsa.uscita().toStdString();
    exec(siteDb(), QString("update letture set stato = 'SOS', nota = 'altrove' where id = %1").arg(cambiata));
    ASSERT_TRUE(corsa.prosegui());
    EXPECT_EQ(corsa.riga("ESITO ").value_or("nessuno").toStdString(), "0");
    EXPECT_TRUE(corsa.fine()) << corsa.uscita().toStdString();
    EXPECT_EQ(righe(), QString(primaRighe).replace("6LET", "6SOS"));
    EXPECT_EQ(q(QString("select nota from letture where id = %1").arg(cambiata)), "altrove");
    EXPECT_EQ(copie(), " | ");
    EXPECT_TRUE(QDir(bruv::CartellaFile(dir.path())).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The program stops between the marking and the commit: the server takes the whole run back.
TEST_F(BruvPostazioni, UnaCorsaInterrottaDopoLaMarcaturaNonLasciaNulla)
{
    letture();
    exec(siteDb(), "update letture set utente_nuovo = 'x' where sequenza = 1");
    exec(siteDb(), "insert into spedizione_bruv (matricola, sequenza, stato) values ('M0', 9, 'SPE')");
    const QString primaRighe = righe(), primaCopie = copie();
    auto corsa = std::make_unique<zt::PostazioneFiglia>();
    avvia(*corsa, "corsa", true);
    const std::optional<QString> connessione = corsa->riga("CONNESSIONE ");
    ASSERT_TRUE(connessione) << corsa->uscita().toStdString();
    ASSERT_TRUE(corsa->riga("FERMO")) << corsa->uscita().toStdString();
    corsa.reset(); // killed
    for (int i = 0;
         i < 500 && q("select count(*) from information_schema.processlist where id = " + *connessione) != "0"; ++i)
        QThread::msleep(20);
    EXPECT_EQ(righe(), primaRighe);
    EXPECT_EQ(copie(), primaCopie);
    EXPECT_EQ(q("select count(*) from letture where stato = 'LET'"), "6");
    EXPECT_TRUE(QDir(bruv::CartellaFile(dir.path())).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
