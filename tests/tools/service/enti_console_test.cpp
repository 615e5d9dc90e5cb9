// The clients as the service console lists them, and a client's name by id, on the real database.

#include "shared/tables/Descrizione_Ente.h"
#include "support/ProgramDb.h"
#include "tools/service/Enti_Console.h"

#include <gtest/gtest.h>

namespace {

// Checks the console's client entries and the name looked up by id against three clients whose
// names carry blanks at either end, then the pair VoceEnte and IdEnteDaVoce, which write an entry
// and read its id back.
class EntiConsole : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        exec(mainDb(), "delete from ente");
        exec(mainDb(), "insert into ente (ente_id, ente_nome) values (12, 'ZETA ACQUE  '), (3, 'ALFA GAS'), "
                       "(7, ' Beta')");
    }
};

TEST_F(EntiConsole, VociInOrdineDiNomeConLIdAllineatoACinque)
{
    // The entries are added after what the list already holds. The leading blank of " Beta" puts
    // it before ALFA GAS.
    QStringList voci = {"gia presente"};
    ASSERT_TRUE(servizio::VociEnti(voci));
    EXPECT_EQ(voci, (QStringList{"gia presente", "    7 -  Beta", "    3 - ALFA GAS", "   12 - ZETA ACQUE  "}));
    EXPECT_EQ(servizio::IdEnteDaVoce(voci[3]), "12");
}

TEST_F(EntiConsole, NomeDellEnteComeRegistrato)
{
    EXPECT_EQ(Fuzioni::getdescrizioneEnte(12), "ZETA ACQUE  ");
    EXPECT_EQ(Fuzioni::getdescrizioneEnte(7), " Beta");
    EXPECT_EQ(Fuzioni::getdescrizioneEnte(99), "");
    EXPECT_EQ(Fuzioni::getdescrizioneEnte(0), "");
}

TEST(VoceEnte, AllineaETaglia)
{
    // An id longer than five characters keeps its last five, so 123456 reads back as 23456; an
    // empty id reads back empty.
    struct Caso {
        const char *id, *nome, *voce, *idLetto;
    } casi[] = {
        {"5", "A", "    5 - A", "5"},
        {"12345", "B", "12345 - B", "12345"},
        {"123456", "C", "23456 - C", "23456"},
        {"", "D", "      - D", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.id);
        const QString v = servizio::VoceEnte(c.id, c.nome);
        EXPECT_EQ(v, c.voce);
        EXPECT_EQ(servizio::IdEnteDaVoce(v), c.idLetto);
    }
}

} // namespace
