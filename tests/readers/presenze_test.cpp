// The copy of the readers into the attendance database, on a second database of the test server
// made from db/attendance.sql: new, renamed and unchanged terminals, a missing firm, a phase that
// fails and leaves the attendance tables as they were, the window's button, and two workstations
// copying at once (a real child process).

#include "readers/FixtureConteggi.h"
#include "readers/frm_Letturisti.h"
#include "readers/registry/Presenze_Letturisti.h"
#include "startup/Installazione.h"
#include "startup/MySql.h"
#include "startup/MySql_Blocchi.h"
#include "startup/MySql_Prova.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/TriggerDiProva.h"

#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>
#include <cstdio>

#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace letturisti;

const char *const variabileFiglio = "ZUX_FIGLIO_PRESENZE";

const char *const TerminaliIniziali =
    "insert into terminali (trmnum, trmnominativo, trmprogid, trmdittaid, trmdipid) values "
    "('005', 'ROSSI VECCHIO', 4, 3, 77), ('012', 'BIANCHI ANNA', 4, 3, 55), ('099', 'SCOMPARSO', 4, 3, 9), "
    "('007', 'VERDI', 4, 4, 1)";

class PresenzeTest : public zt::ConteggiDbTest {
protected:
    QString presenze;

    void SetUp() override
    {
        zt::ConteggiDbTest::SetUp();
        presenze = dbs()->main + "_presenze";
        if (qEnvironmentVariableIsSet(variabileFiglio)) {
            // The child copies into the parent's attendance database as it stands.
            ASSERT_TRUE(main_prg::SalvaValoreInstallazione("presenze", "database", presenze));
            ASSERT_TRUE(MySql::Connetti(2));
            for (const auto &[n, nome] : {std::pair{5, "ROSSI MARIO"}, {12, "BIANCHI ANNA"}, {7, "D''ARCO LUCA"}})
                letturista(n, nome);
            ASSERT_TRUE(caricamenti::CaricaLetturisti());
            main_prg::Sede_Nome = "Sede Uno";
            return;
        }
        QString errore;
        ASSERT_TRUE(zt::runSqlScript({},
                                     "DROP DATABASE IF EXISTS `" + presenze + "`; CREATE DATABASE `" + presenze +
                                         "` DEFAULT CHARACTER SET latin1",
                                     &errore))
            << errore.toStdString();
        ASSERT_TRUE(zt::runSqlFile(presenze, zt::sourcePath("db/attendance.sql"), &errore)) << errore.toStdString();
        if (!dbs()->extraDatabases.contains(presenze))
            dbs()->extraDatabases << presenze;
        ASSERT_TRUE(main_prg::SalvaValoreInstallazione("presenze", "database", presenze));
        ASSERT_TRUE(MySql::Connetti(2));
        exec(db(), "insert into ditte (DittaId, dittanome, dittafiliale) values (3, 'BRINZO', 'SEDE UNO'), "
                   "(4, 'BRINZO', 'ALTRA'), (5, 'ALTRA DITTA', 'SEDE UNO')");
        exec(db(), TerminaliIniziali);
        for (const auto &[n, nome] :
             {std::pair{5, "ROSSI MARIO"}, {12, "BIANCHI ANNA"}, {7, "D''ARCO LUCA"}, {8, "   "}})
            letturista(n, nome);
        ASSERT_TRUE(caricamenti::CaricaLetturisti());
        main_prg::Sede_Nome = "Sede Uno";
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "ditta_presenze", "BRINZO");
    }
    QSqlDatabase db() { return dbs()->connection(presenze, "zt_presenze"); }
    QStringList terminali()
    {
        QStringList out;
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec("select trmnum, trmnominativo, trmprogid, trmdittaid, ifnull(trmdipid, 'null') from "
                           "terminali order by trmdittaid, trmnum"));
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toString(), q.value(4).toString()}
                       .join('|');
        return out;
    }
    const QStringList iniziali{"005|ROSSI VECCHIO|4|3|77", "012|BIANCHI ANNA|4|3|55", "099|SCOMPARSO|4|3|9",
                               "007|VERDI|4|4|1"};
    // After a copy: 005 renamed and unbound, 007 added, 012 as it was, the other firm's untouched.
    const QStringList copiati{"005|ROSSI MARIO|4|3|0", "007|D'ARCO LUCA|4|3|0", "012|BIANCHI ANNA|4|3|55",
                              "099|SCOMPARSO|4|3|9", "007|VERDI|4|4|1"};
};

