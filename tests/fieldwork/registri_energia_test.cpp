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
    // A value that does not fit its ten characters is refused: nothing of the record changes.
    struct Caso {
        const char *valore, *campo; // nullptr: refused
    } casi[] = {{"567.8", "000567.800"},  {"56789", "056789.000"}, {"999999.999", "999999.999"},
                {"1,25", "000001.250"},   {"-5", "-00005.000"},    {"+7.5", "000007.500"},
                {"1.2500", "000001.250"}, {"2e3", "002000.000"},   {"x", "x         "},
                {"", "          "},       {"5678901", nullptr},    {"1000000", nullptr},
                {"-123456", nullptr},     {"1.2345", nullptr},     {"1e7", nullptr},
                {"ABCDEFGHIJK", nullptr}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.valore);
        r[2] = QString::fromLatin1(c.valore);
        QString errore;
        const QString nuovo = campo::ScriviRegistri(record, r, &errore);
        if (!c.campo) {
            EXPECT_TRUE(nuovo.isEmpty());
            EXPECT_TRUE(errore.contains("Reattiva KWARH3")) << errore.toStdString();
            continue;
        }
        EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
        EXPECT_EQ(nuovo.size(), 178);
        EXPECT_EQ(nuovo.mid(99, 10), QString::fromLatin1(c.campo));
        EXPECT_EQ(nuovo.mid(109, 12), record.mid(109, 12));
        EXPECT_EQ(nuovo.left(55), record.left(55));
    }
    r[2] = "1";
    EXPECT_EQ(campo::ScriviRegistri(record.left(170), r).size(), 170);
}
