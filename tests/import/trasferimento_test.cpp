// The import run through the installation's web back end: the statements file sent by the
// multipart upload, by FTP or into a local folder, then run by the back end's import page (a
// loopback stand-in that runs it on the test database). A page that answers "ERROR", fails or does
// not answer in time leaves nothing of the run.

#include "import/FixtureImportazione.h"
#include "import/after/Pagine_Server.h"
#include "import/run/Trasferimento_Queries.h"
#include "platform/Http.h"
#include "startup/Gestione_FTP.h"
#include "startup/MySql.h"
#include "support/LocalServer.h"
#include "support/LogCatturato.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

using namespace importazione;

namespace {

const QString utenteFtp = "caricatore";
const QString passwordFtp = "Ftp-s3gr3t4&#";

} // namespace

class Backend : public zt::ImportazioneDbTest {
public:
    static void SetUpTestSuite()
    {
        zt::ImportazioneDbTest::SetUpTestSuite();
        cartellaServer = std::make_unique<QTemporaryDir>();
        web = std::make_unique<zt::LocalServer>(zt::testDataPath("support/backend_stub.py"),
                                                QStringList{cartellaServer->path()});
        ftp = std::make_unique<zt::LocalServer>(zt::testDataPath("platform/ftp_server.py"),
                                                QStringList{utenteFtp, passwordFtp, cartellaServer->path()});
    }
    static void TearDownTestSuite()
    {
        // Both servers go before the folder they were started on is deleted.
        web.reset();
        ftp.reset();
        cartellaServer.reset();
        zt::ImportazioneDbTest::TearDownTestSuite();
    }

protected:
    void SetUp() override
    {
        ImportazioneDbTest::SetUp();
        ASSERT_TRUE(web->ok()) << web->error().toStdString();
        ASSERT_TRUE(ftp->ok()) << ftp->error().toStdString();
        // The folder is emptied, not replaced, because the running servers were given its path.
        // This also drops the "mode" file and the recorded query, headers and body of an earlier
        // pass, so a test can't read stale ones.
        for (const QFileInfo &f :
             QDir(cartellaServer->path()).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            f.isDir() ? QDir(f.filePath()).removeRecursively() : QFile::remove(f.filePath());
        modalita("backend");
        main_prg::ftp_dir = web->url("/");
        // A name under ".invalid" never resolves, so a pass that tried FTP without pointing the
        // host at the local server could not succeed by accident.
        main_prg::ftp_host = "www.esempio.invalid";
        main_prg::ftp_user = "webservices";
        main_prg::ftp_password.clear();
        // Written back on each call because the failure test lowers it to 1000 for one of its
        // cases.
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "timeout_pagina_importazione_ms", "20000");
        contrattoFisso(30, "Acquedotto");
        // The lines are fixed width: 10 characters, then 20, then 8 digits, 38 in all.
        // leftJustified supplies the padding that keeps the later fields in their columns.
        consegna(30, "GIRO1.TXT",
                 {QString("M001").leftJustified(10) + QString("ROSSI").leftJustified(20) + "00000005",
                  QString("M002").leftJustified(10) + QString("VERDI").leftJustified(20) + "00000006"});
    }

    void modo(const QString &m) { ASSERT_TRUE(zt::writeFile(cartellaServer->path() + "/mode", m.toLatin1())); }
    QByteArray sulServer(const QString &nome) { return zt::readFile(cartellaServer->path() + "/" + nome); }
    QString statementsFile()
    {
        // entryList sorts by name unless told otherwise, so with several files this takes the
        // first by name; with none it returns an empty string, which the caller checks before
        // reading.
        const QStringList l = QDir(main_prg::DirIN + "/QUERIES").entryList({"*.SQL"}, QDir::Files);
        return l.isEmpty() ? QString() : main_prg::DirIN + "/QUERIES/" + l.first();
    }

    QString logText() const { return log->testo(); }

