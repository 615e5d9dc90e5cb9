// The zip request of one terminal's photos of a day, posted to a loopback back end (the exact body,
// the three headers, "OK" in any case as the only success), and the readings' download page.

#include "support/LocalServer.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"
#include "support/TestFiles.h"

#include "platform/Http.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/Installazione_Privata.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "tools/photos_check/Richiesta_Foto_Controlli.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace foto_controlli;

namespace {

// Drives the photo request and the download page through the console's named commands, against a
// stub web server that records what it receives. The fixture supplies the token, the work order
// and the console's choice of terminal and date; each test then points a global or a setting at
// its own server and calls the command. Results are checked on both sides: the message shown to
// the user through the port, and the requests the stub lists. Names, dates and the request body
// are first checked alone, without a server.
QJsonArray richieste(const zt::LocalServer &web)
{
    platform::HttpClient c;
    // The stub returns the requests seen so far as a JSON array. This query does not appear in it,
    // so an empty array means that the command sent nothing.
    return QJsonDocument::fromJson(c.get(web.url("/requests")).body).array();
}

QByteArray corpoAtteso()
{
    QFile f(zt::testDataPath("tools/casi_strumenti/corpo_foto_controlli.json"));
    // A file that cannot be opened gives an empty array, which the body test rules out before it
    // compares.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(FotoControlli, NamesTerminalsAndTheBody)
{
    // The slashes of the date become hyphens in the file name, while the request itself carries
    // the date with the year first.
    EXPECT_EQ(NomeZip("7", "01/02/2024"), "foto_letture_terminale_7_del_01-02-2024.zip");
    EXPECT_EQ(NomeZip("12", "05/03/2024"), "foto_letture_terminale_12_del_05-03-2024.zip");
    EXPECT_EQ(DataRichiesta("01/02/2024"), "2024-02-01");
    // The number is what precedes the first " - ", trimmed, and only if it is all digits.
    // "7-Rossi" lacks the spaces around the hyphen, and the entry with quotes is refused whole, so
    // its text cannot add a key to the JSON body.
    const std::pair<QString, QString> voci[] = {{"7 - Rossi", "7"},
                                                {" 12  - Bianchi - due", "12"},
                                                {"Rossi", ""},
                                                {"7-Rossi", ""},
                                                {"x7 - Rossi", ""},
                                                {"7\",\"a\": 1 - Rossi", ""},
                                                {"11111 - Sette", "11111"}};
    for (const auto &[voce, numero] : voci)
        EXPECT_EQ(NumeroTerminale(voce), numero) << voce.toStdString();

    // The arguments are file name, date, terminal and work order; in the filters the work order
    // comes first, then the terminal, the state and the date.
    const QByteArray corpo = CorpoRichiesta("foto_letture_terminale_7_del_01-02-2024.zip", "2024-02-01", "7", "58");
    ASSERT_FALSE(corpoAtteso().isEmpty());
    EXPECT_EQ(corpo, corpoAtteso());
    QJsonParseError errore;
    const QJsonObject o = QJsonDocument::fromJson(corpo, &errore).object();
    ASSERT_EQ(errore.error, QJsonParseError::NoError) << errore.errorString().toStdString();
    // QJsonObject returns its keys sorted, so this checks which keys exist; their order in the
    // text is covered by the exact comparison above.
    EXPECT_EQ(o.keys(), (QStringList{"config", "file_name", "query"}));
    EXPECT_TRUE(o["config"].toString().startsWith("<Config><Zip Name=\"temp.zip\">"));
    const QJsonArray args = o["query"].toObject()["filters"].toObject()["args"].toArray();
    ASSERT_EQ(args.size(), 4);
    // toInt gives 0 for a JSON string, so 58 here also proves that the value was written as a
    // number, without quotes.
    EXPECT_EQ(args[0]["value"].toInt(), 58);
    EXPECT_EQ(args[1]["value"].toInt(), 7);
    EXPECT_EQ(args[2]["value"].toString(), "LET");
    EXPECT_EQ(args[3]["value"].toString(), "2024-02-01");
    // A terminal that is the template's work-order sample stays the terminal.
    const QJsonObject altro = QJsonDocument::fromJson(CorpoRichiesta("z", "1990-01-01", "11111", "990")).object();
    const QJsonArray altri = altro["query"].toObject()["filters"].toObject()["args"].toArray();
    EXPECT_EQ(args.size(), 4);
    EXPECT_EQ(altri[0]["value"].toInt(), 990);
    EXPECT_EQ(altri[1]["value"].toInt(), 11111);
    EXPECT_EQ(altri[3]["value"].toString(), "1990-01-01");
}

// Fixture for the tests that go over HTTP: it registers the commands and stands in for the open
// console.
class FotoControlliWeb : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        Registra();
        main_prg::TokenApi = "tok-segreto";
        main_prg::LavorazioneCorrente = "58";
        // The function reads the two fields when the command runs, so a test changes the choice by
        // assigning them. It holds a pointer to this fixture and must be removed in TearDown,
        // before the fixture goes away.
        funzioni_speciali::ConsoleAperta.fotoControlli = [this] {
            return funzioni_speciali::SceltaFotoControlli{terminale, data};
        };
    }
    void TearDown() override
    {
        funzioni_speciali::ConsoleAperta = {};
        main_prg::TokenApi.clear();
        main_prg::LavorazioneCorrente.clear();
        main_prg::ftp_host.clear();
        // The setting and the globals outlive the test; a server address left here would point the
        // next test at a stub that has stopped.
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "server_download_letture", "");
        // The download test lowers this limit to one second; without the reset, later tests would
        // run with it.
        TempoMassimoMs = 120000;
        zt::ProgramDbTest::TearDown();
    }
    QString terminale = "7 - Rossi", data = "01/02/2024";
};

