/*
 * Exercises HttpClient against a local Python server, mostly through its /echo route, which
 * returns the received request as JSON; the tests can so check what crossed the wire, not what the
 * client meant to send. Other routes provoke fixed statuses, redirects, slow answers and
 * connections that break off. The server is shared by the suite, while the client and the
 * temporary folder are new for each test, so progress callbacks and timeouts do not carry over.
 * The limit on outside addresses is set by a free function and is the one setting a test has to
 * put back itself.
 */
#include "platform/Http.h"
#include "platform/Transfer.h"
#include "support/LocalServer.h"
#include "support/LogCatturato.h"
#include "support/SoloQuestaMacchina.h"
#include "support/TestDb.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using platform::FormPart;
using platform::HttpClient;
using platform::HttpResult;

namespace {

// The bytes the server's /download and /broken routes send.
QByteArray pattern(int n)
{
    QByteArray b(n, '\0');
    // Has to match the server's formula: 3, 10, 17 and so on. As 7 is odd, each run of 256 bytes
    // holds every value once.
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 7 + 3) % 256);
    return b;
}

// Reads one value from an echoed group such as args or form, where the server keeps a list for
// each name. Only the first entry is returned, and a missing group or name gives an empty string,
// since Qt's JSON types answer out-of-range reads with an undefined value.
QString firstArg(const QJsonObject &echo, const char *group, const QString &name)
{
    return echo[group].toObject()[name].toArray().at(0).toString();
}

// Values that break a query or a form when they are not encoded.
const QStringList awkwardValues{"a&b=c", "x#y", "1+1", "due parole", "città è più", "", "100%", "?/;:@"};

class Http : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        server = std::make_unique<zt::LocalServer>(zt::testDataPath("platform/http_echo_server.py"));
    }
    static void TearDownTestSuite() { server.reset(); }

protected:
    void SetUp() override { ASSERT_TRUE(server->ok()) << server->error().toStdString(); }

    static QJsonObject echo(const HttpResult &r)
    {
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return QJsonDocument::fromJson(r.body).object();
    }
    static QString url(const QString &path) { return server->url(path); }

    static std::unique_ptr<zt::LocalServer> server;
    HttpClient http;
    QTemporaryDir dir;
};

std::unique_ptr<zt::LocalServer> Http::server;

TEST_F(Http, GetCarriesEncodedQueryValuesIntact)
{
    for (const QString &value : awkwardValues) {
        SCOPED_TRACE(value.toStdString());
        // The second parameter shows where the value ends. Unencoded, "a&b=c" would arrive as v =
        // "a" plus a parameter b, and "x#y" would cut the query at '#', losing after.
        const QString query = "?v=" + platform::encodeQueryValue(value) + "&after=1";
        const QJsonObject e = echo(http.get(url("/echo" + query)));
        EXPECT_EQ(e["method"].toString(), "GET");
        EXPECT_EQ(e["path"].toString(), "/echo");
        EXPECT_EQ(firstArg(e, "args", "v"), value);
        EXPECT_EQ(firstArg(e, "args", "after"), "1");
    }
}

TEST_F(Http, EncodeQueryKeepsOnlyUnreservedCharacters)
{
    // Encoding works on UTF-8 bytes, so one accented letter becomes two escapes. A blank is %20,
    // not '+', and an empty value keeps its '='.
    EXPECT_EQ(platform::encodeQueryValue("Az09-._~ &#+/%"), "Az09-._~%20%26%23%2B%2F%25");
    EXPECT_EQ(platform::encodeQueryValue("à"), "%C3%A0");
    EXPECT_EQ(platform::encodeQuery({{"a b", "1&2"}, {"c", ""}}), "a%20b=1%262&c=");
}

TEST_F(Http, FormPostSendsEveryFieldEncoded)
{
    platform::FormFields fields;
    for (int i = 0; i < awkwardValues.size(); ++i)
        fields.append({"campo " + QString::number(i), awkwardValues[i]});
    const QJsonObject e = echo(http.postForm(url("/echo"), fields));
    EXPECT_EQ(e["method"].toString(), "POST");
    EXPECT_EQ(e["headers"]["content-type"].toString(), "application/x-www-form-urlencoded");
    for (const auto &[name, value] : fields)
        EXPECT_EQ(firstArg(e, "form", name), value) << name.toStdString();
}

TEST_F(Http, JsonPostSendsBodyAndHeadersAsGiven)
{
    const QByteArray json = R"({"utente":"rossi","città":"Forlì"})";
    const QJsonObject e =
        echo(http.postJson(url("/echo"), json, {"Authorization: tok-123 abc", "Accept: application/json"}));
    EXPECT_EQ(e["method"].toString(), "POST");
    // The server sends the body back in base64, so the comparison is byte for byte and does not
    // depend on JSON's text encoding.
    EXPECT_EQ(QByteArray::fromBase64(e["body"].toString().toLatin1()), json);
    const QJsonObject h = e["headers"].toObject();
    EXPECT_EQ(h["authorization"].toString(), "tok-123 abc");
    EXPECT_EQ(h["accept"].toString(), "application/json");
    EXPECT_EQ(h["content-type"].toString(), "application/json");
    // libcurl can add "Expect: 100-continue" to a POST by itself and then wait for the server's
    // go-ahead; the request must go out without it.
    EXPECT_FALSE(h.contains("expect"));
}

