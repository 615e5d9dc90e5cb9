// The delivery of result files: the multipart uploads to the web back end (a loopback stand-in
// that keeps every request and answers as told), the FTP exchange folders (a loopback FTP server),
// and the publication that chooses between them. A delivery counts only on the server's success.

#include "export/delivery/Ftp_Scambio.h"
#include "export/delivery/Pubblicazione_Risultati.h"
#include "export/delivery/Upload_Risultati.h"
#include "platform/WriteProbe.h"
#include "platform/Zip.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/windows/Attivita_Web.h"
#include "startup/Gestione_FTP.h"
#include "startup/Installazione.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LocalServer.h"
#include "support/LogCatturato.h"
#include "support/ScriptedPort.h"
#include "support/TestDb.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <memory>

using namespace esportazione;

namespace {

// The same login is handed to the loopback FTP server when the suite starts and to main_prg before
// each test, so the two sides agree unless a test changes one of them on purpose.
const QString utenteFtp = "consegne";
const QString passwordFtp = "Ftp-Pw!s3gr3ta";
const QString token = "Bearer tok-9f8e7d";

struct Richiesta {
    QString path, query;
    QHash<QString, QString> intestazioni;
    QByteArray corpo;
};

} // namespace

// Fixture for the tests that talk to a server. The two servers and their folders are static and
// live for the whole suite, while the local folder, the scripted port and the window counters are
// new for each test. What a test changes in the main_prg globals listed in SetUp is put back by
// the next SetUp.
class Consegna : public ::testing::Test {
public:
    // The folders come first because their paths are start arguments of the servers. A server that
    // fails to start is not reported here: SetUp checks ok() and stops each test with the server's
    // own error text.
    static void SetUpTestSuite()
    {
        cartellaWeb = std::make_unique<QTemporaryDir>();
        cartellaFtp = std::make_unique<QTemporaryDir>();
        web = std::make_unique<zt::LocalServer>(zt::testDataPath("export/upload_server.py"),
                                                QStringList{cartellaWeb->path()});
        ftp = std::make_unique<zt::LocalServer>(zt::testDataPath("platform/ftp_server.py"),
                                                QStringList{utenteFtp, passwordFtp, cartellaFtp->path()});
    }
    static void TearDownTestSuite()
    {
        // Servers before folders, so that no folder is deleted while a server still works in it.
        web.reset();
        ftp.reset();
        cartellaWeb.reset();
        cartellaFtp.reset();
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(web->ok()) << web->error().toStdString();
        ASSERT_TRUE(ftp->ok()) << ftp->error().toStdString();
        // Empties the folders without deleting them, since the running servers keep using these
        // paths. The request files go too, which lets a test count its requests from 1. Without
        // QDir::Hidden the listing skips dot files on Unix, so a test that writes one must remove
        // it itself.
        for (QTemporaryDir *d : {cartellaWeb.get(), cartellaFtp.get()})
            for (const QFileInfo &f : QDir(d->path()).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
                f.isDir() ? QDir(f.filePath()).removeRecursively() : QFile::remove(f.filePath());
        main_prg::Azienda = "VELMUDA";
        main_prg::Sede_id = "1";
        // Despite its name, this is the web address in front of the query page: with "/pagine/"
        // the request arrives at "/pagine/upload_letture_zip_query.php".
        main_prg::ftp_dir = web->url("/pagine/");
        main_prg::ftp_host = "127.0.0.1:" + QString::number(ftp->port());
        main_prg::ftp_user = utenteFtp;
        main_prg::ftp_password = passwordFtp;
        main_prg::TokenApi = token;
        // Twenty seconds leave room for a slow machine; the test of the late answer lowers the
        // value to one second, and this line restores it for the next test.
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "timeout_upload_risultati_ms", "20000");
        // The hooks replace the "web activity" window by two counters. They capture this fixture,
        // so TearDown has to clear them before the object goes away, or a later call would reach a
        // destroyed test.
        Fuzioni::AttivitaWeb.mostra = [this](const QString &, bool) { ++finestreAperte; };
        Fuzioni::AttivitaWeb.chiudi = [this] { ++finestreChiuse; };
    }
    void TearDown() override
    {
        Fuzioni::AttivitaWeb = {};
        // Holds for the failing deliveries too: a path that returns early without closing its
        // window leaves the counters unequal. A test that opens no window passes with 0 and 0.
        EXPECT_EQ(finestreAperte, finestreChiuse);
        EXPECT_FALSE(Gestione_FTP::FtpConnesso) << "the FTP connection was left open";
    }

    static void risposta(const QString &testo) { zt::writeFile(cartellaWeb->path() + "/answer", testo.toUtf8()); }

