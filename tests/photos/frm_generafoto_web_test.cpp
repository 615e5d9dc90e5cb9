// The photo-set window's web flow on the test database and a loopback photo server: a client with
// a photo configuration gets its set built tranche by tranche, each tranche's report booked in the
// result lists and its link in the link box; a pair with no zip rule stops before any page; a
// server that fails books nothing of its tranche.

#include "photos/photoset/FotoEnte_Apertura.h"
#include "photos/photoset/frm_GeneraFotoPerEnte.h"
#include "platform/Http.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LocalServer.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"
#include "support/RichiesteViste.h"
#include "support/Schermate.h"

#include <QFrame>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// Work order 7 of GPS for the client YOZ, with a loopback server whose path prefix in ftp_host
// picks how it behaves: "/ok" answers, "/lento" keeps the caller waiting. A test sets its globals
// and settings first, then opens the window, since the opening reads them, and compares the
// messages recorded by the port with the pages the server logged.
class GeneraFotoWeb : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        ASSERT_TRUE(server.ok()) << server.error().toStdString();
        // Added only where missing, so the set-up can run again on a database that already has the
        // column.
        exec(mainDb(), "alter table ente add column if not exists config_foto_xml text");
        exec(mainDb(), "delete from ente");
        // Both rows carry a non-empty config_foto_xml, so YOZ and CONFIGURATO are both clients
        // with a photo configuration and differ just in having a zip rule.
        exec(mainDb(), "insert into ente (ente_id, ente_nome, config_foto_xml) values (1, 'YOZ', '<foto/>'), "
                       "(2, 'CONFIGURATO', '<foto/>')");
        for (const char *c : {"flag_foto_4", "flag_foto_5", "flag_foto_6"})
            exec(siteDb(),
                 QString("alter table letture add column if not exists %1 tinyint(1) unsigned default 0").arg(c));
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        exec(siteDb(), "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome) values "
                       "(71, 7, 'YOZ_GEN.csv')");
        // 1,200 shipped readings: three tranches of 500 for GPS|YOZ.
        QStringList righe;
        // Photo 1 is flagged on each reading and photo 2 on the odd sequences, since i % 2 is 1
        // for 1, 3, 5 and so on. The rows are joined into one insert instead of 1,200 statements.
        for (int i = 1; i <= 1200; ++i)
            righe << QString("(7, %1, 71, 1, 'SPE', 1, %2)").arg(i).arg(i % 2);
        exec(siteDb(), "insert into letture (progressivo, sequenza, indice_file, numero_invio, stato, flag_foto_1, "
                       "flag_foto_2) values " +
                           righe.join(','));
        main_prg::Azienda = "GPS";
        main_prg::Sede_Nome = "Nord";
        // The blanks are deliberate: the page must still be asked with sede_id=3, as the first
        // test checks.
        main_prg::Sede_id = " 3 ";
        main_prg::ftp_host = server.url("/ok");
        main_prg::LavorazioneCorrente = "7";
        main_prg::IdLavorazioneCorrente = "7";
        main_prg::NomeLavorazioneCorrente = "Letture gennaio";
        main_prg::AppaltoCorrente = "1";
        // The index is the number held as text in AppaltoCorrente; the two must agree for the
        // window to find the client's name.
        Fuzioni::TabellaAppalti[1].ente_nome = "YOZ";
        // An empty mode makes the window open per file, so a whole-work-order choice stored
        // earlier cannot change which grid the run reads.
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", foto::ChiaveModalitaFoto(), "");
    }
    void TearDown() override
    {
        main_prg::Azienda.clear();
        main_prg::ftp_host.clear();
        main_prg::LavorazioneCorrente.clear();
        main_prg::AppaltoCorrente.clear();
        // The settings outlive the test, so the short wait set by the timeout test is emptied
        // here.
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "genera_foto_attesa_server_ms", "");
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }
    std::unique_ptr<frm_GeneraFotoPerEnte> apriESeleziona()
    {
        // The timer's slot is called directly, so the opening is complete before the window shows
        // and no event loop is needed. Model row 0 is the first shipment: the heading is grid row
        // 0 but not a row of the model.
        auto w = std::make_unique<frm_GeneraFotoPerEnte>();
        w->TimerApertura_Timer();
        w->show();
        w->Griglia_invii->selectionModel()->select(w->Griglia_invii->model()->index(0, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
        return w;
    }
    QList<QUrlQuery> pagineChiamate()
    {
        // Asks the server for its own log of requests, so the check rests on what arrived and not
        // on what the window believes it sent. An answer that is not a JSON array gives an empty
        // list, hence the size check before indexing.
        platform::HttpClient http;
        QList<QUrlQuery> q;
        for (const QJsonValue &v : QJsonDocument::fromJson(http.get(server.url("/requests")).body).array()) {
            EXPECT_EQ(v.toObject()["path"].toString(), "/ok/ZUX_4/api/zip/photos.php");
            q << QUrlQuery(v.toObject()["query"].toString());
        }
        return q;
    }
    // Starts at row 1 because row 0 is the heading, which Rows() counts too.
    QStringList righe(platform::FlexGrid *g, int colonne)
    {
        QStringList r;
        for (int i = 1; i < g->Rows(); ++i) {
            QStringList c;
            for (int k = 0; k < colonne; ++k)
                c << g->TextMatrix(i, k);
            r << c.join('|');
        }
        return r;
    }
    QStringList visto() const { return zt::RichiesteViste(port.requests, true); }
    // A member, so it is started before SetUp runs; SetUp checks ok() before it takes a url from
    // it.
    zt::LocalServer server{zt::testDataPath("photos/tranche_stub.py")};
};

TEST_F(GeneraFotoWeb, TreTrancheDalServer)
{
    auto w = apriESeleziona();
    // Set by the opening from the client's configuration; it is what sends the run to the server
    // instead of the local photo tree.
    ASSERT_TRUE(w->stato.rinominafoto_suweb);
    zt::LogCatturato log;
    // A second click while the run waits on the server starts nothing.
    QTimer::singleShot(0, w.get(), [&w] { w->btGenera->click(); });
    // The queued second click can fire only when the run spins the event loop while waiting. Had
    // it started another run, there would be more than three pages and more than one closing
    // message.
    w->btGenera->click();
    const QString cartella = server.url("/ok/ZUX_4/api/zip/");
    EXPECT_EQ(visto(), QStringList{"|Processo Concluso|Sono state generate 6 foto nel percorso web: " + cartella +
                                   "archivi/\r\n"});
    const QList<QUrlQuery> q = pagineChiamate();
    ASSERT_EQ(q.size(), 3);
    QStringList zip;
    // 1,200 readings at 500 a page round up to three pages, with offsets 0, 500 and 1000; the last
    // covers 200 readings. Offsets count from 0 while the tranche number in the zip name counts
    // from 1.
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(q[t].queryItemValue("sede_id"), "3");
        EXPECT_EQ(q[t].queryItemValue("progressivo"), "7");
        EXPECT_EQ(q[t].queryItemValue("numero_invio"), "1");
        EXPECT_EQ(q[t].queryItemValue("indice_file"), "71");
        EXPECT_EQ(q[t].queryItemValue("limit"), "500");
        EXPECT_EQ(q[t].queryItemValue("offset"), QString::number(500 * t));
        EXPECT_EQ(q[t].queryItemValue("browser_mode"), "false");
        zip << q[t].queryItemValue("nomefilezip");
        // Only the start and the end of the name are compared; the part between them is left open,
        // and the link box below is checked against the names really sent.
        EXPECT_TRUE(zip[t].startsWith("YOZ_Lav_000007_1_")) << zip[t].toStdString();
        EXPECT_TRUE(zip[t].endsWith("_FOTO_TRANCHE_" + QString::number(t + 1) + ".zip")) << zip[t].toStdString();
    }
    EXPECT_EQ(w->tscarichidaweb->toPlainText(), cartella + "archivi/" + zip[0] + "\n" + cartella + "archivi/" + zip[1] +
                                                    "\n" + cartella + "archivi/" + zip[2] + "\n");
    EXPECT_TRUE(w->frameScarichiWeb->isVisible());
    const QStringList fatte = righe(w->griglia_foto, 2);
    // Two photos reported by each of three tranches. The last is sequence 1002, the second reading
    // after offset 1000, so the reports are booked in page order.
    ASSERT_EQ(fatte.size(), 6);
    EXPECT_EQ(fatte[0], "000007_000001_1.jpg|ENTE_1_1.jpg");
    EXPECT_EQ(fatte[5], "000007_001002_1.jpg|ENTE_1002_1.jpg");
    // One refused photo per tranche, the third reading after each offset: 3, 503 and 1003.
    EXPECT_EQ(righe(w->griglia_errori, 1), QStringList({"Impossibile aggiungere foto 000007_000003_2.jpg",
                                                        "Impossibile aggiungere foto 000007_000503_2.jpg",
                                                        "Impossibile aggiungere foto 000007_001003_2.jpg"}));
    EXPECT_EQ(w->lFotoElaborate->text(), "foto generate: 6");
    EXPECT_EQ(w->Griglia_invii->TextMatrix(1, w->Griglia_invii->ColIndex("elaborate")), "6");
    // After a web run the state's counter reads 0 while the label and the grid column keep the 6,
    // so the total has to be read from those.
    EXPECT_EQ(w->stato.foto_generate, 0);
    EXPECT_EQ(w->stato.utenti_interessati, 1200);
    EXPECT_EQ(w->btGenera->text(), "Genera");
    EXPECT_TRUE(w->btGenera->isEnabled());
    EXPECT_EQ(log.conta("/ok/ZUX_4/api/zip/photos.php?sede_id=3"), 3);
    zt::salvaSchermata(w.get(), "frm_GeneraFotoPerEnte_tranche_web");
}