// Each answer of the back end and what the frame's button then shows; the token reaches the header
// and no log line.
TEST_F(FotoControlliWeb, TheRequestAndItsAnswers)
{
    const QString ok = TestoInviata("foto_letture_terminale_7_del_01-02-2024.zip");
    struct Caso {
        const char *nome;
        QString risposta; // empty: nobody listens
        QString messaggio;
    } casi[] = {
        {"ok", "200:OK", ok},
        {"ok minuscolo", "200:ok", ok},
        {"altro testo", "200:ERRORE", "problemi nella generazione dello zip!"},
        {"pagina d'errore", "500:OK", "problemi nella generazione dello zip! (HTTP 500)"},
        {"nessuno", "", ""},
    };
    // The capture starts before the first request, so the token check at the end covers the log of
    // all five cases.
    zt::LogCatturato log;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        port.clear();
        // A new server for each case starts with an empty list, which is why exactly one request
        // is expected below.
        std::unique_ptr<zt::LocalServer> web;
        if (c.risposta.isEmpty()) {
            // A port that nobody listens on makes the connection itself fail, which is a different
            // path from an error answer.
            main_prg::ftp_host = "http://127.0.0.1:" + QString::number(zt::unusedPort()) + "/";
        } else {
            web = std::make_unique<zt::LocalServer>(zt::testDataPath("tools/strumenti_web_stub.py"),
                                                    QStringList{"export=" + c.risposta});
            ASSERT_TRUE(web->ok());
            main_prg::ftp_host = web->url("/");
        }
        // The command returns true for failed requests as well, so only the message tells the
        // outcome. The case 500:OK shows that the text OK does not count when the HTTP status is
        // an error.
        EXPECT_TRUE(funzioni_speciali::Chiama("Command1_Click"));
        if (c.risposta.isEmpty()) {
            // In the program's words; curl's own text is in the log.
            EXPECT_EQ(port.lastMessageText(), "problemi nella generazione dello zip! (il server non risponde)")
                << port.dump().toStdString();
            EXPECT_TRUE(zt::TestoDelLog().contains("### Errore libcurl [ ")) << zt::TestoDelLog().toStdString();
            // There is no server to ask for its requests in this case.
            continue;
        }
        EXPECT_EQ(port.lastMessageText(), c.messaggio);
        const QJsonArray viste = richieste(*web);
        ASSERT_EQ(viste.size(), 1);
        EXPECT_EQ(viste[0]["method"].toString(), "POST");
        EXPECT_EQ(viste[0]["path"].toString(), "/api/legacy/letture/photos/export/v2");
        EXPECT_EQ(viste[0]["auth"].toString(), "tok-segreto");
        EXPECT_EQ(viste[0]["type"].toString(), "application/json");
        EXPECT_EQ(viste[0]["accept"].toString(), "application/json");
        EXPECT_EQ(viste[0]["body"].toString().toUtf8(), corpoAtteso());
    }
    EXPECT_FALSE(zt::TestoDelLog().contains("tok-segreto"));
    EXPECT_FALSE(port.dump().contains("tok-segreto"));
}

