// Two workstations importing into one work order, as two real processes (child processes of this
// test on the same databases): the recovery of a run that died on one workstation touches none of the
// other's rows, whether the other's run has finished or is still copying; two runs at the same time
// never give two readings one sequence.

#include "import/FixtureImportazione.h"
#include "import/finishing/Regole_Clienti.h"
#include "import/run/Importazione_InCorso.h"
#include "platform/Odbc.h"
#include "support/LogCatturato.h"
#include "support/PostazioneFiglia.h"
#include "support/TriggerDiProva.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

using namespace importazione;

namespace {

// What a child does: its workstation, how many readings it imports, the step where it stops, and
// whether it waits there for the parent (a line on its input) or stays until it is killed.
const char *const VarPostazione = "ZUX_FIGLIO_POSTAZIONE";
const char *const VarLetture = "ZUX_FIGLIO_LETTURE";
const char *const VarPasso = "ZUX_FIGLIO_PASSO";
const char *const VarAttendi = "ZUX_FIGLIO_ATTENDI";
const char *const VarLavorazione = "ZUX_FIGLIO_LAVORAZIONE";
const char *const VarEnte = "ZUX_FIGLIO_ENTE";

bool figlio()
{
    return qEnvironmentVariableIsSet(VarPostazione);
}

} // namespace

class DuePostazioni : public zt::ImportazioneDbTest {
public:
    // A child works on its parent's databases as they stand.
    static void SetUpTestSuite()
    {
        if (figlio())
            DbTest::SetUpTestSuite();
        else
            ImportazioneDbTest::SetUpTestSuite();
    }

protected:
    void SetUp() override
    {
        if (!figlio()) {
            ImportazioneDbTest::SetUp();
            return;
        }
        ProgramDbTest::SetUp();
        impostaPostazione();
        main_prg::Azienda = "BRUK_NESSUNA";
        main_prg::id_macchina = qEnvironmentVariable(VarPostazione);
    }

    // A child process running an import of its own workstation into the work order.
    struct Figlio {
        std::unique_ptr<QProcess> p = std::make_unique<QProcess>();
        QString dirIn; // its import folder, told when it stops
        QByteArray uscita;

        // Until the child says it stopped (true) or ended (false).
        bool attendiFermo()
        {
            while (!uscita.contains("FERMO ") || !uscita.mid(uscita.indexOf("FERMO ")).contains('\n')) {
                if (!p->waitForReadyRead(120000))
                    break;
                uscita += p->readAllStandardOutput();
            }
            const int i = int(uscita.indexOf("FERMO "));
            if (i < 0)
                return false;
            dirIn = QString::fromUtf8(uscita.mid(i + 6, uscita.indexOf('\n', i) - i - 6)).trimmed();
            return true;
        }
        void uccidi()
        {
            p->kill();
            p->waitForFinished();
        }
        void prosegui() { p->write("\n"); }
        // The end of a child that finishes; its report.
        QString fine()
        {
            p->waitForFinished(300000);
            uscita += p->readAllStandardOutput();
            const int i = int(uscita.indexOf("FINE "));
            return i < 0 ? QString::fromUtf8(uscita + p->readAllStandardError())
                         : QString::fromUtf8(uscita.mid(i + 5, uscita.indexOf('\n', i) - i - 5));
        }
    };

    // `nodo`: on a cluster, the node (from 1) the child works on; the second when not told.
    std::unique_ptr<Figlio> avvia(const QString &postazione, int letture, const QString &passo, bool attendi,
                                  int nodo = 0, const QString &ente = "Acquedotto")
    {
        auto f = std::make_unique<Figlio>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZUX_TEST_DATABASES", dbs()->main + " " + dbs()->site);
        env.insert(VarPostazione, postazione);
        env.insert(VarLetture, QString::number(letture));
        env.insert(VarPasso, passo);
        env.insert(VarAttendi, attendi ? "1" : "0");
        env.insert(VarLavorazione, voce_);
        env.insert(VarEnte, ente);
        if (nodo > 0)
            env.insert("ZUX_TEST_NODO", QString::number(nodo));
        f->p->setProcessEnvironment(env);
        f->p->setProgram(QCoreApplication::applicationFilePath());
        f->p->setArguments({"--gtest_filter=DuePostazioni.Figlio"});
        f->p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        f->p->start();
        EXPECT_TRUE(f->p->waitForStarted());
        return f;
    }