    // Reads request_1.json, request_2.json and so on up to the first number missing, in order of
    // arrival. The list is built anew from disk at each call and includes the requests of earlier
    // steps of the same test, so sizes grow: 1 after the first publication, 2 after the second.
    static QList<Richiesta> richieste()
    {
        QList<Richiesta> r;
        for (int n = 1; QFile::exists(cartellaWeb->path() + "/request_" + QString::number(n) + ".json"); ++n) {
            const QJsonObject o =
                QJsonDocument::fromJson(zt::readFile(cartellaWeb->path() + "/request_" + QString::number(n) + ".json"))
                    .object();
            Richiesta q{o["path"].toString(),
                        o["query"].toString(),
                        {},
                        QByteArray::fromBase64(o["body"].toString().toLatin1())};
            // Each header is stored as a [name, value] pair. Names are lowered because HTTP does
            // not distinguish case in them; if a name is repeated, the last value wins.
            for (const QJsonValue &h : o["headers"].toArray())
                q.intestazioni[h.toArray()[0].toString().toLower()] = h.toArray()[1].toString();
            r << q;
        }
        return r;
    }

    // Writes a file into this test's own folder and returns its full path. The check is an EXPECT
    // because gtest's ASSERT macros return without a value and cannot be used in a function that
    // returns one.
    QString fileLocale(const QString &nome, const QByteArray &dati)
    {
        const QString p = locale.filePath(nome);
        EXPECT_TRUE(zt::writeFile(p, dati));
        return p;
    }

    // Path on disk of what an FTP client sees under "percorso" from its login folder.
    QString sulServer(const QString &percorso) const { return cartellaFtp->path() + "/" + percorso; }

    static std::unique_ptr<QTemporaryDir> cartellaWeb, cartellaFtp;
    static std::unique_ptr<zt::LocalServer> web, ftp;
    // Removed with the fixture after each test, so local files left by a refused delivery do not
    // reach the next one.
    QTemporaryDir locale;
    // Records the messages shown to the user; the tests look for those of kind "#", and clear the
    // record between steps so that a count belongs to one step.
    zt::ScriptedPort port;
    int finestreAperte = 0, finestreChiuse = 0;
};

std::unique_ptr<QTemporaryDir> Consegna::cartellaWeb, Consegna::cartellaFtp;
std::unique_ptr<zt::LocalServer> Consegna::web, Consegna::ftp;

TEST(UploadRisultati, BodiesAndAddressesByteForByte)
{
    // The explicit length keeps the zero byte inside the data: 4 + 2 + 1 + 3 = 10 bytes. Built
    // from the literal alone, the array would end before the zero, after 6 bytes.
    const QByteArray dati("PK\x03\x04\r\n\0zip", 10);
    // The file name goes out in Latin-1: "è" is the single byte E8, where UTF-8 would give C3 A8.
    // The name is the whole local path, not just its last part.
    EXPECT_EQ(
        CorpoPaginaQuery("/out/giro è.zip", dati),
        QByteArray("--AaB03x\r\nContent-Disposition: attachment; name=\"userfile\"; filename=\"/out/giro \xE8.zip\""
                   "\r\nContent-Transfer-Encoding: binary\r\nContent-Type: application/zip\r\n\r\n") +
            dati + "\r\n--AaB03x--");
    // Here the body has two parts, and the folder "LETTURE/" plus the file id comes before the
    // file, which is named without a path.
    EXPECT_EQ(CorpoPaginaUpload("77", "a.zip", dati),
              QByteArray("--AaB03x\r\nContent-Disposition: form-data; name=\"directory\"\r\n\r\nLETTURE/77\r\n"
                         "--AaB03x\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.zip\"\r\n"
                         "Content-type: file\r\n\r\n") +
                  dati + "\r\n--AaB03x--");
    // The installation picks the page: "NORB_PROD" adds port 86 to the server and uses another
    // script. The slash of the folder value is encoded as well, so "LETTURE/77" becomes
    // "LETTURE%2F77".
    struct Caso {
        const char *server, *azienda, *file, *atteso;
    } casi[] = {
        {"https://be.example/", "DORVASCO", "x.zip",
         "https://be.example/fotoletture_web/upload_zip_norb2017.php?directory=LETTURE%2F77&file=x.zip&sede_id=2"},
        {"https://be.example/", "NORB_PROD", "x.zip",
         "https://be.example:86/fotoletture/upload_zip_multisede.php?directory=LETTURE%2F77&file=x.zip&sede_id=2"},
        // Values are encoded: a name with blanks or "&" cannot change the address.
        {"http://h/", "X", "a b&c=1.zip",
         "http://h/fotoletture_web/upload_zip_norb2017.php?directory=LETTURE%2F77&file=a%20b%26c%3D1.zip&sede_id=2"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.atteso);
        EXPECT_EQ(IndirizzoPaginaUpload(c.server, c.azienda, "77", c.file, "2"), QString(c.atteso));
    }
    EXPECT_EQ(IndirizzoPaginaQuery("http://h/p/", 1234, "9"),
              "http://h/p/upload_letture_zip_query.php?dim_file=1234&indice_file=9");
    // Both kinds of separator are cut, whatever the platform the test runs on; a name without a
    // separator comes back whole.
    EXPECT_EQ(NomeDaPercorso("C:\\OUT\\a.zip"), "a.zip");
    EXPECT_EQ(NomeDaPercorso("/out/b.zip"), "b.zip");
    EXPECT_EQ(NomeDaPercorso("c.zip"), "c.zip");
}

