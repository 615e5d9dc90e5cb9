/*
 * Exercises settings, logs, login and the start-up loaders on the test databases and on real
 * files. The application name passed to a settings call picks the store: "Zux 4" is a file of the
 * workstation, while "Zux 4 DB" is the regedit table as soon as a user id is set. Much of the
 * state is in globals (user id, log paths, access mode, active store) that outlive a test, so the
 * tests set them directly and put them back. Message boxes and questions go to a scripted port,
 * whose answers are queued before the call that asks.
 */
#include "platform/Paths.h"
#include "platform/SettingsStore.h"
#include "platform/WriteProbe.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/Caricamenti.h"
#include "startup/Installazione.h"
#include "startup/MySql.h"
#include "startup/main_prg_Avvio.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Login.h"
#include "startup/main_prg_LoginWeb.h"
#include "startup/main_prg_Schemi.h"
#include "support/IstruzioneDopo.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"
#include "support/ScriptedPort.h"

#include <QRegularExpression>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

using namespace main_prg;

class Impostazioni : public zt::ProgramDbTest {
protected:
    void TearDown() override
    {
        // A user id left over would send the next test's "Zux 4 DB" settings to regedit, and
        // AutenticaUtilizzatore would return without asking anything.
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
    // Section and key both differ in case from the write: PERCORSI/Dirin must be found as
    // percorsi/DirIN.
    EXPECT_EQ(LeggiImpostazione("Zux 4", "percorsi", "DirIN", ""), "/dati/in/");
    // "0" and a string of blanks are stored values, so the default "x" must not replace them. This
    // store also keeps outer blanks, which the database store trims.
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

// A settings write is a file write of the seam: failed, it leaves the file as it was, fails the run
// that made it (whether its caller tells it, as SalvaImpostazione does, or says it in its own words)
// and the next write goes through.
TEST_F(Impostazioni, AFailedSettingsWriteLeavesTheFileAndFailsItsRun)
{
    // Gives the file a known content first, so that a failed write has something it could damage.
    ASSERT_TRUE(SalvaImpostazione("Zux 4", "PARAMETRI", "prova_scrittura", "0"));
    QFile f(platform::SettingsStore::fileFor("Zux 4"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray prima = f.readAll();
    f.close();
    // detta tells which function is used: SalvaImpostazione shows the message itself,
    // ScriviImpostazione shows none and hands the reason back in errore.
    struct Caso {
        const char *nome;
        bool inCorsa, detta;
    };
    for (const Caso &c : {Caso{"fuori da una corsa", false, true}, Caso{"in una corsa", true, true},
                          Caso{"in una corsa, detta dal chiamante", true, false}}) {
        SCOPED_TRACE(c.nome);
        zt::ScriptedPort porta;
        // The run exists only in the cases that ask for it, and lives to the end of the pass so
        // that its failure can still be read after the write.
        std::optional<CorsaUnMessaggio> corsa;
        if (c.inCorsa)
            corsa.emplace();
        {
            // The forced failure lasts as long as this block. The reads after it and the last
            // write of the test work on the normal file system.
            platform::writeprobe::Watch w;
            w.failAt(1);
            QString errore;
            EXPECT_FALSE(c.detta ? SalvaImpostazione("Zux 4", "PARAMETRI", "prova_scrittura", "1")
                                 : ScriviImpostazione("Zux 4", "PARAMETRI", "prova_scrittura", "1", errore));
            ASSERT_EQ(w.count(), 1);
            EXPECT_EQ(w.writes().value(0).writer, "SettingsStore");
            if (!c.detta) {
                EXPECT_TRUE(errore.contains(f.fileName())) << errore.toStdString();
            }
        }
        // The old value is checked through the reader as well as in the bytes of the file, so a
        // new value kept only in memory would show.
        EXPECT_EQ(LeggiImpostazione("Zux 4", "PARAMETRI", "prova_scrittura", ""), "0");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), prima);
        f.close();
        EXPECT_EQ(QDir(QFileInfo(f.fileName()).absolutePath()).entryList({"*.part-*"}, QDir::Files), QStringList());
        EXPECT_EQ(porta.saw("#", "Errore scrittura ini"), c.detta) << porta.dump().toStdString();
        // A write that tells its own failure shows exactly one box, inside a run too. The other
        // kind shows none, but the run is marked as failed all the same.
        EXPECT_EQ(porta.requests.size(), c.detta ? 1 : 0) << porta.dump().toStdString();
        if (corsa) {
            EXPECT_TRUE(corsa->Fallita());
            EXPECT_TRUE(corsa->Guasto().contains(f.fileName())) << corsa->Guasto().toStdString();
        }
    }
    EXPECT_TRUE(SalvaImpostazione("Zux 4", "PARAMETRI", "prova_scrittura", "1"));
    EXPECT_EQ(LeggiImpostazione("Zux 4", "PARAMETRI", "prova_scrittura", ""), "1");
}

TEST_F(Impostazioni, DatabaseStoreServesTheLoggedInUser)
{
    // Before the login a "Zux 4 DB" value lies in the registry store ...
    SalvaImpostazione("Zux 4 DB", "PARAMETRI", "chiave", "registro");
    // The user id alone makes the switch. User 5 has no row yet, so the read gives "def" and not
    // the "registro" saved before the login.
    IdUtilizzatore = 5;
    // ... and after it the user's rows of regedit answer.
    EXPECT_EQ(LeggiImpostazione("Zux 4 DB", "PARAMETRI", "chiave", "def"), "def");
    SalvaImpostazione("Zux 4 DB", "PARAMETRI", "chiave", "  primo  ");
    // The section in lower case names the same row, so this write replaces the value instead of
    // adding a second row.
    SalvaImpostazione("Zux 4 DB", "parametri", "chiave", "l'altro");
    EXPECT_EQ(LeggiImpostazione("Zux 4 DB", "PARAMETRI", "chiave", "def"), "l'altro");
    EXPECT_EQ(scalar(mainDb(), "select count(*) from regedit where id_utilizzatore=5"), "1");
    SalvaImpostazione("Zux 4 DB", "PARAMETRI", "trim", "  x  ");
    EXPECT_EQ(LeggiImpostazione("Zux 4 DB", "PARAMETRI", "trim", ""), "x");
}

// Several settings of the shared table are one write: the second refused, the first is not kept.
TEST_F(Impostazioni, SeveralSettingsInTheSharedTableAreStoredAllOrNone)
{
    IdUtilizzatore = 5;
    ASSERT_TRUE(SalvaImpostazione("Zux 4 DB", "PARAMETRI", "schema_id", "1"));
    ASSERT_TRUE(SalvaImpostazione("Zux 4 DB", "PARAMETRI", "schema_ordine", "1"));
    // Both keys get the same value in one call, so a write kept by half would leave two different
    // values behind.
    const auto salva = [](const QString &valore, bool *esito = nullptr) {
        const bool ok =
            SalvaImpostazioni("Zux 4 DB", {{"PARAMETRI", "schema_id", valore}, {"PARAMETRI", "schema_ordine", valore}});
        if (esito)
            *esito = ok;
    };
    // k is the place of the second insert among the statements sent. Refusing that one, and not
    // the first, is what proves that an insert already done is undone.
    const int k = zt::PosizioneDopo([&] { salva("2"); }, "insert into regedit", "insert into regedit");
    ASSERT_GT(k, 0);
    // The call used to find k saves "2", so both keys go back to "1". The last checks can then
    // tell the old value from the refused "3".
    ASSERT_TRUE(SalvaImpostazione("Zux 4 DB", "PARAMETRI", "schema_id", "1"));
    ASSERT_TRUE(SalvaImpostazione("Zux 4 DB", "PARAMETRI", "schema_ordine", "1"));
    port.clear();
    // Starts as true, so the false expected below can only come from the refused write.
    bool esito = true;
    ASSERT_TRUE(zt::ConIstruzioneFallita(k, [&] { salva("3", &esito); }));
    EXPECT_FALSE(esito);
    EXPECT_TRUE(port.saw("#", "Errore scrittura ini")) << port.dump().toStdString();
    EXPECT_EQ(LeggiImpostazione("Zux 4 DB", "PARAMETRI", "schema_id", ""), "1");
    EXPECT_EQ(LeggiImpostazione("Zux 4 DB", "PARAMETRI", "schema_ordine", ""), "1");
}

// The shared table holds passwords scrambled, and no log line of a failed write holds one.
TEST_F(Impostazioni, PasswordsInTheSharedTableAreScrambledAndNeverLogged)
{
    IdUtilizzatore = 5;
    SalvaImpostazione("Zux 4 DB", "MYSQL", "Pwd", "S3greta!");
    SalvaImpostazione("Zux 4 DB", "PARAMETRI", "ftp_password", "Ftp'Pw");
    EXPECT_EQ(LeggiImpostazione("Zux 4 DB", "MYSQL", "Pwd", ""), "S3greta!");
    EXPECT_EQ(LeggiImpostazione("Zux 4 DB", "PARAMETRI", "ftp_password", ""), "Ftp'Pw");
    EXPECT_EQ(
        scalar(mainDb(), "select count(*) from regedit where valore like '%S3greta!%' or valore like '%Ftp''''Pw%'"),
        "0");
    // A row written before the scrambling reads as it stands.
    exec(mainDb(),
         "insert into regedit (id_utilizzatore, sezione, chiave, valore) values (5, 'MYSQL', 'Pwd2', 'vecchia')");
    EXPECT_EQ(LeggiImpostazione("Zux 4 DB", "MYSQL", "Pwd2", ""), "vecchia");

    QTemporaryDir dir;
    FileLog = dir.path() + "/oggi.log";
    // With its table away the write must fail and log its query. The table comes back before the
    // next assertion, so a failing check cannot leave the database without it.
    exec(mainDb(), "rename table regedit to regedit_via");
    SalvaImpostazione("Zux 4 DB", "MYSQL", "Pwd", "Nuova#Segreta");
    exec(mainDb(), "rename table regedit_via to regedit");
    QFile f(FileLog);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray log = f.readAll();
    // The error line must be there first: in a log without it, the missing password would prove
    // nothing.
    EXPECT_TRUE(log.contains("### Query che ha dato errore")) << log.toStdString();
    EXPECT_FALSE(log.contains("Nuova#Segreta")) << log.toStdString();
    // The folder is deleted with the test, so the global must not go on naming a file in it.
    FileLog.clear();
}

TEST_F(Impostazioni, TheLogFolderAndFilesAreTheOwnersOnly)
{
    QTemporaryDir dir;
    const QString cartella = dir.path() + "/Log/";
    ASSERT_TRUE(CreaCartellaLog(cartella));
    // All the rights of group and others. Masking with them must leave nothing, whatever rights
    // the owner has.
    const auto altri =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(cartella) & altri, QFile::Permissions());
    FileLog = cartella + "oggi.log";
    FileLogSystem = cartella + "SYSTEM.log";
    // Nobody is logged in, and the daily log then takes only lines that tell an error, hence the
    // "###". The system log takes a plain line too.
    ScriviLog("### Errore di prova");
    ScriviLogSystem("riga di sistema");
    for (const QString &file : {FileLog, FileLogSystem}) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(QFile::exists(file));
        EXPECT_EQ(QFile::permissions(file) & altri, QFile::Permissions());
    }
    FileLog.clear();
    FileLogSystem.clear();
}

