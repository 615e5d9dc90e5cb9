// The photo-set command's choices as plain values: the pair key and its flow, the selection checks,
// the stored mode and zip limit, the shipments read from the database and the back end's export
// job against a loopback stub.

#include "photos/photoset/FotoEnte_Apertura.h"
#include "photos/photoset/FotoEnte_Instradamento.h"
#include "photos/photoset/FotoEnte_Job.h"
#include "platform/Http.h"
#include "shared/Interruzioni.h"
#include "startup/Versione_e_Aggiornamenti_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LocalServer.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using foto::Flusso;

TEST(FotoEnteInstradamento, FlussoPerChiaveDiCoppia)
{
    const struct {
        const char *azienda, *ente;
        bool webServices, configFoto;
        Flusso atteso;
    } casi[] = {
        {"pruv", "Pruv", false, false, Flusso::Job},
        {"TRUMELA_GOOGLE", "kyv_sostituzioni", false, false, Flusso::Job},
        {"TRESK_SERVIZI_2023", "TRESK_SERVIZI_2023_JUQ", false, true, Flusso::Job},
        {"SOMBREL_SPA", "SOMBREL", true, false, Flusso::Job},
        // A blank after the client's name matches no key.
        {"PRUV", "PRUV ", false, false, Flusso::Locale},
        {"SOMBREL_SPA", "ALTRO", true, false, Flusso::PagineServer},
        {"le varnessio", "QUALSIASI", true, true, Flusso::PagineServer},
        {"BASE", "ACQUE", false, true, Flusso::Web},
        {"BASE", "ACQUE", false, false, Flusso::Locale},
        // The one-off keys skip the job test and go on to the local run.
        {"XZ", "JOV", false, false, Flusso::Locale},
        {"VUX_GOOGLE", "JUX", false, false, Flusso::Locale},
        {"VUX_GOOGLE", "NORB_CHIUSURE", false, false, Flusso::Job},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(QString("%1|%2").arg(c.azienda, c.ente).toStdString());
        const QString chiave = foto::ChiaveCoppia(c.azienda, c.ente);
        EXPECT_EQ(foto::Instrada(chiave, foto::WebServicesFoto(c.azienda) && c.webServices, c.configFoto), c.atteso);
    }
    EXPECT_EQ(foto::ChiaveCoppia("pruv", "Pruv"), "PRUV|PRUV");
    EXPECT_TRUE(foto::ChiaveSenzaControlli("SLOM|SLOM"));
    EXPECT_FALSE(foto::ChiaveSenzaControlli("SLOM|ALTRO"));
    EXPECT_TRUE(foto::WebServicesFoto("sombrel_spa"));
    EXPECT_FALSE(foto::WebServicesFoto("SOMBREL"));
}

TEST(FotoEnteInstradamento, ControlliDellaSelezione)
{
    const struct {
        bool intera;
        int file, lavorazione;
        QString titolo; // empty: the checks pass
    } casi[] = {
        {false, 0, 1, "Selezione Mancante"}, {false, 2, 0, "Selezione Errata"}, {false, 1, 3, ""},
        {true, 1, 0, "Selezione Mancante"},  {true, 0, 2, "Selezione Errata"},  {true, 0, 1, ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.intera).arg(c.file).arg(c.lavorazione).toStdString());
        const esiti::Esito e = foto::ControllaSelezione(c.intera, c.file, c.lavorazione);
        EXPECT_EQ(e.ok, c.titolo.isEmpty());
        EXPECT_EQ(e.titolo, c.titolo);
        if (!e.ok) {
            EXPECT_EQ(e.tipo, "!");
            EXPECT_EQ(e.testo, c.titolo == "Selezione Mancante" ? "Prego selezionare un invio letture"
                                                                : "Prego selezionare un solo invio letture");
        }
    }
    EXPECT_EQ(foto::TestoErroreFase(3, "rete assente"), "Errore funzione Genera Foto alla fase [ 3 ] [ rete assente ]");
}