    // The delivery's contract: client ACQUE's records carry a supply point, in place of the previous
    // reading, so that its finishing rule records one per reading.
    void contrattoDellaConsegna(const QString &ente)
    {
        // The program registers the client rules with the import's windows, which this test lacks.
        regole::RegistraRegoleClienti();
        contrattoFisso(30, ente);
        if (ente == "ACQUE")
            salvaTracciato(30, {{1, "matricola", "", 1, 10},
                                {2, "utente", "", 11, 20},
                                {3, "pdr", "", 31, 8},
                                {4, "extra", "tutto", 1, 38}});
    }

    // The workstation's delivery of `n` readings, GIRO_<workstation>.TXT. Positions 31-38: the
    // previous reading, or the supply point (the workstation's digit first).
    void consegnaDellaPostazione(const QString &postazione, int n)
    {
        QStringList righe;
        for (int i = 1; i <= n; ++i)
            righe << QString("P%1M%2").arg(postazione).arg(i, 7, 10, QChar('0')) +
                         QString("UTENTE %1").arg(i).leftJustified(20) + postazione.right(1) +
                         QString("%1").arg(i, 7, 10, QChar('0'));
        consegna(30, "GIRO_" + postazione + ".TXT", righe);
    }

    // The work order both import into, imported already and offered by the import window.
    void lavorazioneComune(const QString &ente = "Acquedotto")
    {
        contrattoDellaConsegna(ente);
        id_ = lavorazioneImportata("Giro comune");
        numero_ = scalar(mainDb(), "select lavorazione_progressivo from lavorazione where lavorazione_id=" + id_);
        QStringList voci;
        ASSERT_TRUE(ElencoLavorazioniImportate(voci));
        ASSERT_EQ(voci.size(), 1);
        voce_ = voci[0];
    }

    // An empty branch, and the common work order of client ACQUE.
    void lavorazioneAcque()
    {
        exec(mainDb(), "delete from lavorazione");
        for (const char *t : {"letture", "caricofile", "punti_presa", "punti_erogazione"})
            exec(siteDb(), QString("delete from ") + t);
        lavorazioneComune("ACQUE");
    }

    // This process as workstation 7 started again, after its run died.
    QString riavviaPostazione7(const QString &dirIn)
    {
        main_prg::id_macchina = "7";
        main_prg::DirIN = dirIn;
        QString log;
        EXPECT_TRUE(RipristinaImportazioneInterrotta(&log));
        EXPECT_FALSE(ImportazioneInSospeso());
        return log;
    }