TEST_F(Impostazioni, WorkstationLoaderWritesDefaultsOnAnEmptyStore)
{
    ASSERT_TRUE(CaricaImpostazioni());
    EXPECT_EQ(LeggiImpostazione("Zux 4", "PARAMETRI", "Sede_Alias", ""), "Sede di Vavivu Durezuvoro");
    EXPECT_EQ(LeggiImpostazione("Zux 4", "PARAMETRI", "Sede_Nome", ""), "Vavivu Durezuvoro");
    EXPECT_EQ(LeggiImpostazione("Zux 4", "PARAMETRI", "orientamento_foto", ""), "0");
    EXPECT_EQ(LeggiImpostazione("Zux 4", "PARAMETRI", "color", ""), "INSTALLATO");
    // Values the loader cannot use become zero when it runs again: "abc" is no number, and 300 is
    // one but is refused as well. The operator's name only loses its outer blanks.
    SalvaImpostazione("Zux 4", "PARAMETRI", "Lavorazione_Limite_Inf_Per_Letturisti", "abc");
    SalvaImpostazione("Zux 4", "PARAMETRI", "RICORDA_TIPO_GRIGLIA", "300");
    SalvaImpostazione("Zux 4", "PARAMETRI", "operatore", " Ufficio 3 ");
    ASSERT_TRUE(CaricaImpostazioni());
    EXPECT_EQ(operatore, "Ufficio 3");
    EXPECT_EQ(Lavorazione_Limite_Inf_Per_Letturisti, "0");
    EXPECT_EQ(RICORDA_TIPO_GRIGLIA, 0);
    zt::ProgramDbTest::configuraAccount(); // the loader read the (empty) account of the store
}

