// The photo swap between two readings as plain values and on the test database: the PDR and pair
// checks, the photo and swap page addresses per installation, the REST call and the swap page
// against a loopback stub, and the two flag updates that happen together or not at all.

#include "photos/maintenance/InvertiFoto.h"
#include "platform/Http.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LocalServer.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"
#include "support/TriggerDiProva.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

QJsonArray richieste(const zt::LocalServer &s)
{
    platform::HttpClient http;
    return QJsonDocument::fromJson(http.get(s.url("/requests")).body).array();
}

TEST(InvertiFoto, ControlliDiPdrECoppia)
{
    const struct {
        QString pdr;
        QStringList titoli;
    } pdr[] = {{"", {"PDR Errato", "Dato Mancante"}}, {"14A", {"PDR Errato"}}, {" 1400 ", {}}, {"1400", {}}};
    for (const auto &c : pdr) {
        SCOPED_TRACE(c.pdr.toStdString());
        QStringList titoli;
        for (const esiti::Esito &e : foto::ControllaPdr(c.pdr))
            titoli << e.titolo;
        EXPECT_EQ(titoli, c.titoli);
    }
    const struct {
        QString a, b;
        bool ok;
    } coppie[] = {{"12", "34", true},   {"", "34", false},   {"12", "", false}, {"12", "12", false},
                  {"12", "012", false}, {"1.5", "3", false}, {" 7 ", "8", true}};
    for (const auto &c : coppie) {
        SCOPED_TRACE((c.a + "/" + c.b).toStdString());
        EXPECT_EQ(foto::ControllaCoppia(c.a, c.b).ok, c.ok);
    }
    EXPECT_EQ(foto::CorpoScambio("12", " 34"), QByteArray("{\"from\": 12, \"to\": 34 }"));
}

class InvertiFotoDb : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        exec(siteDb(), "alter table letture add column if not exists lavorazione_id int(10) unsigned default 0");
        for (const char *c : {"flag_foto_4", "flag_foto_5", "flag_foto_6"})
            exec(siteDb(),
                 QString("alter table letture add column if not exists %1 tinyint(1) unsigned default 0").arg(c));
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "insert into letture (id, lavorazione_id, progressivo, sequenza, pdr, codice_utente, utente, "
                       "indirizzo, localita, matricola, lettura, flag_foto_1, flag_foto_2, flag_foto_3, flag_foto_4) "
                       "values (501, 9, 9, 11, 1400, 71, 'ROSSI', 'VIA ROMA 1', 'CENTRO', 'M11', '123', 1, 1, 0, 1),"
                       "(502, 9, 9, 12, 1500, 72, 'BIANCHI', 'VIA PO 2', 'BORGO', 'M12', '', 0, 0, 1, 0),"
                       "(503, 9, 9, 13, 1400, 73, 'VERDI', 'VIA PO 3', 'BORGO', 'M13', '', 0, 0, 0, 0),"
                       "(504, 8, 8, 11, 1600, 74, 'NERI', 'VIA PO 4', 'BORGO', 'M14', '', 1, 1, 1, 1)");
        Fuzioni::TabellaSedi[1].sede_nome = "Nord Est";
        main_prg::Sede_id = "1";
    }
    void TearDown() override
    {
        main_prg::Azienda.clear();
        main_prg::ftp_host.clear();
        main_prg::orientamento_foto.clear();
        zt::ProgramDbTest::TearDown();
    }
    QString flag(int seq)
    {
        return scalar(siteDb(),
                      QString("select concat(flag_foto_1, flag_foto_2, flag_foto_3, flag_foto_4) from letture "
                              "where progressivo=9 and sequenza=%1")
                          .arg(seq));
    }
};

TEST_F(InvertiFotoDb, CercaLaPrimaLetturaDelPdr)
{
    const auto a = foto::CercaLetturaScambio("9", " 1400 ");
    ASSERT_TRUE(a);
    EXPECT_EQ(foto::ValoriScambio(*a), QStringList({"71", "ROSSI", "VIA ROMA 1", "CENTRO", "M11", "11", "123", "501"}));
    EXPECT_EQ(a->foto, (std::array<bool, 4>{true, true, false, true}));
    EXPECT_FALSE(foto::CercaLetturaScambio("9", "1600")); // another work order's reading
    EXPECT_FALSE(foto::CercaLetturaScambio("9", "999"));
    EXPECT_EQ(foto::PdrNonTrovato("Lav marzo").testo, "Il PDR specificato non esiste nella lavorazione Lav marzo\r\n"
                                                      "Prego controllare");
}