    // Created with the fixture object and not by SetUp, so in a looping test one capture spans all
    // the passes.
    std::unique_ptr<zt::LogCatturato> log = std::make_unique<zt::LogCatturato>();
    // Static because GoogleTest builds a new fixture object for each test, while the servers must
    // outlast them.
    static std::unique_ptr<QTemporaryDir> cartellaServer;
    static std::unique_ptr<zt::LocalServer> web, ftp;
};

std::unique_ptr<QTemporaryDir> Backend::cartellaServer;
std::unique_ptr<zt::LocalServer> Backend::web, Backend::ftp;

TEST_F(Backend, EveryTransportDeliversTheStatementsThatTheImportPageRuns)
{
    struct Caso {
        const char *azienda;
        // Read only by this test, to prepare the settings. The import is not told the transport
        // and has to arrive at it from Azienda and those settings.
        const char *via; // "http", "ftp", "locale"
    };
    const QList<Caso> casi{{"TESK", "http"}, {"VENDRUSA", "http"}, {"NORB", "ftp"}, {"XZ", "ftp"}, {"DEMO", "locale"}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.azienda);
        // Undoes the previous case: without it the local case would start with the FTP user and
        // password of the one before.
        SetUp();
        main_prg::Azienda = c.azienda;
        const QString via = c.via;
        if (via == "ftp") {
            main_prg::ftp_host = "127.0.0.1:" + QString::number(ftp->port());
            main_prg::ftp_user = utenteFtp;
            main_prg::ftp_password = passwordFtp;
            // SetUp has just removed all folders below the server's root, so this one is made
            // again for each FTP case.
            QDir(cartellaServer->path()).mkpath("ZUX_4");
        } else if (via == "locale") {
            // Here the two settings change roles: ftp_dir holds a plain folder path and ftp_host
            // the web address of the back end.
            main_prg::ftp_dir = cartellaServer->path() + "/";
            main_prg::ftp_host = web->url("/");
        }
        port.clear();
        const EsitoImportazione e = importa(tutti());
        ASSERT_TRUE(e.conclusa) << port.dump().toStdString() << logText().toStdString();
        // The last column is 1 and 2, in the order of the delivered lines, not the 5 and 6 those
        // lines end with.
        EXPECT_EQ(righe("select matricola, utente, sequenza from letture order by sequenza"),
                  (QStringList{"M001|ROSSI|1", "M002|VERDI|2"}));
        EXPECT_EQ(scalar(siteDb(), "select count(*) from importazione_letture"), "0");
        const QString query = QString::fromLatin1(sulServer("last_query.txt"));
        // Only the start of the name is compared, since the rest is the date and time of the run.
        EXPECT_TRUE(query.contains("nomezip=LAV_1_1_7_")) << query.toStdString();
        EXPECT_TRUE(query.contains("&db=" + dbs()->site)) << query.toStdString();
        // The database password reaches the page, encoded, and never the log.
        EXPECT_TRUE(query.contains("&password=" + platform::encodeQueryValue(MySql::Pwd))) << query.toStdString();
        EXPECT_FALSE(logText().contains(MySql::Pwd));
        EXPECT_FALSE(logText().contains(passwordFtp));
        // The next case compares the whole table with the same two rows, so these must not remain.
        exec(siteDb(), "delete from letture");
    }
}

TEST_F(Backend, TheMultipartBodyIsTheFileBetweenItsHeadAndTheClosingBoundary)
{
    main_prg::Azienda = "TESK";
    ASSERT_TRUE(importa(tutti()).conclusa) << port.dump().toStdString();
    const QString sql = statementsFile();
    ASSERT_FALSE(sql.isEmpty());
    const QByteArray file = zt::readFile(sql);
    const QByteArray corpo = sulServer("last_body.bin");
    // The expected body is spelled out byte by byte. The part is labelled application/zip, yet
    // what it carries is the .SQL file's own bytes, and its filename is the full local path.
    const QByteArray atteso = "--AaB03x\r\nContent-Disposition: attachment; name=\"userfile\"; filename=\"" +
                              QFileInfo(sql).absoluteFilePath().toLatin1() +
                              "\"\r\nContent-Transfer-Encoding: binary\r\nContent-Type: application/zip\r\n\r\n" +
                              file + "\r\n--AaB03x--";
    EXPECT_EQ(corpo, atteso);
    EXPECT_TRUE(corpo.endsWith("\n--AaB03x--"));
    const QString intestazioni = QString::fromLatin1(sulServer("last_headers.txt"));
    // dim_file counts the file alone, without the part's head and the closing boundary. The
    // newline ends the comparison at the last digit, so a size of 120 would not pass for 12.
    EXPECT_TRUE(intestazioni.startsWith("/upload_zip_query.php?dim_file=" + QString::number(file.size()) + "\n"))
        << intestazioni.toStdString();
    EXPECT_TRUE(intestazioni.contains("Content-Type: multipart/form-data, boundary=AaB03x"))
        << intestazioni.toStdString();
}

