// Two workstations exporting the same file at once, and a program killed at each step of a result
// file's shipment: real child processes of this test, on the parent's databases and folders. The
// database is checked row by row afterwards: no reading in two delivered files, no shipped reading
// outside a delivered file, no line of another length, nothing left half-done.

#include "export/FixtureEsportazione.h"
#include "export/run/Presa_Letture.h"
#include "export/run/Presa_Spedizione.h"
#include "export/run/Spedizione_InCorso.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/workorders/main_prg_Conteggi.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <memory>

namespace {

using esportazione::EsitoRun;

const char *const variabileFiglio = "ZUX_FIGLIO_SPEDIZIONE"; // step|slice|main db|site db|folder
const char *const variabileScrive = "ZUX_FIGLIO_SCRIVE";     // main db|site db
constexpr int Letture = 3000;
constexpr int DurataPresa = 10;

class SpedizioneConcorrente : public zt::EsportazioneProva {
protected:
    void SetUp() override
    {
        zt::EsportazioneProva::SetUp();
        // A killed child's claim on another node of a cluster is taken over once its lease runs out.
        MySql::DurataPresa = DurataPresa;
    }
    void TearDown() override
    {
        for (auto &f : figli_)
            if (f->state() != QProcess::NotRunning) {
                f->kill();
                f->waitForFinished();
            }
        EsportazioneProva::TearDown();
    }

    // The imported file 7 with its readings, written in one statement.
    void fileGrande()
    {
        exec(siteDb(), "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, "
                       "caricofile_appalto_id, caricofile_righe_intestazione, caricofile_numero_invio) values (7, 58, "
                       "'F.TXT', 12, '', 0)");
        QStringList righe;
        for (int i = 1; i <= Letture; ++i)
            righe << QString("(58, 58, 7, 12, %1, 'LET', 'X', %2, '01/03/2024', 1)").arg(i).arg(100000 + i);
        exec(siteDb(), "insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, sequenza, stato, "
                       "extra, codice_utente, data_lettura, codice_ente) values " +
                           righe.join(','));
    }

    // A child running the export of file 7 (all readings, or the slice given) on this test's
    // databases and folders; it stops at `passo` until told to go on (or killed). On a cluster it
    // works on node `nodo` (0: a child's own, another than this test's).
    QProcess &avvia(const QString &passo, const QString &trance, int nodo = 0)
    {
        figli_.push_back(std::make_unique<QProcess>());
        QProcess &p = *figli_.back();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(variabileFiglio, QStringList{passo, trance, dbs()->main, dbs()->site, cartella.path()}.join('|'));
        if (nodo > 0)
            env.insert("ZUX_TEST_NODO", QString::number(nodo));
        p.setProcessEnvironment(env);
        p.setProgram(QCoreApplication::applicationFilePath());
        p.setArguments({"--gtest_filter=SpedizioneConcorrente.Figlio"});
        p.start();
        EXPECT_TRUE(p.waitForStarted());
        return p;
    }

    // Waits for the child to reach its step; false when it ended (or hung) before.
    bool fermo(QProcess &p, QByteArray &uscita)
    {
        QElapsedTimer t;
        t.start();
        while (!uscita.contains("FERMO\n") && t.elapsed() < 180000) {
            if (!p.waitForReadyRead(1000) && p.state() == QProcess::NotRunning)
                break;
            uscita += p.readAllStandardOutput();
        }
        return uscita.contains("FERMO\n");
    }

    QByteArray fine(QProcess &p, QByteArray uscita = {})
    {
        p.waitForFinished(180000);
        uscita += p.readAllStandardOutput();
        return uscita + p.readAllStandardError();
    }

    // Tells a child stopped at its step to go on: what it said, to its end.
    QByteArray vai(QProcess &p, const QByteArray &uscita)
    {
        p.write("VIA\n");
        p.waitForBytesWritten();
        return fine(p, uscita);
    }