    // The database row by row: every file row has readings and every reading a file row, no staged
    // row and no staging table is left, and the work order's counters are those of its readings.
    void righeCoerenti()
    {
        EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile c where not exists (select 1 from letture l "
                                   "where l.indice_file=c.caricofile_id)"),
                  "0");
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture l left join caricofile c on "
                                   "c.caricofile_id=l.indice_file where c.caricofile_id is null"),
                  "0");
        EXPECT_EQ(scalar(siteDb(), "select count(*) from importazione_letture"), "0");
        EXPECT_EQ(scalar(siteDb(), "select count(*) from information_schema.tables where table_schema=database() and "
                                   "table_name like 'importazione\\_letture\\_%'"),
                  "0");
        EXPECT_EQ(scalar(mainDb(), "select NULLE from lavorazione where lavorazione_id=" + id_),
                  scalar(siteDb(), "select count(*) from letture where stato='NUL' and progressivo=" + numero_));
    }

    QString letture(const QString &postazione)
    {
        return scalar(siteDb(), "select count(*) from letture l join caricofile c on c.caricofile_id=l.indice_file "
                                "where c.caricofile_nome='GIRO_" +
                                    postazione + ".TXT'");
    }

    // The branch database on the node the children work on by default (the second one of a cluster).
    QSqlDatabase nodoDeiFigli()
    {
        const QStringList nodi = qEnvironmentVariable("ZUX_TEST_DB_NODES").split(',', Qt::SkipEmptyParts);
        if (nodi.size() < 2)
            return siteDb();
        const QString nome = "zt_nodo_figli";
        if (!QSqlDatabase::contains(nome)) {
            platform::odbc::Params p = dbs()->params(dbs()->site);
            p.port = nodi[1].section(':', 1);
            QString errore;
            EXPECT_TRUE(platform::odbc::open(nome, p, &errore)) << errore.toStdString();
        }
        return QSqlDatabase::database(nome);
    }

    // Until the child has waited a second or more on a lock row of the branch (true), or ended first.
    bool attendeUnaRigaDiBlocco(Figlio &f)
    {
        return zt::AttendeUnaRigaDiBlocco(nodoDeiFigli(), [&] {
            f.p->waitForReadyRead(0);
            f.uscita += f.p->readAllStandardOutput();
            return f.uscita.contains("FINE ") || f.p->state() == QProcess::NotRunning;
        });
    }

    // Every reading of the work order has a sequence of its own, and each delivery's readings follow
    // one another as in its file.
    void sequenzeDistinte(int attese)
    {
        EXPECT_EQ(scalar(siteDb(), "select concat(count(*), ' ', count(distinct sequenza), ' ', min(sequenza), ' ', "
                                   "max(sequenza)) from letture where progressivo=" +
                                       numero_),
                  QString("%1 %1 1 %1").arg(attese));
        EXPECT_EQ(
            scalar(siteDb(), "select count(*) from (select indice_file from letture where progressivo=" + numero_ +
                                 " group by indice_file having max(sequenza)-min(sequenza)+1<>count(*)) f"),
            "0");
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture a join letture b on a.indice_file=b.indice_file and "
                                   "a.matricola<b.matricola and a.sequenza>b.sequenza where a.progressivo=" +
                                       numero_),
                  "0");
    }

    QString id_, numero_, voce_;
};

// The child: a delivery of its own workstation, imported into the common work order.
TEST_F(DuePostazioni, Figlio)
{
    if (!figlio()) {
        GTEST_SKIP() << "run by the other tests as a child process";
    }
    const QString postazione = qEnvironmentVariable(VarPostazione);
    const int n = qEnvironmentVariable(VarLetture).toInt();
    const QByteArray passo = qgetenv(VarPasso);
    const bool attendi = qgetenv(VarAttendi) == "1";
    contrattoDellaConsegna(qEnvironmentVariable(VarEnte));
    consegnaDellaPostazione(postazione, n);
    // Held once: a copy begun again after a conflict with another node goes on.
    bool fermato = false;
    PassoImportazione = [&](const char *nome) {
        if (passo != nome || fermato)
            return;
        fermato = true;
        std::printf("FERMO %s\n", qPrintable(main_prg::DirIN));
        std::fflush(stdout);
        if (!attendi)
            for (;;)
                QThread::sleep(1);
        std::string riga;
        std::getline(std::cin, riga);
    };
    RichiestaImportazione r = tutti("");
    r.lavorazioneScelta = qEnvironmentVariable(VarLavorazione);
    const EsitoImportazione e = importa(r);
    std::printf("FINE %s %d\n", e.conclusa ? "conclusa" : "non conclusa", e.letture);
    std::fflush(stdout);
}