// The daily log is named at load time only after a branch that a start once read from the branch
// table; otherwise its lines wait, and go to the system log if the branch never becomes known.
TEST_F(Impostazioni, TheDailyLogWaitsForABranchOfItsOwn)
{
    QTemporaryDir dir;
    const QString dati = dir.path() + "/";
    SalvaImpostazione("Zux 4", "PERCORSI", "Dir", dati);
    SalvaImpostazione("Zux 4", "PARAMETRI", "id_macchina", "3");
    // Neither an empty name nor the built-in default proves that a branch was read from the table,
    // so in both passes the log must stay without a name.
    for (const QString &memorizzata : {QString(), SedePredefinita}) {
        SCOPED_TRACE(memorizzata.toStdString());
        SalvaImpostazione("Zux 4", "PARAMETRI", "Sede_Nome", memorizzata);
        ASSERT_TRUE(CaricaImpostazioni());
        EXPECT_TRUE(FileLog.isEmpty()) << FileLog.toStdString();
    }
    ScriviLog("### Errore senza sede");
    // The line is held in memory at this point: no file may appear in the folder until
    // ScriviLogInAttesa sends it to the system log.
    EXPECT_TRUE(QDir(dati + "Log").entryList(QDir::Files).isEmpty());
    ScriviLogInAttesa();
    QFile sistema(FileLogSystem);
    ASSERT_TRUE(sistema.open(QIODevice::ReadOnly)) << FileLogSystem.toStdString();
    EXPECT_TRUE(QString::fromUtf8(sistema.readAll()).contains("### Errore senza sede"));
    // A branch stored by an earlier start names the log at once.
    SalvaImpostazione("Zux 4", "PARAMETRI", "Sede_Nome", "Nord");
    ASSERT_TRUE(CaricaImpostazioni());
    // The name is built from date, branch and machine. With Nord and machine 3, the fifth of March
    // 2024 would give 2024-03-05_Nord_3.log.
    EXPECT_EQ(FileLog, dati + "Log/" + DataNomeLog(QDate::currentDate()) + "Nord_3.log");
    FileLog.clear();
    FileLogSystem.clear();
    DirPrg.clear();
    zt::ProgramDbTest::configuraAccount();
}