    // A killed child's connections are gone from the server (and with them its claim and its
    // uncommitted work) before the test goes on; on a cluster, its claim on another node than this
    // test's is left until its lease has run out.
    void attendiPresaLibera()
    {
        const QString nome = esportazione::PresaSpedizione::NomePerFile(7);
        const QString altrove = "select count(*) from prese_condivise where nome='" + nome +
                                "' and nodo<>concat(@@hostname, ':', @@port) and scade > utc_timestamp(6)";
        QElapsedTimer t;
        t.start();
        while ((scalar(siteDb(), "select is_free_lock('" + nome + "')") != "1" || scalar(siteDb(), altrove) != "0") &&
               t.elapsed() < 30000)
            QThread::msleep(50);
        ASSERT_EQ(scalar(siteDb(), "select is_free_lock('" + nome + "')"), "1");
        ASSERT_EQ(scalar(siteDb(), altrove), "0");
    }

    // The claim of file 7 taken over by another workstation on another node, its lease ending in 2 s,
    // as when this one's holder stopped renewing it.
    void passaAdAltri()
    {
        exec(siteDb(), "update prese_condivise set proprietario='altra', postazione='altra', "
                       "nodo='altro-nodo:3306', scade=utc_timestamp(6) + interval 2 second where nome='" +
                           esportazione::PresaSpedizione::NomePerFile(7) + "'");
    }

    // Once the claim is free, the next export ships every reading once, with the first number.
    void spedisceTuttoUnaVolta()
    {
        attendiPresaLibera();
        port.clear();
        EXPECT_EQ(esportaTutto().stato, EsitoRun::Stato::Concluso) << port.dump().toStdString();
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='SPE' and numero_invio=1"),
                  QString::number(Letture));
        controllaRighe();
    }

    // The run of this process, as the next start or the next export of the file.
    EsitoRun esportaTutto()
    {
        esportazione::FileDaSpedire f = riga(12, "F.TXT");
        esportazione::ParametriRun p = parametri();
        p.adesso = QDateTime::currentDateTime().addSecs(3600); // its backups never meet the children's
        port.answerYes();
        return esportazione::ESPORTA_LETTURE({f}, p, {});
    }

