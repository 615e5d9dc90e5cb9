// The manual upload of a zipped statement file: the body's exact bytes, the request the page gets
// from a loopback stand-in, the answer shown, and every refusal that sends nothing.

#include "platform/Http.h"
#include "platform/WriteProbe.h"
#include "platform/Zip.h"
#include "support/LocalServer.h"
#include "support/ScriptedPort.h"
#include "support/TestDb.h"
#include "support/ZipAMano.h"
#include "tools/service/Upload_Zip_Query.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace servizio;

TEST(CorpoUpload, IByteCheLaPaginaLegge)
{
    // The à of the file name goes out as the single byte E0, as in Latin-1, not as the two bytes
    // of UTF-8, and the name carries the whole path, spaces included. The comparison is byte for
    // byte, so the order of the headers and the missing line end after the closing boundary count
    // too.
    EXPECT_EQ(
        CorpoUploadZip("/home/uff/Lav 12/città.zip", "PK\x03\x04zz"),
        QByteArray("--AaB03x\r\n"
                   "Content-Disposition: attachment; name=\"userfile\"; filename=\"/home/uff/Lav 12/citt\xe0.zip\"\r\n"
                   "Content-Transfer-Encoding: binary\r\n"
                   "Content-Type: application/zip\r\n"
                   "\r\n"
                   "PK\x03\x04zz\r\n"
                   "--AaB03x--"));
    // With no data, the blank line closing the headers is followed at once by the line end that
    // precedes the boundary, hence three CRLF in a row.
    EXPECT_TRUE(CorpoUploadZip("a.zip", {}).endsWith("application/zip\r\n\r\n\r\n--AaB03x--"));
    EXPECT_EQ(IndirizzoUploadZip("http://h/ZUX_4/upload_zip_query.php", 0),
              "http://h/ZUX_4/upload_zip_query.php?dim_file=0");
}

// gtest builds this fixture anew for each test, so queued answers and written archives do not pass
// from one to the next. A test queues its answers in port, calls UploadZipQuery, then compares the
// messages port recorded with what richieste() says reached the server.
class Upload : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.ok()) << server.error().toStdString();
        ASSERT_TRUE(dir.isValid());
    }
    // Gives back the full path. The file is flushed and closed when f is destroyed on return, so
    // the caller can read it at once. A failed open is recorded with EXPECT because ASSERT needs a
    // function returning void.
    QString scrivi(const QString &nome, const QByteArray &dati)
    {
        QFile f(dir.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
        return f.fileName();
    }
    QString archivio(const QString &nome, const QList<zt::ParteZip> &parti)
    {
        return scrivi(nome, zt::zipAMano(parti));
    }
    // An answer that is not a JSON array becomes an empty array here.
    QJsonArray richieste()
    {
        platform::HttpClient http;
        return QJsonDocument::fromJson(http.get(server.url("/requests")).body).array();
    }
    QString pagina() const { return server.url("/ZUX_4/upload_zip_query.php"); }

    zt::LocalServer server{zt::testDataPath("tools/service/upload_zip_stub.py")};
    QTemporaryDir dir;
    zt::ScriptedPort port;
};

TEST_F(Upload, InviaLArchivioConfermatoEMostraLaRisposta)
{
    const QString percorso = archivio("lav 7.zip", {{"LAV_000007_QUERY.sql", "insert into x values (1);"}});
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray byte = f.readAll();
    // The answers follow the order of the prompts: first the path, then the confirmation.
    port.answerInput(percorso).answerYes();
    const EsitoUpload e = UploadZipQuery(pagina());
    EXPECT_TRUE(e.inviato) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("?", "LAV_000007_QUERY.sql"));
    // This size is that of the whole multipart body, while dim_file below counts the bytes of the
    // archive alone.
    EXPECT_TRUE(port.saw("", "Ricevuto " + QString::number(CorpoUploadZip(percorso, byte).size())));
    const QJsonArray r = richieste();
    ASSERT_EQ(r.size(), 1);
    const QJsonObject o = r[0].toObject();
    EXPECT_EQ(o["path"].toString(), "/ZUX_4/upload_zip_query.php?dim_file=" + QString::number(byte.size()));
    // Compared literally, comma included; the boundary must be the one CorpoUploadZip writes into
    // the body.
    EXPECT_EQ(o["content_type"].toString(), "multipart/form-data, boundary=AaB03x");
    EXPECT_EQ(QByteArray::fromBase64(o["body"].toString().toLatin1()), CorpoUploadZip(percorso, byte));
}