TEST_F(Http, CallersContentTypeWinsOverTheDefault)
{
    const QByteArray body = "--AaB03x\r\n\r\nx\r\n--AaB03x--";
    // The content type is given twice, as argument and as header; the header must win, and the
    // argument must not be added to it.
    const QJsonObject e = echo(http.post(url("/echo"), body, "application/octet-stream",
                                         {"Content-Type: multipart/form-data, boundary=AaB03x"}));
    EXPECT_EQ(e["headers"]["content-type"].toString(), "multipart/form-data, boundary=AaB03x");
    EXPECT_EQ(QByteArray::fromBase64(e["body"].toString().toLatin1()), body);
}

TEST_F(Http, MultipartUploadDeliversFilesAndFieldsByteForByte)
{
    // Every byte value, line breaks and a boundary-like run included.
    QByteArray binary = pattern(70000) + "\r\n--\r\n" + QByteArray(300, '\0');
    for (int i = 0; i < 256; ++i)
        binary.append(char(i));
    const QString path = dir.filePath("letture 01.zip");
    ASSERT_TRUE(zt::writeFile(path, binary));

    const QJsonObject e = echo(http.postMultipart(
        url("/echo"), {FormPart::text("directory", "LETTURE/città 7"), FormPart::file("file", path, "application/zip"),
                       FormPart::bytes("extra", "a\r\nb", "note.txt", "text/plain")}));
    const QJsonArray parts = e["parts"].toArray();
    ASSERT_EQ(parts.size(), 3) << QJsonDocument(e).toJson().toStdString();
    auto data = [&](int i) { return QByteArray::fromBase64(parts[i]["data"].toString().toLatin1()); };
    EXPECT_EQ(parts[0]["name"].toString(), "directory");
    // A text part carries no file name, a file part takes the last component of its path, and a
    // bytes part the name it is given.
    EXPECT_TRUE(parts[0]["filename"].isNull());
    EXPECT_EQ(QString::fromUtf8(data(0)), "LETTURE/città 7");
    EXPECT_EQ(parts[1]["name"].toString(), "file");
    EXPECT_EQ(parts[1]["filename"].toString(), "letture 01.zip");
    EXPECT_EQ(parts[1]["content_type"].toString(), "application/zip");
    EXPECT_EQ(data(1), binary);
    EXPECT_EQ(parts[2]["filename"].toString(), "note.txt");
    EXPECT_EQ(data(2), "a\r\nb");
}

TEST_F(Http, MultipartWithMissingFileFailsBeforeSending)
{
    const HttpResult r = http.postMultipart(url("/echo"), {FormPart::file("file", dir.filePath("assente.zip"))});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.error.contains("assente.zip")) << r.error.toStdString();
}

TEST_F(Http, StatusDecidesSuccessAndTheBodyIsKept)
{
    struct Case {
        int status;
        bool ok;
    } cases[] = {{200, true}, {201, true}, {404, false}, {500, false}, {503, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        const HttpResult r = http.get(url("/status/" + QString::number(c.status)));
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, "status " + QByteArray::number(c.status));
        EXPECT_EQ(r.error, c.ok ? QString() : "HTTP " + QString::number(c.status));
    }
}

TEST_F(Http, RedirectIsFollowed)
{
    const QJsonObject e = echo(http.get(url("/redirect")));
    EXPECT_EQ(firstArg(e, "args", "from"), "redirect");
}

// Under the tests' limit an address outside the machine is refused before anything is resolved or
// sent, and so is a redirect that leads there; each refusal is heard, without the address's query.
TEST_F(Http, TransfersStayOnThisMachine)
{
    QStringList rifiutati;
    // The callback refers to the local list and the limit does not belong to http, so it must not
    // outlive this test. The checks below are EXPECTs, which do not return, so the closing call is
    // reached even after a failure.
    platform::limitTransfersToThisMachine([&](const QString &a) { rifiutati << a; });
    const HttpResult fuori = http.get("http://zux4.example/pagina.php?token=segreto");
    EXPECT_FALSE(fuori.ok);
    EXPECT_EQ(fuori.error, "indirizzo fuori da questa macchina");
    EXPECT_FALSE(http.get(url("/redirect?to=http://10.255.255.1:9/x")).ok);
    EXPECT_EQ(firstArg(echo(http.get(url("/redirect"))), "args", "from"), "redirect");
    EXPECT_TRUE(http.get("http://localhost:" + QString::number(server->port()) + "/echo").ok);
    // One for the direct address and one for the redirect's target; the local redirect and
    // localhost must not be reported.
    EXPECT_EQ(rifiutati.size(), 2) << rifiutati.join('\n').toStdString();
    EXPECT_FALSE(rifiutati.join(' ').contains("segreto"));
    zt::SoloQuestaMacchina();
}

