// The console's "Acquisizione letture da DUMPA" as the operator meets it: the procedure the console
// reaches by name, its file dialog and boxes through the scripted seam.

#include "FixtureDumpa.h"

#include "support/TestFiles.h"
#include "support/TriggerDiProva.h"

#include "platform/UiPort.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/files/TestoAnsi.h"
#include "startup/main_prg_Impostazioni.h"

#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// Calls the import through funzioni_speciali::Chiama and judges it by what it leaves behind: the
// boxes recorded by port, the rows of letture and the setting CONTEGGI/in_sospeso. The dialog's
// answer has to be scripted before the call, because the dialog opens and is answered while the
// call runs. The fixture gives every test its own temporary directory, which is also set as
// main_prg::DirIN and is removed with the fixture object.
class ConsoleDumpa : public zt::DumpaDb {
protected:
    void SetUp() override
    {
        zt::DumpaDb::SetUp();
        main_prg::DirIN = cartella.path() + "/";
    }
    QTemporaryDir cartella;
};

TEST_F(ConsoleDumpa, TheConsoleReachesTheImportByName)
{
    ASSERT_TRUE(funzioni_speciali::ProceduraRegistrata("AcquisizioneLettureDaDUMPA"));
    const QString file = cartella.path() + "/dumpa_to_tavrek_GIRO7.csv";
    // A header line and one data line: RigaDumpa fills in the default fields and only field 42,
    // the reading, is replaced by 25.
    ASSERT_TRUE(zt::writeFile(file, importazione::AdAnsi("LOTTO_LETTURA\r\n" + zt::RigaDumpa({{42, "25"}}) + "\r\n")));
    // Open, as the operator has it: the run reports on its bars and leaves them hidden.
    std::unique_ptr<QObject> console(ui::makeWindow("frm_Funzioni_Speciali"));
    ASSERT_TRUE(console);
    // Stopped before the import runs, so that its timeout cannot fire in the middle of the test.
    console->findChild<QTimer *>("TimerApertura")->stop();
    port.answerFile(file);
    EXPECT_TRUE(funzioni_speciali::Chiama("AcquisizioneLettureDaDUMPA"));
    // isHidden is true only for a widget hidden on its own account, whereas isVisible is also
    // false for a bar whose window is not on screen.
    EXPECT_TRUE(console->findChild<QProgressBar *>("bar")->isHidden());
    EXPECT_TRUE(port.saw("!", "Selezionare il file contenente le letture di Dumpa")) << port.dump().toStdString();
    // The first number counts the data lines of the file, the second the readings changed.
    EXPECT_EQ(port.lastMessageText(),
              "Acquisizione letture da Dumpa terminata con 1 aggiornamenti.\r\nLetture modificate: 1");
    EXPECT_EQ(letture("stato, lettura").first(), "LET|25");
}

TEST_F(ConsoleDumpa, ACancelledDialogOrAMissingFileEndsTheRun)
{
    const QStringList prima = letture("*");
    for (const bool annulla : {true, false}) {
        SCOPED_TRACE(annulla ? "annullato" : "file mancante");
        // Both passes expect the same texts, so boxes left from the first would satisfy the checks
        // of the second.
        port.clear();
        if (annulla)
            port.cancel();
        else
            port.answerFile(cartella.path() + "/dumpa_to_tavrek_manca.csv");
        funzioni_speciali::Chiama("AcquisizioneLettureDaDUMPA");
        EXPECT_TRUE(port.saw("#", "Controllo file Dumpa"));
        EXPECT_EQ(port.lastMessageText(), "File .csv (letture da Dumpa) non selezionato, impossibile proseguire. La "
                                          "funzione viene terminata");
    }
    EXPECT_EQ(letture("*"), prima);
}

// The readings are in but the counters could not be recounted: said, and left to the next start.
TEST_F(ConsoleDumpa, CountersNotRecountedAreSaid)
{
    // A row trigger fires only for rows that are updated, so work order 7 must exist for the
    // recount to be refused.
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                   "lavorazione_nome) values (7, 1, 12, 'L12')");
    // Emptied first, so that the value found at the end can only come from this run.
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", "");
    const QString file = cartella.path() + "/dumpa_to_tavrek_GIRO7.csv";
    ASSERT_TRUE(zt::writeFile(file, importazione::AdAnsi("LOTTO_LETTURA\r\n" + zt::RigaDumpa({{42, "25"}}) + "\r\n")));
    port.answerFile(file);
    {
        // The block limits the trigger to the import; the checks and the settings calls below come
        // after it.
        const zt::TriggerDiProva t(mainDb(), "zt_rifiuta", zt::TriggerDiProva::Rifiuta("update", "lavorazione"));
        funzioni_speciali::Chiama("AcquisizioneLettureDaDUMPA");
    }
    EXPECT_EQ(letture("stato, lettura").first(), "LET|25");
    EXPECT_TRUE(port.saw("!", "I contatori della lavorazione 12 non sono stati ricalcolati"))
        << port.dump().toStdString();
    // The report and what is left of it in one box, after the console's hint to pick the file.
    EXPECT_EQ(port.count("!") + port.count("#"), 2) << port.dump().toStdString();
    EXPECT_FALSE(port.lastMessageText().startsWith("Attenzione!")) << port.dump().toStdString();
    // The pending entry is the work order's id, a bar and its number: id 7 and number 12 give
    // "7|12".
    EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", ""), "7|12");
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", "");
}

TEST_F(ConsoleDumpa, SchermataDellaConsoleDopoLImportazione)
{
    const QString dir = qEnvironmentVariable("ZUX_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZUX_SCREENSHOT_DIR not set";
    std::unique_ptr<QObject> console(ui::makeWindow("frm_Funzioni_Speciali"));
    ASSERT_TRUE(console);
    console->findChild<QTimer *>("TimerApertura")->stop();
    auto *w = qobject_cast<QWidget *>(console.get());
    w->show();
    const QString file = cartella.path() + "/dumpa_to_tavrek_GIRO7.csv";
    // No header line this time: the file starts directly with a reading.
    ASSERT_TRUE(zt::writeFile(file, importazione::AdAnsi(zt::RigaDumpa({{42, "25"}}) + "\r\n")));
    port.answerFile(file);
    funzioni_speciali::Chiama("AcquisizioneLettureDaDUMPA");
    w->grab().save(dir + "/console_acquisizione_dumpa.png");
}
