// The message routine and the input question through the scripted seam.
#include "shared/windows/Fuzioni_Input.h"
#include "startup/main_prg_Messaggi.h"
#include "support/LogCatturato.h"
#include "support/ScriptedPort.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(MostraMessaggio, EveryTypeReachesTheSeamAndOnlyErrorsAreLogged)
{
    struct Caso {
        const char *tipo;
        bool registrato;
    };
    const Caso casi[] = {{"+", false},    {"!", false},  {"#", true},  {"", false},
                         {"Info", false}, {" !", false}, {"#!", false}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.tipo);
        zt::ScriptedPort port;
        zt::LogCatturato log;
        ui::busy(true);
        EXPECT_FALSE(main_prg::MostraMessaggio(c.tipo, "Titolo del messaggio", "Testo del messaggio"));
        EXPECT_FALSE(port.busy) << "the busy pointer stays over the message";
        ASSERT_EQ(port.messages().size(), 1);
        EXPECT_EQ(port.messages().first().type, QString(c.tipo));
        EXPECT_EQ(port.messages().first().title, "Titolo del messaggio");
        EXPECT_EQ(port.messages().first().text, "Testo del messaggio");
        EXPECT_EQ(log.contiene("Testo del messaggio"), c.registrato);
        EXPECT_FALSE(log.contiene("Titolo del messaggio"));
    }
}

TEST(MostraMessaggio, AQuestionIsTrueOnlyForSi)
{
    zt::ScriptedPort port;
    zt::LogCatturato log;
    port.answerYes().answerNo();
    EXPECT_TRUE(main_prg::MostraMessaggio("?", "Domanda", "Procedere?"));
    EXPECT_FALSE(main_prg::MostraMessaggio("?", "Domanda", "Procedere?"));
    EXPECT_FALSE(log.contiene("Procedere"));
}

TEST(MostraMessaggio, ANoticeIsTakenDownByChiudiMessaggio)
{
    zt::ScriptedPort port;
    main_prg::MostraMessaggio("+", "Verifica foto", "Procedura verifica foto in corso.... attendere...");
    main_prg::ChiudiMessaggio();
    ASSERT_EQ(port.requests.size(), 2);
    EXPECT_EQ(port.requests.at(1).kind, ui::Kind::CloseNotice);
}

namespace {
class PortaGuasta : public ui::Port {
public:
    ui::Answer ask(const ui::Request &r) override
    {
        if (r.kind == ui::Kind::Message)
            throw std::runtime_error("finestra non disponibile");
        return {};
    }
};
} // namespace

TEST(MostraMessaggio, AFailureIsLoggedAndAnswersNo)
{
    PortaGuasta guasta;
    ui::setPort(&guasta);
    zt::LogCatturato log;
    EXPECT_FALSE(main_prg::MostraMessaggio("?", "Cancellazione", "Cancellare?"));
    ui::setPort(nullptr);
    EXPECT_TRUE(log.contiene("### Errore in MostraMessaggio [ Cancellazione ] [ finestra non disponibile ]"))
        << log.testo().toStdString();
}

TEST(ChiediInput, AnswersTrimmedNumbersCheckedCancelGivesTheDefault)
{
    struct Caso {
        const char *tipo;
        const char *risposta; // nullptr: cancelled
        const char *predefinito;
        const char *atteso;
        const char *maschera; // as the window receives it
    };
    const Caso casi[] = {
        {"S", "  testo con blank  ", "", "testo con blank", "S"},
        {"", "valore", "x", "valore", ""},
        {"N", "12", "", "12", "N"},
        {"n", "3,5", "", "3,5", "N"},
        {"N", "abc", "", "0", "N"},
        {"N", "", "7", "0", "N"},
        {"N", nullptr, "abc", "abc", "N"},
        {"DATA", nullptr, "01/02/2026", "01/02/2026", "DATA"},
        {"PWD", " segreta ", "", "segreta", "PWD"},
        {"pwd", "segreta", "", "segreta", "PWD"},
        {"Password", "segreta", "", "segreta", "PASSWORD"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.tipo) + " / " + (c.risposta ? c.risposta : "<annulla>"));
        zt::ScriptedPort port;
        if (c.risposta)
            port.answerInput(c.risposta);
        else
            port.cancel();
        EXPECT_EQ(Fuzioni::ChiediInput(c.tipo, "Titolo", "Prompt:", c.predefinito), QString(c.atteso));
        ASSERT_EQ(port.requests.size(), 1);
        const ui::Request &r = port.requests.first();
        EXPECT_EQ(r.kind, ui::Kind::Input);
        EXPECT_EQ(r.type, QString(c.maschera));
        EXPECT_EQ(r.title, "Titolo");
        EXPECT_EQ(r.text, "Prompt:");
        EXPECT_EQ(r.value, QString(c.predefinito));
    }
}