TEST_F(Backend, TheWebActivityWindowShowsTheTransferAndClosesBeforeAnyMessage)
{
    QStringList visto;
    qint64 avanzato = 0;
    AttivitaWeb.mostra = [&](const QString &t, bool barra) { visto << t + (barra ? "" : " (senza barra)"); };
    AttivitaWeb.avanza = [&](qint64 fatto, qint64) { avanzato = qMax(avanzato, fatto); };
    // Recording the number of questions asked so far turns the order of events into text: a
    // message shown before the closing would raise the count in the expected string.
    AttivitaWeb.chiudi = [&] { visto << "chiusa dopo " + QString::number(port.messages().size()) + " domande"; };
    main_prg::Azienda = "NORB";
    main_prg::ftp_host = "127.0.0.1:" + QString::number(ftp->port());
    main_prg::ftp_user = utenteFtp;
    main_prg::ftp_password = passwordFtp;
    ASSERT_TRUE(importa(tutti()).conclusa) << port.dump().toStdString();
    // The confirmation was the only question before the window closed.
    EXPECT_EQ(visto, (QStringList{"Trasferimento file sul WEB, prego attendere...",
                                  "Importazione delle letture, prego attendere...", "chiusa dopo 1 domande"}));
    EXPECT_GT(avanzato, 0);

    visto.clear();
    port.clear();
    // Called directly, without a whole import, this step opens the window with no progress bar and
    // asks nothing, hence 0 after the port was cleared.
    EXPECT_TRUE(scrivi_su_letture_rilevazioni("1"));
    EXPECT_EQ(visto,
              (QStringList{"Importazione rilevazioni...attendere prego (senza barra)", "chiusa dopo 0 domande"}));
    // The hooks are global and capture this test's locals by reference, so they must not stay set
    // once those locals are gone.
    AttivitaWeb = {};
}

TEST_F(Backend, AFailingImportPageLeavesNothingOfTheRun)
{
    struct Caso {
        const char *modo;
        const char *tempo;
        const char *messaggio;
        // Appended to the web root to form ftp_dir. Both "NOT_OK" and "TOKEN" contain the letters
        // OK, so a mere substring search in the upload's answer would take them for success.
        const char *pagine = ""; // the folder of the back end's pages
    };
    const QList<Caso> casi{{"ERROR", "20000", "ERRORE IMPORTAZIONE LAVORAZIONE"},
                           {"500", "20000", "Errore nel trasferire le query sul web"},
                           {"SLOW", "1000", "Errore nel trasferire le query sul web"},
                           // An upload answer that holds the two letters is no "OK".
                           {"", "20000", "Errore nel trasferire le query sul web", "testo/NOT_OK/"},
                           {"", "20000", "Errore nel trasferire le query sul web", "testo/TOKEN/"}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.modo) + c.pagine);
        SetUp();
        main_prg::ftp_dir = web->url(QString("/") + c.pagine);
        main_prg::Azienda = "TESK";
        // This and the mode must follow SetUp, which writes 20000 again and deletes the mode file.
        // The short limit makes the slow page time out after one second.
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "timeout_pagina_importazione_ms", c.tempo);
        modo(c.modo);
        port.clear();
        const QByteArray prima = platform::HttpClient().get(web->url("/requests")).body;
        const EsitoImportazione e = importa(tutti());
        EXPECT_FALSE(e.conclusa);
        EXPECT_TRUE(port.saw("#", QString::fromUtf8(c.messaggio))) << port.dump().toStdString();
        // An upload that was not taken is not followed by the import page.
        if (*c.pagine) {
            EXPECT_EQ(platform::HttpClient().get(web->url("/requests")).body, prima);
        }
        nienteRimasto();
        // The delivered file stays in the contract's folder, so the import can be repeated.
        EXPECT_TRUE(QFileInfo::exists(cartellaContratto(30) + "/GIRO1.TXT"));
        modo("");
    }
}

