// The finishing step's frame on staged rows: the contract's reading band, the forced supply kind,
// the client block chosen by the client key (and only one), the kind of work per file, the
// installation clean-up, and that only the import's rows change.

#include "import/FixtureImportazione.h"
#include "import/finishing/Fuzioni_OperazioniFinali.h"
#include "shared/database/MySql_Codifiche.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"

using namespace Fuzioni;

class Finale : public zt::ImportazioneDbTest {
protected:
    void SetUp() override
    {
        ImportazioneDbTest::SetUp();
        exec(siteDb(), "delete from importazione_letture");
        contratto(40, "Cliente_Prova");
        ASSERT_TRUE(MySql::CaricaCodificaForniture(0));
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

TEST_F(Finale, ASingleSupplyCodeIsForced)
{
    MySql::CodificaForniture[0].ente = "1";
    MySql::CodificaForniture[1] = {"", "G", "gas"};
    ASSERT_TRUE(finisci());
    EXPECT_EQ(staged("fornitura"), (QStringList{"G", "G", "A"}));
    // A client code in the one row forces nothing.
    exec(siteDb(), "update importazione_letture set fornitura='A'");
    MySql::CodificaForniture[1] = {"X", "G", "gas"};
    EXPECT_TRUE(finisci());
    EXPECT_EQ(staged("fornitura"), (QStringList{"A", "A", "A"}));
}

TEST_F(Finale, TheCommonEndChoosesTheClientsSplitter)
{
    struct Caso {
        QString cliente, azienda;
        bool dividi;
        qint16 contratto;
        QString indirizzo;
        QString atteso; // indirizzo|civico|barrato|fornitura of the first row
    };
    const QList<Caso> casi{
        {"Cliente_Prova", "BASE", true, 40, "VIA ROMA 12/A", "VIA ROMA 12/A|12|A|A"}, // D
        {"Cliente_Prova", "BASE", false, 40, "VIA ROMA 12/A", "VIA ROMA 12/A|||A"},   // none
        {"zolp", "BASE", true, 40, "VIA ROMA 12/A", "VIA ROMA|12|A|A"},               // A, key upper-cased
        {"ZOLP ", "BASE", true, 40, "VIA ROMA 12/A", "VIA ROMA 12/A|12|A|A"},         // not trimmed: D
        {"ZOLP", "BASE", false, 40, "VIA ROMA 12/A", "VIA ROMA 12/A|||A"},            // no fall-back to D
        {"AZIENDA_A", "BASE", true, 40, "VIA ROMA 12/A", "VIA ROMA |12|A|A"},         // C
        {"TESK", "BASE", false, 40, "VIA ROMA 12/A", "VIA ROMA|12|A|A"},              // G, whatever the flag
        {"ALTRI_COMUNI", "BASE", false, 40, "VIA ROMA, 12/A", "VIA ROMA|12|A|A"},     // H
        {"IVU", "BASE", false, 40, "VIA ROMA 12", "VIA ROMA|12||A"},                  // F
        {"MURV", "BASE", false, 40, "VIA ROMA 12 BIS", "VIA ROMA|12||A"},             // I
        {"PRUL", "BASE", true, 40, "VIA ROMA 12/A", "VIA ROMA 12/A|||A"},             // nothing
        {"PRUL", "GPS", true, 40, "VIA ROMA 12/A", "VIA ROMA 12/A|12|A|A"},           // D
        {"BRUK", "BRUK", false, 40, "VIA ROMA 1 A B 2 7", "VIA ROMA 1 A B 2 7|||T"},  // M only
        {"BRUK", "BRUK", true, 40, "VIA ROMA 1 A B 2 7", "VIA ROMA|1|A|T"},           // L, then M
        {"BRUK", "BASE", true, 40, "VIA ROMA 12/A", "VIA ROMA 12/A|12|A|A"},          // D elsewhere
        {"TUMBRA", "BASE", true, 69, "VIA ROMA, 5-B", "VIA ROMA|||A"},                // cut at "," then "-"
        {"TUMBRA", "BASE", true, 66, "VIA ROMA-5, 2", "VIA ROMA-5|||A"},              // cut at "," only
        {"TUMBRA", "BASE", true, 70, "VIA ROMA-5, 2", "VIA ROMA-5, 2|||A"},           // nothing
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE((c.cliente + " " + c.azienda + " " + QString::number(c.contratto)).toStdString());
        SetUp();
        main_prg::Azienda = c.azienda;
        Fuzioni::RecordAppalto &a = contratto(c.contratto, c.cliente);
        a.dividi_indcivbar = c.dividi;
        exec(siteDb(), "update importazione_letture set indirizzo=" + MySql::Letterale(c.indirizzo) +
                           ", civico='', barrato='', localita='CENTRO 10100 TORINO'");
        ASSERT_TRUE(OPERAZIONI_FINALI_SU_FILE_IMPORTATI("indice_file in (15,16)", c.contratto, 7, "3", "A",
                                                        "importazione_letture", "15|S,16|M"));
        EXPECT_EQ(staged("indirizzo, civico, barrato, fornitura").value(0), c.atteso);
        // The other work order's row is never split.
        EXPECT_EQ(staged("indirizzo").value(2), c.indirizzo);
        if (c.cliente == "BRUK" && c.azienda == "BRUK") {
            EXPECT_EQ(staged("cap, comune, localita").value(0), "10100|TORINO|CENTRO");
        }
    }
}

TEST_F(Finale, OnlyTheGpsInstallationEmptiesMissingPlaces)
{
    exec(siteDb(), "update importazione_letture set comune=NULL, provincia=NULL, cap=NULL");
    exec(siteDb(), "update importazione_letture set cap='30100' where sequenza=2 and indice_file=16");
    main_prg::Azienda = "gps";
    ASSERT_TRUE(finisci());
    EXPECT_EQ(staged("ifnull(comune,'N'), ifnull(cap,'N')"), (QStringList{"N|N", "N|30100", "N|N"}));
    main_prg::Azienda = "GPS";
    ASSERT_TRUE(finisci());
    EXPECT_EQ(staged("ifnull(comune,'N'), ifnull(provincia,'N'), ifnull(cap,'N')"),
              (QStringList{"||", "||30100", "N|N|N"}));
}

TEST_F(Finale, TheThresholdDependsOnTheKindAndTheMonth)
{
    EXPECT_EQ(GetSogliaConsumo("M"), "2000");
    const int mese = QDate::currentDate().month();
    EXPECT_EQ(GetSogliaConsumo("m"), mese >= 5 && mese <= 9 ? "300" : "500");
}
