// The shared steps of a derived work order, on the test databases: what the derived readings keep
// and lose, the number, the link, and that a run that finds nothing or fails midway leaves nothing.
// Two real processes take numbers at the same time; a process killed during the copy leaves no
// reading behind.

#include "fieldwork/FixtureDerivate.h"
#include "fieldwork/derived/Lavorazioni_Derivate.h"
#include "startup/MySql.h"
#include "support/IdNonLetto.h"
#include "support/PostazioneFiglia.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

namespace {

using derivate::Stato;

// Drives derivate::Crea() directly, with the options of opzioni() changed where a test needs it,
// and reads the outcome from the result and from both databases. A run ends as done, empty or
// failed with a phase number, and the tests pin what each end leaves: rows, link, staging table
// and locks. The hook PrimaDellaFase is called with the phase number and stops the run when it
// returns false; it is global, so TearDown clears it. DerivateFigli starts this program again as
// other workstations, through the test Figlio, on the same databases.
class Derivate : public zt::DerivateDbTest {
protected:
    void TearDown() override
    {
        derivate::PrimaDellaFase = nullptr;
        zt::DerivateDbTest::TearDown();
    }
    // The source is work order 40 with id 400. Options not set here matter too: the run links the
    // source to the new work order unless a test turns collega off.
    static derivate::Opzioni opzioni()
    {
        derivate::Opzioni o;
        o.numeroSorgente = Sorgente;
        o.idSorgente = IdSorgente;
        o.sede = 1;
        o.nome = "Derivata";
        o.ente = 7;
        o.file = {"DERIVATA.TXT", "01/06/2024", "", "", "", 7, 3};
        o.condizione = {"a.segn1=?", {"X"}};
        return o;
    }
};

TEST_F(Derivate, TheChosenReadingsComeBackFreeAndClearedUnderNewIds)
{
    lettura(11, "segn1='X', segn2='B', stato='SPE', flag_controllata='S', civico_nuovo='5', utente_nuovo='ROSSI', "
                "lettura_eseguita='S'");
    // The state plays no part in the choice: this reading is not shipped, has note X and is taken
    // like the shipped one.
    lettura(12, "segn1='X', stato='LET'");
    lettura(13, "segn1='Y', stato='SPE'");
    const QString idSorgenti = valore(false, "select group_concat(id order by id) from letture");
    const derivate::Esito e = derivate::Crea(opzioni());
    ASSERT_EQ(e.stato, Stato::Fatta) << e.fase << " " << e.errore.toStdString();
    EXPECT_TRUE(e.nuova);
    EXPECT_EQ(e.numero, Sorgente + 1);
    EXPECT_EQ(e.letture, 2);
    EXPECT_EQ(pdr(e.numero), (QStringList{"11", "12"}));
    const QString fileId = valore(false, "select caricofile_id from caricofile where caricofile_nome='DERIVATA.TXT'");
    // Delivery fields such as terminale, the second note and lettura_eseguita are reset, while the
    // note, the reading 123, the new user and the coordinates stay. The reply-card work order, by
    // contrast, ends with the note and the reading cleared too.
    EXPECT_EQ(valore(false, QString("select concat_ws('|', lavorazione_id, stato, carico, terminale, numero_invio, "
                                    "flag_foto_1, segn2, civico_nuovo, flag_controllata, indice_file, segn1, lettura, "
                                    "utente_nuovo, latitudine, censimenti, lettura_eseguita) from letture where "
                                    "progressivo=%1 and pdr=11")
                                .arg(e.numero)),
              QString("%1|NUL|0|0|0|0||||%2|X|123|ROSSI|45,1|11|").arg(e.id).arg(fileId));
    // New ids; the source is as it was but for its link.
    EXPECT_EQ(valore(false, QString("select count(*) from letture where progressivo=%1 and find_in_set(id, '%2')")
                                .arg(e.numero)
                                .arg(idSorgenti)),
              "0");
    EXPECT_EQ(
        valore(false, "select group_concat(concat(stato, carico) order by pdr) from letture where progressivo=40"),
        "SPE5,LET5,SPE5");
    EXPECT_EQ(collegamento(), QString::number(e.id));
    EXPECT_EQ(valore(false, "select count(*) from importazione_letture"), "0");
    // The two bars in a row show a date that is empty and not NULL, since concat_ws would skip a
    // NULL.
    EXPECT_EQ(valore(true, QString("select concat_ws('|', lavorazione_sede_id, lavorazione_nome, lavorazione_data_in, "
                                   "ente, enti) from lavorazione where lavorazione_id=%1")
                               .arg(e.id)),
              "1|Derivata||7|7");
    EXPECT_EQ(valore(false, "select concat_ws('|', caricofile_progressivo, caricofile_ente_id, caricofile_appalto_id) "
                            "from caricofile where caricofile_nome='DERIVATA.TXT'"),
              QString("%1|7|3").arg(e.numero));
}

TEST_F(Derivate, ASelectionThatFindsNothingMakesNoWorkOrder)
{
    lettura(11, "segn1='Y'");
    const derivate::Esito e = derivate::Crea(opzioni());
    EXPECT_EQ(e.stato, Stato::Vuota);
    EXPECT_EQ(lavorazioni(), "1");
    EXPECT_EQ(valore(false, "select count(*) from caricofile"), "1");
    EXPECT_EQ(collegamento(), "0");
}

TEST_F(Derivate, TheNumberFollowsTheHighestOfTheBranchOrOfTheTable)
{
    exec(mainDb(), "insert into lavorazione (lavorazione_sede_id, lavorazione_progressivo) values (2, 90), (1, 55)");
    lettura(11, "segn1='X'");
    struct Caso {
        const char *nome;
        bool dellaSede;
        qint64 atteso;
    } casi[] = {{"whole table", false, 91}, {"branch 1", true, 56}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        derivate::Opzioni o = opzioni();
        o.numeroDellaSede = c.dellaSede;
        o.collega = false;
        const derivate::Esito e = derivate::Crea(o);
        ASSERT_EQ(e.stato, Stato::Fatta) << e.errore.toStdString();
        EXPECT_EQ(e.numero, c.atteso);
        // The work order just made has number 91 in branch 1; kept, it would make the second case
        // give 92 instead of 56.
        exec(mainDb(), QString("delete from lavorazione where lavorazione_id=%1").arg(e.id));
    }
    exec(mainDb(), "delete from lavorazione");
    // The source moves to branch 2, which leaves branch 1 without a number to start from.
    exec(mainDb(), QString("insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo) "
                           "values (%1, 2, %2)")
                       .arg(IdSorgente)
                       .arg(Sorgente));
    derivate::Opzioni o = opzioni();
    o.numeroDellaSede = true;
    const derivate::Esito e = derivate::Crea(o);
    EXPECT_EQ(e.numero, 1) << "no work order of the branch yet";
}

TEST_F(Derivate, AFailureAtAnyStepLeavesNothingAndReleasesTheLock)
{
    lettura(11, "segn1='X'");
    lettura(12, "segn1='X'");
    // Another work order's rows in the staging table are not this run's.
    exec(siteDb(), "insert into importazione_letture (progressivo, lavorazione_id, pdr) values (77, 770, 11), "
                   "(40, 400, 12)");
    // Checks the phase reported as well as the rows, so a run that fails earlier than intended
    // does not pass. The staging rows laid above include one under the source's own number, 40,
    // which an undo by that number would delete.
    const auto nienteLasciato = [this](const derivate::Esito &e, int fase) {
        EXPECT_EQ(e.stato, Stato::Guasto);
        EXPECT_EQ(e.fase, fase);
        EXPECT_EQ(lavorazioni(), "1");
        EXPECT_EQ(valore(false, "select count(*) from letture"), "2");
        EXPECT_EQ(valore(false, "select count(*) from caricofile"), "1");
        EXPECT_EQ(valore(false, "select group_concat(progressivo order by progressivo) from importazione_letture"),
                  "40,77");
        EXPECT_EQ(collegamento(), "0");
        // The table lock went with the failure: another workstation can take it at once.
        exec(mainDb(), "set session lock_wait_timeout=2");
        // The timeout of 2 seconds turns a lock left behind into a quick error instead of a very
        // long wait.
        exec(mainDb(), "lock tables lavorazione write");
        // A session holding a table lock may use just the locked tables, so the next queries need
        // it released.
        exec(mainDb(), "unlock tables");
    };
    for (int fase : {5, 6, 7, 8, 9, 12, 13, 14, 15}) {
        SCOPED_TRACE(fase);
        derivate::PrimaDellaFase = [fase](int n) { return n != fase; };
        nienteLasciato(derivate::Crea(opzioni()), fase);
    }
    derivate::PrimaDellaFase = nullptr;
    {
        SCOPED_TRACE("a step after the copy that fails once it wrote on the copied readings");
        derivate::Opzioni o = opzioni();
        // A step in dopoLaCopia runs after the copy and before the run is final: the update works
        // under the new number, and the false must take back both the copy and this write. It is
        // reported as phase 13.
        o.dopoLaCopia = {[](const derivate::Contesto &x) {
            EXPECT_TRUE(MySql::Esegui(1, "update letture set segn2='Z' where progressivo=?", {x.numero}, "prova"));
            return false;
        }};
        nienteLasciato(derivate::Crea(o), 13);
    }
    const derivate::Esito e = derivate::Crea(opzioni());
    EXPECT_EQ(e.stato, Stato::Fatta);
    // Ten failed runs have used up no number: the next is still 41.
    EXPECT_EQ(e.numero, Sorgente + 1);
}

// The new work order's id and each new file's id, when the database does not give them: the run fails
// and leaves nothing, no file row nor reading pointing at id 0.
TEST_F(Derivate, AnIdThatCannotBeReadLeavesNothing)
{
    lettura(11, "segn1='X'");
    lettura(12, "segn1='X'");
    // The file's id is read in two different situations, once for the file given in the options
    // and once for the repeated files of the source.
    for (bool fileDellaSorgente : {false, true}) {
        SCOPED_TRACE(fileDellaSorgente ? "the source's files" : "a file of its own");
        derivate::Opzioni o = opzioni();
        o.fileDellaSorgente = fileDellaSorgente;
        derivate::Esito e;
        const int letti =
            zt::OgniIdNonLetto([&] { e = derivate::Crea(o); },
                               [&](int n) {
                                   SCOPED_TRACE(n);
                                   EXPECT_EQ(e.stato, Stato::Guasto);
                                   EXPECT_EQ(lavorazioni(), "1");
                                   EXPECT_EQ(valore(false, "select count(*) from letture"), "2");
                                   EXPECT_EQ(valore(false, "select count(*) from caricofile"), "1");
                                   EXPECT_EQ(valore(false, "select count(*) from importazione_letture"), "0");
                               },
                               2);
        // One id for the work order and one for the file, as the source has a single file; with
        // more files to repeat the count would grow.
        EXPECT_EQ(letti, 2);
    }
    EXPECT_EQ(derivate::Crea(opzioni()).stato, Stato::Fatta);
}

TEST_F(Derivate, AnExistingDerivedWorkOrderGetsOnlyCustomersItLacks)
{
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo) values "
                   "(500, 1, 50)");
    lettura(11, "segn1='X'");
    lettura(12, "segn1='X'");
    // Customer 11 is already in work order 50, with file 91. The run may add 12 alone, and 12
    // takes the file from the reading already there, which is why no new file row appears.
    lettura(11, "indice_file=91", 50, 500);
    derivate::Opzioni o = opzioni();
    o.idEsistente = 500;
    const derivate::Esito e = derivate::Crea(o);
    ASSERT_EQ(e.stato, Stato::Fatta) << e.errore.toStdString();
    EXPECT_FALSE(e.nuova);
    EXPECT_EQ(e.numero, 50);
    EXPECT_EQ(e.letture, 1);
    EXPECT_EQ(pdr(50), (QStringList{"11", "12"}));
    EXPECT_EQ(valore(false, "select indice_file from letture where progressivo=50 and pdr=12"), "91");
    EXPECT_EQ(valore(false, "select count(*) from caricofile"), "1");
    EXPECT_EQ(lavorazioni(), "2");
    EXPECT_EQ(collegamento(), "500");
    // Nothing left to add.
    EXPECT_EQ(derivate::Crea(o).stato, Stato::Vuota);
}