TEST(FotoEnteInstradamento, LimiteDaRisposta)
{
    const struct {
        QString risposta;
        std::optional<qint32> atteso;
    } casi[] = {{"12", 12},
                {"0", 0},
                {"2,5", 2},
                {"3.5", 4},
                {" 7 ", 7},
                {"abc", std::nullopt},
                {"", std::nullopt},
                {"3000000000", std::nullopt},
                {"2147483647", 2147483647}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.risposta.toStdString());
        EXPECT_EQ(foto::LimiteDaRisposta(c.risposta), c.atteso);
    }
}

TEST(FotoEnteJob, IndirizziDelJob)
{
    const QDateTime t(QDate(2024, 3, 7), QTime(14, 5, 9));
    const foto::RichiestaJob g = foto::ComponiRichiestaJob("BASE|ACQUE", "http://b", "3", "8651", "5", "742", t);
    EXPECT_EQ(g.url, "http://b/api/legacy/letture/photos/export?sede_id=3&progressivo=8651&numeroInvio=5&"
                     "indiceFile=742&fileName=8651_742_5_20240307_140509.zip");
    EXPECT_TRUE(g.generale);
    const struct {
        const char *chiave, *percorso;
    } propri[] = {{"PRUV|PRUV", "api/legacy/customizations/pruv/pruv_zip_photos"},
                  {"VUX_GOOGLE|NORB_SOSTITUZIONI", "api/legacy/customizations/norb/norb_zip_photos_replacements"},
                  {"VUX_GOOGLE|NORB_CHIUSURE", "api/legacy/customizations/norb/norb_zip_photos_closures"}};
    for (const auto &c : propri) {
        SCOPED_TRACE(c.chiave);
        const foto::RichiestaJob r = foto::ComponiRichiestaJob(c.chiave, "http://b/", "3", "8651", "5", "742", t);
        EXPECT_EQ(r.url, QString("http://b/%1?sede_id=3&progressivo=8651&numeroInvio=5&indiceFile=742&fileName="
                                 "8651_5.zip")
                             .arg(c.percorso));
        EXPECT_FALSE(r.generale);
    }
    // One second later, another zip name; a value with "&" cannot add a parameter.
    EXPECT_NE(foto::ComponiRichiestaJob("BASE|ACQUE", "http://b", "3", "8651", "5", "742", t.addSecs(1)).fileName,
              g.fileName);
    EXPECT_TRUE(foto::ComponiRichiestaJob("BASE|ACQUE", "http://b", "3&x=1", "8651", "5", "742", t)
                    .url.contains("sede_id=3%26x%3D1&"));
}

class FotoEnteDb : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        exec(siteDb(), Versione_e_Aggiornamenti::Tabelle::FotoRipassiNuova);
        exec(siteDb(), "delete from foto_ripassi_nuova");
        // Photos 4 to 6 are columns of the upgrade ladder.
        for (const char *c : {"flag_foto_4", "flag_foto_5", "flag_foto_6"})
            exec(siteDb(),
                 QString("alter table letture add column if not exists %1 tinyint(1) unsigned default 0").arg(c));
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        exec(siteDb(), "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, "
                       "caricofile_righe_intestazione) values (71, 7, 'ACQUE_GEN.TXT', 'CODICE\tNOME'), "
                       "(72, 7, 'ACQUE_FEB.TXT', '')");
        // File 71: shipment 1 two readings (3 and 2 photos; the second unread), shipment 2 one
        // reading with photos 4 to 6; file 72: shipment 1; one reading not shipped.
        exec(siteDb(), "insert into letture (progressivo, sequenza, indice_file, numero_invio, stato, lettura, "
                       "flag_foto_1, flag_foto_2, flag_foto_3, flag_foto_4, flag_foto_5, flag_foto_6) values "
                       "(7, 1, 71, 1, 'SPE', '123', 1, 1, 1, 0, 0, 0),"
                       "(7, 2, 71, 1, 'SPE', '', 1, 1, 0, 0, 0, 0),"
                       "(7, 3, 71, 2, 'SPE', '55', 0, 0, 0, 1, 1, 1),"
                       "(7, 4, 72, 1, 'SPE', '9', 1, 0, 0, 0, 0, 0),"
                       "(7, 5, 72, 1, 'LET', '9', 1, 1, 1, 1, 1, 1)");
        // Revisit photos of the unread reading 2: two at its first date and time, one later.
        exec(siteDb(), "insert into foto_ripassi_nuova (progressivo, sequenza, id_foto, data_lettura, ora_lettura) "
                       "values (7, 2, 1, '01/02/2024', '10:00'), (7, 2, 2, '01/02/2024', '10:00'), "
                       "(7, 2, 3, '02/02/2024', '11:00'), (7, 1, 1, '01/02/2024', '10:00')");
    }
};

