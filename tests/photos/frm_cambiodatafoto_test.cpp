// The re-dating window: its caption count as choices change, the command's refusals, question and
// final report against a loopback stub, and its opening from the console's command.

#include "photos/maintenance/frm_CambioDataFoto.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"
#include "support/RichiesteViste.h"
#include "support/Schermate.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

class CambioDate : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        ASSERT_TRUE(server.ok()) << server.error().toStdString();
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "insert into letture (progressivo, sequenza, stato, flag_controllata, data_lettura) values "
                       "(12, 1, 'LET', '', '01/01/2024'), (12, 2, 'LET', 'O', '01/01/2024'), "
                       "(12, 3, 'SPE', 'O', '01/01/2024')");
        main_prg::Azienda = "VESK";
        main_prg::Sede_id = "1";
        Fuzioni::TabellaSedi[1].sede_nome = "Nord";
        main_prg::LavorazioneCorrente = "12";
        main_prg::NomeLavorazioneCorrente = "Letture marzo";
        main_prg::AppaltoCorrente = "1";
        Fuzioni::TabellaAppalti[1].ente_nome = "JUZ";
        main_prg::ftp_dir = server.url("/lotti/2/");
    }
    void TearDown() override
    {
        main_prg::Azienda.clear();
        main_prg::ftp_dir.clear();
        main_prg::LavorazioneCorrente.clear();
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }
    std::unique_ptr<frm_CambioDataFoto> apri()
    {
        auto w = std::make_unique<frm_CambioDataFoto>();
        w->timer_apertura_Timer();
        w->show();
        return w;
    }
    QStringList visto() const { return zt::RichiesteViste(port.requests, true); }
    zt::LocalServer server{zt::testDataPath("photos/fotoente_stub.py")};
};

TEST_F(CambioDate, DidascaliaSegueLeScelte)
{
    auto w = apri();
    EXPECT_EQ(w->lLavorazione->text(), "12 - Letture marzo");
    EXPECT_EQ(w->Command1->text(), "Sovraimprimi 2 elementi !!!");
    w->cFlag->setCurrentIndex(0);
    emit w->cFlag->activated(0);
    EXPECT_EQ(w->Command1->text(), "Sovraimprimi 1 elementi !!!");
    w->Text2->setText("5/3/2024"); // typing does not recount
    EXPECT_EQ(w->Command1->text(), "Sovraimprimi 1 elementi !!!");
    w->oStato[2]->click();
    EXPECT_EQ(w->Command1->text(), "Aggiorna date e Sovraimprimi 1 elementi !!!");
    w->cFlag->setCurrentIndex(3);
    emit w->cFlag->activated(3);
    EXPECT_EQ(w->Command1->text(), "Aggiorna date e Sovraimprimi 2 elementi !!!");
    zt::salvaSchermata(w.get(), "frm_CambioDataFoto");
    EXPECT_TRUE(port.requests.isEmpty());
}

TEST_F(CambioDate, ComandoConDomandaEResoconto)
{
    auto w = apri();
    w->Text2->setText("5/3/2024");
    port.answerNo();
    w->Command1->click();
    EXPECT_EQ(visto(), QStringList{"?|Cambio date foto|Le letture da modificare sono 2. Continuare?"});
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where data_lettura='05/03/2024'"), "0");

    port.clear();
    port.answerYes();
    w->Command1->click();
    EXPECT_EQ(visto(), QStringList({"?|Cambio date foto|Le letture da modificare sono 2. Continuare?",
                                    "|Cambio date foto|Aggiornamento completato. \r\nSovraimpresse 2 foto su 2"}));
    EXPECT_EQ(scalar(siteDb(), "select group_concat(sequenza order by sequenza) from letture where "
                               "data_lettura='05/03/2024'"),
              "1,2");
    EXPECT_EQ(w->Command1->text(), "Sovraimpresse 2 foto su 2");

    // Nothing chosen by the check mark "C": "No dati", then the question all the same.
    port.clear();
    w->cFlag->setCurrentIndex(4);
    main_prg::ftp_dir = server.url("/lotti/0/");
    port.answerYes();
    w->Command1->click();
    EXPECT_EQ(visto(), QStringList({"!|No dati|I criteri imposti non hanno trovato letture da sovraimprimere",
                                    "?|Cambio date foto|Le letture da modificare sono 0. Continuare?",
                                    "|Cambio date foto|Aggiornamento completato. \r\nSovraimpresse 0 foto su 0"}));
}

TEST_F(CambioDate, RifiutiDelComando)
{
    auto w = apri();
    Fuzioni::TabellaAppalti[1].ente_nome = "ALTRO";
    w->Command1->click();
    Fuzioni::TabellaAppalti[1].ente_nome = "JUZ";
    main_prg::Azienda = "BASE";
    w->Command1->click();
    // The page answers more photos than readings: reported as an error, never as done.
    main_prg::ftp_dir = server.url("/lottierr/600/");
    main_prg::Azienda = "VESK";
    port.answerYes();
    w->Command1->click();
    EXPECT_EQ(visto(), QStringList({"||Attenzione. Al momento questa funzionalità non è stata sviluppata per questo "
                                    "cliente",
                                    "||Attenzione. Al momento questa funzionalità non è stata sviluppata per la "
                                    "sede: NORD",
                                    "?|Cambio date foto|Le letture da modificare sono 2. Continuare?",
                                    "|Cambio date foto|La procedura ha generato un errore. \r\nSovraimpresse 500 foto "
                                    "su 2. Contattare l'assistenza"}))
        << port.dump().toStdString();
}

TEST_F(CambioDate, SovraimpressioneGeneraleSenzaFlag)
{
    auto w = apri();
    EXPECT_FALSE(w->btSovraimprimiGenerale->isVisible());
    w->btSovraimprimiGenerale_Click();
    EXPECT_EQ(visto(), QStringList{"!|Flag non selezionato|Prego scegliere un flag dal menu a tendinda"});
    port.clear();
    w->cFlag->setCurrentIndex(0);
    w->btSovraimprimiGenerale_Click();
    EXPECT_EQ(visto(), QStringList{"|Processo concluso|Sovraimpresse ... foto."});
}

TEST_F(CambioDate, ApertaDalComandoDellaConsole)
{
    port.onModal("frm_CambioDataFoto", [](QObject *o) {
        EXPECT_NE(qobject_cast<frm_CambioDataFoto *>(o), nullptr);
        return 0;
    });
    funzioni_speciali::Chiama("CambioDataFoto");
    EXPECT_EQ(visto(), QStringList{"finestra frm_CambioDataFoto"});
}

} // namespace
