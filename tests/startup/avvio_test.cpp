/*
 * Runs the start-up phases through avvio::EseguiFasi with a recording window and a set of services
 * made of lambdas, so that a test decides what each load returns. A test takes the services that
 * all succeed, spoils one or two of them or one setting, and compares the returned Risultato with
 * the boxes the scripted port caught. Folders and log files are real ones, kept under a temporary
 * program folder. The settings are globals shared by the whole process: the fixture assigns the
 * common ones before each test, and a test that touches others puts them back at its end.
 */
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/Avvio.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "support/ScriptedPort.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Records log lines, lamp numbers and openings of the configuration screen; the remaining calls
// are swallowed because no test looks at them.
struct FinestraProva : avvio::Finestra {
    QStringList righe;
    QList<int> lampade;
    int configurazioni = 0;
    // Refuses by default, so a test that lands on the configuration screen without expecting it is
    // not carried on by a made-up success.
    std::function<bool()> configura = [] { return false; };
    void Log(const QString &t) override { righe << t; }
    void Lampada(int i) override { lampade << i; }
    void Avanzamento(qint64, qint64) override {}
    void Marchio(bool) override {}
    bool MostraConfigurazione() override
    {
        ++configurazioni;
        return configura();
    }
    void MostraPersonalizzaGriglia() override {}
};

// The pointer is kept inside the returned services, so the counter must outlive them; the
// fixture's member does.
avvio::Servizi tuttoBene(int *aggiornamenti)
{
    avvio::Servizi s;
    auto si = [] { return true; };
    // Each service gets its own copy of the same lambda, so a test can replace one and leave the
    // others succeeding.
    s.InizializzaDsn = s.ConnettiPrincipale = s.CaricaEnti = s.CaricaStrutturaLetture = s.CaricaSedi =
        s.CaricaLetturisti = s.CaricaUtilizzatori = s.CaricaComputer = s.CreaDsnSede = s.CaricaLocalita =
            s.CaricaCataloghi = s.ConnettiSede = s.CaricaCodifiche = s.CaricaMenuSchemi = s.CaricaTabellaSystem =
                s.CaricaAppalti = s.CaricaLocazioni = s.VerificaPasswordAdmin = s.SchemaScelto = s.CaricaSchemaGriglia =
                    si;
    // Counts how often the upgrade check is run and asks for no restart, which would begin the
    // phases again.
    s.AggiornamentoRichiedeRiavvio = [aggiornamenti] {
        ++*aggiornamenti;
        return false;
    };
    // A token is present by default, which keeps the upgrade check out of an ordinary start: the
    // count stays 0 unless a load fails.
    s.TokenApiVuoto = [] { return false; };
    s.AggiornaTitoloMain = s.SpegniEvidenziazioniStorico = [] {};
    // Three contracts with awkward names: path separators in the first part, an empty second part,
    // and a first part with neither letter nor digit. Any other number yields an empty pair.
    s.CartelleAppalto = [](int a) {
        if (a == 1)
            return std::pair<QString, QString>("ACME/../X", "GAS");
        if (a == 2)
            return std::pair<QString, QString>("SENZA FORNITURA", "");
        if (a == 3)
            return std::pair<QString, QString>("-", "ACQUA");
        return std::pair<QString, QString>();
    };
    s.DescrizioneComputer = [](int) { return QString("Postazione"); };
    return s;
}

class AvvioFasi : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace main_prg;
        // The trailing slash matters, since the paths below and in the tests are made by plain
        // concatenation. DirPrg comes first because the other two are built from it.
        DirPrg = dir.path() + "/";
        DirIN = DirPrg + "IN/";
        DirOUT = DirPrg + "OUT/";
        // Left empty so that the phases have to fill it in; the first test expects the FOTO folder
        // under DirPrg.
        DirFOTO.clear();
        id_macchina = "1";
        ftp_host = "h";
        ftp_user = "u";
        ftp_dir = "d";
        // Must name an entry of TabellaSedi that has a name, here number 1, filled just below.
        Sede_id = "1";
        Fuzioni::TabellaSedi[1].sede_nome = "Nord";
        Fuzioni::TabellaSedi[1].sede_alias = "N";
    }
    QTemporaryDir dir;
    zt::ScriptedPort port;
    FinestraProva finestra;
    int aggiornamenti = 0;
};

} // namespace