// Workstation 7 dies before (or while) its copy, or after it; workstation 8 then imports into the same
// work order and ends; workstation 7 starts again. Its recovery goes by its own file rows alone.
TEST_F(DuePostazioni, TheRecoveryOfADeadRunCountsOnlyItsOwnReadings)
{
    struct Caso {
        const char *passo;
        bool copiata; // the dead run's copy had committed
    } casi[] = {{"lettura", false}, {"staging", false}, {"copia", false}, {"conteggi", true}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.passo);
        exec(mainDb(), "delete from lavorazione");
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        lavorazioneComune();
        auto a = avvia("7", 300, c.passo, false);
        ASSERT_TRUE(a->attendiFermo()) << a->uscita.toStdString();
        a->uccidi();
        auto b = avvia("8", 500, "", false);
        EXPECT_EQ(b->fine(), "conclusa 500");
        const QString log = riavviaPostazione7(a->dirIn);
        EXPECT_TRUE(log.contains(c.copiata ? "completata all'avvio: 300 letture" : "annullata")) << log.toStdString();
        // The dead run's delivery is archived when its readings are in, and waits in its folder when not.
        EXPECT_EQ(QFileInfo::exists(CartellaAppalto(30) + "/GIRO_7.TXT"), !c.copiata);
        EXPECT_EQ(letture("7"), c.copiata ? "300" : "0");
        EXPECT_EQ(letture("8"), "500");
        EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile where caricofile_nome='GIRO_8.TXT'"), "1");
        righeCoerenti();
        QDir(a->dirIn + "/..").removeRecursively();
    }
}

// Workstation 7's recovery runs while workstation 8 holds its copy open: 8's file row and readings
// stay, and 8 ends as it would have.
TEST_F(DuePostazioni, ARecoveryWhileAnotherWorkstationCopiesLeavesItsRowsAlone)
{
    lavorazioneComune();
    auto a = avvia("7", 300, "staging", false);
    ASSERT_TRUE(a->attendiFermo()) << a->uscita.toStdString();
    a->uccidi();
    auto b = avvia("8", 500, "copia", true);
    ASSERT_TRUE(b->attendiFermo()) << b->uscita.toStdString();
    const QString log = riavviaPostazione7(a->dirIn);
    EXPECT_TRUE(log.contains("annullata")) << log.toStdString();
    b->prosegui();
    EXPECT_EQ(b->fine(), "conclusa 500");
    EXPECT_EQ(letture("7"), "0");
    EXPECT_EQ(letture("8"), "500");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile where caricofile_nome='GIRO_7.TXT'"), "0");
    righeCoerenti();
    QDir(a->dirIn + "/..").removeRecursively();
}

// Neither workstation may make a table of its own (a view holds each one's name), so both stage into
// the shared table: workstation 7 dies there, workstation 8 is held with its rows staged for the same
// work order. 7's recovery takes away its own staged rows alone, and 8 then copies all of its own.
TEST_F(DuePostazioni, ARecoveryInTheSharedStagingTableLeavesAnotherRunsStagedRows)
{
    lavorazioneComune();
    for (const char *postazione : {"7", "8"})
        exec(siteDb(), QString("create or replace view importazione_letture_1_%1 as select 1 as x").arg(postazione));
    auto viste = qScopeGuard([this] {
        for (const char *postazione : {"7", "8"})
            exec(siteDb(), QString("drop view if exists importazione_letture_1_%1").arg(postazione));
    });
    auto a = avvia("7", 300, "staging", false);
    ASSERT_TRUE(a->attendiFermo()) << a->uscita.toStdString();
    a->uccidi();
    auto b = avvia("8", 500, "staging", true);
    ASSERT_TRUE(b->attendiFermo()) << b->uscita.toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from importazione_letture where progressivo=" + numero_), "800");
    const QString log = riavviaPostazione7(a->dirIn);
    EXPECT_TRUE(log.contains("annullata")) << log.toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from importazione_letture where progressivo=" + numero_), "500");
    b->prosegui();
    EXPECT_EQ(b->fine(), "conclusa 500");
    // The staging tables are counted below.
    viste.dismiss();
    for (const char *postazione : {"7", "8"})
        exec(siteDb(), QString("drop view importazione_letture_1_%1").arg(postazione));
    EXPECT_EQ(letture("7"), "0");
    EXPECT_EQ(letture("8"), "500");
    righeCoerenti();
    QDir(a->dirIn + "/..").removeRecursively();
}

