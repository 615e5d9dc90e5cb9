// What the special-functions console offers the side-file tools while it is open, and the tools the
// console finds registered by the names of its command table.

#include "support/ScriptedPort.h"

#include "platform/UiPort.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/windows/Fuzioni_Avanzamento.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace fs = funzioni_speciali;

TEST(ConsoleFileEnte, TheConsoleOffersItsBarsClientListAndPanelWhileOpen)
{
    zt::ScriptedPort port;
    std::unique_ptr<QObject> console(ui::makeWindow("frm_Funzioni_Speciali"));
    ASSERT_TRUE(console);
    // Stops the opening timer before it can fire, so the window stays as it was built while the
    // test looks at it.
    console->findChild<QTimer *>("TimerApertura")->stop();
    ASSERT_NE(fs::ConsoleAperta.avanzamento, nullptr);

    auto *cEnte = console->findChild<QComboBox *>("cEnte");
    // With an empty list there is no current entry, and the offered function must give an empty
    // name.
    EXPECT_EQ(fs::ConsoleAperta.enteScelto(), "");
    cEnte->addItems({"KINU", "SINISTRA_TRESK"});
    // Filling an empty combo box selects its first entry by itself. Moving to the second proves
    // that the function reads the current choice at each call.
    cEnte->setCurrentIndex(1);
    EXPECT_EQ(fs::ConsoleAperta.enteScelto(), "SINISTRA_TRESK");

    // 5 of 10 is 50 on both bars, while the label keeps the two numbers as they were given.
    Fuzioni::AggiornaAvanzamento(fs::ConsoleAperta.avanzamento, 5, 10);
    for (const char *nome : {"bar", "bar2"})
        EXPECT_EQ(console->findChild<QProgressBar *>(nome)->value(), 50) << nome;
    EXPECT_EQ(console->findChild<QLabel *>("lBar")->text(), "5 / 10");

    fs::ConsoleAperta.mostraAnomalie("Pdr non valido perchè non numerico: X\r\n");
    auto *pannello = console->findChild<QGroupBox *>("frAnomaliefile609");
    // The console is never shown in this test, so isVisible would be false in any case. isHidden
    // tells whether the panel itself is still hidden.
    EXPECT_FALSE(pannello->isHidden());
    // The text box gives back each CRLF as a single line feed.
    EXPECT_EQ(console->findChild<QTextEdit *>("tanomalieflusso")->toPlainText(),
              QString::fromUtf8("Pdr non valido perchè non numerico: X\n"));

    // Closing the window must empty what it offered, or a tool run later would reach into deleted
    // widgets.
    console.reset();
    EXPECT_EQ(fs::ConsoleAperta.avanzamento, nullptr);
    EXPECT_FALSE(fs::ConsoleAperta.enteScelto);
}

TEST(ConsoleFileEnte, EveryToolOfTheConsolesTableIsRegisteredByItsName)
{
    // A tool is looked up by this text, so renaming one in its registration without changing the
    // command table would leave the row with nothing to run.
    for (const char *nome :
         {"SpeToLetDaListaPDR", "AssemblaFileEnte", "CreaCarichidaExcel", "InserimentoMatricoleCorrettoriDaListaPDR",
          "AcquisisciNoteDaFileEnte", "CaricaNumeriDiTelefonoInCampoNoteContatore", "CaricaNoteEGpsTIGLEMO",
          "CambioMatricolaDaExcel", "CreaOrdineUtentiDaCSV", "carica_numeri_telefonici",
          "btAcquisisciDefalchiJOV_Click", "AggiornaLavorazioneConIDefalchi", "ImportaProfiloPrelievo",
          "TESKImportaMatricolaFoto", "ACQUISIZIONE_LAVORAZIONE", "RecuperaDatiDaFileDiOrigineEstensione",
          "AggiornaUtentiConPreavvisox218", "AggiornaDataeFasciaOrariax218", "AggiornaDataeFasciaOrariax218_FELSORBI"})
        EXPECT_TRUE(fs::ProceduraRegistrata(nome)) << nome;
}

TEST(ConsoleFileEnte, SchermataDelPannelloAnomalie)
{
    // The picture is made only on request; without the folder the test is skipped and does not
    // count as failed.
    const QString cartella = qEnvironmentVariable("ZUX_SCREENSHOT_DIR");
    if (cartella.isEmpty())
        GTEST_SKIP() << "ZUX_SCREENSHOT_DIR not set";
    zt::ScriptedPort port;
    std::unique_ptr<QObject> console(ui::makeWindow("frm_Funzioni_Speciali"));
    ASSERT_TRUE(console);
    console->findChild<QTimer *>("TimerApertura")->stop();
    auto *w = qobject_cast<QWidget *>(console.get());
    ASSERT_TRUE(w);
    w->show();
    // 37 of 120 leaves the bars partly filled, and the four lines below give the panel one message
    // of each kind to lay out.
    Fuzioni::AggiornaAvanzamento(fs::ConsoleAperta.avanzamento, 37, 120);
    fs::ConsoleAperta.mostraAnomalie(
        QString::fromUtf8("Pdr non valido perchè non numerico: CODICE\r\n"
                          "Mancato rispetto delle 72 ore sulla data: 2030-06-12 per il codice utente: 123\r\n"
                          "Data vecchia non pianificabile: 2030-06-01 per il codice utente: 124\r\n"
                          "Preavviso telematico già lanciato per il codice utente: 125\r\n"));
    w->grab().save(cartella + "/console_anomalie_pianificazione.png");
}