TEST_F(Backend, TheImportPageAddressFollowsTheInstallation)
{
    const QString pwd = MySql::Pwd;
    // Characters with a meaning in a query string: unencoded, "&" would end the value and "#" the
    // whole query. They must arrive as %26, %23, %2B and, for the space, %20.
    MySql::Pwd = "p&w#+ d";
    main_prg::ftp_dir = "https://esempio.invalid/";
    // A fixed moment makes the names predictable: 58 and 15 March 2024, 09:30:12 give
    // LAV_58_1_7_20240315_093012, and the two names differ only in their extension.
    const NomiQueries n = NomiFileQueries(58, QDateTime(QDate(2024, 3, 15), QTime(9, 30, 12)));
    EXPECT_EQ(n.mem, "LAV_58_1_7_20240315_093012.SQL");
    EXPECT_EQ(n.web, "LAV_58_1_7_20240315_093012.zip");
    struct Caso {
        const char *azienda;
        const char *inizio;
        const char *nomezip;
    };
    // TAVREK and TESK call the same page but name different files, the .SQL and the .zip. HOVU has
    // its own page, whose query opens with the file name.
    const QList<Caso> casi{
        {"TAVREK",
         "https://esempio.invalid/importa_lavorazione_senza_dezip.php?server=", "LAV_58_1_7_20240315_093012.SQL"},
        {"TESK", "https://esempio.invalid/importa_lavorazione_senza_dezip.php?server=127.0.0.1&",
         "LAV_58_1_7_20240315_093012.zip"},
        {"HOVU", "https://esempio.invalid/importa_lavorazione_hovu.php?nomezip=", "LAV_58_1_7_20240315_093012.zip"},
        {"ALTRA", "https://esempio.invalid/importa_lavorazione.php?server=", "LAV_58_1_7_20240315_093012.zip"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.azienda);
        main_prg::Azienda = c.azienda;
        QString perLog;
        const QString a = IndirizzoPaginaImportazione(n, false, &perLog);
        EXPECT_TRUE(a.startsWith(c.inizio)) << a.toStdString();
        EXPECT_TRUE(a.contains(QString(c.nomezip))) << a.toStdString();
        EXPECT_TRUE(a.endsWith("&demo=NO")) << a.toStdString();
        EXPECT_FALSE(perLog.contains("p%26w")) << perLog.toStdString();
        // HOVU is left out of the password checks; the test above, that the log text lacks the
        // encoded password, still covers it.
        if (QString(c.azienda) != "HOVU") {
            EXPECT_TRUE(a.contains("&password=p%26w%23%2B%20d&")) << a.toStdString();
            EXPECT_TRUE(perLog.contains("&password=*****&")) << perLog.toStdString();
        }
    }
    EXPECT_TRUE(ModalitaLocale("/srv/zux/"));
    EXPECT_TRUE(ModalitaLocale("file:///srv/zux/"));
    EXPECT_TRUE(ModalitaLocale("C:\\inetpub\\zux\\"));
    EXPECT_FALSE(ModalitaLocale("https://esempio.invalid/"));
    // A drive letter and colon alone do not count as a local folder; the accepted Windows example
    // goes on with a backslash and a path.
    EXPECT_FALSE(ModalitaLocale("C:"));
    // The password is global and the other tests use it, so the saved value goes back.
    MySql::Pwd = pwd;
}
