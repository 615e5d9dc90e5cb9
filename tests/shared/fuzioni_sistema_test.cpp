/*
 * Checks how the single row of the `system` table becomes the program's global switches, and what
 * those switches hold when a column, a value or the whole row is missing. A missing column, a null
 * and a missing row are three different cases with different results. The tests change the columns
 * of the table, so each one starts from a fresh copy of its base structure. SetUp gives some
 * globals old values on purpose, to tell a switch that was overwritten from one that was left
 * alone.
 */
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/Installazione.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace main_prg;

class Sistema : public zt::ProgramDbTest {
protected:
    // Runs once, before the first test alters anything. "create table like" copies the columns
    // without the rows, and SetUp rebuilds `system` from this copy.
    static void SetUpTestSuite()
    {
        ProgramDbTest::SetUpTestSuite();
        ASSERT_TRUE(zt::runSqlScript(dbs()->main, "create table system_base like `system`"));
    }
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        exec(mainDb(), "drop table if exists `system`");
        exec(mainDb(), "create table `system` like system_base");
        // The words for "old" are markers: a test that still finds them knows that the load did
        // not touch the value.
        TokenApi = "vecchio";
        ChiaveGoogleMaps = "vecchia";
        FotoSuBlob = FotoInLocale = ObbligoCensimentiInImporta = false;
        ModalitaAccesso = 0;
        LavorazioniArchiviateDalla = 0;
        Azienda.clear();
        Sede_Nome.clear();
    }
    // The installation file and the access mode outlive the test, so they are reset before the
    // base class closes.
    void TearDown() override
    {
        ModalitaAccesso = 0;
        QFile::remove(FileInstallazione());
        ProgramDbTest::TearDown();
    }
    // The columns that the upgrade ladder gives the table.
    void colonneDellaScala()
    {
        // foto_su_blob defaults to 1 and the other switches to 0; the maps key and the token have
        // no default, so a row that does not name them holds null there.
        exec(mainDb(), "alter table `system` add column foto_su_blob tinyint default 1, add column "
                       "obbligo_richiesta_censimenti_in_importa_lav tinyint(1) default 0, add column foto_in_locale "
                       "tinyint(1) default 0, add column Credenziali_Accesso_Zux_4 tinyint default 0, add column "
                       "google_maps_key varchar(255), add column token_autorizzativo mediumtext, add column "
                       "lavorazioni_archiviate_dalla int default 0");
    }
};

TEST_F(Sistema, TheRowOfSwitchesGoesIntoMemory)
{
    colonneDellaScala();
    exec(mainDb(), "insert into `system` (versione_db_web, ambiente, foto_su_blob, foto_in_locale, "
                   "Credenziali_Accesso_Zux_4, token_autorizzativo, lavorazioni_archiviate_dalla, google_maps_key, "
                   "obbligo_richiesta_censimenti_in_importa_lav) values ('1.0.124', 'COLLAUDO', 2, 1, 2, 'tok-1', 120, "
                   "'chiave', 1)");
    zt::LogCatturato log;
    ASSERT_TRUE(Fuzioni::CaricaTabellaSystem());
    EXPECT_EQ(Ambiente, "COLLAUDO");
    EXPECT_EQ(TokenApi, "tok-1");
    EXPECT_FALSE(FotoSuBlob); // 2 is not 1
    EXPECT_TRUE(FotoInLocale);
    // The same switch can be read under either name, so both must follow the column.
    EXPECT_TRUE(Foto_in_Locale);
    EXPECT_TRUE(ObbligoCensimentiInImporta);
    EXPECT_EQ(ModalitaAccesso, 2);
    EXPECT_EQ(LavorazioniArchiviateDalla, 120);
    EXPECT_EQ(ChiaveMappa, "chiave");
    EXPECT_TRUE(log.contiene("fine caricamento tabella system"));
    // The token is a credential and must not reach the log.
    EXPECT_FALSE(log.contiene("tok-1"));

    // Values that cannot be read late in the row leave their defaults without a message.
    exec(mainDb(), "update `system` set lavorazioni_archiviate_dalla=70000, ambiente=null, google_maps_key=null");
    ASSERT_TRUE(Fuzioni::CaricaTabellaSystem());
    EXPECT_EQ(LavorazioniArchiviateDalla, 0);
    // A null label gives an empty text, unlike a missing column, which gives "PRODUZIONE".
    EXPECT_EQ(Ambiente, "");
    EXPECT_EQ(ChiaveGoogleMaps, "");
    EXPECT_EQ(port.count("#"), 0);
}

