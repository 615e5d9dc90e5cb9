// Job sheets made while a shipment runs go into its own folder, and only its sheets; once the
// shipment ends, the sheets of that same shipment number made later go to their folder again.

#include "export/sheets/Schede_Cornice.h"

#include <gtest/gtest.h>

TEST(SchedeInSpedizione, SoloDuranteLaSpedizioneESoloIlSuoInvio)
{
    const QString propria = QStringLiteral("/dati/schede.1_ab.partial/");
    EXPECT_EQ(esportazione::schede::CartellaSchedeDiLavoro(5), esportazione::schede::CartellaSchede(5));
    {
        const esportazione::schede::SchedeInSpedizione in(5, propria);
        EXPECT_EQ(esportazione::schede::CartellaSchedeDiLavoro(5), propria);
        EXPECT_EQ(esportazione::schede::CartellaSchedeDiLavoro(6), esportazione::schede::CartellaSchede(6));
    }
    EXPECT_EQ(esportazione::schede::CartellaSchedeDiLavoro(5), esportazione::schede::CartellaSchede(5));
    {
        // A shipment whose sheets have no folder of their own.
        const esportazione::schede::SchedeInSpedizione in(7, QString());
        EXPECT_EQ(esportazione::schede::CartellaSchedeDiLavoro(7), esportazione::schede::CartellaSchede(7));
    }
}