// The frame's two checks come before anything is sent.
TEST_F(FotoControlliWeb, WhatIsCheckedBeforeSending)
{
    zt::LocalServer web(zt::testDataPath("tools/strumenti_web_stub.py"));
    ASSERT_TRUE(web.ok());
    main_prg::ftp_host = web.url("/");
    const QString senzaTerminale =
        "ATTENZIONE! selezionare un terminale, se la lista è vuota vuol dire che non ci sono carichi";
    const QString senzaData = "ATTENZIONE! selezionare una data valida, per effettuare la generazione delle foto";
    // "Combo1" counts as no terminal chosen, just like an empty text. A date needs two-digit day
    // and month and must exist: 1/2/2024 and 31/02/2024 both fail.
    const std::tuple<QString, QString, QString> casi[] = {
        {"", "01/02/2024", senzaTerminale},   {"Combo1", "01/02/2024", senzaTerminale},
        {"7 - Rossi", "...", senzaData},      {"7 - Rossi", "31/02/2024", senzaData},
        {"7 - Rossi", "1/2/2024", senzaData}, {"7 - Rossi", "", senzaData},
    };
    for (const auto &[t, d, messaggio] : casi) {
        SCOPED_TRACE(t.toStdString() + " " + d.toStdString());
        terminale = t;
        data = d;
        EXPECT_TRUE(funzioni_speciali::Chiama("Command1_Click"));
        EXPECT_TRUE(port.saw("!", messaggio)) << port.dump().toStdString();
    }
    // Asked once after all six refusals: the server was reachable the whole time, so an empty list
    // means that the checks stopped the command.
    EXPECT_TRUE(richieste(web).isEmpty());
}

// The download page: loaded once under ZUX_4 of its server; a page that fails is told as a failure.
TEST_F(FotoControlliWeb, TheDownloadPage)
{
    // An HTTP error must be reported as a page not reached, with its status, although the server
    // did answer.
    zt::LocalServer web(zt::testDataPath("tools/strumenti_web_stub.py"), {"download=500:html"});
    ASSERT_TRUE(web.ok());
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "server_download_letture", web.url(""));
    EXPECT_TRUE(funzioni_speciali::Chiama("cambiaconfig"));
    EXPECT_EQ(port.lastMessageText(), "Pagina di scarico delle letture non raggiunta [ HTTP 500 ]");
    EXPECT_TRUE(port.saw("#", "Funzioni speciali"));

    zt::LocalServer buono(zt::testDataPath("tools/strumenti_web_stub.py"));
    ASSERT_TRUE(buono.ok());
    // The address ends with a slash here, and the path checked below still has a single one before
    // ZUX_4.
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "server_download_letture", buono.url("/"));
    port.clear();
    EXPECT_TRUE(funzioni_speciali::Chiama("cambiaconfig"));
    EXPECT_EQ(port.lastMessageText(), "Foto scaricate");
    const QJsonArray viste = richieste(buono);
    ASSERT_EQ(viste.size(), 1);
    EXPECT_EQ(viste[0]["path"].toString(), "/ZUX_4/download_json_letture.php");
    EXPECT_EQ(viste[0]["query"].toString(), "");

    // Reached, but failed on the server: the page says so, and no download is claimed.
    zt::LocalServer guasto(zt::testDataPath("tools/strumenti_web_stub.py"),
                           {"download=200:<b>Fatal error</b>: Allowed memory size exhausted"});
    ASSERT_TRUE(guasto.ok());
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "server_download_letture", guasto.url("/"));
    port.clear();
    EXPECT_TRUE(funzioni_speciali::Chiama("cambiaconfig"));
    EXPECT_TRUE(port.saw("#", "Lo scarico delle letture non è riuscito sul server")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "Foto scaricate"));

    zt::LocalServer lento(zt::testDataPath("tools/strumenti_web_stub.py"), {"download=200:lento"});
    ASSERT_TRUE(lento.ok());
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "server_download_letture", lento.url("/"));
    // Lowered only now, so that the slow answer runs into the limit quickly while the earlier
    // requests had the normal one.
    TempoMassimoMs = 1000;
    EXPECT_TRUE(funzioni_speciali::Chiama("cambiaconfig"));
    // Only the start is compared, as the reason that follows is left open.
    EXPECT_TRUE(port.lastMessageText().startsWith("Pagina di scarico delle letture non raggiunta"))
        << port.dump().toStdString();
}

// The demonstration has no web back end: the download is refused, with the reason, before anything
// is sent, whatever server the setting names.
TEST_F(FotoControlliWeb, LaDimostrazioneNonChiamaNessuno)
{
    zt::LocalServer web(zt::testDataPath("tools/strumenti_web_stub.py"));
    ASSERT_TRUE(web.ok());
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "server_download_letture", web.url("/"));
    main_prg::Azienda = main_prg::CodiceDimostrazione;
    EXPECT_TRUE(funzioni_speciali::Chiama("cambiaconfig"));
    // TearDown does not reset this global, so it is cleared here, right after the call; otherwise
    // later tests would run as the demonstration.
    main_prg::Azienda.clear();
    EXPECT_EQ(port.lastMessageText(), "ATTENZIONE! Questa funzione non è utilizzabile\r\nQuesta installazione "
                                      "(DIMOSTRAZIONE) non ha un back end web: il comando non lo può chiamare.");
    EXPECT_TRUE(port.saw("#", "Funzioni speciali"));
    EXPECT_FALSE(port.saw("", "Foto scaricate"));
    // The setting names a working server, so the empty list shows that the refusal came before the
    // request.
    EXPECT_TRUE(richieste(web).isEmpty());
}