TEST_F(AvvioFasi, AllPhasesRunAndEveryContractGetsItsFolders)
{
    EXPECT_EQ(avvio::EseguiFasi(finestra, tuttoBene(&aggiornamenti)), avvio::Risultato::Completato);
    // Comparing the whole list also catches a lamp lit twice or out of order.
    EXPECT_EQ(finestra.lampade, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // "ACME/../X" becomes the single folder name "ACME_.._X": with the slashes replaced, the two
    // dots can no longer climb out of DirIN.
    EXPECT_TRUE(QDir(main_prg::DirIN + "ACME_.._X/GAS/backup").exists());
    EXPECT_TRUE(QDir(main_prg::DirOUT + "ACME_.._X/GAS/backup").exists());
    // A supply without a letter or a digit gives its contract no level of its own: no folder at all.
    EXPECT_FALSE(QDir(main_prg::DirIN + "SENZA FORNITURA").exists());
    EXPECT_FALSE(QDir(main_prg::DirOUT + "SENZA FORNITURA").exists());
    EXPECT_FALSE(QDir(main_prg::DirIN + "-").exists());
    EXPECT_EQ(main_prg::DirFOTO, main_prg::DirPrg + "FOTO/");
    EXPECT_EQ(main_prg::Sede_Nome, "Nord");
    EXPECT_EQ(aggiornamenti, 0);
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
}

// The tables the start can go on without are named in one box at its end.
TEST_F(AvvioFasi, TabelleNonCaricateDetteUnaVolta)
{
    avvio::Servizi s = tuttoBene(&aggiornamenti);
    // Both loads fail in the same run, to show that one box lists them together, separated by a
    // comma.
    s.CaricaLocalita = s.CaricaLocazioni = [] { return false; };
    EXPECT_EQ(avvio::EseguiFasi(finestra, s), avvio::Risultato::Completato);
    ASSERT_EQ(port.messages().size(), 1) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("!", "Non è stato possibile caricare le località, le locazioni."))
        << port.dump().toStdString();
    // The users are not loaded again before an import: the box does not say they are.
    port.clear();
    // Starts from fresh services, otherwise the two failures above would still be in force and
    // change the text of the box.
    s = tuttoBene(&aggiornamenti);
    s.CaricaUtilizzatori = [] { return false; };
    EXPECT_EQ(avvio::EseguiFasi(finestra, s), avvio::Risultato::Completato);
    ASSERT_EQ(port.messages().size(), 1) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("!", "caricare gli utilizzatori: i loro nomi non saranno mostrati fino al prossimo avvio"))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("!", "prima di ogni importazione")) << port.dump().toStdString();
}

TEST_F(AvvioFasi, TheWorkstationDescriptionStandsInForAnOperatorNeverStored)
{
    struct Caso {
        QString memorizzato, atteso;
    };
    for (const Caso &c : {Caso{"", "Postazione"}, Caso{"Ufficio 3", "Ufficio 3"}}) {
        SCOPED_TRACE(c.memorizzato.toStdString());
        // An empty operator takes the description of the workstation, "Postazione"; "Ufficio 3" is
        // already stored and must survive the start.
        main_prg::operatore = c.memorizzato;
        EXPECT_EQ(avvio::EseguiFasi(finestra, tuttoBene(&aggiornamenti)), avvio::Risultato::Completato);
        EXPECT_EQ(main_prg::operatore, c.atteso);
    }
    // SetUp does not assign this global, so the last value would leak into the following tests.
    main_prg::operatore.clear();
}

