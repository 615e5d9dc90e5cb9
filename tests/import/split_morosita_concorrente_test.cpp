// Two workstations writing into one arrears class's work order at once, as two real processes: the
// split numbers its moved readings after what the other committed, whether the other is an import's
// copy into that work order or another split; and a split whose transaction the server rolls back for
// another workstation's begins again and moves its readings once.

#include "import/FixtureImportazione.h"
#include "import/after/Split_Morosita.h"
#include "shared/workorders/Sequenze_Lavorazione.h"
#include "startup/MySql.h"
#include "startup/MySql_Blocchi.h"
#include "support/AltraTransazione.h"
#include "support/PostazioneFiglia.h"

#include <memory>

using namespace importazione;

namespace {

// What a child does: "copia" (a writer numbering one reading of work order 100 under its lock row),
// "split <work order>" (one class, into 100) or "split2 <work order>" (two classes, into 100 and 200);
// held once after it read the first target's highest sequence when ZUX_TEST_SMOR_FERMO is set.
const char *const VarRuolo = "ZUX_TEST_SMOR_RUOLO";
const char *const VarFermo = "ZUX_TEST_SMOR_FERMO";

bool figlio()
{
    return qEnvironmentVariableIsSet(VarRuolo);
}

const QList<ClasseMorosita> Classi{{{"40"}, 100, 1000, 10, 24, 12, {}}};
const QList<ClasseMorosita> DueClassi{{{"40"}, 100, 1000, 10, 24, 12, {}}, {{"10"}, 200, 2000, 20, 25, 13, {}}};

} // namespace

class SplitConcorrente : public zt::ImportazioneDbTest {
public:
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
        if (figlio()) {
            ProgramDbTest::SetUp();
            return;
        }
        ImportazioneDbTest::SetUp();
        exec(siteDb(), "delete from letture_dettaglio");
    }
    void daSpostare(int progressivo, const QString &base, const QString &codice = "40")
    {
        QStringList f(41, "x");
        f[2] = base;
        f[3] = "P";
        f[13] = codice;
        exec(siteDb(), QString("insert into letture (progressivo, lavorazione_id, sequenza, stato, extra, "
                               "base_di_computo, profilo_di_prelievo) values (%1, 9, 1, 'NUL', '%2', '%3', 'P')")
                           .arg(progressivo)
                           .arg(f.join(';'), base));
    }
};

TEST_F(SplitConcorrente, Figlio)
{
    if (!figlio()) {
        GTEST_SKIP() << "run by the other tests as a child process";
    }
    int letture = 0; // a transaction begun again after a deadlock reads its targets again
    sequenze::SequenzaLetta = [fermo = zt::FermoUnaVolta(VarFermo), &letture](qint32, qint32) {
        ++letture;
        fermo();
    };
    const QStringList ruolo = qEnvironmentVariable(VarRuolo).split(' ');
    if (ruolo[0] == "copia") {
        qint32 sequenza = -1;
        const bool ok = MySql::InTransazione(1, [&] {
            sequenza = sequenze::UltimaSequenza(100, "prova") + 1;
            return sequenza > 0 &&
                   MySql::EseguiQuery(1, "insert into letture (progressivo, sequenza, stato) values (100, ?, 'NUL')",
                                      {sequenza});
        });
        zt::Riferisci("ESITO " + (ok ? QString::number(sequenza) : "errore"));
    } else {
        EsitoSplit e;
        const bool ok = split_jux_morosita(ruolo[1].toInt(), e, ruolo[0] == "split2" ? DueClassi : Classi);
        zt::Riferisci("ESITO " + QString(ok ? "spostate " : "fallito, spostate ") + QString::number(e.spostate) +
                      " letture " + QString::number(letture));
    }
    sequenze::SequenzaLetta = nullptr;
}

// The first workstation is held once it has read the target's highest sequence: the split of the
// second waits for its commit and numbers after it, or finds the activity the first moved, in one node.
TEST_F(SplitConcorrente, UnoSplitNumeraDopoChiScriveNellaStessaLavorazione)
{
    struct Caso {
        const char *primo, *esitoPrimo, *secondo, *esitoSecondo, *sequenze;
    } casi[] = {
        {"copia", "8", "split 5", "spostate 1 letture 1", "7 LET,8 NUL,9 NUL"},
        {"split 5", "spostate 1 letture 1", "split 6", "spostate 1 letture 1", "7 LET,8 NUL,9 NUL"},
        // The same activity already moved by the first is a duplicate for the second.
        {"split 5", "spostate 1 letture 1", "split 7", "spostate 0 letture 1", "7 LET,8 NUL"},
    };
    const QString databasi = dbs()->main + " " + dbs()->site;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.primo);
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "insert into letture (progressivo, sequenza, stato) values (100, 7, 'LET')");
        daSpostare(5, "B5");
        daSpostare(6, "B6");
        daSpostare(7, "B5");
        const zt::EsitiDiDue e = zt::DuePostazioniInsieme(
            "SplitConcorrente.Figlio", databasi, {{VarRuolo, c.primo}, {VarFermo, "1"}, {"ZUX_TEST_NODO", "1"}},
            {{VarRuolo, c.secondo}, {"ZUX_TEST_NODO", "1"}}, siteDb(), true);
        EXPECT_EQ(e.primo.toStdString(), c.esitoPrimo);
        EXPECT_EQ(e.secondo.toStdString(), c.esitoSecondo);
        EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(sequenza, ' ', stato) order by sequenza) from letture "
                                   "where progressivo = 100"),
                  QString(c.sequenze));
    }
}