TEST_F(PresenzeTest, NuoviRinominatiEInvariati)
{
    const QList<LetturistaPresenze> l = LetturistiDaCopiare();
    ASSERT_EQ(l.size(), 3); // the blank name is not copied
    EsitoPresenze e = CopiaLetturistiPresenze(l, DittaPresenze(), main_prg::Sede_Nome);
    ASSERT_TRUE(e.esito.ok) << e.esito.testo.toStdString();
    EXPECT_EQ(e.fase, 8);
    EXPECT_EQ(e.aggiunti, 1);
    EXPECT_EQ(e.rinominati, 1);
    EXPECT_EQ(terminali(), copiati);
    // A second run in the same session adds nothing: its scratch table is its own.
    e = CopiaLetturistiPresenze(l, DittaPresenze(), main_prg::Sede_Nome);
    ASSERT_TRUE(e.esito.ok) << e.esito.testo.toStdString();
    EXPECT_EQ(e.aggiunti, 0);
    EXPECT_EQ(e.rinominati, 0);
    EXPECT_EQ(terminali(), copiati);
}

TEST_F(PresenzeTest, DittaDaImpostazioneEFilialeMancante)
{
    EsitoPresenze e = CopiaLetturistiPresenze(LetturistiDaCopiare(), DittaPresenze(), "Nessuna");
    EXPECT_FALSE(e.esito.ok);
    EXPECT_EQ(e.esito.tipo, "#");
    EXPECT_EQ(e.esito.titolo, "Recupero Id Ditta");
    EXPECT_EQ(e.esito.testo, "Non si riese a recuperare l'ID DITTA per ditta=BRINZO e filiale=Nessuna");
    EXPECT_EQ(terminali(), iniziali);
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "ditta_presenze", "ALTRA DITTA");
    EXPECT_EQ(DittaPresenze(), "ALTRA DITTA");
    e = CopiaLetturistiPresenze(LetturistiDaCopiare(), DittaPresenze(), main_prg::Sede_Nome);
    ASSERT_TRUE(e.esito.ok) << e.esito.testo.toStdString();
    EXPECT_EQ(e.aggiunti, 3);
    EXPECT_EQ(scalar(db(), "select count(*) from terminali where trmdittaid = 5"), "3");
}

TEST_F(PresenzeTest, FaseFallitaNonLasciaNulla)
{
    const struct {
        const char *evento;
        int fase;
    } casi[] = {{"update", 5}, {"insert", 7}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.evento);
        EsitoPresenze e;
        {
            zt::TriggerDiProva t(db(), "zt_terminali_rifiuta", zt::TriggerDiProva::Rifiuta(c.evento, "terminali"));
            e = CopiaLetturistiPresenze(LetturistiDaCopiare(), DittaPresenze(), main_prg::Sede_Nome);
        }
        EXPECT_FALSE(e.esito.ok);
        EXPECT_EQ(e.fase, c.fase);
        EXPECT_EQ(e.esito.titolo, "ERRORE");
        EXPECT_TRUE(e.esito.testo.startsWith("Errore alla fase " + QString::number(c.fase) + " [ "))
            << e.esito.testo.toStdString();
        EXPECT_TRUE(e.esito.testo.endsWith(" ]. Contattare subito l'assistenza"));
        // Neither the rename before the failure nor any insert stays.
        EXPECT_EQ(terminali(), iniziali);
    }
    // The scratch tables went with the failures: a run now completes.
    EXPECT_TRUE(CopiaLetturistiPresenze(LetturistiDaCopiare(), DittaPresenze(), main_prg::Sede_Nome).esito.ok);
}

// The scratch table not dropped after the copy's commit: the copy stands, and the closing gives its
// counts with the step that failed, rather than an error that hides it.
TEST_F(PresenzeTest, LaTabellaDAppoggioNonToltaNonDisfaLaCopia)
{
    main_prg::Azienda = "BASE";
    auto w = std::make_unique<frm_Letturisti>();
    w->Form_Load();
    const auto daCapo = [this] {
        exec(db(), "delete from terminali");
        exec(db(), TerminaliIniziali);
    };
    // A first copy makes what the program makes once (the lock table); the second is counted.
    w->btSincronizzaLetturistiPerPaghe_Click();
    daCapo();
    qint64 ultima = 0;
    {
        MySql::prova::Osservatore o;
        w->btSincronizzaLetturistiPerPaghe_Click();
        ultima = o.Inviate();
        ASSERT_TRUE(o.Elenco().last().testo.startsWith("DROP TEMPORARY TABLE"))
            << o.Elenco().last().testo.toStdString();
    }
    daCapo();
    port.clear();
    {
        MySql::prova::Osservatore o;
        o.FallisciLa(ultima);
        w->btSincronizzaLetturistiPerPaghe_Click();
        ASSERT_TRUE(o.Rifiutata().testo.startsWith("DROP TEMPORARY TABLE"));
    }
    EXPECT_EQ(terminali(), copiati);
    EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
    const QString chiusura = port.lastMessageText();
    EXPECT_TRUE(chiusura.startsWith("Sincronizzazione completata: 1 terminali aggiunti, 1 rinominati"))
        << chiusura.toStdString();
    EXPECT_TRUE(chiusura.contains("Un passo dell'operazione non è riuscito")) << chiusura.toStdString();
}