TEST_F(AvvioFasi, AMissingSettingLeadsThroughTheLockToTheConfigurationScreen)
{
    main_prg::ftp_user.clear();
    // The screen supplies the missing setting before it returns true; the phases can then pass the
    // check that stopped them at 14, and the screen opens only once.
    finestra.configura = [] {
        main_prg::ftp_user = "utente";
        return true;
    };
    EXPECT_EQ(avvio::EseguiFasi(finestra, tuttoBene(&aggiornamenti)), avvio::Risultato::Completato);
    EXPECT_EQ(finestra.configurazioni, 1);
    EXPECT_TRUE(port.saw("!", "[ Fase: 14 ]"));
}

TEST_F(AvvioFasi, RefusedLockEndsTheProgram)
{
    // This folder is never created, which stops the start at phase 3 and brings up the lock.
    main_prg::DirPrg = dir.path() + "/manca/";
    avvio::Servizi s = tuttoBene(&aggiornamenti);
    s.VerificaPasswordAdmin = [] { return false; };
    EXPECT_EQ(avvio::EseguiFasi(finestra, s), avvio::Risultato::Termina);
    EXPECT_TRUE(port.saw("!", "[ Fase: 3 ]"));
    EXPECT_TRUE(port.saw("!", "Non hai il permesso di accedere al sistema ZUX 4"));
}

TEST_F(AvvioFasi, AFailedLoadRetriesOnceAfterTheUpgradeCheckThenReports)
{
    // The fixture names no branch 21, so the start fails until the configuration screen puts
    // branch 1 back. The upgrade check runs once in between, and the error box for phase 29
    // appears before the screen.
    main_prg::Sede_id = "21";
    int volte = 0;
    finestra.configura = [&volte] {
        ++volte;
        main_prg::Sede_id = "1";
        return true;
    };
    EXPECT_EQ(avvio::EseguiFasi(finestra, tuttoBene(&aggiornamenti)), avvio::Risultato::Completato);
    EXPECT_EQ(aggiornamenti, 1);
    EXPECT_TRUE(port.saw("#", "Impossibile avviare il sistema alla fase [ 29 ]"));
    EXPECT_EQ(volte, 1);
}

TEST_F(AvvioFasi, AnUnreachableDatabaseAsksWhetherToRetry)
{
    avvio::Servizi s = tuttoBene(&aggiornamenti);
    int tentativi = 0;
    // The first call gives 1 > 1, false, and the second 2 > 1, true: one yes to the question is
    // enough.
    s.ConnettiPrincipale = [&tentativi] { return ++tentativi > 1; };
    port.answerYes();
    EXPECT_EQ(avvio::EseguiFasi(finestra, s), avvio::Risultato::Completato);
    EXPECT_TRUE(port.saw("?", "Connessione al database principale fallita"));
    // No: the lock and the configuration screen.
    tentativi = -100;
    port.answerNo();
    finestra.configura = [&tentativi] {
        tentativi = 5;
        return true;
    };
    EXPECT_EQ(avvio::EseguiFasi(finestra, s), avvio::Risultato::Completato);
    EXPECT_TRUE(port.saw("!", "[ Fase: 18 ]"));
}

TEST_F(AvvioFasi, ABranchDataSourceThatCannotBeWrittenIsFatal)
{
    avvio::Servizi s = tuttoBene(&aggiornamenti);
    // Ends the program, unlike a failed load of the localities, which the start only reports.
    s.CreaDsnSede = [] { return false; };
    EXPECT_EQ(avvio::EseguiFasi(finestra, s), avvio::Risultato::Termina);
    EXPECT_TRUE(port.saw("#", "Errore di sistema"));
}

TEST_F(AvvioFasi, WithoutAnApiTokenTheSchemaUpgradeRunsAndMayRestartThePhases)
{
    avvio::Servizi s = tuttoBene(&aggiornamenti);
    s.TokenApiVuoto = [] { return true; };
    int riavvii = 0;
    // Answers true, true, false: two restarts and so three passes, each of which logs its opening
    // and closing line once.
    s.AggiornamentoRichiedeRiavvio = [&riavvii] { return ++riavvii < 3; };
    EXPECT_EQ(avvio::EseguiFasi(finestra, s), avvio::Risultato::Completato);
    EXPECT_EQ(riavvii, 3);
    EXPECT_EQ(finestra.righe.count("Fine Agiornamenti"), 3);
    EXPECT_EQ(finestra.righe.count("Apertura del sistema"), 3);
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
}