// A start that loops before its branch is known must not fill the memory: the first lines wait,
// the rest are dropped, and the log named later holds what waited.
TEST_F(Impostazioni, TheLinesWaitingForTheBranchAreBounded)
{
    QTemporaryDir dir;
    DirPrg = dir.path() + "/";
    QDir().mkpath(DirPrg + "Log");
    // From here the lines are held back until NominaFileLog gives the log its name and writes out
    // what was kept.
    RinviaFileLog();
    for (int i = 0; i < 20000; ++i)
        ScriviLog("### Errore " + QString::number(i));
    // The log's name is made from these two globals, so they are changed for that one call and
    // restored before an assertion can end the test.
    const QString sede = Sede_Nome, macchina = id_macchina;
    Sede_Nome = "Nord";
    id_macchina = "3";
    NominaFileLog();
    Sede_Nome = sede;
    id_macchina = macchina;
    QFile log(FileLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << FileLog.toStdString();
    const QString testo = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(testo.contains("### Errore 0\r\n"));
    EXPECT_FALSE(testo.contains("### Errore 19999\r\n"));
    // The exact bound is left open: the first line must be in, the last one out, and the total
    // below the 20000 sent.
    EXPECT_LT(testo.count("\r\n"), 20000);
    FileLog.clear();
    DirPrg.clear();
}

TEST_F(Impostazioni, DailyLogOnlyForTheSupportUser)
{
    QTemporaryDir dir;
    DirPrg = dir.path() + "/";
    QDir().mkpath(DirPrg + "Log");
    FileLog = DirPrg + "Log/" + DataNomeLog(QDate(2024, 3, 5)) + "Nord_3.log";
    EXPECT_TRUE(FileLog.endsWith("Log/2024-03-05_Nord_3.log"));
    // Without a user a plain line is dropped, and not even the file is created. The two error
    // lines that follow are kept, which makes three lines in the end and not four.
    ScriviLog("prima del login");
    EXPECT_FALSE(QFile::exists(FileLog));
    // The reason of a failure is kept whoever works.
    ScriviLog("### Errore FTP Upload file queries sul WEB [ rifiutato ]");
    ScriviLog("Errore TRASFERIMENTO_QUERIES_SUL_WEB_WS: 7 rifiutato");
    // With no name set in the installation file, this is the support user, so plain lines are
    // written from now on.
    IdUtilizzatore = 7;
    NomeUtilizzatore = "tavrek";
    ScriviLog("Apertura del sistema");
    QFile f(FileLog);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(": ### Errore FTP Upload file queries sul WEB [ rifiutato ]"));
    EXPECT_TRUE(lines[1].endsWith(": Errore TRASFERIMENTO_QUERIES_SUL_WEB_WS: 7 rifiutato"));
    // Each line starts with the time, ten literal dots and a colon, as in "09:15:30..........:
    // Apertura del sistema".
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d\\.{10}: Apertura del sistema$").match(lines[2]).hasMatch())
        << lines[2].toStdString();
    Sede_Nome = "Nord";
    id_macchina = "3";
    // This log takes its name from today's date and the current branch and machine, not from
    // FileLog, so both globals are set first.
    ScriviLogExtra("foto");
    EXPECT_TRUE(QFile::exists(DirPrg + "Log/EXTRA_" + DataNomeLog(QDate::currentDate()) + "Nord_3.log"));
    // The support user is an installation setting.
    SalvaValoreInstallazione("log", "utente_supporto", "assistenza");
    // The name in the installation file replaces the built-in one, so the user accepted until now
    // is refused. The comparison ignores case: "Assistenza" matches "assistenza".
    EXPECT_FALSE(LogAttivo());
    NomeUtilizzatore = "Assistenza";
    EXPECT_TRUE(LogAttivo());
    // Without the file the built-in name counts again, and "Assistenza" is no longer the support
    // user.
    QFile::remove(FileInstallazione());
    EXPECT_FALSE(LogAttivo());
}

