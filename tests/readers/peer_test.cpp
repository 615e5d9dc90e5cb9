// The reader window's peers on a loopback stand-in: the web user of a new reader and the push
// messages to the terminals, accepted, refused and unanswered; nothing secret reaches the log.

#include "platform/Http.h"
#include "platform/gui/FlexGrid.h"
#include "readers/FixtureLetturisti.h"
#include "readers/frm_Letturisti.h"
#include "readers/registry/Letturisti_Web.h"
#include "readers/registry/Messaggi.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/Installazione.h"
#include "startup/MySql_Prova.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/ChiavePush.h"
#include "support/LocalServer.h"
#include "support/LogCatturato.h"

#include "support/StampaQt.h"
#include "support/TriggerDiProva.h"
#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PeerTest : public zt::LetturistiDbTest {
protected:
    static inline std::unique_ptr<zt::LocalServer> server;
    QTemporaryDir dir;

    static void SetUpTestSuite()
    {
        // A static function hides the base class's one of the same name, so the base set-up has to
        // be called by hand. Tear-down goes in the reverse order.
        zt::LetturistiDbTest::SetUpTestSuite();
        server = std::make_unique<zt::LocalServer>(zt::testDataPath("readers/peer_letturisti.py"));
    }
    static void TearDownTestSuite()
    {
        server.reset();
        zt::LetturistiDbTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        zt::LetturistiDbTest::SetUp();
        ASSERT_TRUE(server->ok()) << server->error().toStdString();
        // In milliseconds. It keeps the case of the peer that does not answer short, and must be
        // stored before the first call that waits.
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "timeout_pagina_ms", "1500");
    }
    QJsonObject ultimo()
    {
        platform::HttpClient http;
        // An answer that is not a JSON object gives an empty one, whose keys read as empty
        // strings.
        return QJsonDocument::fromJson(http.get(server->url("/ultimo")).body).object();
    }
    // A service-account key of our own, readable by its owner only.
    QString chiave() { return zt::ChiaveDelServizioPush(dir.path(), server->url("/token")); }
};

TEST_F(PeerTest, CorpiJsonEUtf8)
{
    EXPECT_TRUE(letturisti::Utf8BytesFromString("").isEmpty());
    // U+00E8 is above 7F, so UTF-8 splits its bits 00011 101000 over two bytes, C3 and A8. The
    // plain letters below stay one byte each.
    EXPECT_EQ(letturisti::Utf8BytesFromString("è"), QByteArray("\xC3\xA8"));
    EXPECT_EQ(letturisti::Utf8BytesFromString("abc"), QByteArray("abc"));
    // Compared byte for byte, spaces included. The quote, the backslash and the line break typed
    // by the user each become a two-character escape, while the branch stays a bare number.
    EXPECT_EQ(letturisti::CorpoUtenteWeb("ma\"rio", "p\\w\n", 3),
              QByteArray(R"({"username": "ma\"rio","password": "p\\w\n","sede_id": 3 })"));
    // Parsed and not compared as text, so the order of the keys is free. The id goes in as the
    // number 12; had it stayed a JSON number, toString() would give an empty string and the check
    // would fail.
    const QJsonObject push = QJsonDocument::fromJson(letturisti::CorpoPush("tk", 12, "Tìtolo", "x")).object();
    EXPECT_EQ(push["message"].toObject()["token"].toString(), "tk");
    EXPECT_EQ(push["message"].toObject()["data"].toObject()["id"].toString(), "12"); // every value a string
    EXPECT_EQ(push["message"].toObject()["data"].toObject()["type"].toString(), "message");
    EXPECT_TRUE(letturisti::IndirizzoProtetto("https://server.it/"));
    EXPECT_TRUE(letturisti::IndirizzoProtetto("http://127.0.0.1:8080/"));
    EXPECT_FALSE(letturisti::IndirizzoProtetto("http://server.it/"));
}