// A fresh workstation knows its branch only from the branch table: what is logged before that waits
// and goes into the log named after the real branch; no file is named after the built-in one.
TEST_F(AvvioFasi, TheDailyLogOpensOnceTheBranchIsKnown)
{
    using namespace main_prg;
    const QString primaSede = Sede_Nome;
    // The branch table's name, and a branch that happens to bear the built-in name.
    for (const QString &nome : {QString("Nord"), SedePredefinita}) {
        SCOPED_TRACE(nome.toStdString());
        // The folder is emptied for each name because the check below expects exactly one file in
        // it.
        QDir(DirPrg + "Log").removeRecursively();
        QDir().mkpath(DirPrg + "Log");
        Fuzioni::TabellaSedi[1].sede_nome = nome;
        // Puts the name and the log back to the state before the branch is known, since the
        // previous round has already opened a file.
        Sede_Nome = SedePredefinita;
        RinviaFileLog();
        avvio::Servizi s = tuttoBene(&aggiornamenti);
        QStringList fileDuranteIlCaricamento;
        // This load runs before the branch name is taken from the table, so its line has to be
        // held back; the folder is listed at that very moment to prove that no file exists yet.
        s.CaricaEnti = [&] {
            ScriviLog("### Errore prima della sede");
            fileDuranteIlCaricamento = QDir(DirPrg + "Log").entryList(QDir::Files);
            return true;
        };
        EXPECT_EQ(avvio::EseguiFasi(finestra, s), avvio::Risultato::Completato);
        EXPECT_TRUE(fileDuranteIlCaricamento.isEmpty()) << fileDuranteIlCaricamento.join(", ").toStdString();
        EXPECT_TRUE(FileLog.endsWith(nome + "_1.log")) << FileLog.toStdString();
        EXPECT_EQ(QDir(DirPrg + "Log").entryList(QDir::Files), QStringList(QFileInfo(FileLog).fileName()));
        QFile oggi(FileLog);
        ASSERT_TRUE(oggi.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(oggi.readAll()).contains("### Errore prima della sede"));
        // A line logged later goes straight to it.
        ScriviLog("### Errore dopo");
        // The first read left the position at the end, so go back to the start to read the whole
        // file again.
        oggi.seek(0);
        EXPECT_TRUE(QString::fromUtf8(oggi.readAll()).contains("### Errore dopo"));
    }
    Fuzioni::TabellaSedi[1].sede_nome = "Nord";
    Sede_Nome = primaSede;
    FileLog.clear();
}

TEST_F(AvvioFasi, TheLogsAreDeletedOncePerStartNotAtEveryRetry)
{
    using namespace main_prg;
    QDir().mkpath(DirPrg + "Log");
    QFile vecchio(DirPrg + "Log/ieri.log");
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.close();
    FileLog = DirPrg + "Log/oggi.log";
    IdUtilizzatore = 1;
    NomeUtilizzatore = "TAVREK";
    avvio::Servizi s = tuttoBene(&aggiornamenti);
    int volte = 0;
    // Fails in the first pass and succeeds in the second, which gives two passes within a single
    // start.
    s.CaricaSedi = [&volte] { return ++volte > 1; };
    EXPECT_EQ(avvio::EseguiFasi(finestra, s), avvio::Risultato::Completato);
    EXPECT_EQ(aggiornamenti, 1);
    EXPECT_FALSE(QFile::exists(DirPrg + "Log/ieri.log"));
    QFile oggi(FileLog);
    // Were the logs deleted again at the retry, the line of the first pass would be gone and the
    // count below would be 1 instead of 2.
    ASSERT_TRUE(oggi.open(QIODevice::ReadOnly));
    // The lines of the failed pass are still there after the retry.
    EXPECT_EQ(QString::fromUtf8(oggi.readAll()).count("Analisi Cartelle Principali"), 2);
    IdUtilizzatore = 0;
    NomeUtilizzatore.clear();
    FileLog.clear();
}