TEST_F(Impostazioni, TheSystemLogNeedsNoLoginAndReportsAFileItCannotWrite)
{
    QTemporaryDir dir;
    FileLogSystem = dir.path() + "/SYSTEM_" + DataNomeLog(QDate::currentDate()) + ".log";
    ScriviLogSystem("tracciato salvato");
    QFile f(FileLogSystem);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().endsWith(": tracciato salvato\r\n"));
    EXPECT_EQ(port.count("#"), 0);
    // The folder "manca" was never created, so the file cannot be opened. The failure must come up
    // as a message, since the line itself is lost.
    FileLogSystem = dir.path() + "/manca/SYSTEM.log";
    ScriviLogSystem("perso");
    EXPECT_TRUE(port.saw("#", "Errore imprevisto durante la scrittura del file di Log System [ " + FileLogSystem));
    FileLogSystem.clear();
}

TEST_F(Impostazioni, UserActionsGoToTheTableWithApostrophesReplaced)
{
    IdUtilizzatore = 3;
    ScriviLogUtilizzatore("Funzione Speciale", "l'operatore ha fatto", "12");
    // The version goes in front of the text and the apostrophe turns into "^", so "l'operatore" is
    // stored as "l^operatore".
    EXPECT_EQ(scalar(mainDb(), "select log from utilizzatori_logs where id_utilizzatore=3"),
              "(Ver:" + VersioneProgramma + ") l^operatore ha fatto");
    EXPECT_EQ(scalar(mainDb(), "select lavorazione_progressivo from utilizzatori_logs where id_utilizzatore=3"), "12");
    EXPECT_EQ(port.count(""), 0);
    // A row that cannot be written is said.
    exec(mainDb(), "rename table utilizzatori_logs to utilizzatori_logs_via");
    ScriviLogUtilizzatore("Funzione Speciale", "non scritto", "12");
    exec(mainDb(), "rename table utilizzatori_logs_via to utilizzatori_logs");
    EXPECT_TRUE(port.saw("", "Attenzione! errore nella scrittura del log")) << port.dump().toStdString();
}

