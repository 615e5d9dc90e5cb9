// The numbers of new loads on the test databases: after the highest load and after the table's counter,
// one after the other inside one transaction, nothing written when the load is refused; and two
// workstations (child processes) making loads at once, the second waiting for the first one's number
// until its commit and then taking the next.

#include "shared/workorders/Carichi_Numeri.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/MySql_Atteso.h"
#include "startup/main_prg_Globali.h"
#include "support/PostazioneFiglia.h"
#include "support/ProgramDb.h"
#include "support/TriggerDiProva.h"

#include <functional>

namespace {

class NumeriCarichi : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        main_prg::LavorazioneCorrente = "12";
        Fuzioni::AggiornaListaCarichi = nullptr;
        if (qEnvironmentVariableIsSet("ZUX_TEST_DATABASES"))
            return;
        exec(siteDb(), "alter table caricoterminali add column if not exists caricoterminali_fascia_oraria "
                       "varchar(10) default ''");
        exec(siteDb(), "delete from caricoterminali");
        exec(siteDb(), "alter table caricoterminali auto_increment=1");
    }
    void TearDown() override
    {
        carichi::NumeroPreso = nullptr;
        zt::ProgramDbTest::TearDown();
    }
    QString carichi()
    {
        return scalar(siteDb(), "select group_concat(concat_ws(':', caricoterminali_id, caricoterminali_descrizione, "
                                "caricoterminali_lavorazione_id, caricoterminali_terminale) order by "
                                "caricoterminali_id) from caricoterminali");
    }
};