TEST_F(PeerTest, UtenteWebCreatoRifiutatoSenzaRisposta)
{
    struct Caso {
        QString utente;
        letturisti::RispostaUtenteWeb::Esito esito;
        int id;
    } casi[] = {
        {"mario", letturisti::RispostaUtenteWeb::Creato, 57},  {"rifiuta", letturisti::RispostaUtenteWeb::Rifiutato, 0},
        {"meno", letturisti::RispostaUtenteWeb::Rifiutato, 0}, {"testo", letturisti::RispostaUtenteWeb::Errore, 0},
        {"errore", letturisti::RispostaUtenteWeb::Errore, 0}, // a 500 is no id, whatever its body
        {"lento", letturisti::RispostaUtenteWeb::Errore, 0},  // the time limit ends the wait
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.utente.toStdString());
        const auto r = letturisti::CreaUtenteWeb(server->url("/"), "TOKEN-SEGRETO", c.utente, "pw", 1);
        EXPECT_EQ(r.esito, c.esito);
        EXPECT_EQ(r.id, c.id);
    }
    // The loop ended on another user, so the call is made again to have a known last request. The
    // token travels as the whole Authorization header, with no scheme word before it.
    const auto r = letturisti::CreaUtenteWeb(server->url("/"), "TOKEN-SEGRETO", "mario", "pw", 1);
    const QJsonObject u = ultimo();
    EXPECT_EQ(u["headers"].toObject()["Authorization"].toString(), "TOKEN-SEGRETO");
    EXPECT_EQ(u["body"].toString(), R"({"username": "mario","password": "pw","sede_id": 1 })");
}

TEST_F(PeerTest, NuovoLetturistaConUtenteWeb)
{
    main_prg::TokenApi = "TOKEN-SEGRETO";
    main_prg::ftp_host = server->url("/");
    main_prg::EntiUtilizzatore = "3,5";
    exec(mainDb(), "insert into ente (ente_id, ente_nome) values (3, 'ACQUA'), (5, 'GAS')");
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "pin_predefinito_letturista", "4321");
    frm_Letturisti w;
    w.Form_Load();
    w.timer_apertura_Timer();
    // Capturing starts before the first creation, so the check at the end covers all the attempts
    // of this test.
    zt::LogCatturato log;
    // The client choice comes first: a cancel leaves no web user behind.
    w.tNome->setText("ROSSI");
    w.cNumeri->setCurrentIndex(w.cNumeri->findText("042"));
    // The answers are queued before the click and used in order: user name, password, PIN,
    // clients. A cancelled PIN does not stop the creation, since the default is stored instead; a
    // cancelled client choice does.
    port.answerInput("annullato").answerInput("segreta").cancel().cancel();
    w.btCrea_Click();
    EXPECT_EQ(scalar(mainDb(), "select count(*) from letturista"), "0");
    EXPECT_FALSE(ultimo()["body"].toString().contains("annullato"));
    // Confirmed: the web user 57 and the default PIN are stored with the reader.
    port.answerInput("mario").answerInput("segreta").cancel().answerChoices({0, 1});
    w.btCrea_Click();
    EXPECT_EQ(scalar(mainDb(), "select concat(user_id,'|',pin_sblocco,'|',enti) from letturista where "
                               "letturista_numero=42"),
              "57|4321|5,3");
    // Refused by the back end: nothing written.
    w.tNome->setText("VERDI");
    w.cNumeri->setCurrentIndex(w.cNumeri->findText("043"));
    // The PIN is typed this time, so the log check below covers a typed one as well as the
    // default. The reader is inserted after the back end has answered, so a refusal leaves no row
    // to undo.
    port.answerInput("rifiuta").answerInput("segreta").answerInput("9999").answerChoices({0});
    w.btCrea_Click();
    EXPECT_TRUE(port.saw("", "problemi nella generazione dello user!"));
    EXPECT_EQ(scalar(mainDb(), "select count(*) from letturista where letturista_numero=43"), "0");
    // A client list that cannot be read: no web user is asked for, no reader is stored.
    w.tNome->setText("NERI");
    w.cNumeri->setCurrentIndex(w.cNumeri->findText("044"));
    exec(mainDb(), "rename table ente to ente_via");
    port.answerInput("neri").answerInput("segreta").cancel().answerChoices({0});
    w.btCrea_Click();
    exec(mainDb(), "rename table ente_via to ente");
    EXPECT_FALSE(ultimo()["body"].toString().contains("neri"));
    EXPECT_EQ(scalar(mainDb(), "select count(*) from letturista where letturista_numero=44"), "0");
    for (const char *segreto : {"segreta", "4321", "9999", "TOKEN-SEGRETO"})
        EXPECT_FALSE(log.testo().contains(QString::fromLatin1(segreto))) << segreto;
}