TEST_F(Impostazioni, GridSchemaIsFoundByItsId)
{
    exec(mainDb(),
         "insert into custom_schema (id, sede_id, operatore_id, nome, lista_campi, lista_larghezze, ordine) values "
         "(10, 1, 1, 'Base', 'a,b', '100,200', 1), (11, 1, 1, 'Altra', 'c', '50', 2),"
         "(12, 1, 2, 'Altrove', 'x', '1', 1)");
    // An empty machine number becomes "1" during the load. That number is matched with
    // operatore_id, which is why schemas 10 and 11 belong to this workstation and 12 does not.
    id_macchina = "";
    SchemaId = "11";
    ASSERT_TRUE(CaricaSchemaGriglia());
    EXPECT_EQ(id_macchina, "1");
    EXPECT_EQ(CampiSchema, "c");
    EXPECT_EQ(LarghezzeSchema, "50");
    QVector<SchemaGriglia> schemi = ElencoSchemi();
    // Only the schemas of this workstation are listed, sorted by ordine. The current one is the
    // one whose id equals SchemaId, here 11 in second place.
    ASSERT_EQ(schemi.size(), 2);
    EXPECT_EQ(schemi[0].nome, "Base");
    EXPECT_FALSE(schemi[0].corrente);
    EXPECT_TRUE(schemi[1].corrente);
    SchemaId = "12"; // another workstation's schema
    // A schema that is not found must leave the columns loaded before as they are, so the grid
    // keeps "c" and does not end up with none.
    EXPECT_FALSE(CaricaSchemaGriglia());
    EXPECT_EQ(CampiSchema, "c");
    EXPECT_TRUE(CaricaMenuSchemi());
    // A schema table that cannot be read fails the menu load (the start-up retries).
    exec(mainDb(), "rename table custom_schema to custom_schema_via");
    EXPECT_FALSE(CaricaMenuSchemi());
    exec(mainDb(), "rename table custom_schema_via to custom_schema");
}

TEST_F(Impostazioni, StartUpLoaders)
{
    Sede_id = "1";
    ASSERT_TRUE(caricamenti::CaricaLetturisti());
    // With no reader in the table the loader inserts a test reader under number 990. The second
    // load must find that row and not add another.
    EXPECT_EQ(caricamenti::TabellaLetturisti[990].nome, "Letturista per TEST");
    EXPECT_EQ(scalar(mainDb(), "select count(*) from letturista"), "1");
    ASSERT_TRUE(caricamenti::CaricaLetturisti());
    EXPECT_EQ(scalar(mainDb(), "select count(*) from letturista"), "1");
    // Another branch: its readers alone, nothing left of the first one's.
    exec(mainDb(), "insert into letturista (letturista_nome, letturista_sede_id, letturista_numero) "
                   "values ('Neri', 2, 15)");
    Sede_id = "2";
    ASSERT_TRUE(caricamenti::CaricaLetturisti());
    EXPECT_EQ(caricamenti::TabellaLetturisti[15].nome, "Neri");
    // The table is indexed by reader number and reused between loads, so a load must also empty
    // the places that the new branch does not fill.
    EXPECT_TRUE(caricamenti::TabellaLetturisti[990].nome.isEmpty());
    Sede_id = "1";

    EXPECT_FALSE(caricamenti::CaricaUtilizzatori()); // an empty users table
    exec(mainDb(), "insert into utilizzatori (id, nome) values (7, 'sette'), (999, 'ultimo')");
    // Each user lands at the index equal to the id, so gaps between ids, as from 7 to 999, do no
    // harm.
    ASSERT_TRUE(caricamenti::CaricaUtilizzatori());
    EXPECT_EQ(caricamenti::TabellaUtilizzatori[7].nome, "sette");
    EXPECT_EQ(caricamenti::TabellaUtilizzatori[999].nome, "ultimo");
    exec(mainDb(), "delete from utilizzatori");

    exec(siteDb(),
         "insert into cataloghi (codice, descrizione, ente_id, nome_campo) values ('A1', 'Marca A', 1, 'marca')");
    ASSERT_TRUE(caricamenti::CaricaCataloghi());
    EXPECT_EQ(caricamenti::NumeroCataloghi(), 1);
    EXPECT_EQ(caricamenti::TabellaCataloghi[1].descrizione, "Marca A");
    exec(siteDb(), "delete from cataloghi");
    // An empty catalogue is a successful load with zero entries, while an empty users table makes
    // its loader fail.
    ASSERT_TRUE(caricamenti::CaricaCataloghi());
    EXPECT_EQ(caricamenti::NumeroCataloghi(), 0);

    ASSERT_TRUE(caricamenti::CaricaStrutturaLetture());
    EXPECT_FALSE(caricamenti::StrutturaLetture[1].nome.isEmpty());
    EXPECT_EQ(caricamenti::StrutturaLetture[1].nullo, "NO");
}

