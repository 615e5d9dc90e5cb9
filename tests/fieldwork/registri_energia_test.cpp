// The six registers of the fixed 178-character record: read, written back, refused when short.
#include "fieldwork/Registri_Energia.h"

#include <gtest/gtest.h>

TEST(RegistriEnergia, LetturaEScrittura)
{
    QString record(178, '.');
    record.replace(55, 10, " 12.5     ");
    record.replace(165, 10, "ABC       ");
    campo::Registri r = campo::LeggiRegistri(record);
    EXPECT_EQ(r[0], "12.5");
    EXPECT_EQ(r[1], "..........");
    EXPECT_EQ(r[5], "ABC");
    EXPECT_EQ(campo::LeggiRegistri(record + " ")[0], "");
    struct Caso {
        const char *valore, *campo;
    } casi[] = {{"567.8", "000567.800"}, {"56789", "056789.000"}, {"5678901", "678901.000"},
                {"1,25", "000001.250"},  {"x", "x         "},     {"", "          "}};
    for (const Caso &c : casi) {
        r[2] = QString::fromLatin1(c.valore);
        const QString nuovo = campo::ScriviRegistri(record, r);
        EXPECT_EQ(nuovo.size(), 178) << c.valore;
        EXPECT_EQ(nuovo.mid(99, 10), QString::fromLatin1(c.campo)) << c.valore;
        EXPECT_EQ(nuovo.mid(109, 12), record.mid(109, 12));
        EXPECT_EQ(nuovo.left(55), record.left(55));
    }
    EXPECT_EQ(campo::ScriviRegistri(record.left(170), r).size(), 170);
}
