// The survey editor's grid rules as plain values: what a stored string shows, what a grid collects
// and what a click does to the asked and blanket cells of its row.

#include "fieldwork/CensimentiDiProva.h"
#include "fieldwork/surveys/Censimenti_Griglia.h"
#include "support/StampaQt.h"

#include <gtest/gtest.h>

using campo::GrigliaCensimenti;

namespace {

// The ticked cells of a grid as "r,c" texts, row by row.
QStringList spunte(const GrigliaCensimenti &g)
{
    // Cells are read row first, and expected lists have to follow that order: "1,7" comes before
    // "3,3" although its position in the string, 61, comes after 23.
    QStringList t;
    for (int r = 1; r <= GrigliaCensimenti::Righe; ++r)
        for (int c = 1; c <= GrigliaCensimenti::Colonne; ++c)
            if (g(r, c))
                t << QString("%1,%2").arg(r).arg(c);
    return t;
}

} // namespace

TEST(GrigliaCensimenti, UnaStringaMostraLeSueVociERaccoglieCentoCaratteri)
{
    // Position p of the string stands on row (p - 1) % 20 + 1, and each block of twenty positions
    // has two columns, asked then blanket. Position 45 is in the third block: row 5, columns 5 and
    // 6, both ticked by '2'. Position 100 with '1' ticks 20,9 alone.
    struct Caso {
        const char *nome;
        // Missing positions count as not asked, as spaces do: "12" fills positions 1 and 2 and is
        // collected with 98 zeros after them.
        QString memorizzata;
        QStringList spuntate;
        QString raccolta;
    } casi[] = {
        {"vuota", "", {}, QString(100, '0')},
        {"spazi", QString(100, ' '), {}, QString(100, '0')},
        {"corta", "12", {"1,1", "2,1", "2,2"}, zt::stringaCensimenti({{1, '1'}, {2, '2'}})},
        {"tappeto elettrico", zt::stringaCensimenti({{45, '2'}}), {"5,5", "5,6"}, zt::stringaCensimenti({{45, '2'}})},
        {"ultimo del teleriscaldamento",
         zt::stringaCensimenti({{100, '1'}}),
         {"20,9"},
         zt::stringaCensimenti({{100, '1'}})},
        // An unknown character shows as asked and is saved back as "1".
        {"carattere estraneo",
         zt::stringaCensimenti({{23, 'X'}, {61, '9'}}),
         {"1,7", "3,3"},
         zt::stringaCensimenti({{23, '1'}, {61, '1'}})},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const GrigliaCensimenti g = campo::GrigliaDaCensimenti(c.memorizzata);
        EXPECT_EQ(spunte(g), c.spuntate);
        EXPECT_EQ(campo::CensimentiDaGriglia(g), c.raccolta);
    }
}

TEST(GrigliaCensimenti, UnClicTieneInsiemeRichiestaETappeto)
{
    // Columns 1 and 2 act on the whole row. Ticking 2,2 puts '2' at positions 2, 22, 42, 62 and
    // 82, twenty apart; unticking column 1 clears the row's ten cells, while unticking column 2
    // leaves the five asked ones.
    struct Caso {
        const char *nome;
        QString prima;
        int riga, colonna;
        QString dopo;
    } casi[] = {
        {"spuntare un tappeto spunta la sua richiesta", "", 3, 6, zt::stringaCensimenti({{43, '2'}})},
        {"togliere una richiesta toglie il suo tappeto", zt::stringaCensimenti({{43, '2'}}), 3, 5,
         zt::stringaCensimenti({})},
        {"spuntare una richiesta lascia il tappeto", "", 3, 5, zt::stringaCensimenti({{43, '1'}})},
        {"togliere un tappeto lascia la richiesta", zt::stringaCensimenti({{43, '2'}}), 3, 6,
         zt::stringaCensimenti({{43, '1'}})},
        {"tutte a tappeto spunta le dieci celle", zt::stringaCensimenti({{22, '1'}}), 2, 2,
         zt::stringaCensimenti({{2, '2'}, {22, '2'}, {42, '2'}, {62, '2'}, {82, '2'}})},
        {"togliere tutte a tappeto toglie solo i tappeti",
         zt::stringaCensimenti({{2, '2'}, {22, '2'}, {42, '2'}, {62, '2'}, {82, '2'}}), 2, 2,
         zt::stringaCensimenti({{2, '1'}, {22, '1'}, {42, '1'}, {62, '1'}, {82, '1'}})},
        {"togliere tutte toglie la riga intera", zt::stringaCensimenti({{7, '1'}, {27, '2'}, {87, '2'}}), 7, 1,
         zt::stringaCensimenti({})},
        {"spuntare tutte spunta solo le richieste", zt::stringaCensimenti({{27, '2'}}), 7, 1,
         zt::stringaCensimenti({{7, '1'}, {27, '2'}, {47, '1'}, {67, '1'}, {87, '1'}})},
        {"le altre righe restano", zt::stringaCensimenti({{1, '2'}, {100, '1'}}), 20, 10,
         zt::stringaCensimenti({{1, '2'}, {100, '2'}})},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        GrigliaCensimenti g = campo::GrigliaDaCensimenti(c.prima);
        // The click edits the grid passed to it and returns true when the cell exists, so the
        // string collected next is that of the changed grid.
        EXPECT_TRUE(campo::ClicCensimento(g, c.riga, c.colonna));
        EXPECT_EQ(campo::CensimentiDaGriglia(g), c.dopo);
        // No blanket cell stays ticked without its asked cell.
        EXPECT_EQ(spunte(g), spunte(campo::GrigliaDaCensimenti(c.dopo)));
    }
}

TEST(GrigliaCensimenti, UnClicFuoriDalleCelleNonCambiaNulla)
{
    const GrigliaCensimenti prima = campo::GrigliaDaCensimenti(zt::stringaCensimenti({{5, '2'}}));
    // One index just past each edge, 0 and 21 for rows, 0 and 11 for columns, then both at zero.
    // The first pair spells out its type because the bare braces after it give none to deduce.
    for (auto [r, c] : {std::pair{0, 3}, {4, 0}, {21, 1}, {1, 11}, {0, 0}}) {
        SCOPED_TRACE(QString("%1,%2").arg(r).arg(c).toStdString());
        // Each pair starts from a fresh copy, so a change made by one click cannot show up in the
        // check of the next.
        GrigliaCensimenti g = prima;
        EXPECT_FALSE(campo::ClicCensimento(g, r, c));
        EXPECT_EQ(g, prima);
    }
}