TEST_F(InvertiFotoDb, IndirizziPerInstallazione)
{
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "genera_foto_server_6", "http://foto6.it");
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "cartella_sito_web", "sito");
    const struct {
        const char *azienda, *host, *foto, *scambio;
    } casi[] = {
        {"NORB", "http://ftp.n.it", "http://www.n.it/zux_4_norb/", "http://www.n.it/ZUX_4/"},
        {"BASE", "http://ftp.b.it", "http://ftp.b.it/ZUX_4/", "http://foto6.it/ZUX_4/"},
        {"TRUMELA_GOOGLE", "http://ftp.t.it", "http://www.t.it/zux_4_trumela/", "http://www.t.it/zux_4_trumela/"},
        {"TRUMELA_TEST", "http://ftp.t.it", "http://www.t.it/zux_4_trumela_test/",
         "http://www.t.it/zux_4_trumela_test/"},
        {"SOLVIRO_PA", "http://ftp.s.it", "http://ftp.s.it/sito/ZUX_4/", "http://ftp.s.it/ZUX_4/"},
        {"VENDRUSA", "http://v.it", "http://v.it/", "http://v.it/ZUX_4/"},
        {"U7U", "http://u.it", "http://u.it/ZUX_5/", "http://u.it/ZUX_4/"},
        {"ALTRA", "http://a.it/ZUX_4/", "http://a.it/ZUX_4/", "http://a.it/ZUX_4/"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.azienda);
        main_prg::Azienda = c.azienda;
        main_prg::ftp_host = c.host;
        const QString f = foto::IndirizzoFotoScambio("9", "11", 2, 1.0);
        EXPECT_EQ(f.left(f.indexOf("get_foto_ftp.php")), c.foto);
        EXPECT_EQ(foto::BaseScambioPagina(c.azienda), c.scambio);
    }
    main_prg::Azienda = "ALTRA";
    main_prg::orientamento_foto = "0";
    EXPECT_EQ(foto::IndirizzoFotoScambio("9", "11", 2, 1.0),
              "http://a.it/ZUX_4/get_foto_ftp.php?progressivo=9&sequenza=11&id_foto=2&w=370&h=277&azienda=ALTRA&"
              "sede=Nord%20Est");
    main_prg::orientamento_foto = "1";
    EXPECT_TRUE(foto::IndirizzoFotoScambio("9", "11", 2, 1.0).contains("&w=277&h=370&"));
    EXPECT_EQ(foto::IndirizzoScambioPagina("9", "11", "12"),
              "http://a.it/ZUX_4/inverti_foto_ftp.php?progressivo=9&sequenza1=11&sequenza2=12&azienda=altra&"
              "sede=nord%20est");
}

TEST_F(InvertiFotoDb, ChiamataRestSoloCon2xx)
{
    zt::LocalServer s(zt::testDataPath("photos/inverti_stub.py"));
    ASSERT_TRUE(s.ok()) << s.error().toStdString();
    zt::LogCatturato log;
    main_prg::ftp_host = s.url("/ok");
    EXPECT_TRUE(foto::ScambiaSuRest("501", "502", "tok-9").ok);
    main_prg::ftp_host = s.url("/status/");
    const esiti::Esito e = foto::ScambiaSuRest("501", "502", "tok-9");
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.titolo, "Errore inverti foto");
    EXPECT_TRUE(e.testo.startsWith("Errore alla fase [ 1 ] [ ")) << e.testo.toStdString();
    main_prg::ftp_host = QString("http://127.0.0.1:%1/").arg(zt::unusedPort());
    EXPECT_FALSE(foto::ScambiaSuRest("501", "502", "tok-9").ok);
    const QJsonArray visto = richieste(s);
    ASSERT_EQ(visto.size(), 2);
    const QJsonObject r = visto[0].toObject();
    EXPECT_EQ(r["method"].toString(), "POST");
    EXPECT_EQ(r["path"].toString(), "/ok/api/client/letture/swap_photos");
    EXPECT_EQ(r["auth"].toString(), "tok-9");
    EXPECT_EQ(r["type"].toString(), "application/json");
    EXPECT_EQ(r["body"].toString(), "{\"from\": 501, \"to\": 502 }");
    EXPECT_FALSE(log.testo().contains("tok-9"));
}

TEST_F(InvertiFotoDb, PaginaDiScambioSoloConOk)
{
    zt::LocalServer s(zt::testDataPath("photos/inverti_stub.py"));
    ASSERT_TRUE(s.ok());
    const struct {
        QString pagina;
        bool ok;
    } casi[] = {{"/ok/inverti_foto_ftp.php", true},
                {"/ko/inverti_foto_ftp.php", false},
                {"/status/inverti_foto_ftp.php", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.pagina.toStdString());
        QString risposta;
        EXPECT_EQ(foto::ScambiaSuPagina(s.url(c.pagina), &risposta), c.ok);
    }
}

TEST_F(InvertiFotoDb, FlagScambiatiInsiemeONiente)
{
    EXPECT_TRUE(foto::ScambiaFlag("9", "11", {true, true, false}, "12", {false, false, true}));
    EXPECT_EQ(flag(11), "0011"); // photo 4 keeps its flag
    EXPECT_EQ(flag(12), "1100");
    {
        // The update of A fails: B keeps its flags too.
        zt::TriggerDiProva t(siteDb(), "rifiuta_a",
                             "before update on letture for each row begin if new.sequenza = 11 then signal "
                             "sqlstate '45000' set message_text='rifiutato dalla prova'; end if; end");
        EXPECT_FALSE(foto::ScambiaFlag("9", "11", {true, true, false}, "12", {false, false, true}));
    }
    EXPECT_EQ(flag(11), "0011");
    EXPECT_EQ(flag(12), "1100");
}

} // namespace
