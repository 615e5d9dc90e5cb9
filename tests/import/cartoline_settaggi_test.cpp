// Recognition settings on the database and the priority list.

#include "import/replycards/Cartoline_Settaggi.h"
#include "support/ProgramDb.h"

#include <gtest/gtest.h>

namespace {

// Empties settaggiscansioni before each test, so the row counts and the first() checks depend only
// on what the test itself saves.
class SettaggiCartoline : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        exec(mainDb(), "delete from settaggiscansioni");
    }
};

TEST_F(SettaggiCartoline, SalvaRiscriviElimina)
{
    cartoline::Settaggio s;
    s.nome = "  L'ufficio  ";
    s.ricX1 = 5;
    s.ricX2 = 400;
    s.barX1 = 10;
    s.barY1 = 20;
    s.barX2 = 300;
    s.barY2 = 320;
    s.luminosita = -10;
    s.sharpen = 40;
    s.zoom = 25;
    s.simbologia = "Tutte";
    const auto id = cartoline::SalvaSettaggio(s);
    ASSERT_TRUE(id);
    // "Nuovo Settaggio" always inserts, also under a name already used.
    ASSERT_TRUE(cartoline::SalvaSettaggio(s));
    auto tutti = cartoline::CaricaSettaggi();
    ASSERT_TRUE(tutti);
    ASSERT_EQ(tutti->size(), 2);
    // The padding around the name is gone, while the apostrophe, which would end a plain SQL
    // string literal, comes back intact.
    EXPECT_EQ(tutti->first().nome, "L'ufficio");
    // Rewriting one changes every column, its name included.
    s.id = *id;
    // With an id set, saving rewrites that row and returns the same id instead of adding a third.
    s.nome = "Alfa";
    s.barX1 = 11;
    ASSERT_EQ(cartoline::SalvaSettaggio(s), *id);
    const auto letto = cartoline::LeggiSettaggio(*id);
    ASSERT_TRUE(letto);
    EXPECT_EQ(letto->nome, "Alfa");
    EXPECT_EQ(letto->barX1, 11);
    EXPECT_EQ(letto->luminosita, -10);
    EXPECT_EQ(letto->simbologia, "Tutte");
    tutti = cartoline::CaricaSettaggi();
    EXPECT_EQ(tutti->first().nome, "Alfa") << "name order";
    ASSERT_TRUE(cartoline::EliminaSettaggio(*id));
    EXPECT_FALSE(cartoline::LeggiSettaggio(*id));
    // Deletion goes by id, so the second row, still named L'ufficio, stays.
    EXPECT_EQ(cartoline::CaricaSettaggi()->size(), 1);
}

TEST(PrioritaSettaggi, CoordinateEOrdine)
{
    EXPECT_EQ(cartoline::Coordinata("338.9"), 338);
    EXPECT_EQ(cartoline::Coordinata("338,9"), 338);
    // Rounding is downwards, not towards zero: 338.9 gives 338 but -0.5 gives -1.
    EXPECT_EQ(cartoline::Coordinata("-0.5"), -1);
    EXPECT_FALSE(cartoline::Coordinata(""));
    EXPECT_FALSE(cartoline::Coordinata("12a"));

    QList<cartoline::Settaggio> s(3);
    s[0].id = 1;
    s[1].id = 2;
    s[2].id = 3;
    QList<cartoline::Priorita> p = cartoline::PrioritaIniziale(s);
    // Each move returns the entry's new index, unchanged at either end of the list. From 1,2,3,
    // moving index 0 down gives 2,1,3; moving index 2 up then gives 2,3,1.
    EXPECT_EQ(cartoline::SpostaSu(p, 0), 0);
    EXPECT_EQ(cartoline::SpostaGiu(p, 2), 2);
    EXPECT_EQ(cartoline::SpostaGiu(p, 0), 1);
    EXPECT_EQ(p[0].id, 2);
    EXPECT_EQ(p[1].id, 1);
    EXPECT_EQ(cartoline::SpostaSu(p, 2), 1);
    EXPECT_EQ(p[1].id, 3);
    // Leading digits are enough here, so "2a" counts as in use, whereas Coordinata rejects "12a".
    for (const auto &[uso, atteso] : {std::pair{"1", true}, {"0", false}, {"", false}, {"x", false}, {"2a", true}})
        EXPECT_EQ(cartoline::InUso({uso, 1, {}}), atteso) << uso;
}

} // namespace