TEST_F(Derivate, AnExistingDerivedWorkOrderWithoutReadingsHasNoFileToGive)
{
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo) values "
                   "(500, 1, 50)");
    lettura(11, "segn1='X'");
    derivate::Opzioni o = opzioni();
    o.idEsistente = 500;
    const derivate::Esito e = derivate::Crea(o);
    EXPECT_EQ(e.stato, Stato::Guasto);
    // Phase 9 needs a file id from a reading of the existing work order; with none there it fails
    // and copies nothing.
    EXPECT_EQ(e.fase, 9);
    EXPECT_EQ(lavorazioni(), "2") << "an existing work order is never removed";
    EXPECT_EQ(pdr(50), QStringList{});
}

// Child processes: each derives from its own source with the number held for a moment, or stops for
// good in the middle of the copy to be killed.
const char *const variabileFiglio = "ZUX_TEST_DERIVATA";

TEST_F(Derivate, Figlio)
{
    const QByteArray passo = qgetenv(variabileFiglio);
    if (passo.isEmpty()) {
        GTEST_SKIP() << "run by the other tests as a child process";
    }
    // The variable holds three words, mode, source id and source number, as in "attendi 400 40".
    const QList<QByteArray> p = passo.split(' ');
    derivate::Opzioni o = opzioni();
    o.idSorgente = p.value(1).toLongLong();
    o.numeroSorgente = p.value(2).toLongLong();
    o.collega = false;
    const QByteArray modo = p.value(0);
    derivate::PrimaDellaFase = [modo](int n) {
        // Phase 5 lies inside the stretch where numbers are handed out one at a time; 1.5 seconds
        // there make the second child, started 300 ms later, overlap with the first.
        if (modo == "attendi" && n == 5)
            QThread::msleep(1500);
        if (modo == "fermati" && n == 13) {
            std::printf("FERMO\n");
            std::fflush(stdout);
            for (;;)
                QThread::sleep(1);
        }
        return true;
    };
    // The connection id goes out first, so that the parent can find this session among the blocked
    // ones before it reports a result.
    if (modo == "in_uso")
        zt::RiferisciConnessione();
    const derivate::Esito e = derivate::Crea(o);
    // The state is sent as its number: the parents expect 0 for done and 2 for failed, so the
    // order of the values of Stato is part of this text.
    zt::Riferisci(QString("ESITO %1 %2 %3 %4").arg(int(e.stato)).arg(e.numero).arg(e.fase).arg(e.errore));
}