TEST_F(PeerTest, MessaggiInviatiRifiutatiESenzaRisposta)
{
    main_prg::SalvaValoreInstallazione("push", "chiave_server_push", chiave());
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "endpoint_push", server->url("/push"));
    const int a = letturista(12, "ANNA", 1, {}, 1, 1);
    const int b = letturista(7, "BRUNO", 1, {}, 1, 2);
    const int c = letturista(3, "CARLA", 1, {}, 1, 0); // no device: passed over
    const int d = letturista(4, "DARIO", 1, {}, 1, 4);
    dispositivo(1, 12, 1, 1, "lento");
    dispositivo(2, 7, 1, 1, "rifiuta");
    dispositivo(4, 4, 1, 1, "ok-4");
    letturisti::InvioPush push;
    QString perche;
    ASSERT_TRUE(push.Pronto(&perche)) << perche.toStdString();
    zt::LogCatturato log;
    // Reader id, terminal number and device id. A device of "0" means none is bound, and that
    // reader is reported apart from those whose push failed.
    const QList<letturisti::Destinatario> scelti{{QString::number(a), "12", "1"},
                                                 {QString::number(b), "7", "2"},
                                                 {QString::number(c), "3", "0"},
                                                 {QString::number(d), "4", "4"}};
    const letturisti::EsitoInvio e = letturisti::InviaMessaggio(
        5, "Titolo", "Testo è", scelti,
        [&](const QString &t, qint64 id, const QString &x, const QString &y) { return push.Invia(t, id, x, y); });
    ASSERT_TRUE(e.registrato);
    // Of the four chosen, 4 is reached, 12 and 7 fail and 3 has no device: 1 + 2 + 1. The total in
    // the text counts the reader without a device too.
    EXPECT_EQ(e.inviati, 1);
    EXPECT_FALSE(e.Completo());
    EXPECT_EQ(letturisti::TestoEsitoInvio(e),
              "Messaggio inviato a 1 terminali su 4\r\nNon è stato possibile inviare il messaggio ai seguenti "
              "terminali: 12 7\r\nTerminali senza dispositivo registrato, non raggiunti: 3");
    EXPECT_EQ(scalar(mainDb(), "select group_concat(letturista_id) from letturista_messaggi"), QString::number(d));
    EXPECT_EQ(scalar(mainDb(), "select concat(utilizzatore_id,'|',titolo,'|',contenuto) from messaggi"),
              "5|Titolo|Testo è");
    EXPECT_FALSE(log.testo().contains("tok-abc"));
    EXPECT_FALSE(log.testo().contains("PRIVATE KEY"));
    // The history is by reader, not by terminal number: another branch's reader 4 is not shown.
    const int altro = letturista(4, "ALTRO", 2, {}, 1, 9);
    exec(mainDb(),
         QString("insert into letturista_messaggi (letturista_id, messaggio_id) values (%1, %2)").arg(altro).arg(e.id));
    MySql::Recordset rs;
    // Both readers numbered 4 now have a row for the same message, and the first reader asked for
    // has none from the failed push. Matching by terminal number would return two rows instead of
    // one.
    ASSERT_TRUE(letturisti::StoricoMessaggi({QString::number(d), QString::number(a)}, rs));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Txt("Terminale"), "4");
    EXPECT_EQ(rs.Txt("titolo"), "Titolo");
    // A key others can read is refused.
    QFile::setPermissions(push.fileChiave, QFileDevice::ReadOwner | QFileDevice::ReadOther);
    // setPermissions replaces the whole set of rights, and a newly made object has to notice the
    // change.
    EXPECT_FALSE(letturisti::InvioPush().Pronto(&perche));
}

