/*
 * Checks the two places where an outcome leaves the shared code. A refused Esito given to Mostra
 * must put one message on the scripted port, while a success puts none. Esegui must turn a normal
 * return, and the exceptions thrown by the table's runs, into a Fine value instead of letting them
 * escape.
 */
#include "shared/Interruzioni.h"
#include "shared/windows/Esito.h"
#include "support/ScriptedPort.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(Esiti, ARefusalIsShownThroughTheSeamAndASuccessIsNot)
{
    zt::ScriptedPort port;
    EXPECT_TRUE(esiti::Mostra(esiti::Esito::Riuscito()));
    EXPECT_EQ(port.count("!"), 0);
    EXPECT_FALSE(esiti::Mostra(esiti::Esito::Errore("!", "Dato errato", "Il campo colonna deve essere numerico")));
    EXPECT_TRUE(port.saw("!", "Il campo colonna deve essere numerico"));
    EXPECT_EQ(port.count("!"), 1);
}

TEST(Interruzioni, TheBoundaryTurnsEveryStopIntoTheEndOfTheRun)
{
    struct Caso {
        const char *nome;
        std::function<void()> corsa;
        bool completata, guasto;
        QString descrizione;
    } casi[] = {
        {"completed", [] {}, true, false, {}},
        {"fault", [] { throw interruzioni::Guasto{"file non letto"}; }, false, true, "file non letto"},
        {"fault without text", [] { throw interruzioni::Guasto{}; }, false, true, {}},
        {"stop already told", [] { throw interruzioni::Arresto{}; }, false, false, {}},
        {"library exception", [] { throw std::runtime_error("disco pieno"); }, false, true, "disco pieno"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Arresto is the one row with both flags false: the run did not complete, yet no fault is
        // reported.
        const interruzioni::Fine fine = interruzioni::Esegui(c.corsa);
        EXPECT_EQ(fine.completata, c.completata);
        EXPECT_EQ(fine.guasto, c.guasto);
        EXPECT_EQ(fine.descrizione, c.descrizione);
    }
}