// Two splits each moving readings into the same two work orders, their readings met in opposite
// orders: both take the targets' lock rows in the order of the work orders, so the second waits for
// the first and neither deadlocks (a deadlock shows as a target read again after the retry).
TEST_F(SplitConcorrente, DueSplitNelleStesseDueLavorazioniSiAttendonoSenzaStallo)
{
    exec(siteDb(), "delete from letture");
    exec(siteDb(), "insert into letture (progressivo, sequenza, stato) values (100, 7, 'LET'), (200, 3, 'LET')");
    // Work order 5 meets the class of 200 first, work order 6 the class of 100.
    daSpostare(5, "B5b", "10");
    daSpostare(5, "B5a", "40");
    daSpostare(6, "B6a", "40");
    daSpostare(6, "B6b", "10");
    const zt::EsitiDiDue e = zt::DuePostazioniInsieme("SplitConcorrente.Figlio", dbs()->main + " " + dbs()->site,
                                                      {{VarRuolo, "split2 5"}, {VarFermo, "1"}, {"ZUX_TEST_NODO", "1"}},
                                                      {{VarRuolo, "split2 6"}, {"ZUX_TEST_NODO", "1"}}, siteDb(), true);
    EXPECT_EQ(e.primo.toStdString(), "spostate 2 letture 2");
    EXPECT_EQ(e.secondo.toStdString(), "spostate 2 letture 2");
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(progressivo, ':', sequenza, ' ', ifnull(base_di_computo, "
                               "'')) order by progressivo, sequenza) from letture"),
              "100:7 ,100:8 B5a,100:9 B6a,200:3 ,200:4 B5b,200:5 B6b");
}

// Another workstation, in a heavier transaction, holds the lock row of work order 200 and then asks
// for that of 100, which the split holds: the server rolls the split back when it asks for 200.
TEST_F(SplitConcorrente, UnoSplitCheIlServerAnnullaRicominciaESpostaOgniLetturaUnaVolta)
{
    exec(siteDb(), "delete from letture");
    exec(siteDb(), "insert into letture (progressivo, sequenza, stato) values (100, 7, 'LET'), (200, 3, 'LET')");
    daSpostare(5, "B5a", "40");
    daSpostare(5, "B5b", "10");
    exec(siteDb(), "drop table if exists t_peso");
    exec(siteDb(), "create table t_peso (id int primary key, v int) engine=InnoDB");
    exec(siteDb(), "insert into t_peso with recursive n(i) as (select 1 union all select i + 1 from n where i < 300) "
                   "select i, 0 from n");
    const auto blocco = [](qint32 progressivo) {
        return "insert into " + MySql::TabellaBlocchi + " (nome, volte) values ('" +
               sequenze::BloccoSequenze(progressivo) + "', 1) on duplicate key update volte=volte+1";
    };
    int letture = 0;
    std::unique_ptr<zt::AltraTransazione> altro;
    sequenze::SequenzaLetta = [&](qint32, qint32) {
        if (++letture > 1)
            return;
        altro = std::make_unique<zt::AltraTransazione>(
            dbs()->params(dbs()->site), QStringList{"update t_peso set v=v+1", blocco(200)}, QStringList{blocco(100)});
        altro->AvviaEAttendi();
    };
    EsitoSplit e;
    EXPECT_TRUE(split_jux_morosita(5, e, DueClassi));
    sequenze::SequenzaLetta = nullptr;
    ASSERT_TRUE(altro);
    altro->wait();
    EXPECT_TRUE(altro->finita) << altro->errore.toStdString();
    EXPECT_EQ(letture, 3); // 100 by the first try, 100 and 200 by the second
    EXPECT_EQ(e.spostate, 2);
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(progressivo, ':', sequenza, ' ', ifnull(base_di_computo, "
                               "'')) order by progressivo, sequenza) from letture"),
              "100:7 ,100:8 B5a,200:3 ,200:4 B5b");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_dettaglio"), "2");
    exec(siteDb(), "drop table t_peso");
}