// Success needs both a 2xx status and "OK" in capitals as a word of its own. "200 NOT_OK" and "200
// TOKEN" contain the two letters and still fail, because the underscore and the neighbouring
// letters make them part of a longer word.
TEST_F(Consegna, TheUploadPageCountsOnlyA2xxAnswerHoldingOK)
{
    zt::LogCatturato log;
    const QByteArray dati = "contenuto\r\ndel zip";
    const QString file = fileLocale("giro_12.zip", dati);
    // "messaggio" tells whether the upload itself shows the error. It does so for a status outside
    // 2xx; a 200 whose body lacks the word just returns false, and the caller has to act on the
    // result.
    struct Caso {
        const char *risposta;
        bool esito;
        bool messaggio;
    } casi[] = {
        {"200 UPLOAD OK", true, false}, {"200 upload ok", false, false},
        {"200", false, false},          {"500 OK", false, true},      // an error page that happens to hold "OK"
        {"403 Forbidden", false, true}, {"200 NOT_OK", false, false}, // the two letters inside a word
        {"200 TOKEN", false, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.risposta);
        risposta(c.risposta);
        port.clear();
        EXPECT_EQ(TRASFERISCI_FILE_LETTURE_IN_POST_LARAVEL(web->url("/"), "31", file), c.esito);
        EXPECT_EQ(port.saw("#", "Errore nel trasferire il file di spedizione sul WEB."), c.messaggio)
            << port.dump().toStdString();
    }
    const QList<Richiesta> r = richieste();
    // One request per row: a refused upload is not tried again.
    ASSERT_EQ(r.size(), 7);
    EXPECT_EQ(r[0].path, "/fotoletture_web/upload_zip_norb2017.php");
    const QUrlQuery q(r[0].query);
    EXPECT_EQ(q.queryItemValue("directory", QUrl::FullyDecoded), "LETTURE/31");
    EXPECT_EQ(q.queryItemValue("file"), "giro_12.zip");
    EXPECT_EQ(q.queryItemValue("sede_id"), "1");
    EXPECT_EQ(r[0].intestazioni["authorization"], token);
    EXPECT_EQ(r[0].intestazioni["accept"], "application/json");
    EXPECT_EQ(r[0].intestazioni["content-type"], "multipart/form-data, boundary=AaB03x");
    EXPECT_EQ(r[0].corpo, CorpoPaginaUpload("31", "giro_12.zip", dati));
    EXPECT_TRUE(log.contiene("Trasferimento File OUT tramite web service: " + file));
    // Searches for the value without "Bearer", so the check also catches a log line that prints
    // the bare token.
    EXPECT_FALSE(zt::TestoDelLog().contains("tok-9f8e7d")) << "the token reached the log";
}

TEST_F(Consegna, UploadFailuresBeforeAndAfterTheRequest)
{
    zt::LogCatturato log;
    // A blank path: nothing sent, nothing shown, only the log line.
    EXPECT_FALSE(TRASFERISCI_FILE_LETTURE_IN_POST("5", "  "));
    EXPECT_TRUE(port.messages().isEmpty());
    // Three blanks after the colon: one belongs to the log text and two are the path itself,
    // logged as it was given.
    EXPECT_TRUE(log.contiene("Trasferimento File OUT tramite web service:   "));
    // A file that is not there.
    EXPECT_FALSE(TRASFERISCI_FILE_LETTURE_IN_POST("5", locale.filePath("manca.zip")));
    EXPECT_TRUE(port.saw("#", "Errore nel trasferire il file di spedizione sul WEB.")) << port.dump().toStdString();
    EXPECT_TRUE(richieste().isEmpty());
    // A back end that does not answer in time, and one that is not there.
    const QString file = fileLocale("a.zip", "x");
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "timeout_upload_risultati_ms", "1000");
    // The delayed answer would count as a success, so a false result can come only from the
    // one-second limit.
    risposta("SLOW 200 OK");
    port.clear();
    EXPECT_FALSE(TRASFERISCI_FILE_LETTURE_IN_POST_LARAVEL(web->url("/"), "5", file));
    EXPECT_EQ(port.count("#"), 1);
    port.clear();
    // Nobody listens on this port, so the connection is refused at once rather than running into
    // the time limit.
    EXPECT_FALSE(TRASFERISCI_FILE_LETTURE_IN_POST_LARAVEL("http://127.0.0.1:" + QString::number(zt::unusedPort()) + "/",
                                                          "5", file));
    EXPECT_EQ(port.count("#"), 1);
}

