// Boxes held for their maker's one box: what it takes is never shown, what it leaves is shown as it
// came, and a held error still marks the run.

#include "support/ProgramDb.h"

#include "platform/EventLevel.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Messaggi.h"

#include <functional>

namespace {

using Trattenuti = zt::ProgramDbTest;

QStringList testi(const QList<main_prg::MessaggioCorsa> &m)
{
    QStringList out;
    for (const main_prg::MessaggioCorsa &x : m)
        out << x.tipo + "|" + x.titolo + "|" + x.testo;
    return out;
}

// A warning, a failed step and the database's own box of a failed read: held in order, whatever
// shows them.
void treBox()
{
    main_prg::MostraMessaggio("!", "Primo", "un avviso");
    main_prg::MostraPassoFallito("Secondo", "un passo non riuscito");
    MySql::Recordset rs;
    (void)MySql::ApriRecordset(1, rs, "select manca from caricoterminali");
}

TEST_F(Trattenuti, WhatTheMakerTakesIsNeverShown)
{
    QList<main_prg::MessaggioCorsa> presi;
    {
        main_prg::MessaggiTrattenuti t;
        treBox();
        EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
        presi = t.Prendi();
    }
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    const QStringList visti = testi(presi);
    ASSERT_EQ(visti.size(), 3) << visti.join('\n').toStdString();
    EXPECT_EQ(visti[0], "!|Primo|un avviso");
    EXPECT_EQ(visti[1], "!|Secondo|un passo non riuscito");
    EXPECT_TRUE(visti[2].startsWith("#|Connessione al database [1]|Il database non ha eseguito l'istruzione"))
        << visti[2].toStdString();
}

// What the maker leaves is shown as it came: before a question or an information message that
// follows it, or when the maker ends; a holder inside another hands what it leaves to that one.
TEST_F(Trattenuti, WhatTheMakerLeavesIsShownInOrder)
{
    struct Caso {
        const char *nome;
        std::function<void()> dopo; // what the maker does after the three boxes
        QStringList tipi;           // the boxes seen, in order
    };
    const QList<Caso> casi = {
        {"nothing more", [] {}, {"!", "!", "#"}},
        {"a question",
         [this] {
             port.answerNo();
             main_prg::MostraMessaggio("?", "Domanda", "Continuare?");
         },
         {"!", "!", "#", "?"}},
        {"an information message", [] { main_prg::MostraMessaggio("", "Fine", "Fatto"); }, {"!", "!", "#", ""}},
        {"a holder inside",
         [] {
             main_prg::MessaggiTrattenuti dentro;
             main_prg::MostraMessaggio("!", "Quarto", "dentro");
         },
         {"!", "!", "#", "!"}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        port.clear();
        {
            main_prg::MessaggiTrattenuti t;
            treBox();
            c.dopo();
        }
        QStringList tipi;
        for (const ui::Request &m : port.messages())
            tipi << m.type;
        EXPECT_EQ(tipi, c.tipi) << port.dump().toStdString();
    }
}

TEST_F(Trattenuti, AHeldErrorStillMarksTheRun)
{
    const main_prg::CorsaUnMessaggio corsa;
    {
        main_prg::MessaggiTrattenuti t;
        main_prg::MostraMessaggio("#", "Errore", "non riuscito");
        (void)t.Prendi();
    }
    EXPECT_TRUE(corsa.Fallita());
    EXPECT_TRUE(corsa.Guasto().contains("non riuscito")) << corsa.Guasto().toStdString();
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
}

// A work delivered inside another's open transaction tells its own boxes: the other's holder takes
// none of them.
TEST_F(Trattenuti, AnotherWorksBoxesAreItsOwn)
{
    main_prg::MessaggiTrattenuti t;
    {
        const platform::events::Hold aperto;
        const platform::events::Delivery altro;
        main_prg::MostraMessaggio("!", "Altro", "dell'altro lavoro");
    }
    EXPECT_TRUE(port.saw("!", "dell'altro lavoro")) << port.dump().toStdString();
    EXPECT_TRUE(t.Prendi().isEmpty());
}

} // namespace