TEST_F(GeneraFotoWeb, EnteSenzaRegolaSiFermaPrimaDelServer)
{
    Fuzioni::TabellaAppalti[1].ente_nome = "CONFIGURATO";
    // Leaves ids 2 and 3 in the table and no client with id 1.
    exec(mainDb(), "update ente set ente_id=3 where ente_id=1");
    auto w = apriESeleziona();
    w->btGenera_Click();
    EXPECT_EQ(visto(), QStringList{"!|Ente non previsto!|Non è possibile eseguire tale funzione con l'ente attuale."});
    // The refusal has to come before the first request, so the server's log stays empty.
    EXPECT_TRUE(pagineChiamate().isEmpty());
    // The early way out must give the button back its label and state as the full run does.
    EXPECT_EQ(w->btGenera->text(), "Genera");
    EXPECT_TRUE(w->btGenera->isEnabled());
}

TEST_F(GeneraFotoWeb, ServerCheNonRispondeNonContaNulla)
{
    main_prg::ftp_host = server.url("/lento");
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "genera_foto_attesa_server_ms", "1000");
    // Exactly 500 readings remain, one full tranche, which is why the error line says "1 di 1".
    exec(siteDb(), "delete from letture where sequenza > 500");
    auto w = apriESeleziona();
    w->btGenera_Click();
    const QStringList v = visto();
    ASSERT_EQ(v.size(), 1);
    // The request that got no answer is the run's failure: its closing names it.
    EXPECT_TRUE(v[0].startsWith("#|Processo Concluso|Sono state generate 0 foto nel percorso web: ") &&
                v[0].contains("non ha risposto in tempo"))
        << v[0].toStdString();
    // Just the heading row: an unanswered tranche books no photo, and its one trace is the line in
    // the error list.
    EXPECT_EQ(w->griglia_foto->Rows(), 1);
    const QStringList errori = righe(w->griglia_errori, 1);
    ASSERT_EQ(errori.size(), 1);
    EXPECT_TRUE(errori[0].startsWith("Tranche 1 di 1 non creata dal server [ ")) << errori[0].toStdString();
}

} // namespace