class DerivateFigli : public Derivate {
protected:
    std::unique_ptr<QProcess> figlio(const QString &passo)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(variabileFiglio, passo);
        // The children work on these databases as they stand.
        env.insert("ZUX_TEST_DATABASES", dbs()->main + " " + dbs()->site);
        p->setProcessEnvironment(env);
        p->setProgram(QCoreApplication::applicationFilePath());
        p->setArguments({"--gtest_filter=Derivate.Figlio"});
        p->start();
        EXPECT_TRUE(p->waitForStarted());
        return p;
    }
    static QByteArray attendi(QProcess &p, const QByteArray &segno)
    {
        QByteArray uscita;
        // Ends also on a timeout or when the child exits, so the caller must check that the word
        // arrived.
        while (!uscita.contains(segno) && p.waitForReadyRead(120000))
            uscita += p.readAllStandardOutput();
        return uscita;
    }
};

TEST_F(DerivateFigli, TwoWorkstationsTakingANumberAtOnceGetTwo)
{
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo) values "
                   "(410, 1, 41)");
    lettura(11, "segn1='X'");
    // Each child derives from a source of its own; on one source the second would wait for that
    // source and the numbers would not be contended.
    lettura(21, "segn1='X'", 41, 410);
    auto a = figlio("attendi 400 40");
    QThread::msleep(300);
    auto b = figlio("attendi 410 41");
    a->waitForFinished(120000);
    b->waitForFinished(120000);
    // The earlier start is no promise of the lower number: each child's number is read from its own output.
    const QString uscitaA = QString::fromUtf8(a->readAllStandardOutput());
    const QString uscitaB = QString::fromUtf8(b->readAllStandardOutput());
    const bool primoA = uscitaA.contains("ESITO 0 42");
    EXPECT_TRUE(uscitaA.contains(primoA ? "ESITO 0 42" : "ESITO 0 43")) << uscitaA.toStdString();
    EXPECT_TRUE(uscitaB.contains(primoA ? "ESITO 0 43" : "ESITO 0 42")) << uscitaB.toStdString();
    EXPECT_EQ(valore(false, "select group_concat(concat(progressivo, ':', pdr) order by progressivo) from letture "
                            "where progressivo > 41"),
              primoA ? "42:11,43:21" : "42:21,43:11")
        << "each work order holds its own source's readings";
}

