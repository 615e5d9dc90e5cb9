// Photos of a tap point from the REST interface: the address, the token, a server error as "no
// photo"; a page's body read back.
#include "shared/foto/Foto_Prese.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "support/LocalServer.h"
#include "support/TestDb.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

TEST(FotoPrese, IndirizzoTokenEErroriDelServer)
{
    zt::LocalServer s(zt::testDataPath("platform/http_echo_server.py"));
    ASSERT_TRUE(s.ok()) << s.error().toStdString();
    main_prg::TokenApi = "Bearer abc";
    main_prg::ftp_host = "https://zux.example";
    // The spaces around P1 are trimmed, and the host is put in front as it stands with no slash
    // added, so a working ftp_host brings its own trailing slash, as "/echo/" does below.
    EXPECT_EQ(foto::IndirizzoFotoPresaWeb("0", " P1 ", "2", 300, 400),
              "https://zux.exampleapi/legacy/prese/P1/photos/0/2?width=300&height=400");
    main_prg::ftp_host = s.url("/echo/");
    foto::Contenuto c = foto::MostraFotoPresaWeb("PDP9", "P1", "0", 300, 400);
    const QJsonObject eco = QJsonDocument::fromJson(c.testo.toUtf8()).object();
    EXPECT_EQ(eco.value("path").toString(), "/echo/api/legacy/prese/P1/photos/PDP9/0") << c.testo.toStdString();
    EXPECT_TRUE(c.testo.contains("Bearer abc")) << c.testo.toStdString();
    struct Caso {
        const char *host, *testo;
    } casi[] = {{"/status/500?x=", "Nessuna foto"},
                {"/echo?q=Server%20Error&z=", "Nessuna foto"},
                {"/status/404?x=", "Foto non disponibile (HTTP 404)"}};
    for (const Caso &k : casi) {
        // Each host ends in an open query parameter, so the appended path falls into the query:
        // "/status/500?x=" plus "api/legacy/..." still asks for /status/500. The echo case carries
        // the words Server Error in its request and expects the same text as a real 500.
        main_prg::ftp_host = s.url(QString::fromLatin1(k.host));
        EXPECT_EQ(foto::MostraFotoPresaWeb("0", "P1", "0", 1, 1).testo, QString::fromLatin1(k.testo)) << k.host;
    }
    EXPECT_TRUE(foto::INTERROGA_WEB(s.url("/html")).contains("Lettura città: OK"));
    EXPECT_EQ(foto::INTERROGA_WEB(s.url("/status/500")), "");
    // These globals outlive the test, so they are emptied for the tests that run after it.
    main_prg::ftp_host.clear();
    main_prg::TokenApi.clear();
}
