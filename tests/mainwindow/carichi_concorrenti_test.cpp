// Two workstations creating a load each and reserving the same street into it at the same moment:
// real child processes of this test on one pair of databases. Whichever wins, every reading of the
// street is in one load, the work order's counter agrees, and the load that got nothing is gone.

#include "mainwindow/loads/Carichi.h"
#include "mainwindow/loads/Carichi_Prenotazione.h"
#include "mainwindow/loads/Carichi_Stati.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/LettureDiProva.h"
#include "support/ProgramDb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

const char *const variabileFiglio = "ZUX_FIGLIO_CARICO";   // the child's terminal
const char *const variabileElimina = "ZUX_FIGLIO_ELIMINA"; // "vuoto" or "carico", then the load
constexpr int Letture = 400;

class CarichiConcorrenti : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        main_prg::LavorazioneCorrente = "5";
        main_prg::IdLavorazioneCorrente = "5";
        main_prg::AppaltoCorrente = "1";
        main_prg::Azienda = "BASE";
        main_prg::IdUtilizzatore = 0;
        Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[1];
        a = Fuzioni::RecordAppalto{};
        a.ente_nome = "ACQUE BERGAMO";
        a.ente_id = 1;
    }

    void TearDown() override
    {
        for (auto &f : figli_)
            if (f->state() != QProcess::NotRunning) {
                f->kill();
                f->waitForFinished();
            }
        zt::ProgramDbTest::TearDown();
    }

    // Work order 5 with every reading free on one street, no load yet.
    void viaLibera()
    {
        for (const char *c : {"ALTER TABLE letture ADD COLUMN IF NOT EXISTS lavorazione_id int(10) unsigned DEFAULT 0",
                              "ALTER TABLE letture ADD COLUMN IF NOT EXISTS modalita_preavviso tinyint(1) DEFAULT 0",
                              "ALTER TABLE letture ADD COLUMN IF NOT EXISTS matricola_contatore_padre varchar(20)"})
            exec(siteDb(), c);
        for (const char *c :
             {"ALTER TABLE lavorazione ADD COLUMN IF NOT EXISTS SEL int DEFAULT 0",
              "ALTER TABLE lavorazione ADD COLUMN IF NOT EXISTS lavorazione_master tinyint(1) DEFAULT 0",
              "ALTER TABLE lavorazione ADD COLUMN IF NOT EXISTS RILEVATE int DEFAULT 0"})
            exec(mainDb(), c);
        exec(mainDb(), "insert ignore into ente (ente_id, ente_nome) values (1, 'ACQUE BERGAMO')");
        zt::LavorazioneDiProva l;
        l.progressivo = 5;
        l.letture = Letture;
        l.carichi = 0;
        QString errore;
        ASSERT_TRUE(zt::CreaLavorazione(mainDb(), siteDb(), l, nullptr, &errore)) << errore.toStdString();
        exec(siteDb(), "update letture set lavorazione_id=progressivo, stato='NUL', carico=0, terminale=0, "
                       "indirizzo='VIA DEI MILLE', localita='CENTRO', comune='BERGAMO', cap='24100', provincia='BG', "
                       "ordine_vie=1, extra='X', fornitura='A'");
        exec(siteDb(), "delete from caricoterminali");
    }

    QProcess &avvia(int terminale)
    {
        figli_.push_back(std::make_unique<QProcess>());
        QProcess &p = *figli_.back();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(variabileFiglio, QString::number(terminale));
        // On a cluster the two workstations work on two different nodes.
        env.insert("ZUX_TEST_NODO", terminale % 2 ? "2" : "3");
        env.insert("ZUX_TEST_DATABASES", dbs()->main + " " + dbs()->site);
        p.setProcessEnvironment(env);
        p.setProgram(QCoreApplication::applicationFilePath());
        p.setArguments({"--gtest_filter=CarichiConcorrenti.Figlio"});
        p.start();
        EXPECT_TRUE(p.waitForStarted());
        return p;
    }

    static bool attendi(QProcess &p, QByteArray &uscita, const char *riga)
    {
        while (!uscita.contains(riga)) {
            if (!p.waitForReadyRead(120000) && p.state() == QProcess::NotRunning)
                break;
            uscita += p.readAllStandardOutput();
        }
        return uscita.contains(riga);
    }

    QString q(const QString &sql) { return scalar(siteDb(), sql); }

    // The street of viaLibera() chosen in the street view, into `carico`.
    static carichi::Prenotazione laVia(const QString &carico, const QString &terminale)
    {
        carichi::Prenotazione p;
        p.carico = carico;
        p.terminale = terminale;
        p.sorgente = "VIE";
        p.lav = carichi::LavorazioneCorrente();
        p.righe = {{{"stato", "NUL"},
                    {"indirizzo", "VIA DEI MILLE"},
                    {"localita", "CENTRO"},
                    {"comune", "BERGAMO"},
                    {"cap", "24100"},
                    {"provincia", "BG"},
                    {"ord_vie", "1"}}};
        return p;
    }

    std::vector<std::unique_ptr<QProcess>> figli_;
};