// On this page the status alone decides: "200 caricato" is a success although it holds no "OK",
// unlike on the upload page.
TEST_F(Consegna, TheQueryPageTakesTheFileAnnouncedByItsPath)
{
    const QString file = fileLocale("giro_12.zip", "dati");
    risposta("200 caricato");
    EXPECT_TRUE(TRASFERISCI_FILE_LETTURE_IN_POST("44", file));
    risposta("500 errore");
    EXPECT_FALSE(TRASFERISCI_FILE_LETTURE_IN_POST("44", file));
    EXPECT_EQ(port.count("#"), 1);
    const QList<Richiesta> r = richieste();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].path, "/pagine/upload_letture_zip_query.php");
    // "dim_file" is the size in bytes, 4 for "dati", and "indice_file" is the file id.
    EXPECT_EQ(r[0].query, "dim_file=4&indice_file=44");
    EXPECT_EQ(r[0].corpo, CorpoPaginaQuery(file, "dati"));
    // The query page gets no token, although one is set for the whole fixture.
    EXPECT_FALSE(r[0].intestazioni.contains("authorization"));
    // A file id that holds the query's own signs reaches the page as one value.
    risposta("200 caricato");
    // Put into the address unencoded, this id would fall apart into indice_file=9, a second value
    // x=1 and a fragment after "#". The checks below want two values and the id intact.
    EXPECT_TRUE(TRASFERISCI_FILE_LETTURE_IN_POST("9&x=1 #", file));
    const QUrlQuery q(richieste().last().query);
    EXPECT_EQ(q.queryItemValue("indice_file", QUrl::FullyDecoded), "9&x=1 #");
    EXPECT_EQ(q.queryItemValue("dim_file"), "4");
    EXPECT_FALSE(q.hasQueryItem("x"));
    EXPECT_EQ(q.queryItems().size(), 2);
}

// The choice depends on installation, client and branch, and the file id "12" becomes the last
// folder where the path has one. For "BASE" the branch decides: 1 and 2 have a folder each, while
// 3 and the non-numeric "uno" have none.
TEST(FtpScambio, FoldersAndRenamingsByInstallationAndClient)
{
    using T = CartellaScambio::Tipo;
    // "da" and "a" are the extension to replace and the one that takes its place in the remote
    // name; both are empty where the name stays as it is. For "GORB" the first follows the local
    // file: ".hst", ".xls" and ".csv" each turn into ".zip".
    struct Caso {
        const char *azienda, *cliente, *sede, *locale;
        T tipo;
        const char *cartella, *da, *a;
    } casi[] = {
        {"BASE", "X", "1", "/o/a.csv", T::Cartella, "file_out/", "", ""},
        {"BASE", "X", "2", "/o/a.csv", T::Cartella, "file_out_me/", "", ""},
        {"BASE", "X", "3", "/o/a.csv", T::Nessuna, "", "", ""},
        {"BASE", "X", "uno", "/o/a.csv", T::Nessuna, "", "", ""},
        {"VELMUDA", "X", "1", "/o/a.dat", T::Cartella, "scambio_file/LETTURE/", "", ""},
        {"TRUMELA_TEST", "X", "1", "/o/a.csv", T::Cartella, "ILVO_VASTRONE_2017_RESTITUZIONE_DATI_TEST/LETTURE/12/",
         ".csv", ".zip"},
        {"TRUMELA_GOOGLE", "NORB2017", "1", "/o/a.csv", T::Cartella, "NORB_2017_RESTITUZIONE_DATI_TRUMELA/LETTURE/12/",
         ".csv", ".zip"},
        {"TRUMELA_GOOGLE", "ILVO VASTRONE 2017", "1", "/o/a.csv", T::Cartella,
         "ILVO_VASTRONE_2017_RESTITUZIONE_DATI/LETTURE/12/", ".csv", ".zip"},
        {"TRUMELA_GOOGLE", "JEB", "1", "/o/a.csv", T::Nessuna, "", "", ""},
        {"VUX", "X", "1", "/o/a.hst", T::Cartella, "fotoletture_web/zip/txt/12/", ".hst", ".zip"},
        {"VUX_GOOGLE", "X", "1", "/o/a.csv", T::Cartella, "fotoletture_web/zip/txt/12/", ".xls", ".zip"},
        {"GORB", "X", "1", "/o/a.hst", T::Cartella, "fotoletture_web/zip/12/", ".hst", ".zip"},
        {"GORB", "X", "1", "/o/a.xls", T::Cartella, "fotoletture_web/zip/12/", ".xls", ".zip"},
        {"GORB", "X", "1", "/o/invio_12.csv", T::Cartella, "fotoletture_web/zip/12/", ".csv", ".zip"},
        {"GPS", "NORB2017", "1", "/o/a.csv", T::Cartella, "NORB_RESTITUZIONE_DATI/LETTURE/12/", ".csv", ".zip"},
        {"TRUMELA", "NORB2017", "1", "/o/a.csv", T::Cartella, "public/www/NORB_RESTITUZIONE_DATI/LETTURE/12/", ".csv",
         ".zip"},
        {"TRUMELA", "ILVO VASTRONE 2017", "1", "/o/a.csv", T::Cartella,
         "ILVO_VASTRONE_2017_RESTITUZIONE_DATI/LETTURE/12/", ".csv", ".zip"},
        {"ZAQ_METERS", "JEB", "1", "/o/a.csv", T::NonPrevista, "", "", ""},
        {"ALTRA", "NORB2017", "1", "/o/a.csv", T::Nessuna, "", "", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.azienda) + " " + c.cliente + " " + c.locale);
        const CartellaScambio s = CartellaScambioFtp(c.azienda, c.cliente, c.sede, "12", c.locale);
        EXPECT_EQ(s.tipo, c.tipo);
        EXPECT_EQ(s.cartella, QString(c.cartella));
        EXPECT_EQ(s.da, QString(c.da));
        EXPECT_EQ(s.a, QString(c.a));
    }
    // Entries have the form local@remote and end with "|". A blank remote name ends the reading:
    // the third entry is dropped and so is the fourth, although it is well formed, which leaves 2.
    const QList<VoceFtp> v = VociFileVersoFtp("/a/1.csv@1.csv|/a/2.csv@2.csv|/a/3.csv@ |/a/4.csv@4.csv|");
    ASSERT_EQ(v.size(), 2);
    EXPECT_EQ(v[1].locale, "/a/2.csv");
    EXPECT_EQ(v[1].remoto, "2.csv");
    EXPECT_TRUE(VociFileVersoFtp("").isEmpty());
    // A first entry without "@" yields no entries at all, even with a complete one behind it.
    EXPECT_EQ(VociFileVersoFtp("/a/1.csv|/a/2.csv@2.csv|").size(), 0);
}

