#include "platform/SettingsStore.h"
#include "shared/Fuzioni_Sistema.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Login.h"
#include "startup/main_prg_LoginWeb.h"
#include "startup/main_prg_Schemi.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"

#include <QRegularExpression>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace main_prg;

class Impostazioni : public zt::ProgramDbTest {
protected:
    void TearDown() override
    {
        IdUtilizzatore = 0;
        NomeUtilizzatore.clear();
        AppImpostazioni = AppWorkstation;
        zt::ProgramDbTest::TearDown();
    }
};

TEST_F(Impostazioni, RegistryStoreKeepsValuesScrambledAndMatchesKeysWithoutCase)
{
    EXPECT_EQ(LeggiImpostazione("Zux 4", "PARAMETRI", "mai_scritta", "def"), "def");
    SalvaImpostazione("Zux 4", "PERCORSI", "Dirin", "/dati/in/");
    EXPECT_EQ(LeggiImpostazione("Zux 4", "percorsi", "DirIN", ""), "/dati/in/");
    SalvaImpostazione("Zux 4", "PARAMETRI", "zero", "0");
    EXPECT_EQ(LeggiImpostazione("Zux 4", "PARAMETRI", "zero", "x"), "0");
    SalvaImpostazione("Zux 4", "PARAMETRI", "spazi", "  ");
    EXPECT_EQ(LeggiImpostazione("Zux 4", "PARAMETRI", "spazi", "x"), "  ");
    SalvaImpostazione("Zux 4", "PARAMETRI", "apice", " D'Amico ");
    EXPECT_EQ(LeggiImpostazione("Zux 4", "PARAMETRI", "apice", ""), " D'Amico ");
    QFile f(platform::SettingsStore::fileFor("Zux 4"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("/dati/in/"));
    EXPECT_EQ(f.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
}

TEST_F(Impostazioni, DatabaseStoreServesTheLoggedInUser)
{
    // Before the login a "Zux 4 DB" value lies in the registry store ...
    SalvaImpostazione("Zux 4 DB", "PARAMETRI", "chiave", "registro");
    IdUtilizzatore = 5;
    // ... and after it the user's rows of regedit answer.
    EXPECT_EQ(LeggiImpostazione("Zux 4 DB", "PARAMETRI", "chiave", "def"), "def");
    SalvaImpostazione("Zux 4 DB", "PARAMETRI", "chiave", "  primo  ");
    SalvaImpostazione("Zux 4 DB", "parametri", "chiave", "l'altro");
    EXPECT_EQ(LeggiImpostazione("Zux 4 DB", "PARAMETRI", "chiave", "def"), "l'altro");
    EXPECT_EQ(scalar(mainDb(), "select count(*) from regedit where id_utilizzatore=5"), "1");
    SalvaImpostazione("Zux 4 DB", "PARAMETRI", "trim", "  x  ");
    EXPECT_EQ(LeggiImpostazione("Zux 4 DB", "PARAMETRI", "trim", ""), "x");
}

TEST_F(Impostazioni, WorkstationLoaderWritesDefaultsOnAnEmptyStore)
{
    ASSERT_TRUE(CaricaImpostazioni());
    EXPECT_EQ(LeggiImpostazione("Zux 4", "PARAMETRI", "Sede_Alias", ""), "Sede di Vavivu Durezuvoro");
    EXPECT_EQ(LeggiImpostazione("Zux 4", "PARAMETRI", "Sede_Nome", ""), "Vavivu Durezuvoro");
    EXPECT_EQ(LeggiImpostazione("Zux 4", "PARAMETRI", "orientamento_foto", ""), "0");
    EXPECT_EQ(LeggiImpostazione("Zux 4", "PARAMETRI", "color", ""), "INSTALLATO");
    SalvaImpostazione("Zux 4", "PARAMETRI", "Lavorazione_Limite_Inf_Per_Letturisti", "abc");
    SalvaImpostazione("Zux 4", "PARAMETRI", "RICORDA_TIPO_GRIGLIA", "300");
    SalvaImpostazione("Zux 4", "PARAMETRI", "operatore", " Ufficio 3 ");
    ASSERT_TRUE(CaricaImpostazioni());
    EXPECT_EQ(operatore, "Ufficio 3");
    EXPECT_EQ(Lavorazione_Limite_Inf_Per_Letturisti, "0");
    EXPECT_EQ(RICORDA_TIPO_GRIGLIA, 0);
    zt::ProgramDbTest::configuraAccount(); // the loader read the (empty) account of the store
}

TEST_F(Impostazioni, DailyLogOnlyForTheSupportUser)
{
    QTemporaryDir dir;
    DirPrg = dir.path() + "/";
    QDir().mkpath(DirPrg + "Log");
    FileLog = DirPrg + "Log/" + DataNomeLog(QDate(2024, 3, 5)) + "Nord_3.log";
    EXPECT_TRUE(FileLog.endsWith("Log/2024-03-05_Nord_3.log"));
    ScriviLog("prima del login");
    EXPECT_FALSE(QFile::exists(FileLog));
    // The reason of a failure is kept whoever works.
    ScriviLog("### Errore FTP Upload file queries sul WEB [ rifiutato ]");
    ScriviLog("Errore TRASFERIMENTO_QUERIES_SUL_WEB_WS: 7 rifiutato");
    IdUtilizzatore = 7;
    NomeUtilizzatore = "tavrek";
    ScriviLog("Apertura del sistema");
    QFile f(FileLog);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(": ### Errore FTP Upload file queries sul WEB [ rifiutato ]"));
    EXPECT_TRUE(lines[1].endsWith(": Errore TRASFERIMENTO_QUERIES_SUL_WEB_WS: 7 rifiutato"));
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d\\.{10}: Apertura del sistema$").match(lines[2]).hasMatch())
        << lines[2].toStdString();
}

TEST_F(Impostazioni, UserActionsGoToTheTableWithApostrophesReplaced)
{
    IdUtilizzatore = 3;
    ScriviLogUtilizzatore("Funzione Speciale", "l'operatore ha fatto", "12");
    EXPECT_EQ(scalar(mainDb(), "select log from utilizzatori_logs where id_utilizzatore=3"),
              "(Ver:" + VersioneProgramma + ") l^operatore ha fatto");
    EXPECT_EQ(scalar(mainDb(), "select lavorazione_progressivo from utilizzatori_logs where id_utilizzatore=3"), "12");
    EXPECT_EQ(port.count(""), 0);
}

TEST_F(Impostazioni, GridSchemaIsFoundByItsId)
{
    exec(mainDb(),
         "insert into custom_schema (id, sede_id, operatore_id, nome, lista_campi, lista_larghezze, ordine) values "
         "(10, 1, 1, 'Base', 'a,b', '100,200', 1), (11, 1, 1, 'Altra', 'c', '50', 2),"
         "(12, 1, 2, 'Altrove', 'x', '1', 1)");
    id_macchina = "";
    SchemaId = "11";
    ASSERT_TRUE(CaricaSchemaGriglia());
    EXPECT_EQ(id_macchina, "1");
    EXPECT_EQ(CampiSchema, "c");
    EXPECT_EQ(LarghezzeSchema, "50");
    QVector<SchemaGriglia> schemi = ElencoSchemi();
    ASSERT_EQ(schemi.size(), 2);
    EXPECT_EQ(schemi[0].nome, "Base");
    EXPECT_FALSE(schemi[0].corrente);
    EXPECT_TRUE(schemi[1].corrente);
    SchemaId = "12"; // another workstation's schema
    EXPECT_FALSE(CaricaSchemaGriglia());
    EXPECT_EQ(CampiSchema, "c");
}

TEST_F(Impostazioni, StartUpLoaders)
{
    Sede_id = "1";
    ASSERT_TRUE(Caricamenti::CaricaLetturisti());
    EXPECT_EQ(Caricamenti::TabellaLetturisti[990].nome, "Letturista per TEST");
    EXPECT_EQ(scalar(mainDb(), "select count(*) from letturista"), "1");
    ASSERT_TRUE(Caricamenti::CaricaLetturisti());
    EXPECT_EQ(scalar(mainDb(), "select count(*) from letturista"), "1");

    EXPECT_FALSE(Caricamenti::CaricaUtilizzatori()); // an empty users table
    exec(mainDb(), "insert into utilizzatori (id, nome) values (7, 'sette'), (999, 'ultimo')");
    ASSERT_TRUE(Caricamenti::CaricaUtilizzatori());
    EXPECT_EQ(Caricamenti::TabellaUtilizzatori[7].nome, "sette");
    EXPECT_EQ(Caricamenti::TabellaUtilizzatori[999].nome, "ultimo");
    exec(mainDb(), "delete from utilizzatori");

    exec(siteDb(),
         "insert into cataloghi (codice, descrizione, ente_id, nome_campo) values ('A1', 'Marca A', 1, 'marca')");
    ASSERT_TRUE(Caricamenti::CaricaCataloghi());
    EXPECT_EQ(Caricamenti::NumeroCataloghi(), 1);
    EXPECT_EQ(Caricamenti::TabellaCataloghi[1].descrizione, "Marca A");
    exec(siteDb(), "delete from cataloghi");
    ASSERT_TRUE(Caricamenti::CaricaCataloghi());
    EXPECT_EQ(Caricamenti::NumeroCataloghi(), 0);

    ASSERT_TRUE(Caricamenti::CaricaStrutturaLetture());
    EXPECT_FALSE(Caricamenti::StrutturaLetture[1].nome.isEmpty());
    EXPECT_EQ(Caricamenti::StrutturaLetture[1].nullo, "NO");
}

TEST_F(Impostazioni, LoginWithAPasswordAlone)
{
    exec(mainDb(), "insert into utilizzatori (id, nome, password, importa, amministratore, Enti) values "
                   "(14, 'Anna', md5('pa''ss'), 1, 2, '1,2')");
    ASSERT_EQ(scalar(mainDb(), "select password from utilizzatori where id=14"), Md5Password("pa'ss"));
    ModalitaAccesso = 1;
    port.answerInput("sbagliata").answerYes().answerInput("  ").answerYes().answerInput("pa'ss");
    AutenticaUtilizzatore();
    EXPECT_EQ(IdUtilizzatore, 14);
    EXPECT_EQ(NomeUtilizzatore, "Anna");
    EXPECT_TRUE(PermessiUtilizzatore.importa);
    EXPECT_FALSE(PermessiUtilizzatore.amministratore); // only the value 1 counts
    EXPECT_EQ(PermessiUtilizzatore.Enti, "1,2");
    EXPECT_TRUE(port.saw("?", "La password inserita non è stata riconosciuta, vuoi riprovare?"));
    EXPECT_TRUE(port.saw("?", "Non hai inserito la password, vuoi riprovare?"));
    // Already logged in: nothing is asked.
    AutenticaUtilizzatore();
    ModalitaAccesso = 0;
}

TEST_F(Impostazioni, LoginRefusedLeavesNobodyLoggedIn)
{
    ModalitaAccesso = 1;
    port.answerInput("nessuna").answerNo();
    AutenticaUtilizzatore();
    EXPECT_EQ(IdUtilizzatore, 0);
    ModalitaAccesso = 0;
}

TEST_F(Impostazioni, LoginWithUserNameAndPasswordThroughTheBackEnd)
{
    zt::LocalServer server(zt::testDataPath("startup/login_stub.py"), {"dom\\anna", "p\"w'\\x", "token-1"});
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    exec(mainDb(), "insert into utilizzatori (id, nome, edita) values (21, 'dom\\\\anna', 1)");
    ftp_host = server.url("/");
    TokenApi = "token-1";
    Sede_id = "1";
    ModalitaAccesso = 2;
    port.answerLogin("nessuno", "x").answerYes();           // unknown user name
    port.answerLogin("dom\\anna", "sbagliata").answerYes(); // the back end refuses
    port.answerLogin("dom\\anna", "p\"w'\\x");
    AutenticaUtilizzatore();
    EXPECT_EQ(IdUtilizzatore, 21);
    EXPECT_TRUE(PermessiUtilizzatore.edita);
    EXPECT_TRUE(port.saw("?", "Nome utente non valido, vuoi riprovare?"));
    EXPECT_TRUE(port.saw("?", "Credenziali non valide, vuoi riprovare?"));
    const QByteArray corpo = CorpoLoginRest("dom\\anna", "p\"w");
    EXPECT_EQ(corpo, QByteArray("{\"User\":\"dom\\\\anna\",\"Pass\":\"p\\\"w\",\"Action\":\"login\",\"sede_id\":1}"));
    ModalitaAccesso = 0;
}
