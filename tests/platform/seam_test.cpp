/*
 * Asks questions through ui::message, ui::input and ui::choose while a ScriptedPort is alive,
 * which records them and hands out the queued answers in order. A question without an answer, an
 * answer of another kind and an answer left over are test failures.
 */
#include "support/ScriptedPort.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(Seam, RecordsMessagesAndAnswersQuestionsFromTheScript)
{
    zt::ScriptedPort port;
    EXPECT_TRUE(ui::message("!", "Attenzione", "testo"));
    port.answerYes().answerNo().answerInput("abc").answerChoiceText("due");
    EXPECT_TRUE(ui::message("?", "Domanda", "Si?"));
    EXPECT_FALSE(ui::message("?", "Domanda", "No?"));
    EXPECT_EQ(ui::input("Titolo", "Codice", {}, "PWD").text, "abc");
    ui::Answer c = ui::choose("Scegli", {"uno", "due"});
    EXPECT_TRUE(c.accepted);
    EXPECT_EQ(c.index, 1);
    EXPECT_EQ(port.count("?"), 2);
    EXPECT_TRUE(port.saw("!", "Attenzione"));
}

TEST(Seam, UnansweredQuestionFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            zt::ScriptedPort port;
            EXPECT_FALSE(ui::message("?", "Domanda", "senza risposta"));
        },
        "Unscripted question");
}

TEST(Seam, AnswerForAnotherKindOfQuestionFails)
{
    EXPECT_NONFATAL_FAILURE(
        {
            zt::ScriptedPort port;
            port.answerDate(QDate(2026, 1, 1));
            ui::input("Titolo", "Valore");
        },
        "Scripted answer for a Date question");
}

TEST(Seam, UnusedAnswersFailTheTest)
{
    // The port must also be destroyed inside the block: no question is asked, so the leftover
    // answer can be told only when it ends.
    EXPECT_NONFATAL_FAILURE(
        {
            zt::ScriptedPort port;
            port.answerYes();
        },
        "never asked for");
}