    // Row by row: every delivered line is one shipped reading of the right length, every shipped
    // reading is in exactly one delivered file, readings of one file share its shipment number.
    void controllaRighe()
    {
        QHash<QString, QString> inFile; // customer code -> the delivered file holding it
        QHash<QString, QSet<QString>> numeriPerFile;
        QHash<QString, QString> numero; // customer code -> shipment number, for the shipped readings
        QSqlQuery q(siteDb());
        ASSERT_TRUE(q.exec("select codice_utente, stato, numero_invio from letture"));
        while (q.next()) {
            EXPECT_NE(q.value(1).toString(), "SEL") << q.value(0).toString().toStdString();
            if (q.value(1).toString() == u"SPE")
                numero[q.value(0).toString()] = q.value(2).toString();
        }
        QDirIterator it(cartellaUscita(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString percorso = it.next();
            const QString nome = QFileInfo(percorso).fileName();
            EXPECT_FALSE(nome.endsWith(".partial") || nome.startsWith("~prov_")) << percorso.toStdString();
            if (nome.startsWith("ERRORE_IN_SPEDIZIONE_"))
                continue; // kept for the operator, never delivered
            const QByteArray dati = leggi(percorso);
            EXPECT_FALSE(dati.contains('\0')) << percorso.toStdString();
            for (const QByteArray &r : dati.split('\n')) {
                if (r.isEmpty())
                    continue;
                EXPECT_EQ(r.size(), 15) << percorso.toStdString() << ": " << r.toStdString();
                const QString codice = QString::number(r.left(6).toInt());
                EXPECT_FALSE(inFile.contains(codice))
                    << codice.toStdString() << " in " << inFile.value(codice).toStdString() << " and "
                    << percorso.toStdString();
                inFile[codice] = percorso;
                EXPECT_TRUE(numero.contains(codice)) << codice.toStdString() << " delivered but not shipped";
                numeriPerFile[percorso] << numero.value(codice);
            }
        }
        for (auto i = numero.cbegin(); i != numero.cend(); ++i)
            EXPECT_TRUE(inFile.contains(i.key())) << i.key().toStdString() << " shipped but in no delivered file";
        for (auto i = numeriPerFile.cbegin(); i != numeriPerFile.cend(); ++i)
            EXPECT_EQ(i.value().size(), 1) << i.key().toStdString();
        EXPECT_EQ(scalar(siteDb(), "select caricofile_numero_invio from caricofile"),
                  scalar(siteDb(), "select ifnull(max(numero_invio), 0) from letture"));
        EXPECT_TRUE(QDir(main_prg::DirIN + "QUERIES").entryList({"SPEDIZIONE_IN_CORSO_*"}, QDir::Files).isEmpty());
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione"), "0");
    }

    // The readings of file 7 in each state as the main window counts them.
    static QString conteggiFile()
    {
        QHash<qint64, main_prg::ConteggioStati> perFile;
        EXPECT_TRUE(main_prg::ConteggiPerFile("58", perFile));
        const main_prg::ConteggioStati &c = perFile[7];
        return QString("LET %1 SEL %2 SPE %3").arg(c.Di("LET")).arg(c.Di("SEL")).arg(c.Di("SPE"));
    }

    std::vector<std::unique_ptr<QProcess>> figli_;
};

// The child: the export of file 7 on the parent's databases, stopped at its step when it has one.
TEST_F(SpedizioneConcorrente, Figlio)
{
    const QStringList r = QString::fromUtf8(qgetenv(variabileFiglio)).split('|');
    if (r.size() < 5) {
        GTEST_SKIP() << "run by the other tests as a child process";
    }
    const QString passo = r[0];
    MySql::ChiudiConnessioni();
    MySql::DBMain = r[2];
    Fuzioni::TabellaSedi[1].sede_db = r[3];
    ASSERT_TRUE(MySql::Connetti(0));
    ASSERT_TRUE(MySql::Connetti(1));
    main_prg::DirOUT = r[4] + "/OUT/";
    main_prg::DirIN = r[4] + "/IN/";
    esportazione::PassoSpedizione = [&passo](const char *n) {
        if (passo != QLatin1String(n))
            return;
        std::printf("FERMO\n");
        std::fflush(stdout);
        char riga[16];
        if (!std::fgets(riga, sizeof riga, stdin)) // the parent kills it, or says go on
            for (;;)
                QThread::sleep(1);
    };
    esportazione::FileDaSpedire f;
    f.riga = 1;
    f.id = 7;
    f.nome = "F.TXT";
    f.appaltoId = 12;
    f.let = 1;
    esportazione::ParametriRun p = parametri();
    p.trance = r[1];
    // Two children shipping one after the other within a second keep apart backups all the same.
    p.adesso = QDateTime::currentDateTime().addSecs(p.trance.isEmpty() ? 0 : 7200);
    port.answerYes();
    const EsitoRun e = esportazione::ESPORTA_LETTURE({f}, p, {});
    std::printf("ESITO %d\n%s\n", int(e.stato), qPrintable(port.dump()));
    std::fflush(stdout);
}

// The child: another workstation writing one reading of file 7 (its new note), on another node of a
// cluster.
TEST_F(SpedizioneConcorrente, FiglioScrive)
{
    const QStringList r = QString::fromUtf8(qgetenv(variabileScrive)).split('|');
    if (r.size() < 2) {
        GTEST_SKIP() << "run by the other tests as a child process";
    }
    MySql::ChiudiConnessioni();
    MySql::DBMain = r[0];
    Fuzioni::TabellaSedi[1].sede_db = r[1];
    ASSERT_TRUE(MySql::Connetti(1));
    std::printf("PRONTO\n");
    std::fflush(stdout);
    const bool ok = MySql::EseguiQuery(
        1, "update letture set note_nuove='ALTRA POSTAZIONE' where progressivo=58 and indice_file=7 and sequenza=1");
    std::printf("SCRITTO %d\n", int(ok));
    std::fflush(stdout);
}

// Another workstation writes one of the file's readings while the run waits to commit its marking:
// on a cluster the run's commit meets that write and is begun again, reading anew the readings still
// to mark; the file goes out once with every reading, nothing withdrawn.
TEST_F(SpedizioneConcorrente, UnaLetturaScrittaAltroveFaRicominciareLaConferma)
{
    fileGrande();
    QByteArray detto;
    esportazione::PassoSpedizione = [&](const char *n) {
        if (QLatin1String(n) != QLatin1String("pubblicato") || !figli_.empty())
            return;
        figli_.push_back(std::make_unique<QProcess>());
        QProcess &f = *figli_.back();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(variabileScrive, dbs()->main + "|" + dbs()->site);
        env.insert("ZUX_TEST_NODO", "2");
        f.setProcessEnvironment(env);
        f.setProgram(QCoreApplication::applicationFilePath());
        f.setArguments({"--gtest_filter=SpedizioneConcorrente.FiglioScrive"});
        f.start();
        ASSERT_TRUE(f.waitForStarted());
        while (!detto.contains("PRONTO\n") && f.waitForReadyRead(120000))
            detto += f.readAllStandardOutput();
        // On one server the write waits for this run's commit: the run goes on after a while.
        QElapsedTimer t;
        t.start();
        while (!detto.contains("SCRITTO ") && t.elapsed() < 5000) {
            f.waitForReadyRead(200);
            detto += f.readAllStandardOutput();
        }
    };
    const EsitoRun e = esportaTutto();
    esportazione::PassoSpedizione = nullptr;
    ASSERT_EQ(figli_.size(), 1u);
    detto += fine(*figli_[0]);
    EXPECT_TRUE(detto.contains("SCRITTO 1")) << detto.toStdString();
    EXPECT_EQ(e.stato, EsitoRun::Stato::Concluso) << port.dump().toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='SPE' and numero_invio=1"),
              QString::number(Letture));
    EXPECT_EQ(scalar(siteDb(), "select note_nuove from letture where sequenza=1"), "ALTRA POSTAZIONE");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from trasporto_dati"), QString::number(Letture));
    EXPECT_TRUE(QFile::exists(uscita()));
    controllaRighe();
}