TEST_F(Impostazioni, LoginWithAPasswordAlone)
{
    exec(mainDb(), "insert into utilizzatori (id, nome, password, importa, amministratore, Enti) values "
                   "(14, 'Anna', md5('pa''ss'), 1, 2, '1,2')");
    ASSERT_EQ(scalar(mainDb(), "select password from utilizzatori where id=14"), Md5Password("pa'ss"));
    ModalitaAccesso = 1;
    // The answers are used in the order of the questions: a wrong password, yes to a retry, only
    // blanks, yes again, then the right one.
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

TEST_F(Impostazioni, APasswordWithAccentsMatchesTheDigestTheServerStores)
{
    exec(mainDb(), "insert into utilizzatori (id, nome, password) values (15, 'Bruno', md5('città€'))");
    MySql::Recordset rs;
    // The digest depends on the bytes: in UTF-8 "à" takes two and "€" three. Server and program
    // must hash the same ones, whether the text comes as a literal or as a bound parameter.
    ASSERT_TRUE(MySql::ApriRecordset(0, rs, "select md5(?) as h", {QString("città€")}));
    EXPECT_EQ(rs.Txt("h"), Md5Password("città€"));
    ModalitaAccesso = 1;
    port.answerInput("città€");
    AutenticaUtilizzatore();
    EXPECT_EQ(IdUtilizzatore, 15);
    ModalitaAccesso = 0;
}

TEST_F(Impostazioni, LoginRefusedLeavesNobodyLoggedIn)
{
    ModalitaAccesso = 1;
    // Answering no to the retry ends the login, and the user id must still be zero.
    port.answerInput("nessuna").answerNo();
    AutenticaUtilizzatore();
    EXPECT_EQ(IdUtilizzatore, 0);
    ModalitaAccesso = 0;
}

TEST_F(Impostazioni, LoginWithUserNameAndPasswordThroughTheBackEnd)
{
    zt::LocalServer server(zt::testDataPath("startup/login_stub.py"), {"dom\\anna", "p\"w'\\x", "token-1"});
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    // The four backslashes are two in the SQL text and one in the stored name, dom\anna. The row
    // is needed although the back end checks the password, because id and rights are read from it.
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
    // The backslash and the quote are both escaped for JSON, so p"w travels as p\"w. The branch is
    // sent as a number although Sede_id is a string.
    EXPECT_EQ(corpo, QByteArray("{\"User\":\"dom\\\\anna\",\"Pass\":\"p\\\"w\",\"Action\":\"login\",\"sede_id\":1}"));
    ModalitaAccesso = 0;
}

namespace {

// The installation's fixed connection (deployment file) pointing at the test databases.
void connessioneFissa(const QString &server, const QString &porta)
{
    // Server and port are parameters so that a test can name an address where nothing answers. The
    // rest is copied from the current MySql globals, which must hold the test account at the time
    // of the call.
    const QString s = InstallazioneImpostazioniDb;
    SalvaValoreInstallazione(s, "server", server);
    SalvaValoreInstallazione(s, "port", porta);
    SalvaValoreInstallazione(s, "user", MySql::Login);
    SalvaValoreInstallazione(s, "password", MySql::Pwd);
    SalvaValoreInstallazione(s, "database", MySql::DBMain);
    SalvaValoreInstallazione(s, "dsn", "zux4_sombrel");
}

// Replaces the whole file in the program folder. The bytes go out unchanged, so each caller
// decides on line ends and trailing blanks, which matter when the first line is compared.
void scriviVerifica(const QByteArray &testo)
{
    QDir().mkpath(platform::paths::programDir());
    QFile f(platform::paths::programDir() + "/verifica.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(testo);
}

} // namespace

TEST_F(Impostazioni, VerificaTxtNamingTheInstallationLoadsTheUsersSettingsFromTheDatabase)
{
    QTemporaryDir dati;
    connessioneFissa(MySql::Server, MySql::Port);
    exec(mainDb(), "insert into utilizzatori (id, nome, password) values (4, 'Sombrel', md5('pw'))");
    exec(mainDb(), "insert into regedit (id_utilizzatore, sezione, chiave, valore) values "
                   "(4, 'PERCORSI', 'Dir', '" +
                       dati.path() + "/'), (4, 'PARAMETRI', 'Azienda', 'SOMBREL_SPA')");
    // The two stores hold different folders on purpose: the DirPrg found after a start tells which
    // one was read.
    SalvaImpostazione("Zux 4", "PERCORSI", "Dir", "/dal/registro/");
    scriviVerifica("SOMBREL_SPA\r\nseconda riga\r\n");
    port.answerInput("pw");
    InizializzaSistema();
    EXPECT_TRUE(ImpostazioniDaDb);
    EXPECT_EQ(AppImpostazioni, AppDatabase);
    EXPECT_EQ(ModalitaAccesso, 1);
    EXPECT_EQ(IdUtilizzatore, 4);
    EXPECT_EQ(DirPrg, dati.path() + "/");
    EXPECT_EQ(Azienda, "SOMBREL_SPA");
    // This key was not among the rows inserted above, so the loader itself has written the default
    // for the user.
    EXPECT_EQ(scalar(mainDb(), "select valore from regedit where id_utilizzatore=4 and chiave='color'"), "INSTALLATO");

    // A first line with a trailing blank names no installation: the workstation's store answers.
    IdUtilizzatore = 0;
    // The first start left a user and access mode 1 behind. With both cleared, the checks below
    // show what this start does by itself.
    ModalitaAccesso = 0;
    scriviVerifica("SOMBREL_SPA \r\n");
    InizializzaSistema();
    EXPECT_FALSE(ImpostazioniDaDb);
    EXPECT_EQ(AppImpostazioni, AppWorkstation);
    EXPECT_EQ(ModalitaAccesso, 0);
    EXPECT_EQ(DirPrg, "/dal/registro/");

    // The fixed connection unreachable: four attempts, then the message; settings stay on the workstation.
    configuraAccount();
    connessioneFissa("127.0.0.1", "1");
    scriviVerifica("SOMBREL_SPA\n");
    InizializzaSistema();
    EXPECT_EQ(AppImpostazioni, AppWorkstation);
    EXPECT_EQ(IdUtilizzatore, 0);
    EXPECT_TRUE(port.saw("#", "Non si riesce ad effettuare la connessione al DB di Zux4"));

    // A setting the loader cannot read is a failed step: its default is neither used nor written back.
    const QString db = MySql::DBMain;
    // This account can read the users, so the login works, and can write to regedit, but its
    // select there lacks the column valore. Reading a setting therefore fails while saving one
    // would succeed, the very case in which a default could overwrite a stored value.
    ASSERT_TRUE(zt::runSqlScript({}, "drop user if exists 'zt_senza_lettura'@'%'; create user "
                                     "'zt_senza_lettura'@'%' identified by 'pw2'; grant select on `" +
                                         db +
                                         "`.utilizzatori to 'zt_senza_lettura'@'%'; grant insert, update, "
                                         "select (id_utilizzatore, sezione, chiave) on `" +
                                         db + "`.regedit to 'zt_senza_lettura'@'%';"));
    exec(mainDb(), "delete from regedit where id_utilizzatore=4");
    exec(mainDb(), "insert into regedit (id_utilizzatore, sezione, chiave, valore) values (4, 'PARAMETRI', "
                   "'Sede_Nome', 'Nord')");
    // connessioneFissa copies the MySql globals, so the test account is restored before it. The
    // user and password it stores are then replaced with those of the limited account.
    configuraAccount();
    connessioneFissa(MySql::Server, MySql::Port);
    SalvaValoreInstallazione(InstallazioneImpostazioniDb, "user", "zt_senza_lettura");
    SalvaValoreInstallazione(InstallazioneImpostazioniDb, "password", "pw2");
    scriviVerifica("SOMBREL_SPA\n");
    port.clear();
    port.answerInput("pw");
    InizializzaSistema();
    EXPECT_TRUE(port.saw("#", "durante il caricamento del sistema da DB alla fase: [8 ]")) << port.dump().toStdString();
    // group_concat joins the values of all the rows found. A default written back for one of the
    // other two keys would appear beside "Nord", and one for Sede_Nome would replace it.
    EXPECT_EQ(scalar(mainDb(), "select group_concat(valore) from regedit where id_utilizzatore=4 and "
                               "chiave in ('Sede_Nome', 'Sede_Alias', 'orientamento_foto')"),
              "Nord");
    zt::runSqlScript({}, "drop user if exists 'zt_senza_lettura'@'%'");

    // Both files lie outside the database and would steer later starts to this connection, so they
    // are deleted here. The globals and the connection then go back to the test account.
    QFile::remove(platform::paths::programDir() + "/verifica.txt");
    QFile::remove(FileInstallazione());
    ModalitaAccesso = 0;
    ImpostazioniDaDb = false;
    configuraAccount();
    ASSERT_TRUE(MySql::Connetti(0));
}
