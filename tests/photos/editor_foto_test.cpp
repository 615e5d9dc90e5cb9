// The reading editor's photo panel on a reading whose photos come from the stub back end's REST
// interface: the zoom into the large viewer, the delete and the upload of a slot, and the revisit
// photos, each on the reading shown and not on its neighbour of another work order.

#include "editor/FixtureEditor.h"
#include "editor/frm_Edita_Lettura.h"
#include "editor/reading/Edita_Lettura_Principale.h"
#include "photos/frmZoom.h"
#include "photos/gui/TesseraFoto.h"
#include "platform/Http.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/Versione_e_Aggiornamenti_Tabelle.h"
#include "support/LocalServer.h"
#include "support/Schermate.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

class EditorFoto : public zt::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE(server.ok()) << server.error().toStdString();
        exec(siteDb(), Versione_e_Aggiornamenti::Tabelle::FotoRipassiNuova);
        exec(siteDb(), "delete from foto_ripassi_nuova");
        edita::IdLetturaDaAprire.clear();
        edita::ImpostaPrincipale(
            {[this] { return int(righe.size()) + 1; },
             [this](int r) { return r >= 1 && r <= righe.size() ? QString::number(righe[r - 1]) : QString(); }, [] {}});
        main_prg::TokenApi = "tok-7";
        main_prg::FotoSuBlob = false;
        main_prg::FotoInLocale = false;
        main_prg::ftp_host = server.url("/img/");
        main_prg::orientamento_foto = "0";
    }
    void TearDown() override
    {
        edita::ImpostaPrincipale({});
        main_prg::TokenApi.clear();
        main_prg::ftp_host.clear();
        exec(siteDb(), "delete from letture");
        EditorTest::TearDown();
    }
    std::unique_ptr<frm_Edita_Lettura> apri(int riga)
    {
        auto w = std::make_unique<frm_Edita_Lettura>();
        w->row = riga;
        w->Form_Load();
        w->TimerApertura->stop();
        w->cMostraFoto->setChecked(true);
        w->MOSTRA_UTENTE();
        return w;
    }
    QJsonObject ultima(const QString &metodo)
    {
        platform::HttpClient h;
        QJsonObject r;
        for (const QJsonValue &x : QJsonDocument::fromJson(h.get(server.url("/requests")).body).array())
            if (x.toObject()["method"].toString() == metodo)
                r = x.toObject();
        return r;
    }
    zt::LocalServer server{zt::testDataPath("photos/foto_stub.py")};
    QList<qint64> righe;
};

TEST_F(EditorFoto, ZoomEliminaECaricaSullaLetturaMostrata)
{
    const qint64 id = lettura({{"flag_foto_1", 1}, {"flag_foto_2", 1}, {"matricola", "M77"}});
    // The same sequence in another work order: never touched.
    const qint64 vicina =
        lettura({{"flag_foto_1", 1}, {"flag_foto_2", 1}, {"progressivo", 41}, {"lavorazione_id", 401}});
    righe = {id, vicina};
    auto w = apri(1);
    w->show();
    ASSERT_TRUE(w->btFoto[0]->isEnabled());
    ASSERT_TRUE(w->btFoto[1]->isEnabled());
    EXPECT_FALSE(w->btFoto[2]->isEnabled());
    // The tiles fill as the back end answers.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->WebFotoMaxi[0]->HaImmagine() && w->WebFotoMaxi[1]->HaImmagine(); }));
    EXPECT_EQ(w->id_foto, 1);
    zt::salvaSchermata(w.get(), "editor_pannello_foto");

    // Zoom of photo 2: the REST photo at the zoom size, with the meter and the reading under it.
    w->btFoto_Click(1);
    bool visto = false;
    port.onModal("frmZoom", [&](QObject *o) {
        auto *z = static_cast<frmZoom *>(o);
        z->Timer1_Timer();
        visto = z->WebFoto->HaImmagine();
        EXPECT_EQ(z->lmatricola->text(), "M77");
        EXPECT_EQ(z->lLettura->text(), w->tLettura->text());
        EXPECT_FALSE(z->btSucc->isVisible());
        zt::salvaSchermata(z, "frmZoom_lettura");
        return 0;
    });
    w->btZoom_Click();
    EXPECT_TRUE(visto);
    EXPECT_EQ(ultima("GET")["path"].toString(), QString("/img/api/legacy/letture/%1/photos/2").arg(id));
    EXPECT_EQ(ultima("GET")["query"].toString(), "width=702&height=526");

    // Delete photo 2: the REST delete, then its flag and its button.
    port.answerYes();
    w->btEliminaFotoCorrente_Click();
    EXPECT_EQ(ultima("DELETE")["path"].toString(), QString("/img/api/legacy/letture/%1/photos/2").arg(id));
    EXPECT_EQ(colonna(id, "flag_foto_2"), "0");
    EXPECT_EQ(colonna(vicina, "flag_foto_2"), "1");
    EXPECT_FALSE(w->btFoto[1]->isEnabled());

    // Upload into the freed slot 2: the REST post, the slot shown again.
    QTemporaryDir dir;
    const QString jpg = dir.filePath("nuova.jpg");
    QFile f(jpg);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("jpeg");
    f.close();
    port.answerInput("2").answerFile(jpg);
    w->Command3_Click();
    EXPECT_EQ(ultima("POST")["path"].toString(), QString("/img/api/client/letture/%1/photos/2").arg(id));
    EXPECT_EQ(ultima("POST")["auth"].toString(), "tok-7");
    EXPECT_TRUE(w->btFoto[1]->isEnabled());
    EXPECT_TRUE(w->WebFotoMaxi[1]->HaImmagine());
    // A slot that holds a photo is refused before any file is chosen.
    port.answerInput("1");
    w->Command3_Click();
    EXPECT_TRUE(port.saw("!", "Cancellare prima la foto esistente"));

    // No revisit photos: the viewer does not open; with some it opens on the first.
    w->laltrefoto_Click();
    exec(siteDb(), "insert into foto_ripassi_nuova (progressivo, sequenza, nome_foto, lettura) values "
                   "(40, 1, 'r_1.jpg', '99'), (41, 1, 'r_9.jpg', '1')");
    QString nome;
    port.onModal("frmZoom", [&](QObject *o) {
        nome = static_cast<frmZoom *>(o)->lnomefoto->text();
        return 0;
    });
    w->laltrefoto_Click();
    EXPECT_EQ(nome, "r_1.jpg");
    zt::expectNoModalLeft();
}

} // namespace