// Two workstations on the same file, one with all readings, one with a slice: the second is
// refused at its start while the first ships, and the readings of both choices go out once. On a
// cluster, the second works on the first one's node or on another.
TEST_F(SpedizioneConcorrente, LaSecondaPostazioneVieneRespintaAllInizio)
{
    const struct {
        const char *primo, *secondo; // slices: "" all readings
        int nodoSecondo;             // 0: the first one's
    } casi[] = {{"", "500", 0}, {"500", "", 0}, {"", "500", 3}, {"500", "", 1}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string("primo '") + c.primo + "', secondo '" + c.secondo + "' sul nodo " +
                     std::to_string(c.nodoSecondo));
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        QDir(main_prg::DirOUT).removeRecursively();
        fileGrande();
        QProcess &primo = avvia("scrittura", c.primo);
        QByteArray uscitaPrimo;
        ASSERT_TRUE(fermo(primo, uscitaPrimo)) << fine(primo, uscitaPrimo).toStdString();
        QProcess &secondo = avvia("", c.secondo, c.nodoSecondo);
        const QByteArray uscitaSecondo = fine(secondo);
        EXPECT_TRUE(uscitaSecondo.contains("ESITO " + QByteArray::number(int(EsitoRun::Stato::Interrotto))))
            << uscitaSecondo.toStdString();
        EXPECT_TRUE(uscitaSecondo.contains("sta spedendo le letture del file F.TXT")) << uscitaSecondo.toStdString();
        const QByteArray finePrimo = vai(primo, uscitaPrimo);
        EXPECT_TRUE(finePrimo.contains("ESITO " + QByteArray::number(int(EsitoRun::Stato::Concluso))))
            << finePrimo.toStdString();
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='SPE'"),
                  QString::number(QByteArray(c.primo).isEmpty() ? Letture : 500));
        controllaRighe();

        // What is left ships once.
        port.clear();
        esportaTutto();
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='SPE'"), QString::number(Letture));
        controllaRighe();
    }
}

