// The main window's deliveries and checks as the operator meets them: the map handed to the
// system's browser, the distances frame, a notice change on a load, the photo label's colour and
// the quick photo's refusals (pictures with ZUX_SCREENSHOT_DIR set).

#include "ConsegneDb.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Fuzioni_Appalti.h"
#include "startup/main_prg_Globali.h"
#include "support/LettureDiProva.h"
#include "support/WindowDriver.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Stands in for the system's browser.
class Browser : public QObject {
    Q_OBJECT
public:
    QList<QUrl> aperti;
public slots:
    void apri(const QUrl &u) { aperti << u; }
};

class ConsegneFinestreTest : public zt::ConsegneDbTest {
protected:
    std::unique_ptr<frm_main> w;
    Browser browser;

    void SetUp() override
    {
        zt::ConsegneDbTest::SetUp();
        exec(mainDb(), "delete from lavorazione");
        exec(mainDb(), "delete from ente");
        exec(mainDb(), "ALTER TABLE ente ADD COLUMN IF NOT EXISTS fascie_orarie varchar(30) DEFAULT ''");
        exec(mainDb(), "insert into ente (ente_id, ente_nome, fascie_orarie) values (1, 'ACQUE BERGAMO', "
                       "'8-12,14-18'), (2, 'SOMBREL', '')");
        exec(siteDb(), "delete from caricofile");
        zt::LavorazioneDiProva l;
        l.progressivo = 5;
        l.letture = 40;
        QString errore;
        ASSERT_TRUE(zt::CreaLavorazione(mainDb(), siteDb(), l, nullptr, &errore)) << errore.toStdString();
        exec(siteDb(), "update letture set lavorazione_id=progressivo, latitudine=concat('45,0', sequenza), "
                       "longitudine='9.67', modalita_preavviso=1");
        Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[1];
        a = Fuzioni::RecordAppalto{};
        a.ente_nome = "ACQUE BERGAMO";
        a.ente_id = 1;
        main_prg::Azienda = "DEMO";
        main_prg::ModalitaAccesso = 0;
        QDesktopServices::setUrlHandler("https", &browser, "apri");
        w = std::make_unique<frm_main>();
        w->PARTENZA_DEL_SISTEMA();
        w->timer_apertura->stop();
        w->resize(1440, 900);
        w->show();
        w->RESIZE_GRIGLIE();
        w->APRI_LISTA_LAVORAZIONI({}, {}, {});
        const int r = w->Griglia_Lav->FindRow("5", w->Griglia_Lav->ColIndex("lav"));
        ASSERT_GT(r, 0);
        w->Griglia_Lav->setRow(r);
        w->Griglia_Lav_DblClick();
    }

    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler("https");
        w.reset();
        zt::expectNoModalLeft();
        zt::ConsegneDbTest::TearDown();
    }

    // Chooses the data rows of a grid (1-based), in this order.
    template <class G> static void scegli(G *g, const QList<int> &righe)
    {
        g->clearSelection();
        for (int r : righe)
            g->selectionModel()->select(g->model()->index(r - 1, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

TEST_F(ConsegneFinestreTest, LaMappaVaAlBrowserELeDistanzeNellaCornice)
{
    scegli(w->Griglia, {1, 2, 3});
    w->btGps_Click();
    ASSERT_EQ(browser.aperti.size(), 1) << port.dump().toStdString();
    const QString indirizzo = browser.aperti[0].toString(QUrl::FullyEncoded);
    EXPECT_TRUE(indirizzo.startsWith("https://maps.zux4.it/maps/googlemap_new_per_ZUX_4_multiGPS.php?"))
        << indirizzo.toStdString();
    EXPECT_TRUE(indirizzo.contains("numpunti=3&latitudini=")) << indirizzo.toStdString();
    EXPECT_TRUE(indirizzo.contains("&zoom=")) << indirizzo.toStdString();

    // Only the read ones are listed.
    exec(siteDb(),
         "update letture set stato='LET', data_lettura='02/11/2026', ora_lettura=concat('10:', 10 + sequenza) "
         "where progressivo=5 and sequenza<=6");
    scegli(w->Griglia, {1, 2, 3, 4, 5, 6, 7, 8});
    w->btKM_Click();
    EXPECT_TRUE(w->frKm->isVisible());
    EXPECT_EQ(w->grdKm->Rows(), 5);
    QTest::qWait(50);
    zt::screenshot(w.get(), "frm_main_distanze");
    w->cKmEsci_Click();
    EXPECT_FALSE(w->frKm->isVisible());
    scegli(w->Griglia, {1});
    port.clear();
    w->btKM_Click();
    EXPECT_TRUE(port.saw("!", "Prego selezionare almeno due utenti con coordinate GPS"));
}

TEST_F(ConsegneFinestreTest, NuovaDataDiPreavvisoSuUnCarico)
{
    Fuzioni::TabellaAppalti[1].legge_218 = true;
    scegli(w->Griglia_Carichi, {1});
    const QString carico = w->Griglia_Carichi->TextMatrix(1, w->Griglia_Carichi->ColIndex("id"));
    exec(siteDb(), "update letture set stato='RIS' where progressivo=5 and carico=" + carico);
    // The band picker cancelled: the empty band is written.
    port.answerInput("20/03/2026").cancel().answerYes();
    w->btCambiaScadenza_Click();
    EXPECT_TRUE(port.saw("!", "Sono stati aggiornati")) << port.dump().toStdString();
    EXPECT_EQ(
        q("select distinct concat(data_fine, '|', fascia_oraria) from letture where stato='RIS' and carico=" + carico),
        "2026-03-20|");
    // A law-609 contract refuses the command before anything is asked.
    Fuzioni::TabellaAppalti[1].legge_609 = true;
    port.clear();
    w->btCambiaScadenza_Click();
    EXPECT_TRUE(port.saw("!", "Funzionalità NON abilitata"));
}

TEST_F(ConsegneFinestreTest, LaEtichettaFotoDiventaRossaEPoiVerde)
{
    exec(siteDb(), "insert into foto_mancanti (progressivo, sequenza) values (5, 1)");
    w->verifica_foto = 0;
    w->Timer_verifica_foto_Timer();
    EXPECT_TRUE(w->lFoto->styleSheet().contains("#ff0000"));
    QTest::qWait(20);
    zt::screenshot(w.get(), "frm_main_foto_mancanti");
    exec(siteDb(), "delete from foto_mancanti");
    for (int i = 0; i < 59; ++i)
        w->Timer_verifica_foto_Timer();
    EXPECT_TRUE(w->lFoto->styleSheet().contains("#ff0000")) << "not counted again before the hour";
    w->Timer_verifica_foto_Timer();
    EXPECT_TRUE(w->lFoto->styleSheet().contains("#00ff00"));
}

TEST_F(ConsegneFinestreTest, LaFotoRapidaChiedeUnaSolaLettura)
{
    struct Caso {
        QList<int> righe;
        const char *testo;
    } casi[] = {{{}, "Prego selezionare un record lettura dalla griglia e ripetere il comando CTRL+\\"},
                {{1, 2}, "Prego selezionare UN SOLO record lettura dalla griglia e ripetere il comando CTRL+\\"}};
    for (const Caso &c : casi) {
        scegli(w->Griglia, c.righe);
        port.clear();
        w->MostraFotoDiretta(1);
        EXPECT_TRUE(port.saw("!", c.testo)) << port.dump().toStdString();
    }
}

TEST_F(ConsegneFinestreTest, LEstrazioneEsitoTentativiScriveIlFileScelto)
{
    exec(siteDb(),
         "update letture set stato='SPE', codice_ente=2, data_lettura='02/11/2026', ora_lettura='10:00:00', "
         "lettura_eseguita='E', lettura='15', segn1='FV', segn2='07', extra=concat('0000000000123', sequenza, "
         "'GIRO0001') where progressivo=5 and sequenza in (1, 2)");
    w->menu_export_esito_tentativi_Click();
    ASSERT_TRUE(w->frmExportEsitoTentativi->isVisible());
    EXPECT_EQ(w->cEnteSombrel->currentText(), "SOMBREL");
    EXPECT_FALSE(w->cEnteSombrel->isEnabled());
    port.clear();
    w->Command20_Click();
    EXPECT_TRUE(port.saw("!", "Data obbligatoria"));
    w->lDataExport1->setText("01/11/2026");
    w->lDataExport2->setText("02/11/2026");
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("esiti.csv");
    // A cancelled save writes nothing.
    port.cancel();
    w->Command20_Click();
    EXPECT_FALSE(QFile::exists(file));
    port.answerFile(file);
    w->Command20_Click();
    EXPECT_TRUE(port.saw("", "creato con successo.")) << port.dump().toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> righe = f.readAll().split('\n');
    // Identifier without its zeros, service point, day, time, read, the note code behind "FV".
    EXPECT_TRUE(righe.value(1).startsWith("1231;1400005000000;02/11/2026;10:00:00;S;07;"))
        << righe.value(1).constData();
    EXPECT_EQ(w->griglia_esitisombrel->Rows(), 3);
    QTest::qWait(50);
    zt::screenshot(w.get(), "frm_main_esito_tentativi");
    w->Command60_Click();
    EXPECT_FALSE(w->frmExportEsitoTentativi->isVisible());
}

} // namespace

#include "consegne_finestre_test.moc"
