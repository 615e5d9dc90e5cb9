// The QOX state synchronisation as the operator starts it: the recovery key of the console's
// importer, the menu answer, the file or folder dialog and the report in the console's panel.

#include "FixtureQox.h"

#include "platform/UiPort.h"
#include "shared/Funzioni_Speciali_Procedure.h"

#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// No closing slash here: SetUp adds one for DirIN, while the folder answer passes the path as it
// stands.
const QString Cartella = zt::testDataPath("import/qox");

} // namespace

class ConsoleQox : public zt::QoxDb {
protected:
    void SetUp() override
    {
        zt::QoxDb::SetUp();
        // DirIN is global state, so TearDown clears it again to keep the path from reaching later
        // tests.
        main_prg::DirIN = Cartella + "/";
        console.reset(ui::makeWindow("frm_Funzioni_Speciali"));
        ASSERT_TRUE(console);
        // The opening timer is stopped so that its timeout cannot run in the middle of a test.
        console->findChild<QTimer *>("TimerApertura")->stop();
    }
    void TearDown() override
    {
        // The window goes first, while the base fixture's set-up is still in place.
        console.reset();
        main_prg::DirIN.clear();
        zt::QoxDb::TearDown();
    }
    // Reads the report as the operator sees it, from the child widget with this object name.
    QString pannello() { return console->findChild<QTextEdit *>("tanomalieflusso")->toPlainText(); }
    std::unique_ptr<QObject> console;
};

TEST_F(ConsoleQox, TheRecoveryKeyStartsTheRunOnAFolderOrAFile)
{
    ASSERT_TRUE(funzioni_speciali::ProceduraRegistrata("QOX_RECUPERA_STATI"));
    // Answers are queued in the order the run asks for them: key, menu choice, dialog. The blanks
    // around 2 must not stop it from being taken as the folder choice.
    port.answerInput("QOX-RECUPERA-STATI").answerInput(" 2 ").answerFile(Cartella);
    funzioni_speciali::Chiama("RecuperaDatiDaFileDiOrigine");
    EXPECT_TRUE(pannello().contains("40517_68_a.xls  -  Aggiornati 2 su 3 record.")) << pannello().toStdString();
    EXPECT_TRUE(pannello().contains("ABC_68.xls  -  codice comune QOX non valido"));
    EXPECT_TRUE(pannello().endsWith(" Procedura conclusa. "));

    port.answerInput("QOX-RECUPERA-STATI").answerInput("1").answerFile(Cartella + "/40517_68_vuoto.xls");
    funzioni_speciali::Chiama("RecuperaDatiDaFileDiOrigine");
    EXPECT_TRUE(pannello().contains("40517_68_vuoto.xls  -  Aggiornati 0 su 0 record."));
    // The second report replaces the first: a line left over from the folder run would fail here.
    EXPECT_FALSE(pannello().contains("40517_68_a.xls"));
}

TEST_F(ConsoleQox, TheMenuAnswersThatEndTheRun)
{
    struct Caso {
        const char *risposta;
        const char *messaggio; // the box shown, or empty for none
    };
    const Caso casi[] = {
        {"", "Non si è effettuata alcuna scelta, la procedura viene terminata!"},
        {"3", ""},
        {"4", ""},
    };
    // Snapshot of the whole table, compared after the last case, so a write by any of the five
    // runs shows up.
    const QStringList prima = righe("select * from letture order by id");
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.risposta);
        port.clear();
        port.answerInput(c.risposta);
        // Called by its registered name, the procedure asks for no key, so the menu choice is the
        // first answer queued.
        funzioni_speciali::Chiama("QOX_RECUPERA_STATI");
        // An empty expected text starts with the terminator, so *c.messaggio is 0 and no box may
        // appear, as for 3 and 4.
        EXPECT_EQ(port.messages().size(), *c.messaggio ? 1 : 0) << port.dump().toStdString();
        if (*c.messaggio) {
            EXPECT_EQ(port.lastMessageText(), QString::fromUtf8(c.messaggio));
        }
    }
    // A cancelled dialog, of either kind.
    for (const char *scelta : {"1", "2"}) {
        port.clear();
        port.answerInput(scelta).cancel();
        funzioni_speciali::Chiama("QOX_RECUPERA_STATI");
        EXPECT_EQ(port.lastMessageText(), "Azione annullata") << scelta;
    }
    EXPECT_EQ(righe("select * from letture order by id"), prima);
}

TEST_F(ConsoleQox, SchermataDelRapportoQox)
{
    // The picture is made only on request; without the variable the test is skipped, not failed.
    const QString dir = qEnvironmentVariable("ZUX_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZUX_SCREENSHOT_DIR not set";
    auto *w = qobject_cast<QWidget *>(console.get());
    w->show();
    port.answerInput("2").answerFile(Cartella);
    funzioni_speciali::Chiama("QOX_RECUPERA_STATI");
    w->grab().save(dir + "/console_rapporto_qox.png");
}
