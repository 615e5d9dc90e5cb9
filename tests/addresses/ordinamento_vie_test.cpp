// The street lists: runs of readings, their house numbers, the list order and the left filter.

#include "addresses/Ordinamento_Vie.h"
#include "support/ProgramDb.h"

#include <gtest/gtest.h>

namespace {

using ordinamento::Finestra;
using ordinamento::LetturaVia;
using ordinamento::RigaVia;

// Puts each row on a line of its own as street|readings|house numbers, with the street index in
// front only for the ordered list, so a whole list compares as one string.
QString comeTesto(const QVector<RigaVia> &righe, bool ordinate)
{
    QStringList t;
    for (const RigaVia &r : righe)
        t << (ordinate ? QString::number(r.indice) + "|" : QString()) + r.via + "|" + QString::number(r.letture) + "|" +
                 r.civici;
    return t.join("\n");
}

// Only neighbouring readings with the same street, and the same index in the ordered list, join
// into one row. Streets A, B, A under index 2 therefore stay three rows.
TEST(CorseDiVie, UnaRigaPerViaEIndice)
{
    // A null house number still counts as a reading but adds nothing to the numbers: two such
    // readings give "VIA B|2|", without brackets.
    const QVariant nullo;
    struct Caso {
        const char *nome;
        bool ordinate;
        QVector<LetturaVia> letture;
        const char *righe;
    } casi[] = {
        {"civici ripetuti", false, {{"VIA A", "1", 0}, {"VIA A", "1", 0}, {"VIA A", " 3 ", 0}}, "VIA A|3|(1,3)"},
        {"senza nome", false, {{"", "1", 0}, {"  ", nullo, 0}}, "* COMUNE UNICO O NON SPECIFICATO *|2|(1)"},
        {"senza civici", false, {{"VIA B", nullo, 0}, {"VIA B", nullo, 0}}, "VIA B|2|"},
        {"ripetuto non adiacente", false, {{"VIA A", "1", 0}, {"VIA A", "3", 0}, {"VIA A", "1", 0}}, "VIA A|3|(1,3,1)"},
        {"due indici", true, {{"VIA A", "1", 1}, {"VIA A", "2", 4}}, "1|VIA A|1|(1)\n4|VIA A|1|(2)"},
        {"vie alternate in un indice",
         true,
         {{"VIA A", "1", 2}, {"VIA B", "1", 2}, {"VIA A", "3", 2}},
         "2|VIA A|1|(1)\n2|VIA B|1|(1)\n2|VIA A|1|(3)"},
        {"vuota", true, {}, ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // House numbers are trimmed and dropped only when they repeat the one just before: 1, 1, "
        // 3 " gives (1,3), while 1, 3, 1 keeps all three.
        EXPECT_EQ(comeTesto(ordinamento::TagliaInCorse(c.letture, c.ordinate), c.ordinate).toStdString(), c.righe);
    }
}

class ListeVie : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        exec(siteDb(), "delete from riordini_vie");
        // id, street index, house-number index, street, number, municipality
        const char *righe[] = {
            "1, 0, 0, 'VIA ROMA', '10', 'A'",  "2, 0, 0, 'VIA ROMA', '2', 'A'",    "3, 0, 0, 'VIA ROMA', 'B', 'A'",
            "4, 0, 0, 'VIA ROMA', '2A', 'A'",  "5, 0, 0, 'VIA D''ORO', '1', 'A'",  "6, NULL, 0, 'VIA NULLA', '1', 'A'",
            "7, 2, 1, 'VIA VERDI', '5', 'A'",  "8, 1, 1, 'VIA BIANCHI', '1', 'A'", "9, 2, 2, 'VIA VERDI', '7', 'A'",
            "10, 0, 0, 'VIA ALTRO', '1', 'Z'",
        };
        // Index 0 marks a street not yet ordered. Row 6, with a NULL index, appears in neither
        // list, and row 10 lies in another municipality.
        for (const char *r : righe)
            exec(siteDb(),
                 QString("insert into riordini_vie (id, ordine_vie, ordine_civici, indirizzo, civico, comune) "
                         "values (%1)")
                     .arg(r));
        QVector<ordinamento::Area> a{{"A", ""}};
        // Only municipality A is ticked, which keeps VIA ALTRO of Z out of the unordered list.
        a[0].spuntata = true;
        filtro = ordinamento::FiltroAree(Finestra::Comuni, a);
    }

    QString lista(bool ordinate, const QString &filtroSx = {})
    {
        QVector<RigaVia> righe;
        QString errore;
        EXPECT_TRUE(ordinamento::LeggiVie(Finestra::Comuni, ordinate, filtroSx, filtro, righe, errore))
            << errore.toStdString();
        return comeTesto(righe, ordinate);
    }
    ordinamento::Filtro filtro;
};

TEST_F(ListeVie, OrdineDelleDueListeEFiltro)
{
    const QString nonOrdinate = lista(false);
    // B has key 0, 2 and 2A share key 2 in either order, then 10
    EXPECT_TRUE(nonOrdinate == "VIA D'ORO|1|(1)\nVIA ROMA|4|(B,2,2A,10)" ||
                nonOrdinate == "VIA D'ORO|1|(1)\nVIA ROMA|4|(B,2A,2,10)")
        << nonOrdinate.toStdString();
    // Rows follow the street index, not the ids: VIA BIANCHI has index 1 and comes before VIA
    // VERDI, though inserted after it.
    EXPECT_EQ(lista(true).toStdString(), "1|VIA BIANCHI|1|(1)\n2|VIA VERDI|2|(5,7)");
    // The filter matches inside the name, not just at its start, and its apostrophe is plain text.
    EXPECT_EQ(lista(false, "D'O").toStdString(), "VIA D'ORO|1|(1)");
    // A trailing backslash is also plain text: the read succeeds and finds nothing.
    EXPECT_EQ(lista(false, "ROMA\\").toStdString(), "");
}

} // namespace