// Workstation 7 read the work order's highest sequence and is held, at the start of its reading or
// with its copy open; workstation 8 imports into the same work order meanwhile, on 7's node or, on a
// cluster, on another. Whichever copies second numbers its readings after the other's: on one node 8
// waits for 7's copy to commit, across nodes 7's commit meets 8's and its copy begins again.
TEST_F(DuePostazioni, TwoRunsIntoOneWorkOrderNeverShareASequence)
{
    const bool cluster = !qEnvironmentVariable("ZUX_TEST_DB_NODES").isEmpty();
    struct Caso {
        const char *passo;
        int nodo8;    // on a cluster, workstation 8's node (7 works on the second)
        bool attende; // workstation 8 waits for 7's copy to commit
    } casi[] = {{"lettura", 2, false}, {"copia", 2, true}, {"copia", 3, !cluster}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.passo) + " " + std::to_string(c.nodo8));
        exec(mainDb(), "delete from lavorazione");
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        lavorazioneComune();
        auto a = avvia("7", 300, c.passo, true);
        ASSERT_TRUE(a->attendiFermo()) << a->uscita.toStdString();
        auto b = avvia("8", 500, "", false, c.nodo8);
        if (c.attende)
            EXPECT_TRUE(attendeUnaRigaDiBlocco(*b)) << b->uscita.toStdString();
        else
            EXPECT_EQ(b->fine(), "conclusa 500");
        a->prosegui();
        EXPECT_EQ(a->fine(), "conclusa 300");
        EXPECT_EQ(b->fine(), "conclusa 500");
        EXPECT_EQ(letture("7"), "300");
        EXPECT_EQ(letture("8"), "500");
        sequenzeDistinte(800);
        righeCoerenti();
        QDir(a->dirIn + "/..").removeRecursively();
    }
}

// Client ACQUE's finishing rule records a supply point per reading with the reading's sequence.
// Workstation 7 is held after reading the work order's highest sequence while workstation 8 imports
// into the same work order: 7's copy moves its readings past 8's, and its supply points follow them.
TEST_F(DuePostazioni, TheSupplyPointsOfTwoRunsNameTheirOwnReadings)
{
    lavorazioneAcque();
    auto a = avvia("7", 300, "lettura", true, 0, "ACQUE");
    ASSERT_TRUE(a->attendiFermo()) << a->uscita.toStdString();
    auto b = avvia("8", 500, "", false, 0, "ACQUE");
    EXPECT_EQ(b->fine(), "conclusa 500");
    a->prosegui();
    EXPECT_EQ(a->fine(), "conclusa 300");
    sequenzeDistinte(800);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from punti_erogazione"), "800");
    // Each supply point names the work order and sequence of the reading that carries it.
    EXPECT_EQ(scalar(siteDb(), "select count(*) from punti_erogazione pe join letture l on "
                               "l.progressivo=pe.progressivo and l.sequenza=pe.sequenza and "
                               "l.pdr=pe.punto_erogazione_id and l.matricola=pe.campo_collegato"),
              "800");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from punti_presa"), "800");
    righeCoerenti();
    QDir(a->dirIn + "/..").removeRecursively();
}