// From the window: a push the service refuses, or a service that cannot be reached, is told with the
// terminals not reached, and only the readers reached have their delivery row.
TEST_F(PeerTest, MessaggiDallaFinestraConLaSpintaFallita)
{
    main_prg::SalvaValoreInstallazione("push", "chiave_server_push", chiave());
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "endpoint_push", server->url("/push"));
    const int a = letturista(12, "ANNA", 1, {}, 1, 1);
    letturista(7, "BRUNO", 1, {}, 1, 2);
    dispositivo(1, 12, 1, 1, "ok-12");
    dispositivo(2, 7, 1, 1, "rifiuta");
    frm_Letturisti w;
    w.Form_Load();
    w.timer_apertura_Timer();
    const auto consegne = [&] {
        return scalar(mainDb(), "select group_concat(concat(lm.letturista_id, ':', m.titolo) order by m.id) from "
                                "letturista_messaggi lm join messaggi m on m.id=lm.messaggio_id");
    };
    w.Griglia_Letturisti->selectAll();
    port.answerChoiceText("Invio messaggio").answerInput("Primo").answerInput("Testo");
    w.cMessaggi_Click();
    EXPECT_TRUE(port.saw("!", "Non è stato possibile inviare il messaggio ai seguenti terminali: 7"))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "Messaggi inviati correttamente"));
    EXPECT_EQ(consegne(), QString::number(a) + ":Primo");
    // The service away: nobody reached and said so, no delivery row written.
    port.clear();
    // The window is already open, so the new endpoint takes effect only if it is read when
    // sending. Nothing listens on the unused port.
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "endpoint_push",
                                "http://127.0.0.1:" + QString::number(zt::unusedPort()) + "/push");
    w.Griglia_Letturisti->selectAll();
    port.answerChoiceText("Invio messaggio").answerInput("Secondo").answerInput("Testo");
    w.cMessaggi_Click();
    // With nobody reached the box is an error, "#"; the partly delivered message above gave a
    // warning, "!".
    EXPECT_TRUE(port.saw("#", "Messaggio inviato a 0 terminali su 2")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "ai seguenti terminali: 12 7")) << port.dump().toStdString();
    EXPECT_EQ(consegne(), QString::number(a) + ":Primo");
    // The message is recorded before the pushes start, because they carry its id, so it remains
    // even when no terminal is reached.
    EXPECT_EQ(scalar(mainDb(), "select count(*) from messaggi"), "2");
}

// A reached terminal whose delivery row the server refuses stays reached, and is named; a message
// whose new id cannot be read is pushed to nobody, so that no row points at message 0.
TEST_F(PeerTest, MessaggiConLaRegistrazioneNonRiuscita)
{
    const int a = letturista(12, "ANNA", 1, {}, 1, 1);
    dispositivo(1, 12, 1, 1, "tok-1");
    const QList<letturisti::Destinatario> scelti{{QString::number(a), "12", "1"}};
    int spinte = 0;
    const letturisti::Spedizione finta = [&](const QString &, qint64, const QString &, const QString &) {
        ++spinte;
        return true;
    };
    {
        zt::TriggerDiProva t(mainDb(), "zt_rifiuta_consegna",
                             zt::TriggerDiProva::Rifiuta("insert", "letturista_messaggi"));
        const letturisti::EsitoInvio e = letturisti::InviaMessaggio(5, "Titolo", "Testo", scelti, finta);
        ASSERT_TRUE(e.registrato);
        // This counts accepted pushes, not stored rows. The terminal is therefore missing from
        // nonRaggiunti and listed in nonRegistrati.
        EXPECT_EQ(e.inviati, 1);
        EXPECT_TRUE(e.nonRaggiunti.isEmpty());
        EXPECT_EQ(e.nonRegistrati, QStringList{"12"});
        EXPECT_EQ(letturisti::TestoEsitoInvio(e),
                  "Messaggio inviato a 1 terminali su 1\r\nMessaggio inviato ma non registrato nello storico per i "
                  "seguenti terminali: 12");
    }
    exec(mainDb(), "delete from letturista_messaggi");
    qint64 letturaId = 0;
    {
        // A first, undisturbed send finds the number of the statement that reads the message's new
        // id. The second send repeats the same statements, so that number marks the one to fail.
        MySql::prova::Osservatore o;
        (void)letturisti::InviaMessaggio(5, "Titolo", "Testo", scelti, finta);
        for (const MySql::prova::Istruzione &i : o.Elenco())
            if (letturaId == 0 && i.testo.contains("last_insert_id"))
                letturaId = i.numero; // the message's, not a delivery row's
    }
    ASSERT_GT(letturaId, 0);
    exec(mainDb(), "delete from letturista_messaggi");
    // The first pass pushed once, so the counter goes back to 0 before the pass that must push
    // nothing.
    spinte = 0;
    letturisti::EsitoInvio e;
    {
        MySql::prova::Osservatore o;
        o.FallisciLa(letturaId);
        e = letturisti::InviaMessaggio(5, "Titolo", "Testo", scelti, finta);
    }
    EXPECT_FALSE(e.registrato);
    EXPECT_FALSE(e.errore.isEmpty());
    EXPECT_EQ(spinte, 0);
    EXPECT_EQ(scalar(mainDb(), "select count(*) from letturista_messaggi"), "0");
}

} // namespace