// For this installation a ".dat" takes along the ".csv" of the same name in the same folder. The
// list names two files and four are delivered, each companion right after its ".dat". The server
// folder is empty at the start, so "scambio_file/LETTURE" comes into being during the transfer.
TEST_F(Consegna, FtpSendsEachFileIntoItsFolderAndDeletesItOnceTheServerHasIt)
{
    zt::LogCatturato log;
    // More than 65,536 bytes, so a transfer that handled just one block of that size would fail
    // the comparison below.
    const QByteArray dat(70000, 'd');
    const QString a = fileLocale("invio_7.dat", dat);
    const QString b = fileLocale("invio_7.csv", "companion");
    const QString c = fileLocale("altro.dat", "secondo");
    const QString d = fileLocale("altro.csv", "compagno");
    const EsitoConsegna e =
        PUBBLICA_FILE_OUT_SUL_WEB(VoceListaFtp(a, "invio_7.dat") + VoceListaFtp(c, "altro.dat"), "7", "ENTE");
    EXPECT_TRUE(e.ok) << e.errore.toStdString() << port.dump().toStdString();
    EXPECT_EQ(e.consegnati, (QStringList{a, b, c, d}));
    EXPECT_EQ(zt::readFile(sulServer("scambio_file/LETTURE/invio_7.dat")), dat);
    EXPECT_EQ(zt::readFile(sulServer("scambio_file/LETTURE/invio_7.csv")), "companion");
    EXPECT_EQ(zt::readFile(sulServer("scambio_file/LETTURE/altro.csv")), "compagno");
    for (const QString &f : {a, b, c, d})
        EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    EXPECT_FALSE(zt::TestoDelLog().contains(passwordFtp)) << "the password reached the log";
}