// The child: the new-load command of one workstation, started when the parent says so.
TEST_F(CarichiConcorrenti, Figlio)
{
    const QString terminale = QString::fromUtf8(qgetenv(variabileFiglio));
    if (terminale.isEmpty()) {
        GTEST_SKIP() << "run by the other tests as a child process";
    }
    QSqlQuery nuovo(MySql::Connessione(1));
    ASSERT_TRUE(nuovo.exec("insert into caricoterminali (caricoterminali_descrizione, caricoterminali_data_in, "
                           "caricoterminali_data_out, caricoterminali_lavorazione_id, caricoterminali_terminale) "
                           "values ('GIRO', '...', '...', 5, " +
                           terminale + ")"));
    ASSERT_TRUE(nuovo.exec("select last_insert_id()") && nuovo.next());
    const QString carico = nuovo.value(0).toString();
    std::printf("PRONTO\n");
    std::fflush(stdout);
    char riga[16];
    ASSERT_TRUE(std::fgets(riga, sizeof riga, stdin));
    port.answerYes();
    const carichi::EsitoPrenotazione e = carichi::Riserva(laVia(carico, terminale));
    // As the window does after every new-load command.
    const bool tolto = carichi::EliminaSeVuoto(carico);
    std::printf("ESITO %d %lld %d\n%s\n%s\n", int(e.ok), e.riservate, int(tolto), qPrintable(port.dump()),
                qPrintable(MySql::UltimoErrore));
    std::fflush(stdout);
}

// The child: another workstation deleting load `carico` if no reading names it, as the window does
// after its new-load command, or deleting the whole load from the load panel.
TEST_F(CarichiConcorrenti, FiglioElimina)
{
    const QStringList r = QString::fromUtf8(qgetenv(variabileElimina)).split('|');
    if (r.size() < 2) {
        GTEST_SKIP() << "run by the other tests as a child process";
    }
    std::printf("PRONTO\n");
    std::fflush(stdout);
    bool tolto = false;
    if (r[0] == u"vuoto") {
        tolto = carichi::EliminaSeVuoto(r[1]);
    } else {
        port.answerYes();
        tolto = carichi::EliminaCarichi(carichi::LavorazioneCorrente(), {r[1]}).Riuscita();
    }
    std::printf("ELIMINATO %d\n", int(tolto));
    std::fflush(stdout);
}