TEST_F(Http, InnerBodyTextOfHtmlAndOfOtherAnswers)
{
    const HttpResult page = http.get(url("/html"));
    ASSERT_TRUE(page.ok) << page.error.toStdString();
    EXPECT_EQ(page.innerBodyText(), "\n<p>Lettura città: OK</p>\n");

    const HttpResult plain = http.get(url("/status/200"));
    EXPECT_EQ(plain.innerBodyText(), "status 200");

    HttpResult latin;
    latin.contentType = "text/html; charset=ISO-8859-1";
    // 0xE0 is 'à' in ISO-8859-1 but an incomplete sequence in UTF-8, so the text comes out right
    // only if the charset in contentType is used.
    latin.body = "<html><body>citt\xe0</body>";
    EXPECT_EQ(latin.innerBodyText(), "città");
    // A body tag with attributes is recognised, and without a closing tag the text runs to the
    // end.
    latin.body = "<body onload=\"x()\">non chiuso";
    EXPECT_EQ(latin.innerBodyText(), "non chiuso");
}

TEST_F(Http, DownloadWritesTheWholeFileAndReportsProgress)
{
    const QString path = dir.filePath("foto.jpg");
    ASSERT_TRUE(zt::writeFile(path, "vecchio"));
    qint64 lastDone = 0, lastTotal = 0;
    http.setProgress([&](qint64 done, qint64 total) {
        lastDone = done;
        lastTotal = total;
        return true;
    });
    const HttpResult r = http.download(url("/download/300000"), path);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.body.isEmpty());
    EXPECT_EQ(zt::readFile(path), pattern(300000));
    EXPECT_EQ(lastDone, 300000);
    EXPECT_EQ(lastTotal, 300000);
}

TEST_F(Http, FailedDownloadLeavesNoPartialFile)
{
    struct Case {
        const char *name;
        QString path;
        bool cancel;
    } cases[] = {
        {"error status", "/status/404", false},
        {"connection closed early", "/broken/200000", false},
        {"too slow", "/slow/3000", false},
        {"cancelled", "/download/2000000", true},
    };
    // Short limits, so that /slow/3000 fails by time instead of completing.
    http.setTimeouts({2000, 1000, 60});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set again in each round because the callback refers to c. Only the last case cancels,
        // once bytes have arrived, so that a partly received file is what has to be discarded.
        http.setProgress([&](qint64 done, qint64) { return !(c.cancel && done > 0); });
        const QString fresh = dir.filePath(QString("nuovo-%1.bin").arg(c.name));
        EXPECT_FALSE(http.download(url(c.path), fresh).ok);
        EXPECT_FALSE(QFile::exists(fresh));

        const QString existing = dir.filePath("esistente.bin");
        ASSERT_TRUE(zt::writeFile(existing, "vecchio"));
        const HttpResult r = http.download(url(c.path), existing);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(zt::readFile(existing), "vecchio");
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"esistente.bin"});
}

// A failure says what happened in the program's words; curl's own text goes to the log alone.
TEST_F(Http, TimeoutAndRefusalAreFailuresInTheProgramsWords)
{
    zt::LogCatturato log;
    // A client of its own, so the short limits do not touch http, which makes the second request.
    HttpClient quick({2000, 500, 60});
    const HttpResult lento = quick.get(url("/slow/3000"));
    EXPECT_FALSE(lento.ok);
    EXPECT_EQ(lento.status, 0);
    EXPECT_EQ(lento.error, "il server non ha risposto in tempo");
    const HttpResult rifiutato = http.get("http://127.0.0.1:" + QString::number(zt::unusedPort()) + "/echo");
    EXPECT_FALSE(rifiutato.ok);
    EXPECT_EQ(rifiutato.status, 0);
    EXPECT_EQ(rifiutato.error, "il server non risponde");
    EXPECT_EQ(log.conta("### Errore libcurl [ "), 2) << log.testo().toStdString();
}

TEST_F(Http, BadAddressesAndHeadersAreRefusedUnsent)
{
    // libcurl itself can handle ftp and file addresses, so the refusal of those two has to come
    // from the client.
    for (const QString &bad : {QString(), QString("non un indirizzo"), QString("ftp://127.0.0.1/x"),
                               QString("file:///etc/passwd"), QString("http://")}) {
        SCOPED_TRACE(bad.toStdString());
        const HttpResult r = http.get(bad);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, "indirizzo non valido");
    }
    // The line break would end the header and turn the rest into a second one. An empty body shows
    // that no echo came back.
    const HttpResult r = http.get(url("/echo"), {"Authorization: x\r\nX-Injected: 1"});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.body.isEmpty());
}

} // namespace