TEST_F(FotoEnteDb, InviiPerFileConLeFotoDeiRipassiDiNorb2017)
{
    for (const QString ente : {"ACQUE", "norb2017"}) {
        SCOPED_TRACE(ente.toStdString());
        const auto righe = foto::LeggiInviiFile("7", ente);
        ASSERT_TRUE(righe);
        QStringList visto;
        for (const foto::InvioFile &r : *righe)
            visto << QStringList{r.id, r.file, r.righe_intestazione, r.invio, r.letture, r.foto}.join('|');
        const QString ripassi = ente == "ACQUE" ? "5" : "7";
        EXPECT_EQ(visto, QStringList({"71|ACQUE_GEN.TXT|CODICENOME|1|2|" + ripassi, "71|ACQUE_GEN.TXT|CODICENOME|2|1|3",
                                      "72|ACQUE_FEB.TXT||1|1|1"}));
    }
    const auto nessuno = foto::LeggiInviiFile("8", "ACQUE");
    ASSERT_TRUE(nessuno);
    EXPECT_TRUE(nessuno->isEmpty());
}

TEST_F(FotoEnteDb, InviiDellInteraLavorazioneSeiOTreFoto)
{
    const struct {
        const char *azienda;
        QStringList atteso;
    } casi[] = {{"TAVREK", {"1|3|6", "2|1|3"}},
                {"LE VARNESSIO", {"1|3|6", "2|1|3"}},
                {"tavrek", {"1|3|6", "2|1|0"}},
                {"BASE", {"1|3|6", "2|1|0"}}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.azienda);
        const auto righe = foto::LeggiInviiLavorazione("7", c.azienda);
        ASSERT_TRUE(righe);
        QStringList visto;
        for (const foto::InvioLavorazione &r : *righe)
            visto << QStringList{r.invio, r.letture, r.foto}.join('|');
        EXPECT_EQ(visto, c.atteso);
    }
}

TEST(FotoEnteRipassi, ContaAllaPrimaDataEOra)
{
    const struct {
        const char *nome;
        QList<foto::FotoRipasso> righe;
        int atteso;
    } casi[] = {
        {"nessuna", {}, 0},
        {"stessa ora", {{"1", "01/02/2024", "10:00"}, {"1", "01/02/2024", "10:00"}, {"1", "01/02/2024", "10:01"}}, 2},
        {"data vuota", {{"1", "", "10:00"}, {"1", "", "10:00"}}, 0},
        {"spazi nella prima", {{"1", "01/02/2024 ", "10:00"}, {"1", "01/02/2024", "10:00"}}, 1},
        {"due letture", {{"1", "01/02/2024", "10:00"}, {"2", "03/02/2024", "09:00"}, {"2", "03/02/2024", "09:00"}}, 3},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(foto::ContaFotoRipassi(c.righe), c.atteso);
    }
}

