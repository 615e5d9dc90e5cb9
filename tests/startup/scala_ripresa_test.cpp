// The schema upgrade ladder on a database that an older program left at a middle version, with a
// step that fails and is taken again at the next start.
#include "support/LadderDb.h"

#include "startup/Versione_e_Aggiornamenti.h"
#include "startup/main_prg_Globali.h"

namespace {

using namespace Versione_e_Aggiornamenti;

using Scala = zt::LadderDbTest;

TEST_F(Scala, AMiddleVersionIsBroughtUpAndAFailedStepIsTakenAgainAtTheNextStart)
{
    apri("scala_medio");
    portaA("1.0.60");
    ASSERT_EQ(versione(), "1.0.60");
    // Step 1.0.96 adds a column to this table: without it the ladder stops there.
    exec(mainDb(), "rename table dispositivo to zt_dispositivo_via");
    EXPECT_EQ(VerificaAggiornamenti(), EsitoAggiornamento::Fallito);
    EXPECT_TRUE(port.saw("#", "partendo dalla versione 1.0.60 non è andato a buon fine")) << port.dump().toStdString();
    EXPECT_EQ(port.count("!"), 0);
    EXPECT_EQ(versione(), "1.0.95");
    EXPECT_NE(colonna(true, "system", "versione_motorola_mc67"), "");
    EXPECT_NE(colonna(true, "lavorazione", "lavorazione_ora"), ""); // before the failed action
    EXPECT_FALSE(tabella(true, "letturista_messaggi"));             // after it
    EXPECT_EQ(colonna(true, "appalto", "precisione_minima_gps"), "");

    exec(mainDb(), "rename table zt_dispositivo_via to dispositivo");
    port.clear();
    EXPECT_EQ(VerificaAggiornamenti(), EsitoAggiornamento::Aggiornato) << port.dump().toStdString();
    EXPECT_EQ(versione(), main_prg::VersioneProgramma);
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    EXPECT_TRUE(tabella(true, "letturista_messaggi"));
    EXPECT_EQ(colonna(true, "dispositivo", "fcm_token"), "varchar(255)|NULL|YES");
    expectSpecchiUguali();
}

} // namespace