TEST_F(Upload, UnRifiutoNonInviaNulla)
{
    const QString buono = archivio("buono.zip", {{"a.sql", "x"}});
    struct Caso {
        const char *nome;
        std::function<void(zt::ScriptedPort &)> risposte;
        const char *messaggio; // "" for none
    } casi[] = {
        {"annullato", [](zt::ScriptedPort &p) { p.cancel(); }, ""},
        {"vuoto", [](zt::ScriptedPort &p) { p.answerInput("  "); }, ""},
        {"mancante", [this](zt::ScriptedPort &p) { p.answerInput(dir.filePath("no.zip")); }, "Impossibile leggere"},
        {"cartella", [this](zt::ScriptedPort &p) { p.answerInput(dir.path()); }, "Impossibile leggere"},
        {"non zip", [this](zt::ScriptedPort &p) { p.answerInput(scrivi("finto.zip", "insert into x;")); },
         "non è un archivio zip"},
        {"esce dalla cartella",
         [this](zt::ScriptedPort &p) {
             // The first entry is acceptable and the second is not: one bad entry refuses the
             // whole archive, and the message names it.
             p.answerInput(archivio("fuori.zip", {{"a.sql", "x"}, {"../b.sql", "y"}}));
         },
         "esce dalla sua cartella: ../b.sql"},
        {"assoluto",
         [this](zt::ScriptedPort &p) {
             p.answerInput(archivio("ass.zip", {{"/etc/b.sql", "y"}}));
         },
         "esce dalla sua cartella"},
        {"senza file",
         [this](zt::ScriptedPort &p) {
             // The trailing slash makes this entry a folder, so the archive has an entry but no
             // file.
             p.answerInput(archivio("dir.zip", {{"cartella/", ""}}));
         },
         "non contiene file"},
        {"No alla conferma", [&](zt::ScriptedPort &p) { p.answerInput(buono).answerNo(); }, ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Without this, an error message left by the previous case could satisfy or spoil the
        // check of the next.
        port.clear();
        c.risposte(port);
        EXPECT_FALSE(UploadZipQuery(pagina()).inviato);
        if (*c.messaggio)
            EXPECT_TRUE(port.saw("#", c.messaggio)) << port.dump().toStdString();
        else
            EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
    }
    // Asked once, after the loop, so a request sent by any of the nine cases would show up here.
    EXPECT_TRUE(richieste().isEmpty());
}

TEST_F(Upload, UnErroreDelServerSiVede)
{
    port.answerInput(archivio("err.zip", {{"ERRORE.sql", "x"}})).answerYes();
    const EsitoUpload e = UploadZipQuery(pagina());
    EXPECT_FALSE(e.inviato);
    EXPECT_EQ(e.status, 500);
    EXPECT_TRUE(port.saw("#", "errore del server")) << port.dump().toStdString();

    port.clear();
    port.answerInput(archivio("ok.zip", {{"a.sql", "x"}})).answerYes();
    // Nothing listens on this port, so the failure comes from the connection and not from an HTTP
    // status as above.
    EXPECT_FALSE(UploadZipQuery("http://127.0.0.1:" + QString::number(zt::unusedPort()) + "/ZUX_4/upload_zip_query.php",
                                {2000, 3000, 0})
                     .inviato);
    EXPECT_TRUE(port.saw("#", "non riuscito"));
}

// A page that answers with nothing did not run, and an archive whose sending failed reached no
// page: neither is sent, each told with the file and why.
TEST_F(Upload, UnaRispostaVuotaOUnInvioFallitoNonInvianoNulla)
{
    const QString percorso = archivio("a.zip", {{"a.sql", "x"}});
    port.answerInput(percorso).answerYes();
    EXPECT_FALSE(UploadZipQuery(server.url("/vuota/ZUX_4/upload_zip_query.php")).inviato);
    EXPECT_TRUE(port.saw("#", "Invio di " + percorso + " non riuscito [risposta vuota del server]"))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "Risposta del server"));

    // The count is taken after the empty answer, so the check at the end compares against it
    // instead of expecting zero.
    const qsizetype prima = richieste().size();
    port.clear();
    port.answerInput(percorso).answerYes();
    {
        // The probe lives only in this block, so the later request for the list runs without it.
        platform::writeprobe::Watch probe;
        probe.failAt(1);
        EXPECT_FALSE(UploadZipQuery(pagina()).inviato);
        // Makes sure the write that failed was the one sending the file, not some other write on
        // the way.
        EXPECT_EQ(probe.failed().writer, "postFile");
    }
    EXPECT_TRUE(port.saw("#", "Invio di " + percorso + " non riuscito [No space left on device]"))
        << port.dump().toStdString();
    EXPECT_EQ(richieste().size(), prima);
}

} // namespace