TEST_F(Consegna, TheFirstFailureStopsTheTransferClosesTheConnectionAndNamesWhatWasNotSent)
{
    // A ".dat" whose companion is missing: the ".dat" is delivered, the rest is not.
    const QString a = fileLocale("invio_8.dat", "dat");
    const QString c = fileLocale("dopo.csv", "dopo");
    EsitoConsegna e =
        PUBBLICA_FILE_OUT_SUL_WEB(VoceListaFtp(a, "invio_8.dat") + VoceListaFtp(c, "dopo.csv"), "8", "ENTE");
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.consegnati, QStringList{a});
    // The missing companion is named although it does not exist locally, since it was due next;
    // the entries never reached follow it.
    EXPECT_EQ(e.nonConsegnati, (QStringList{locale.filePath("invio_8.csv"), c}));
    EXPECT_TRUE(QFile::exists(c));
    EXPECT_FALSE(QFile::exists(sulServer("scambio_file/LETTURE/dopo.csv")));
    EXPECT_EQ(port.count("#"), 1);

    // A branch without an exchange folder, and a client without a foreseen folder.
    struct Caso {
        const char *azienda, *sede, *cliente, *log;
    } casi[] = {
        {"BASE", "3", "ENTE", nullptr},
        {"ZAQ_METERS", "1", "JEB", "### Errore CARTELLA REMOTA DI SCAMBIO NON PREVISTA PER L'ENTE: JEB"},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.azienda);
        zt::LogCatturato log;
        port.clear();
        main_prg::Azienda = k.azienda;
        main_prg::Sede_id = k.sede;
        e = PUBBLICA_FILE_OUT_SUL_WEB(VoceListaFtp(c, "dopo.csv"), "8", k.cliente);
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.nonConsegnati, QStringList{c});
        EXPECT_EQ(port.count("#"), 1);
        if (k.log) {
            EXPECT_TRUE(log.contiene(k.log)) << log.testo().toStdString();
            EXPECT_TRUE(port.saw("#", "[]")) << port.dump().toStdString();
        }
    }
    // The server refuses the file (a folder holds its name): the connection is closed all the same.
    main_prg::Azienda = "VELMUDA";
    // A folder with the file's name makes the server reject the upload after login and folder
    // change have succeeded, so the connection is open when the failure comes.
    QDir().mkpath(sulServer("scambio_file/LETTURE/dopo.csv"));
    port.clear();
    e = PUBBLICA_FILE_OUT_SUL_WEB(VoceListaFtp(c, "dopo.csv"), "8", "ENTE");
    EXPECT_FALSE(e.ok);
    EXPECT_FALSE(Gestione_FTP::FtpConnesso);
    EXPECT_TRUE(QFile::exists(c));
    EXPECT_EQ(port.count("#"), 1);
    // An empty list: nothing sent, no message.
    port.clear();
    e = PUBBLICA_FILE_OUT_SUL_WEB("", "8", "ENTE");
    EXPECT_TRUE(e.ok);
    EXPECT_TRUE(port.messages().isEmpty());
    // A wrong password: no connection, the file stays.
    main_prg::Azienda = "BASE";
    // "BASE" with branch 1 has an exchange folder, so the delivery gets as far as the login and
    // fails there, not at the choice of folder.
    main_prg::Sede_id = "1";
    main_prg::ftp_password = "sbagliata";
    e = PUBBLICA_FILE_OUT_SUL_WEB(VoceListaFtp(c, "dopo.csv"), "8", "ENTE");
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(QFile::exists(c));
}

// The client's exchange folder cannot be entered (a file holds its name): nothing counts as
// delivered and nothing lands in the login folder; the local file stays.
TEST_F(Consegna, AFolderThatCannotBeEnteredDeliversNothing)
{
    // The file takes the place of the first folder in "scambio_file/LETTURE/", so that folder can
    // be neither entered nor created.
    ASSERT_TRUE(zt::writeFile(sulServer("scambio_file"), "un file"));
    const QString a = fileLocale("invio_10.csv", "dieci");
    const EsitoConsegna e = PUBBLICA_FILE_OUT_SUL_WEB(VoceListaFtp(a, "invio_10.csv"), "10", "ENTE");
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.consegnati.isEmpty());
    EXPECT_EQ(e.nonConsegnati, QStringList{a});
    EXPECT_TRUE(QFile::exists(a));
    // If the failed change of folder were ignored, the upload would land here, in the login
    // folder.
    EXPECT_FALSE(QFile::exists(sulServer("invio_10.csv")));
    EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
}

// A transfer the server keeps only in part (it lists the file with fewer bytes) is no delivery:
// the local file stays, the file is named as not delivered and nothing after it is sent.
TEST_F(Consegna, APartialUploadIsNotDeliveredAndTheLocalFileStays)
{
    const QString tronca = cartellaFtp->path() + "/.tronca";
    ASSERT_TRUE(zt::writeFile(tronca, "10"));
    // SetUp does not list dot files on Unix, so this one would go on cutting the uploads of later
    // tests. The guard removes it even when an ASSERT leaves the test early.
    const auto togli = qScopeGuard([&] { QFile::remove(tronca); });
    const QString a = fileLocale("invio_9.dat", QByteArray(5000, 'p'));
    const QString c = fileLocale("dopo_9.csv", "dopo");
    const EsitoConsegna e =
        PUBBLICA_FILE_OUT_SUL_WEB(VoceListaFtp(a, "invio_9.dat") + VoceListaFtp(c, "dopo_9.csv"), "9", "ENTE");
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.consegnati.isEmpty());
    // The companion "invio_9.csv" is not named here: the ".dat" itself failed, so its companion
    // was never looked for.
    EXPECT_EQ(e.nonConsegnati, (QStringList{a, c}));
    EXPECT_EQ(zt::readFile(a).size(), 5000);
    EXPECT_TRUE(QFile::exists(c));
    // The cut file stays on the server, so its presence there proves nothing; the size is what
    // tells.
    EXPECT_EQ(zt::readFile(sulServer("scambio_file/LETTURE/invio_9.dat")).size(), 4990);
    EXPECT_FALSE(QFile::exists(sulServer("scambio_file/LETTURE/dopo_9.csv")));
    EXPECT_TRUE(port.saw("#", "il file invio_9.dat non risulta completo sul server")) << port.dump().toStdString();
}

