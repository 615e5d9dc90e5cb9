// The console's photo-check frame sends what it shows: the chosen terminal and the date of its label
// reach the back end's zip request when its button is pressed, offscreen.

#include "platform/Http.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/main_prg_Globali.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"
#include "support/Schermate.h"
#include "support/TestFiles.h"
#include "tools/frm_Funzioni_Speciali.h"
#include "tools/photos_check/Richiesta_Foto_Controlli.h"

#include <QComboBox>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

// Fixture for the photo-check frame: it registers the photo-check procedure and puts a token and
// work order 58 in the program's globals before the window is built. TearDown empties those
// globals and the host address the test sets, because they outlive the test object and would reach
// the next test.
class FrameFotoControlli : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        foto_controlli::Registra();
        main_prg::TokenApi = "tok";
        main_prg::LavorazioneCorrente = "58";
    }
    void TearDown() override
    {
        main_prg::TokenApi.clear();
        main_prg::LavorazioneCorrente.clear();
        main_prg::ftp_host.clear();
        zt::ProgramDbTest::TearDown();
    }
};

TEST_F(FrameFotoControlli, TheButtonSendsTheChosenTerminalAndDate)
{
    zt::LocalServer web(zt::testDataPath("tools/strumenti_web_stub.py"));
    ASSERT_TRUE(web.ok());
    // The local server must be the host before the press. It records the requests it gets, and the
    // test reads them back as JSON.
    main_prg::ftp_host = web.url("/");
    frm_Funzioni_Speciali w;
    w.cmbTerminali->clear();
    w.cmbTerminali->addItems({"3 - Verdi", "12 - Bianchi"});
    // Index 1 is "12 - Bianchi", so 12 is expected both in the file name and as a number in the
    // filter.
    w.cmbTerminali->setCurrentIndex(1);
    w.lData->setText("05/03/2024");
    w.frSelezioneParametriPerFotoControlli->show();
    w.show();
    zt::salvaSchermata(&w, "console_foto_controlli");
    auto *invia = w.frSelezioneParametriPerFotoControlli->findChild<QPushButton *>("Command1");
    ASSERT_NE(invia, nullptr);
    invia->click();
    // The label reads day first: 05/03/2024 becomes 05-03-2024 in the file name and 2024-03-05 in
    // the filter, so a swap of day and month would show.
    EXPECT_EQ(port.lastMessageText(), foto_controlli::TestoInviata("foto_letture_terminale_12_del_05-03-2024.zip"))
        << port.dump().toStdString();
    platform::HttpClient c;
    // Reading this list adds nothing to it, so the count is still 1 at the second read below.
    const QJsonArray viste = QJsonDocument::fromJson(c.get(web.url("/requests")).body).array();
    ASSERT_EQ(viste.size(), 1);
    const QJsonObject corpo = QJsonDocument::fromJson(viste[0]["body"].toString().toUtf8()).object();
    EXPECT_EQ(corpo["file_name"].toString(), "foto_letture_terminale_12_del_05-03-2024.zip");
    const QJsonArray args = corpo["query"].toObject()["filters"].toObject()["args"].toArray();
    ASSERT_EQ(args.size(), 4);
    EXPECT_EQ(args[1]["value"].toInt(), 12);
    EXPECT_EQ(args[3]["value"].toString(), "2024-03-05");

    // The list emptied: nothing is chosen, nothing is sent.
    port.clear();
    // Clearing the combo box leaves its current index at -1.
    w.cmbTerminali->clear();
    invia->click();
    EXPECT_TRUE(port.saw("!", "ATTENZIONE! selezionare un terminale")) << port.dump().toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(c.get(web.url("/requests")).body).array().size(), 1);
}