// While a run writes its file, another workstation sees its readings SEL without the run having
// rewritten them; a reading that workstation saves meanwhile (LET again, the run's claim on it gone)
// stops the run before anything is published, and the next export ships every reading once.
TEST_F(SpedizioneConcorrente, LeLetturePreseSonoSelPerLeAltrePostazioni)
{
    const struct {
        const char *nome;
        bool salvaUna;
    } casi[] = {{"nessuna modifica", false}, {"una lettura salvata altrove", true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        QDir(main_prg::DirOUT).removeRecursively();
        fileGrande();
        QProcess &figlio = avvia("scrittura", "");
        QByteArray scritto;
        ASSERT_TRUE(fermo(figlio, scritto)) << fine(figlio, scritto).toStdString();
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='LET'"), QString::number(Letture));
        EXPECT_EQ(conteggiFile(), QString("LET 0 SEL %1 SPE 0").arg(Letture));
        if (c.salvaUna) {
            exec(siteDb(), "update letture set stato='LET', nota='corretta' where sequenza=10");
            exec(siteDb(), "delete from letture_in_spedizione where id_lettura=(select id from letture where "
                           "sequenza=10)");
            EXPECT_EQ(conteggiFile(), QString("LET 1 SEL %1 SPE 0").arg(Letture - 1));
        }
        const QByteArray detto = vai(figlio, scritto);
        const EsitoRun::Stato atteso = c.salvaUna ? EsitoRun::Stato::Interrotto : EsitoRun::Stato::Concluso;
        EXPECT_TRUE(detto.contains("ESITO " + QByteArray::number(int(atteso)))) << detto.toStdString();
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='SPE'"),
                  c.salvaUna ? "0" : QString::number(Letture));
        EXPECT_EQ(QFile::exists(uscita()), !c.salvaUna);
        controllaRighe();
        EXPECT_EQ(conteggiFile(),
                  c.salvaUna ? QString("LET %1 SEL 0 SPE 0").arg(Letture) : QString("LET 0 SEL 0 SPE %1").arg(Letture));
        port.clear();
        esportaTutto();
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='SPE'"), QString::number(Letture));
        controllaRighe();
    }
}

// A program killed once it has taken its readings, before its journal exists: they are SEL to every
// reader until the next start (or the next export of the file) lets them go; then they ship once.
TEST_F(SpedizioneConcorrente, UccisoDopoLaPresaLeLettureTornanoDaSpedire)
{
    for (const bool allaSpedizione : {false, true}) {
        SCOPED_TRACE(allaSpedizione ? "alla spedizione" : "all'avvio");
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        QDir(main_prg::DirOUT).removeRecursively();
        fileGrande();
        QProcess &figlio = avvia("letture prese", "");
        QByteArray detto;
        ASSERT_TRUE(fermo(figlio, detto)) << fine(figlio, detto).toStdString();
        figlio.kill();
        figlio.waitForFinished();
        attendiPresaLibera();
        EXPECT_TRUE(QDir(main_prg::DirIN + "QUERIES").entryList({"SPEDIZIONE_IN_CORSO_*"}, QDir::Files).isEmpty());
        EXPECT_EQ(conteggiFile(), QString("LET 0 SEL %1 SPE 0").arg(Letture));
        if (!allaSpedizione) {
            QStringList descrizioni;
            ASSERT_TRUE(esportazione::RipristinaSpedizioniInterrotte(main_prg::DirOUT, &descrizioni));
            EXPECT_TRUE(descrizioni.isEmpty());
            EXPECT_EQ(conteggiFile(), QString("LET %1 SEL 0 SPE 0").arg(Letture));
            EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione"), "0");
        }
        port.clear();
        esportaTutto();
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='SPE'"), QString::number(Letture));
        controllaRighe();
    }
}

// Readings left taken under the file's claim by a run whose journal cannot be read: the next run of
// the file takes them over and ships them.
TEST_F(SpedizioneConcorrente, LePreseDiUnGiornaleIlleggibilePassanoAllaSpedizione)
{
    fileGrande();
    const QString presa = esportazione::PresaSpedizione::NomePerFile(7);
    exec(siteDb(), "insert into letture_in_spedizione (id_lettura, presa, corsa, progressivo, sequenza) select id, '" +
                       presa + "', 'morta', 58, sequenza from letture");
    const QString giornale = esportazione::FileSpedizioneInCorso(main_prg::DirOUT, presa);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(giornale).absolutePath()));
    QFile f(giornale);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[niente]\n");
    f.close();
    const EsitoRun e = esportaTutto();
    EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='SPE'"), QString::number(Letture));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione"), "0");
}