// The user matters for "HOVU" and "BOFU": "webservices" leads to the query page, another user to
// FTP. "NORB_PROD" needs the client "NORB2017" to reach its back end and otherwise falls to FTP.
// The "JUX" clients pack an archive first, with a different package for "JUX" and "JUX_2024".
TEST(Pubblicazione, ChannelsAndUploadCopyName)
{
    struct Caso {
        const char *azienda, *cliente, *utente;
        Canale canale;
    } casi[] = {
        {"HOVU", "X", "webservices", Canale::PaginaQuery},
        {"BOFU", "NORB2017", "webservices", Canale::PaginaQuery},
        {"HOVU", "X", "altro", Canale::Ftp},
        {"NORB_GOOGLE", "X", "", Canale::BackEnd1},
        {"DORVASCO", "NORB2017", "", Canale::BackEnd2},
        {"DORVASCO_TEST", "NORB2017", "", Canale::BackEnd2},
        {"NORB_PROD", "NORB2017", "", Canale::BackEnd3},
        {"NORB_PROD", "X", "", Canale::Ftp},
        {"TRUMELA_GOOGLE", "ILVO VASTRONE 2017", "", Canale::Ftp},
        {"X", "JUX", "", Canale::PacchettoServpsFtp},
        {"X", "JUX_2024", "", Canale::PacchettoReportFtp},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.azienda) + " " + c.cliente);
        EXPECT_EQ(CanalePubblicazione(c.azienda, c.cliente, c.utente), c.canale);
    }
    // The copy stays in the folder of the file and starts with the time as yyyyMMdd_HHmmss, padded
    // with zeros: 14:05:09 gives "140509". The blank becomes an underscore and ".csv" gives way to
    // the fixed ending.
    EXPECT_EQ(CopiaUpload("/out/ACQUA/giro 12.csv", "giro 12.csv", QDateTime({2024, 3, 3}, {14, 5, 9})),
              "/out/ACQUA/20240303_140509_giro_12_LETTURE_TRANCHE_TOTALE.zip");
}

TEST_F(Consegna, PublicationZipsPostsOrSendsAndTellsWhatWasNotDelivered)
{
    Fuzioni::RecordAppalto a;
    // Mixed case on purpose of the check: the table of channels writes "NORB2017", and this
    // spelling must reach the same back end.
    a.ente_nome = "NorB2017";
    a.pubblica_file_out_su_ftp = true;
    const QString out = fileLocale("giro 12.csv", "a;b;c\r\n");
    QStringList etichette;
    // The data refer to "a" rather than holding a copy: the later steps change "a" and expect the
    // next publication to follow. The fixed time makes the name of the copy known in advance.
    DatiPubblicazione d{a,
                        out,
                        "giro 12.csv",
                        "31",
                        "a;b;c",
                        "DORVASCO",
                        "",
                        {},
                        {},
                        QDateTime({2024, 3, 3}, {14, 5, 9}),
                        [&](const QString &t, bool mostra) { etichette << t + (mostra ? " (mostra)" : ""); }};
    main_prg::SalvaValoreInstallazione("upload_letture", "server2", web->url("/"));
    risposta("200 OK");
    EsitoPubblicazione e = pubblica_file_out_via_ftp_su_portale(d);
    EXPECT_TRUE(e.eseguita);
    EXPECT_TRUE(e.ok) << port.dump().toStdString();
    const QString zip = locale.filePath("giro 12.zip");
    const QString copia = locale.filePath("20240303_140509_giro_12_LETTURE_TRANCHE_TOTALE.zip");
    EXPECT_TRUE(QFile::exists(zip));
    // The upload file is an exact copy of the archive under a dated name; both remain after a
    // successful upload.
    EXPECT_EQ(zt::readFile(copia), zt::readFile(zip));
    EXPECT_EQ(etichette, (QStringList{"compressione file letture in corso.... (mostra)", "compressione file terminata",
                                      "inizio caricamento flusso tramite webservice...",
                                      "fine caricamento flusso tramite webservice"}));
    ASSERT_EQ(richieste().size(), 1);
    EXPECT_EQ(QUrlQuery(richieste()[0].query).queryItemValue("file"),
              "20240303_140509_giro_12_LETTURE_TRANCHE_TOTALE.zip");

    // The back end refuses: the run is told, the files stay.
    zt::LogCatturato log;
    risposta("200 KO");
    // Number of the write that makes the copy, learned in this run so that the next one can make
    // exactly that write fail. It stays 0 if no write to "copia" is seen.
    qint64 k = 0;
    {
        const platform::writeprobe::Watch w;
        e = pubblica_file_out_via_ftp_su_portale(d);
        for (const platform::writeprobe::Write &s : w.writes())
            if (s.path == copia)
                k = s.number;
    }
    EXPECT_FALSE(e.ok);
    // The result names the original ".csv", not the archive or its dated copy.
    EXPECT_EQ(e.nonConsegnati, QStringList{out});
    EXPECT_TRUE(port.saw("#", " \r\nLa spedizione viene interrotta!")) << port.dump().toStdString();
    EXPECT_TRUE(log.contiene("### Stringa OUT che ha dato errore: a;b;c"));
    EXPECT_TRUE(QFile::exists(copia));

    // The copy for the back end not made (the disk full): nothing is sent, the run is told and marked.
    ASSERT_GT(k, 0);
    risposta("200 OK");
    port.clear();
    {
        main_prg::CorsaUnMessaggio corsa;
        platform::writeprobe::Watch w;
        // Relies on this run making the same writes in the same order as the one observed; the
        // check on w.failed() confirms that the copy was hit. An added or moved write needs no
        // change here, since the number is learned anew.
        w.failAt(k);
        e = pubblica_file_out_via_ftp_su_portale(d);
        EXPECT_EQ(w.failed().path, copia);
        EXPECT_TRUE(corsa.Guasto().contains("impossibile copiare")) << corsa.Guasto().toStdString();
    }
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.nonConsegnati, QStringList{out});
    EXPECT_TRUE(port.saw("#", " \r\nLa spedizione viene interrotta!")) << port.dump().toStdString();
    // The two runs before left a copy with this very name, so a failed copy must not leave the old
    // one standing as if it were new.
    EXPECT_FALSE(QFile::exists(copia));
    EXPECT_EQ(richieste().size(), 2);

    // A server that is not set is a failed upload too, never a silent success.
    main_prg::SalvaValoreInstallazione("upload_letture", "server2", "");
    port.clear();
    EXPECT_FALSE(pubblica_file_out_via_ftp_su_portale(d).ok);
    EXPECT_EQ(port.count("#"), 1);

    // The flag off: nothing happens.
    a.pubblica_file_out_su_ftp = false;
    etichette.clear();
    // "eseguita" separates a publication that was not asked for from one that was tried and
    // failed, which reports its failure in "ok".
    EXPECT_FALSE(pubblica_file_out_via_ftp_su_portale(d).eseguita);
    EXPECT_TRUE(etichette.isEmpty());

    // A JUX contract with another pattern ships nothing.
    a.pubblica_file_out_su_ftp = true;
    a.ente_nome = "JUX";
    a.appalto_pattern_out = "*.csv";
    d.listaFtp = VoceListaFtp(out, "giro 12.csv");
    e = pubblica_file_out_via_ftp_su_portale(d);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(QFile::exists(out));
    EXPECT_EQ(richieste().size(), 2);
}

