// The confirmation's matching of a group whose key columns are empty: readings with a null or empty
// column are its own and get the canonical text; a reading with a value there is another group's.

#include "addresses/Normalizzazione_Conferma.h"
#include "support/ProgramDb.h"

#include <gtest/gtest.h>

namespace {

using namespace normalizzazione;

class ConfermaChiaviVuote : public zt::ProgramDbTest {};

TEST_F(ConfermaChiaviVuote, NullEVuotoSonoLoStessoGruppo)
{
    for (const char *t : {"letture", "localita_indirizzi_ente"})
        exec(siteDb(), QString("delete from %1").arg(t));
    exec(siteDb(), "insert into letture (id, progressivo, provincia, comune, localita, cap) values "
                   "(1, 5, null, 'ROMA', 'ROMA C.', null), (2, 5, '', 'ROMA', 'ROMA C.', ''), "
                   "(3, 5, 'RM', 'ROMA', 'ROMA C.', '00100'), (4, 6, null, 'ROMA', 'ROMA C.', null)");
    const Voce gruppo{2, "", "ROMA", "ROMA C.", "", "", 0, {}, false};
    const esiti::Esito e = Conferma(Lato::Localita, {{gruppo, "1", "ROMA"}}, "5", "77");
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(id, ':', localita) order by id) from letture"),
              "1:ROMA,2:ROMA,3:ROMA C.,4:ROMA C.");
    EXPECT_EQ(scalar(siteDb(), "select concat(localita_ente, '>', localita_normalizzata, '|', provincia, '|', cap) "
                               "from localita_indirizzi_ente"),
              "ROMA C.>ROMA||");
}

} // namespace