// Two workstations started close together without waiting for each other: whoever wins, no
// reading goes out twice and none is lost.
TEST_F(SpedizioneConcorrente, DuePostazioniInsiemeNonSpedisconoDueVolte)
{
    fileGrande();
    QProcess &a = avvia("", "");
    QProcess &b = avvia("", "500");
    const QByteArray ua = fine(a), ub = fine(b);
    for (const QByteArray &u : {ua, ub})
        EXPECT_TRUE(u.contains("ESITO ")) << u.toStdString();
    controllaRighe();
    port.clear();
    esportaTutto();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='SPE'"), QString::number(Letture));
    controllaRighe();
}

// The start of another workstation (on another node of a cluster) while a run writes its file: the
// run's journal is a live run's, left alone; the run goes on and ships its file.
TEST_F(SpedizioneConcorrente, IlGiornaleDiUnaSpedizioneVivaRestaAlSuoPosto)
{
    fileGrande();
    QProcess &figlio = avvia("scrittura", "");
    QByteArray detto;
    ASSERT_TRUE(fermo(figlio, detto)) << fine(figlio, detto).toStdString();
    QStringList descrizioni;
    EXPECT_TRUE(esportazione::RipristinaSpedizioniInterrotte(main_prg::DirOUT, &descrizioni));
    EXPECT_TRUE(descrizioni.isEmpty()) << descrizioni.join('\n').toStdString();
    EXPECT_EQ(QDir(main_prg::DirIN + "QUERIES").entryList({"SPEDIZIONE_IN_CORSO_*.ini"}, QDir::Files).size(), 1);
    detto = vai(figlio, detto);
    EXPECT_TRUE(detto.contains("ESITO " + QByteArray::number(int(EsitoRun::Stato::Concluso)))) << detto.toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='SPE' and numero_invio=1"),
              QString::number(Letture));
    controllaRighe();
}

// The claim of a run taken over by another workstation while the run writes its file (its lease ran
// out unrenewed, on another node): the run publishes nothing and marks nothing; the readings go out
// once, with the next run.
TEST_F(SpedizioneConcorrente, UnaPresaPassataAdAltriFermaLaPubblicazione)
{
    fileGrande();
    QProcess &figlio = avvia("scrittura", "");
    QByteArray detto;
    ASSERT_TRUE(fermo(figlio, detto)) << fine(figlio, detto).toStdString();
    passaAdAltri();
    detto = vai(figlio, detto);
    EXPECT_TRUE(detto.contains("ESITO " + QByteArray::number(int(EsitoRun::Stato::Interrotto)))) << detto.toStdString();
    EXPECT_TRUE(detto.contains("è passata a un'altra postazione")) << detto.toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='SPE'"), "0");
    EXPECT_FALSE(QFile::exists(uscita()));

    spedisceTuttoUnaVolta();
}

// Two runs that want the same readings at once: the file's claim passed to another workstation (the
// first run's lease ran out unrenewed, on another node) after the first run let the file's old
// readings go and before it took them, and the other took them under its own run. The claims' key
// refuses the first its take: it writes no file, ships nothing and leaves the other's claims; the
// readings go out once.
TEST_F(SpedizioneConcorrente, LetturePreseDaUnAltraCorsaNonSiPrendonoDueVolte)
{
    fileGrande();
    QProcess &figlio = avvia("presa", "");
    QByteArray detto;
    ASSERT_TRUE(fermo(figlio, detto)) << fine(figlio, detto).toStdString();
    const QString presa = esportazione::PresaSpedizione::NomePerFile(7);
    passaAdAltri();
    esportazione::DatiSelezione d;
    d.preferenze = parametri().preferenze;
    d.lavorazione = 58;
    d.idFile = 7;
    ASSERT_EQ(esportazione::PrendiLetture(d, {presa, "altra-corsa", 58}), Letture);
    detto = vai(figlio, detto);
    EXPECT_TRUE(detto.contains("ESITO " + QByteArray::number(int(EsitoRun::Stato::Interrotto)))) << detto.toStdString();
    EXPECT_TRUE(detto.contains("alla fase 7 ")) << detto.toStdString();
    EXPECT_TRUE(QDir(cartellaUscita()).entryList(QDir::Files).isEmpty())
        << QDir(cartellaUscita()).entryList(QDir::Files).join(' ').toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='SPE'"), "0");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione"), QString::number(Letture));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione where corsa='altra-corsa'"),
              QString::number(Letture));

    // The other workstation's run, done once the claim is free again, ships every reading once.
    spedisceTuttoUnaVolta();
}