TEST_F(PresenzeTest, Figlio)
{
    if (!qEnvironmentVariableIsSet(variabileFiglio))
        GTEST_SKIP() << "run by the other tests as a child process";
    const EsitoPresenze e = CopiaLetturistiPresenze(LetturistiDaCopiare(), DittaPresenze(), main_prg::Sede_Nome);
    std::printf("FATTO %d\n", e.esito.ok ? int(e.aggiunti) : -1);
    std::fflush(stdout);
}

// While another workstation's copy holds the firm (here the parent, adding the new terminal itself
// under the firm's shared lock row), the child's copy does not add that terminal a second time. On
// one server the child waits for the parent's commit and then finds the terminal; on a cluster the
// child works on another node, commits first, and the parent's transaction is refused.
TEST_F(PresenzeTest, DueCopieInsiemeNonRaddoppianoUnTerminale)
{
    QProcess figlio;
    bool commit = false;
    {
        MySql::Transazione tr(2);
        ASSERT_TRUE(tr.Ok());
        ASSERT_TRUE(MySql::PrendiBlocco(2, "presenze_ditta 3"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(variabileFiglio, "1");
        env.insert("ZUX_TEST_DATABASES", dbs()->main + " " + dbs()->site);
        figlio.setProcessEnvironment(env);
        figlio.setProgram(QCoreApplication::applicationFilePath());
        figlio.setArguments({"--gtest_filter=PresenzeTest.Figlio"});
        figlio.start();
        ASSERT_TRUE(figlio.waitForStarted());
        // Long enough for the child to connect and reach its copy; without the hold it is done by now.
        figlio.waitForFinished(8000);
        commit = MySql::Esegui(2,
                               "insert into terminali (trmnum, trmnominativo, trmprogid, trmdittaid) values "
                               "('007', 'D''ARCO LUCA', 4, 3)",
                               {}, "DueCopie") &&
                 tr.Commit();
    }
    ASSERT_TRUE(figlio.state() == QProcess::NotRunning || figlio.waitForFinished(120000));
    const QByteArray uscita = figlio.readAll();
    // Exactly one of the two added it.
    EXPECT_TRUE(uscita.contains(commit ? "FATTO 0" : "FATTO 1")) << commit << " " << uscita.toStdString();
    EXPECT_EQ(scalar(db(), "select count(*) from terminali where trmnum = '007' and trmdittaid = 3"), "1");
    EXPECT_EQ(scalar(db(), "select trmnominativo from terminali where trmnum = '005' and trmdittaid = 3"),
              "ROSSI MARIO");
}

TEST_F(PresenzeTest, PulsanteDellaFinestra)
{
    main_prg::Azienda = "BASE";
    auto w = std::make_unique<frm_Letturisti>();
    w->Form_Load();
    EXPECT_TRUE(w->btSincronizzaLetturistiPerPaghe->isVisibleTo(w.get()));
    w->btSincronizzaLetturistiPerPaghe->click();
    EXPECT_EQ(port.lastMessageText(), "Sincronizzazione completata: 1 terminali aggiunti, 1 rinominati");
    // An attendance database that cannot be reached: the question, as often as the user says yes.
    MySql::ChiudiConnessioni();
    ASSERT_TRUE(main_prg::SalvaValoreInstallazione("presenze", "database", presenze + "_assente"));
    port.clear();
    port.answerYes().answerNo();
    w->btSincronizzaLetturistiPerPaghe->click();
    EXPECT_EQ(port.count("?"), 2);
    EXPECT_TRUE(port.saw("?", "Connessione al database PRESENZE fallita"));
    main_prg::Azienda = "MULVO";
    w->Form_Load();
    EXPECT_FALSE(w->btSincronizzaLetturistiPerPaghe->isVisibleTo(w.get()));
    w.reset();
    ASSERT_TRUE(MySql::Connetti(0));
    ASSERT_TRUE(MySql::Connetti(1));
}

} // namespace
