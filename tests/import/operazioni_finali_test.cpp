// The finishing step's frame on staged rows: the contract's reading band, the forced supply kind,
// the client block chosen by the client key (and only one), the kind of work per file, the
// installation clean-up, and that only the import's rows change.

#include "import/FixtureImportazione.h"
#include "import/Fuzioni_OperazioniFinali.h"
#include "shared/MySql_Codifiche.h"

using namespace Fuzioni;

class Finale : public zt::ImportazioneDbTest {
protected:
    void SetUp() override
    {
        ImportazioneDbTest::SetUp();
        exec(siteDb(), "delete from importazione_letture");
        contratto(40, "Cliente_Prova");
        MySql::CaricaCodificaForniture(0);
        // Rows of this import (work order 7, files 15 and 16) and of another one (file 99).
        exec(siteDb(), "insert into importazione_letture (lavorazione_id, progressivo, sequenza, indice_file, "
                       "lettura_precedente_ente, letmin, letmax, extra, consumo_annuo, fornitura, periodicita) values "
                       "(7, 3, 1, 15, '120', '5', '50', '1', '10', 'A', ''),"
                       "(7, 3, 2, 16, '', '', '', '2', '10', 'A', ''),"
                       "(8, 4, 1, 99, '300', '1', '2', '1', '10', 'A', 'Z')");
    }
    bool finisci(const QString &periodicita = "15|S,16|M")
    {
        return OPERAZIONI_FINALI_SU_FILE_IMPORTATI("indice_file in (15,16)", 40, 7, "3", "A", "importazione_letture",
                                                   periodicita);
    }
    QStringList staged(const QString &colonne)
    {
        return righe("select " + colonne + " from importazione_letture order by indice_file, sequenza");
    }
};

TEST_F(Finale, TheContractsBandRuleSetsTheLimits)
{
    struct Caso {
        int regola;
        QStringList attese; // letmin|letmax of the rows of files 15 and 16
    };
    const QList<Caso> casi{
        {0, {"5|50", "|"}},
        {4, {"120|99999999", "0|99999999"}},
        {9, {"0|99999999", "0|99999999"}},
        {10, {"120|130", "0|99999999"}},
        {12, {"125|170", "|99999999"}},
        {13, {"120|370", "0|99999999"}},
        {15, {"120|9999999999", "|9999999999"}},
        {18, {"120|240", "0|9999999999"}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.regola);
        SetUp();
        TabellaAppalti[40].crea_letmin_letmax = quint8(c.regola);
        ASSERT_TRUE(finisci());
        EXPECT_EQ(staged("letmin, letmax").mid(0, 2), c.attese);
        // Another import's rows are not touched.
        EXPECT_EQ(staged("letmin, letmax, periodicita").value(2), "1|2|Z");
    }
}

TEST_F(Finale, EveryFileGetsItsKindOfWorkAndAnEmptyListTheContracts)
{
    ASSERT_TRUE(finisci());
    EXPECT_EQ(staged("periodicita"), (QStringList{"S", "M", "Z"}));
    ASSERT_TRUE(finisci(""));
    EXPECT_EQ(staged("periodicita"), (QStringList{"A", "A", "Z"}));
    // An item without its separator ends the step with failure.
    EXPECT_FALSE(finisci("15"));
}

TEST_F(Finale, OnlyTheFirstBlockOfTheClientKeyRuns)
{
    // The blocks stay registered for the program's life: counters that outlive the test.
    static int primo = 0, secondo = 0, altro = 0;
    TabellaAppalti[40].ente_nome = "Cliente_Blocchi";
    RegistraBloccoCliente(2, {"CLIENTE_BLOCCHI"}, [](PassoFinale &p) {
        ++secondo;
        p.Esegui("update " + p.tabella + " set note='secondo' where " + p.FiltroLavorazione());
    });
    RegistraBloccoCliente(1, {"ALTRO", "CLIENTE_BLOCCHI"}, [](PassoFinale &p) {
        ++primo;
        p.Esegui("update " + p.tabella + " set note='primo' where " + p.FiltroLavorazione());
    });
    RegistraBloccoCliente(1, {"ALTRO"}, [](PassoFinale &) { ++altro; });
    ASSERT_TRUE(finisci());
    EXPECT_EQ(primo, 1);
    EXPECT_EQ(secondo, 0);
    EXPECT_EQ(altro, 0);
    EXPECT_EQ(staged("ifnull(note,'')"), (QStringList{"primo", "primo", ""}));
    // A block that fails ends the step with failure, the import goes on.
    RegistraBloccoCliente(0, {"CLIENTE_ROTTO"}, [](PassoFinale &) { throw interruzioni::Guasto{"regola rotta"}; });
    TabellaAppalti[40].ente_nome = "Cliente_Rotto";
    EXPECT_FALSE(finisci());
}

TEST_F(Finale, ASingleSupplyCodeIsForcedAndTheSplitterFollowsTheClient)
{
    MySql::CodificaForniture[0].ente = "1";
    MySql::CodificaForniture[1] = {"", "G", "gas"};
    QStringList chiamati;
    RegistraSeparatoreCivici("D",
                             [&](Avanzamento *, const QString &id, const QString &t) { chiamati << "D" + id + t; });
    TabellaAppalti[40].dividi_indcivbar = true;
    ASSERT_TRUE(finisci());
    EXPECT_EQ(staged("fornitura"), (QStringList{"G", "G", "A"}));
    EXPECT_EQ(chiamati, QStringList{"D7importazione_letture"});
    MySql::CodificaForniture[1] = {"X", "G", "gas"};
    EXPECT_TRUE(finisci());
}

TEST_F(Finale, TheThresholdDependsOnTheKindAndTheMonth)
{
    EXPECT_EQ(GetSogliaConsumo("M"), "2000");
    const int mese = QDate::currentDate().month();
    EXPECT_EQ(GetSogliaConsumo("m"), mese >= 5 && mese <= 9 ? "300" : "500");
}