// A program killed at each step of the shipment of its file: the next start (or the next export)
// finishes what was published and undoes what was not; the dead workstation's claim holds nobody back.
TEST_F(SpedizioneConcorrente, UccisoAOgniPassoLaPartenzaSuccessivaCompletaOAnnulla)
{
    const struct {
        const char *passo;
        bool completata;
        bool allaSpedizione; // found by the next export rather than by the next start
    } casi[] = {{"scrittura", false, false},
                {"pubblicazione", false, false},
                {"pubblicazione", false, true},
                {"pubblicato", true, false},
                {"pubblicato", true, true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.passo) + (c.allaSpedizione ? ", alla spedizione" : ", all'avvio"));
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        exec(siteDb(), "delete from trasporto_dati");
        QDir(main_prg::DirOUT).removeRecursively();
        QDir(main_prg::DirIN).removeRecursively();
        fileGrande();
        QProcess &figlio = avvia(c.passo, "");
        QByteArray detto;
        ASSERT_TRUE(fermo(figlio, detto)) << fine(figlio, detto).toStdString();
        figlio.kill();
        figlio.waitForFinished();
        attendiPresaLibera();
        EXPECT_EQ(QDir(main_prg::DirIN + "QUERIES").entryList({"SPEDIZIONE_IN_CORSO_*.ini"}, QDir::Files).size(), 1);

        if (!c.allaSpedizione) {
            QStringList descrizioni;
            ASSERT_TRUE(esportazione::RipristinaSpedizioniInterrotte(main_prg::DirOUT, &descrizioni));
            ASSERT_EQ(descrizioni.size(), 1);
            EXPECT_TRUE(descrizioni[0].contains(
                c.completata ? "completata: 3000 letture segnate come spedite con l'invio 1" : "annullata"))
                << descrizioni[0].toStdString();
            EXPECT_EQ(QFile::exists(uscita()), c.completata);
            EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='SPE' and numero_invio=1"),
                      c.completata ? QString::number(Letture) : "0");
            EXPECT_EQ(scalar(siteDb(), "select count(*) from trasporto_dati"),
                      c.completata ? QString::number(Letture) : "0");
            EXPECT_EQ(scalar(siteDb(), "select caricofile_numero_invio from caricofile"), c.completata ? "1" : "0");
            // Nothing is left for a second start.
            descrizioni.clear();
            ASSERT_TRUE(esportazione::RipristinaSpedizioniInterrotte(main_prg::DirOUT, &descrizioni));
            EXPECT_TRUE(descrizioni.isEmpty());
        }

        // The next export ships what is left, once; a finished file is not shipped again.
        port.clear();
        esportaTutto();
        EXPECT_FALSE(QDir(cartellaUscita() + "backup").exists()) << port.dump().toStdString();
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='SPE' and numero_invio=1"),
                  QString::number(Letture));
        EXPECT_EQ(scalar(siteDb(), "select count(*) from trasporto_dati"), QString::number(Letture));
        controllaRighe();
    }
}

// Two runs writing the same result at once each write a file of their own: the one that gives up
// takes nothing of the other's with it.
TEST(FileUscitaDisco, DueScrittureDelloStessoRisultatoNonSiToccano)
{
    QTemporaryDir d;
    const QString percorso = d.filePath("ENTE/F.TXT");
    esportazione::FileUscitaDisco vince, perde;
    ASSERT_TRUE(vince.Apri(percorso));
    ASSERT_TRUE(perde.Apri(percorso));
    EXPECT_NE(vince.Provvisorio(), perde.Provvisorio());
    esportazione::ScrittoreOut wv(vince.Dispositivo()), wp(perde.Dispositivo());
    EXPECT_TRUE(wv.Scrivi("VINCE"));
    EXPECT_TRUE(wp.Scrivi(QString(100000, 'P'))); // past the buffer: on disk before the winner closes
    ASSERT_TRUE(vince.Pubblica({})) << vince.Errore().toStdString();
    perde.Annulla();
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("VINCE\r\n"));
    EXPECT_EQ(QDir(d.filePath("ENTE")).entryList(QDir::Files), QStringList{"F.TXT"});
}

} // namespace