// Packs three files into one archive and sends that. The ".hst" with "contps" in its name is not
// passed in: the publication finds it from the "servps" one beside it. The report is given by its
// own path and lies in another folder.
TEST_F(Consegna, JuxPacksTheSplitFilesAndTheReportThenSendsTheArchiveByFtp)
{
    Fuzioni::RecordAppalto a;
    a.ente_nome = "JUX";
    a.pubblica_file_out_su_ftp = true;
    a.appalto_pattern_out = "*servps*.hst";
    a.fornitura_id = "A";
    QDir(locale.path()).mkpath("Cartella");
    const QString servps = fileLocale("Cartella/giro_servps_3.hst", "servizi");
    const QString contps = fileLocale("Cartella/giro_contps_3.hst", "contatori");
    const QString report = fileLocale("report_avvisi.csv", "report");
    const QString archivio = locale.filePath("Cartella/giro_servps_3.zip");
    main_prg::Azienda = "VUX";
    // This delivery uses the host and account stored with the installation; they are set to the
    // same loopback server, so its folder shows the result.
    main_prg::SalvaValoreInstallazione("ftp_host_fissi", "host2", main_prg::ftp_host);
    main_prg::SalvaValoreInstallazione("ftp_H", "utente", utenteFtp);
    main_prg::SalvaValoreInstallazione("ftp_H", "password", passwordFtp);
    // The last value, the callback for the progress labels, is left empty: the publication has to
    // work without one.
    const DatiPubblicazione d{a,
                              servps,
                              "giro_servps_3.hst",
                              "9",
                              "r",
                              "VUX",
                              "",
                              report,
                              VoceListaFtp(servps, "giro_servps_3.hst"),
                              QDateTime::currentDateTime(),
                              {}};
    const EsitoPubblicazione e = pubblica_file_out_via_ftp_su_portale(d);
    EXPECT_TRUE(e.ok) << e.errore.toStdString() << port.dump().toStdString();
    // What counts as delivered is the archive alone, yet the three files packed in it are deleted
    // as well once it has been sent.
    EXPECT_EQ(e.consegnati, QStringList{archivio});
    for (const QString &f : {servps, contps, report, archivio})
        EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
    // The account of the installation's exchange area works from its own root.
    platform::ZipReader z(sulServer("9/giro_servps_3.zip"));
    ASSERT_TRUE(z.open()) << z.errorString().toStdString();
    QStringList nomi;
    for (const platform::ZipEntry &v : z.entries())
        nomi << v.name;
    // Sorted because the order inside the archive is not part of the check. The entries carry bare
    // names, with no trace of the local folders.
    nomi.sort();
    EXPECT_EQ(nomi, (QStringList{"giro_contps_3.hst", "giro_servps_3.hst", "report_avvisi.csv"}));
}