// Workstation 7 dies while its copy writes the delivery points, held on one that another connection
// is writing: its readings and their delivery points go together, neither is left without the other,
// and its recovery at the next start annuls the run.
TEST_F(DuePostazioni, ARunThatDiesOnItsSupplyPointsLeavesNoReadingWithoutThem)
{
    lavorazioneAcque();
    // On the parent's node, so that the other connection's row holds it.
    auto a = avvia("7", 300, "inserimento", true, 1, "ACQUE");
    ASSERT_TRUE(a->attendiFermo()) << a->uscita.toStdString();
    exec(siteDb(), "start transaction");
    exec(siteDb(), "insert into punti_erogazione (punto_presa_id, punto_erogazione_id) values ('70000001', "
                   "'70000001')");
    a->prosegui();
    a->p->waitForBytesWritten(5000);
    QString connessione;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 120000 && a->p->state() != QProcess::NotRunning) {
        connessione = scalar(siteDb(), "select coalesce(max(id), '') from information_schema.processlist where "
                                       "id<>connection_id() and info like 'insert into punti_erogazione%' and time>=1");
        if (!connessione.isEmpty())
            break;
        QThread::msleep(20);
    }
    ASSERT_FALSE(connessione.isEmpty())
        << "the copy did not wait on the delivery point: "
        << scalar(siteDb(), "select group_concat(concat(id, ' ', time, ' ', ifnull(state, ''), ' ', left(ifnull(info, "
                            "''), 60)) separator ' | ') from information_schema.processlist")
               .toStdString();
    // The workstation and its session end.
    a->uccidi();
    exec(siteDb(), "kill " + connessione);
    exec(siteDb(), "rollback");
    EXPECT_EQ(letture("7"), "0");
    // No delivery point of the run's readings is left. The row this test held is its own (on a
    // cluster its rollback after the kill does not always take it away).
    EXPECT_EQ(scalar(siteDb(), "select count(*) from punti_erogazione where progressivo<>0"), "0");
    exec(siteDb(), "delete from punti_erogazione where progressivo=0");
    const QString log = riavviaPostazione7(a->dirIn);
    EXPECT_TRUE(log.contains("annullata")) << log.toStdString();
    EXPECT_EQ(letture("7"), "0");
    righeCoerenti();
    QDir(a->dirIn + "/..").removeRecursively();
}

// One delivery point that the copy writes is refused (a trigger of the branch): the copy's other
// points do not stay without it, the readings are imported all the same and the operator is told
// that the finishing did not end, the log saying why. With nothing refused, nothing is told.
TEST_F(DuePostazioni, ADeliveryPointRefusedAfterTheCopyIsTold)
{
    struct Caso {
        int rifiutata; // the sequence whose delivery point the branch refuses
        bool detto;
        const char *punti;
    } casi[] = {{0, false, "300"}, {150, true, "0"}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.rifiutata);
        port.clear();
        lavorazioneAcque();
        consegnaDellaPostazione("7", 300);
        zt::TriggerDiProva rifiuto(
            siteDb(), "punto_rifiutato",
            "before insert on punti_erogazione for each row begin if new.sequenza=" + QString::number(c.rifiutata) +
                " then signal sqlstate '45000' set message_text='rifiutato dalla prova'; "
                "end if; end");
        RichiestaImportazione r = tutti("");
        r.lavorazioneScelta = voce_;
        const zt::LogCatturato log;
        const EsitoImportazione e = importa(r);
        EXPECT_EQ(port.saw("#", "Errore Operazioni Finali"), c.detto) << port.dump().toStdString();
        EXPECT_EQ(log.contiene("### Errore in OPERAZIONI_FINALI_DOPO_LA_COPIA ["), c.detto)
            << log.testo().toStdString();
        EXPECT_EQ(log.contiene("### Possibile query che ha dato errore: insert into punti_erogazione"), c.detto);
        EXPECT_TRUE(e.conclusa) << port.dump().toStdString();
        EXPECT_EQ(e.letture, 300);
        EXPECT_EQ(letture("7"), "300");
        EXPECT_EQ(scalar(siteDb(), "select count(*) from punti_erogazione"), c.punti);
        EXPECT_EQ(scalar(siteDb(), "select count(*) from punti_presa"), "300");
        EXPECT_FALSE(QFileInfo::exists(CartellaAppalto(30) + "/GIRO_7.TXT"));
        righeCoerenti();
    }
}