TEST_F(FotoEnteDb, ModalitaELimiteSalvati)
{
    const QString chiave = foto::ChiaveModalitaFoto();
    ASSERT_EQ(chiave.size(), 22);
    EXPECT_EQ(chiave.right(3), QString::fromUtf8("\u00ef\u00bf\u00bd"));
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", chiave, "qualsiasi");
    EXPECT_FALSE(foto::LeggiModalitaInteraLavorazione());
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", chiave, "lavorazione");
    EXPECT_TRUE(foto::LeggiModalitaInteraLavorazione());
    foto::SalvaModalitaInteraLavorazione(false);
    EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", chiave, "?"), "file");
    foto::SalvaLimiteZip(3499);
    EXPECT_EQ(foto::LeggiLimiteZip(), 3499);
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "genera_foto_limite_zip", "x");
    EXPECT_EQ(foto::LeggiLimiteZip(), 0);
}

QJsonArray richieste(const zt::LocalServer &s)
{
    platform::HttpClient http;
    return QJsonDocument::fromJson(http.get(s.url("/requests")).body).array();
}

TEST_F(FotoEnteDb, JobAvviatoSoloConOkEStato2xx)
{
    zt::LocalServer s(zt::testDataPath("photos/fotoente_stub.py"));
    ASSERT_TRUE(s.ok()) << s.error().toStdString();
    const QDateTime t(QDate(2024, 3, 7), QTime(14, 5, 9));
    const struct {
        const char *pagina, *azienda;
        bool avviato;
        bool link;
    } casi[] = {
        {"ok", "BASE", true, false},
        {"dentro", "sombrel_spa", true, true},
        {"maiuscolo", "SOMBREL_SPA", false, false},
        {"minuscolo", "BASE", false, false},
        {"status", "SOMBREL_SPA", false, false},
        {"assente", "BASE", false, false},
    };
    main_prg::ftp_host = "https://archivio.example";
    zt::LogCatturato log;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.pagina);
        const foto::RichiestaJob r =
            foto::ComponiRichiestaJob("BASE|ACQUE", s.url(QString("/") + c.pagina), "3", "8651", "5", "742", t);
        const foto::EsitoJob e = foto::AvviaJob(r, c.azienda, "segreto-123");
        EXPECT_EQ(e.avviato, c.avviato);
        EXPECT_EQ(e.url_zip_sombrel,
                  c.link ? "https://archivio.example/storage/rinomina_foto/8651_742_5_20240307_140509.zip" : "");
    }
    const QJsonArray visto = richieste(s);
    ASSERT_EQ(visto.size(), 6);
    EXPECT_EQ(visto[0].toObject()["path"].toString(), "/ok/api/legacy/letture/photos/export");
    EXPECT_EQ(visto[0].toObject()["auth"].toString(), "segreto-123");
    EXPECT_TRUE(log.contiene("richiesto zip foto con url: " + s.url("/ok/api/legacy/letture/photos/export")));
    EXPECT_TRUE(log.contiene("Job Ok"));
    EXPECT_FALSE(log.testo().contains("segreto-123"));
    main_prg::ftp_host.clear();
}

TEST_F(FotoEnteDb, JobSenzaRispostaEUnGuasto)
{
    zt::LocalServer s(zt::testDataPath("photos/fotoente_stub.py"));
    ASSERT_TRUE(s.ok());
    const QDateTime t = QDateTime::currentDateTime();
    const QString nessuno = QString("http://127.0.0.1:%1").arg(zt::unusedPort());
    const int prima = foto::TempoMassimoJobMs;
    foto::TempoMassimoJobMs = 1000;
    for (const QString &base : {nessuno, s.url("/lento")}) {
        SCOPED_TRACE(base.toStdString());
        const foto::RichiestaJob r = foto::ComponiRichiestaJob("PRUV|PRUV", base, "3", "1", "1", "1", t);
        const interruzioni::Fine fine = interruzioni::Esegui([&] { foto::AvviaJob(r, "PRUV", "t"); });
        EXPECT_TRUE(fine.guasto);
        EXPECT_FALSE(fine.descrizione.isEmpty());
    }
    foto::TempoMassimoJobMs = prima;
}

} // namespace