TEST_F(Sistema, WithoutTheEnvironmentColumnTheLabelIsProduction)
{
    colonneDellaScala();
    exec(mainDb(), "alter table `system` drop column ambiente");
    exec(mainDb(), "insert into `system` (token_autorizzativo) values ('')");
    ASSERT_TRUE(Fuzioni::CaricaTabellaSystem());
    EXPECT_EQ(Ambiente, "PRODUZIONE");
    EXPECT_EQ(TokenApi, "");
    EXPECT_EQ(ChiaveGoogleMaps, "");
}

TEST_F(Sistema, NoRowKeepsTheValuesANullTokenFails)
{
    colonneDellaScala();
    // An empty table is a successful load, and the token keeps its old value.
    ASSERT_TRUE(Fuzioni::CaricaTabellaSystem());
    EXPECT_EQ(TokenApi, "vecchio");
    EXPECT_EQ(Ambiente, "");

    // Unlike the cases above, a null token stops the load with a message, and the old token is
    // cleared so that it cannot go on being used.
    exec(mainDb(), "insert into `system` (token_autorizzativo, Credenziali_Accesso_Zux_4) values (null, 1)");
    EXPECT_FALSE(Fuzioni::CaricaTabellaSystem());
    EXPECT_TRUE(port.saw("#", "Errore nel caricare la tabella System [ Uso non valido di Null ]"));
    EXPECT_EQ(TokenApi, "");
    // With the token readable, the null access level is now the cause of the failure, and the mode
    // ends at 0.
    exec(mainDb(), "update `system` set token_autorizzativo='t', Credenziali_Accesso_Zux_4=null");
    EXPECT_FALSE(Fuzioni::CaricaTabellaSystem());
    EXPECT_EQ(ModalitaAccesso, 0);
}

TEST_F(Sistema, ABaseSchemaWithoutTheLadderColumnsReadsAsNoToken)
{
    // The start-up then runs the upgrade and reads the switches on its next pass.
    exec(mainDb(), "insert into `system` (versione_db_web) values ('1.0.1')");
    main_prg::TokenApi = "vecchio";
    // A missing token column counts as an empty token and not as an error, while a null in an
    // existing column fails.
    EXPECT_TRUE(Fuzioni::CaricaTabellaSystem());
    EXPECT_EQ(main_prg::TokenApi, "");
    EXPECT_EQ(port.count("#"), 0);
}

TEST_F(Sistema, OneInstallationHasAMapsKeyPerBranch)
{
    colonneDellaScala();
    exec(mainDb(), "insert into `system` (token_autorizzativo, google_maps_key) values ('t', 'della tabella')");
    // The key is saved under "KINU" and found for the branch "Kinu", so case does not matter.
    ASSERT_TRUE(SalvaValoreInstallazione("google_maps", "KINU", "chiave-kinu"));
    Azienda = "morz_acque";
    Sede_Nome = "Kinu";
    ASSERT_TRUE(Fuzioni::CaricaTabellaSystem());
    EXPECT_EQ(ChiaveGoogleMaps, "chiave-kinu");
    Sede_Nome = "ALTRA";
    ASSERT_TRUE(Fuzioni::CaricaTabellaSystem());
    // For this company a branch without its own key gets none: the key of the table is not used in
    // its place.
    EXPECT_EQ(ChiaveGoogleMaps, "");
    // Any other company takes the key from the table, even with a key for a branch in the
    // installation file.
    Azienda = "ALTRA";
    ASSERT_TRUE(Fuzioni::CaricaTabellaSystem());
    EXPECT_EQ(ChiaveGoogleMaps, "della tabella");
}