// Another workstation in the middle of a derived copy of the same source: the second one waits
// for it (here its wait is cut short, as the wait's minute would end it) and makes nothing.
TEST_F(DerivateFigli, ASourceHeldByAnotherWorkstationIsNotDerivedAgain)
{
    lettura(11, "segn1='X'");
    lettura(12, "segn1='X'");
    const QString databasi = dbs()->main + " " + dbs()->site;
    zt::PostazioneFiglia primo, secondo;
    ASSERT_TRUE(primo.avvia("Derivate.Figlio", databasi, {{variabileFiglio, "fermati 400 40"}}));
    ASSERT_TRUE(primo.riga("FERMO")) << primo.uscita().toStdString();
    ASSERT_TRUE(secondo.avvia("Derivate.Figlio", databasi, {{variabileFiglio, "in_uso 400 40"}}));
    const QString connessione = secondo.riga("CONNESSIONE ").value_or("0");
    // A kill sent before the second child is really waiting would hit nothing, and the child would
    // go on waiting.
    ASSERT_TRUE(zt::AttendeUnBlocco(siteDb(), connessione.toLongLong(), secondo, "ESITO"))
        << secondo.uscita().toStdString();
    // "kill query" ends the waiting statement and leaves the connection open, so the child can
    // still report.
    exec(siteDb(), "kill query " + connessione);
    // Failed, no number, phase 3: the run gives up on the source's lock before it takes a number.
    EXPECT_EQ(secondo.riga("ESITO ").value_or("nessuno"), "2 0 3 la lavorazione è in uso su un'altra postazione");
    EXPECT_TRUE(secondo.fine()) << secondo.uscita().toStdString();
    // Counted while the first child is still stopped in its copy: its own unfinished work order is
    // not visible either.
    EXPECT_EQ(lavorazioni(), "1");
}