// A workstation deletes the load while another reserves a street into it, between the reservation's
// check of the load and its writing (on a cluster, on another node): either the load stays with the
// street in it, or the reservation finds it gone and writes nothing; no reading is left in a load
// that does not exist.
TEST_F(CarichiConcorrenti, NoReadingEndsInALoadDeletedMeanwhile)
{
    for (const char *modo : {"vuoto", "carico"}) {
        SCOPED_TRACE(modo);
        exec(mainDb(), "delete from lavorazione");
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        viaLibera();
        QSqlQuery nuovo(MySql::Connessione(1));
        ASSERT_TRUE(nuovo.exec("insert into caricoterminali (caricoterminali_descrizione, caricoterminali_data_in, "
                               "caricoterminali_data_out, caricoterminali_lavorazione_id, caricoterminali_terminale) "
                               "values ('GIRO', '...', '...', 5, 21)"));
        ASSERT_TRUE(nuovo.exec("select last_insert_id()") && nuovo.next());
        const QString carico = nuovo.value(0).toString();
        QByteArray detto;
        figli_.clear();
        carichi::PassoPrenotazione = [&](const char *) {
            if (!figli_.empty())
                return; // the reservation begun again after a conflict
            figli_.push_back(std::make_unique<QProcess>());
            QProcess &f = *figli_.back();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(variabileElimina, QString(modo) + "|" + carico);
            env.insert("ZUX_TEST_DATABASES", dbs()->main + " " + dbs()->site);
            f.setProcessEnvironment(env);
            f.setProgram(QCoreApplication::applicationFilePath());
            f.setArguments({"--gtest_filter=CarichiConcorrenti.FiglioElimina"});
            f.start();
            ASSERT_TRUE(f.waitForStarted());
            ASSERT_TRUE(attendi(f, detto, "PRONTO\n")) << detto.toStdString();
            // The deletion waits for this reservation on one server: the reservation goes on after a while.
            QElapsedTimer t;
            t.start();
            while (!detto.contains("ELIMINATO ") && t.elapsed() < 5000) {
                f.waitForReadyRead(200);
                detto += f.readAllStandardOutput();
            }
        };
        const carichi::EsitoPrenotazione e = carichi::Riserva(laVia(carico, "21"));
        carichi::PassoPrenotazione = nullptr;
        ASSERT_EQ(figli_.size(), 1u);
        ASSERT_TRUE(figli_[0]->waitForFinished(120000));
        detto += figli_[0]->readAllStandardOutput();
        ASSERT_TRUE(detto.contains("ELIMINATO "))
            << detto.toStdString() << figli_[0]->readAllStandardError().toStdString();
        EXPECT_EQ(q("select count(*) from letture l where l.carico>0 and not exists (select 1 from caricoterminali c "
                    "where c.caricoterminali_id=l.carico)"),
                  "0");
        const bool resta = q("select count(*) from caricoterminali where caricoterminali_id=" + carico) == "1";
        EXPECT_EQ(q("select count(*) from letture where stato='RIS' and carico=" + carico),
                  resta ? QString::number(Letture) : "0");
        EXPECT_EQ(e.riservate, resta ? Letture : 0);
        if (!resta) {
            EXPECT_TRUE(port.saw("!", "Assegnazione letture")) << port.dump().toStdString();
        }
        port.clear();
    }
}

TEST_F(CarichiConcorrenti, TheLoadThatGotNothingDoesNotStay)
{
    for (int giro = 0; giro < 4; ++giro) {
        SCOPED_TRACE(giro);
        exec(mainDb(), "delete from lavorazione");
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        viaLibera();
        figli_.clear();
        QProcess &a = avvia(21);
        QProcess &b = avvia(22);
        QByteArray uscitaA, uscitaB;
        ASSERT_TRUE(attendi(a, uscitaA, "PRONTO\n")) << uscitaA.toStdString() << a.readAllStandardError().toStdString();
        ASSERT_TRUE(attendi(b, uscitaB, "PRONTO\n")) << uscitaB.toStdString() << b.readAllStandardError().toStdString();
        a.write("VIA\n");
        b.write("VIA\n");
        ASSERT_TRUE(attendi(a, uscitaA, "ESITO ")) << uscitaA.toStdString();
        ASSERT_TRUE(attendi(b, uscitaB, "ESITO ")) << uscitaB.toStdString();
        // Both commands ended normally; one reserved the street, the other nothing.
        EXPECT_TRUE(uscitaA.contains("ESITO 1 ")) << uscitaA.toStdString();
        EXPECT_TRUE(uscitaB.contains("ESITO 1 ")) << uscitaB.toStdString();
        a.waitForFinished();
        b.waitForFinished();
        EXPECT_EQ(q("select count(*) from letture where stato='RIS' and carico>0"), QString::number(Letture));
        EXPECT_EQ(q("select count(distinct carico) from letture"), "1");
        // Each load left holds readings, and the readings' load is one that exists.
        EXPECT_EQ(q("select count(*) from caricoterminali c where not exists (select 1 from letture l where "
                    "l.carico=c.caricoterminali_id)"),
                  "0");
        EXPECT_EQ(q("select count(*) from caricoterminali"), "1");
        EXPECT_EQ(q("select count(*) from letture l join caricoterminali c on c.caricoterminali_id=l.carico and "
                    "c.caricoterminali_terminale=l.terminale"),
                  QString::number(Letture));
        EXPECT_EQ(scalar(mainDb(), "select RIS from lavorazione where lavorazione_id=5"), QString::number(Letture));
    }
}

} // namespace