TEST_F(NumeriCarichi, ANewLoadTakesTheNumberAfterTheHighestAndAfterTheCounter)
{
    struct Caso {
        const char *nome;
        std::vector<const char *> prepara;
        int carichi; // made one after the other in one transaction
        const char *attesi;
    } casi[] = {
        {"an empty table", {}, 1, "1"},
        {"after the highest load", {"insert into caricoterminali (caricoterminali_id) values (50)"}, 1, "51"},
        // A number handed out once is not handed out again: the terminals' files may still name it.
        {"after a load deleted at the tail",
         {"insert into caricoterminali (caricoterminali_id) values (50), (60)",
          "delete from caricoterminali where caricoterminali_id=60"},
         1,
         "61"},
        {"two loads in one transaction", {"insert into caricoterminali (caricoterminali_id) values (7)"}, 2, "8,9"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(siteDb(), "delete from caricoterminali");
        exec(siteDb(), "alter table caricoterminali auto_increment=1");
        for (const char *sql : c.prepara)
            exec(siteDb(), sql);
        QStringList numeri, ultimi;
        EXPECT_TRUE(MySql::InTransazione(1, [&] {
            for (int i = 0; i < c.carichi; ++i) {
                numeri << Fuzioni::CreaNuovoCarico("Giro", "01/02/2026", "28/02/2026", "7", "");
                ultimi << MySql::UltimoIdInserito;
            }
            return true;
        }));
        EXPECT_EQ(numeri.join(',').toStdString(), c.attesi);
        EXPECT_EQ(ultimi, numeri) << "the caller reads the new load's number where an insert leaves it";
        EXPECT_EQ(scalar(siteDb(), "select group_concat(caricoterminali_id order by caricoterminali_id) from "
                                   "caricoterminali where caricoterminali_descrizione='Giro' and "
                                   "caricoterminali_lavorazione_id=12 and caricoterminali_terminale=7"),
                  numeri.join(','));
        EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
    }
    EXPECT_EQ(scalar(siteDb(), "select count(*) from blocchi_condivisi where nome='numeri_carichi'"), "1");
}

TEST_F(NumeriCarichi, ALoadTheServerRefusesIsNotWrittenAndSaysSo)
{
    exec(siteDb(), "delete from letture");
    {
        zt::TriggerDiProva t(siteDb(), "carico_rifiutato", zt::TriggerDiProva::Rifiuta("insert", "caricoterminali"));
        EXPECT_EQ(Fuzioni::CreaNuovoCarico("Giro", "", "", "7", ""), "0");
        // Inside a caller's transaction the caller decides: when it said the load may fail, its
        // other work still commits.
        EXPECT_TRUE(MySql::InTransazione(1, [] {
            const MySql::ErroreAtteso atteso(1);
            return MySql::EseguiQuery(1, "insert into letture (progressivo, pdr) values (12, 1)") &&
                   Fuzioni::CreaNuovoCarico("Giro", "", "", "7", "") == u"0";
        })) << MySql::UltimoErrore.toStdString();
    }
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where progressivo=12"), "1");
    EXPECT_TRUE(port.saw("#", "Errore imprevisto durante la creazione del nuovo carico. Contattare l'assistenza"))
        << port.dump().toStdString();
    EXPECT_EQ(carichi().toStdString(), "");
    EXPECT_EQ(Fuzioni::CreaNuovoCarico("Giro", "", "", "7", ""), "1") << "the next one is made";
}

// Child processes: a workstation making one load, held once it has its number (before it writes it)
// or once its caller's transaction holds the written load (before that transaction commits).
const char *const variabileRuolo = "ZUX_TEST_CARICO";       // its description
const char *const variabileFermo = "ZUX_TEST_CARICO_FERMO"; // "numero" or "transazione"

TEST_F(NumeriCarichi, Figlio)
{
    if (!qEnvironmentVariableIsSet(variabileRuolo)) {
        GTEST_SKIP() << "run by the other tests as a child process";
    }
    const QString fermo = qEnvironmentVariable(variabileFermo);
    auto ferma = [] {
        zt::Riferisci("FERMO");
        zt::AttendiGenitore();
    };
    zt::RiferisciConnessione();
    if (fermo == u"numero")
        carichi::NumeroPreso = [&](qint64) { ferma(); };
    QString id;
    // The parent reads the outcome from the id reported: "0" when nothing was committed.
    if (!MySql::InTransazione(1, [&] {
            id = Fuzioni::CreaNuovoCarico(qEnvironmentVariable(variabileRuolo), "", "", "7", "");
            if (fermo == u"transazione")
                ferma();
            return id != u"0";
        }))
        id = "0";
    zt::Riferisci("ESITO " + id);
}

struct Attesa {
    const char *nome;
    const char *fermo;
};

class NumeriCarichiConcorrenti : public NumeriCarichi, public testing::WithParamInterface<Attesa> {};

void PrintTo(const Attesa &a, std::ostream *os)
{
    *os << a.nome;
}

TEST_P(NumeriCarichiConcorrenti, ASecondWorkstationWaitsForTheFirstOnesNumberAndTakesTheNext)
{
    exec(siteDb(), "insert into caricoterminali (caricoterminali_id) values (50)");
    const QString databasi = dbs()->main + " " + dbs()->site;
    zt::PostazioneFiglia primo, secondo;
    // On a cluster both on the node whose server view this process reads.
    ASSERT_TRUE(primo.avvia("NumeriCarichi.Figlio", databasi,
                            {{variabileRuolo, "PRIMO"}, {variabileFermo, GetParam().fermo}, {"ZUX_TEST_NODO", "1"}}));
    ASSERT_TRUE(primo.riga("FERMO")) << primo.uscita().toStdString();
    ASSERT_TRUE(secondo.avvia("NumeriCarichi.Figlio", databasi, {{variabileRuolo, "SECONDO"}, {"ZUX_TEST_NODO", "1"}}));
    const std::optional<QString> connessione = secondo.riga("CONNESSIONE ");
    ASSERT_TRUE(connessione) << secondo.uscita().toStdString();
    EXPECT_TRUE(zt::AttendeUnBlocco(siteDb(), connessione->toLongLong(), secondo, "ESITO"))
        << "the second workstation did not wait: " << secondo.uscita().toStdString();
    ASSERT_TRUE(primo.prosegui());
    EXPECT_EQ(primo.riga("ESITO ").value_or("nessuno").toStdString(), "51");
    EXPECT_EQ(secondo.riga("ESITO ").value_or("nessuno").toStdString(), "52");
    EXPECT_TRUE(primo.fine()) << primo.uscita().toStdString();
    EXPECT_TRUE(secondo.fine()) << secondo.uscita().toStdString();
    EXPECT_EQ(carichi().toStdString(), "50::0:0,51:PRIMO:12:7,52:SECONDO:12:7");
}

// On two nodes of a cluster no lock waits across nodes: the lock row makes the later commit of the two
// conflict, and the workstation sent back takes its number anew.
TEST_P(NumeriCarichiConcorrenti, OnTwoNodesOfAClusterTheWorkstationThatCommitsLaterTakesAnotherNumber)
{
    if (qEnvironmentVariable("ZUX_TEST_DB_NODES").isEmpty()) {
        GTEST_SKIP() << "one server: run scripts/test --cluster";
    }
    exec(siteDb(), "insert into caricoterminali (caricoterminali_id) values (50)");
    const QString databasi = dbs()->main + " " + dbs()->site;
    zt::PostazioneFiglia primo, secondo;
    ASSERT_TRUE(primo.avvia("NumeriCarichi.Figlio", databasi,
                            {{variabileRuolo, "PRIMO"}, {variabileFermo, GetParam().fermo}, {"ZUX_TEST_NODO", "2"}}));
    ASSERT_TRUE(primo.riga("FERMO")) << primo.uscita().toStdString();
    ASSERT_TRUE(secondo.avvia("NumeriCarichi.Figlio", databasi, {{variabileRuolo, "SECONDO"}, {"ZUX_TEST_NODO", "3"}}));
    const QString numeroSecondo = secondo.riga("ESITO ").value_or("nessuno");
    // Once for the first attempt, once for the one after the conflict.
    ASSERT_TRUE(primo.prosegui());
    ASSERT_TRUE(primo.prosegui());
    const QString numeroPrimo = primo.riga("ESITO ").value_or("nessuno");
    EXPECT_TRUE(primo.fine()) << primo.uscita().toStdString();
    EXPECT_TRUE(secondo.fine()) << secondo.uscita().toStdString();
    EXPECT_GT(numeroPrimo.toLongLong(), 50) << primo.uscita().toStdString();
    EXPECT_GT(numeroSecondo.toLongLong(), 50) << secondo.uscita().toStdString();
    EXPECT_NE(numeroPrimo, numeroSecondo);
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(caricoterminali_id, caricoterminali_descrizione) order by "
                               "caricoterminali_descrizione) from caricoterminali where caricoterminali_id > 50")
                  .toStdString(),
              (numeroPrimo + "PRIMO," + numeroSecondo + "SECONDO").toStdString());
}

const Attesa attese[] = {
    {"HeldOnceItHasItsNumber", "numero"},
    {"HeldUntilItsCallersCommit", "transazione"},
};

INSTANTIATE_TEST_SUITE_P(DueFigli, NumeriCarichiConcorrenti, testing::ValuesIn(attese),
                         [](const testing::TestParamInfo<Attesa> &i) { return std::string(i.param.nome); });

} // namespace