TEST_F(DerivateFigli, AProgramKilledDuringTheCopyLeavesNoReading)
{
    lettura(11, "segn1='X'");
    lettura(12, "segn1='X'");
    auto p = figlio("fermati 400 40");
    const QByteArray uscita = attendi(*p, "FERMO");
    ASSERT_TRUE(uscita.contains("FERMO")) << uscita.toStdString() << p->readAllStandardError().toStdString();
    p->kill();
    p->waitForFinished();
    // The server drops the dead connection's transaction.
    for (int i = 0; i < 50 && valore(false, "select count(*) from importazione_letture") != u"0"; ++i)
        QThread::msleep(200);
    EXPECT_EQ(valore(false, "select count(*) from importazione_letture"), "0");
    EXPECT_EQ(valore(false, "select count(*) from letture"), "2");
    EXPECT_EQ(valore(false, "select count(*) from caricofile"), "1");
    EXPECT_EQ(lavorazioni(), "1") << "no empty work order is left behind";
    // Its named lock went with it: the next run takes the source at once.
    const derivate::Esito e = derivate::Crea(opzioni());
    EXPECT_EQ(e.stato, Stato::Fatta) << e.errore.toStdString();
}

// The source's lock goes with the run, done or failed: another workstation can take it at once.
TEST_F(Derivate, TheSourceIsFreeOnceTheRunEnds)
{
    lettura(11, "segn1='X'");
    // Named locks are shared by the whole server, hence the database name in front. The text must
    // match the one the run uses: under another name get_lock would succeed whatever the run did,
    // and the test would prove nothing.
    const QString nome = MySql::NomeDatabase(1) + ".derivata." + QString::number(opzioni().idSorgente);
    // No step is numbered 0, so that round succeeds; 9 fails midway.
    for (const int fallita : {0, 9}) {
        SCOPED_TRACE(fallita);
        derivate::PrimaDellaFase = [fallita](int n) { return n != fallita; };
        const derivate::Esito e = derivate::Crea(opzioni());
        derivate::PrimaDellaFase = nullptr;
        EXPECT_EQ(e.stato, fallita ? Stato::Guasto : Stato::Fatta) << e.fase << " " << e.errore.toStdString();
        // With a wait of 0 the answer comes at once: 1 when the lock was free, 0 when another
        // session holds it.
        EXPECT_EQ(valore(false, "select get_lock('" + nome + "', 0)"), "1");
        // Given back here, or the second round's run would find the source held by the test
        // itself.
        EXPECT_EQ(valore(false, "select release_lock('" + nome + "')"), "1");
    }
}

} // namespace
