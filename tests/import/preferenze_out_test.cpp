#include "import/setup/Preferenze_Out.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

#include <gtest/gtest.h>

using namespace preferenze;

TEST(PreferenzeOut, StoredTextsAreFilledToThirtyAndReadBack)
{
    EXPECT_EQ(Normalizza(""), "");
    const QString ventinove = QString(28, '0') + "1";
    EXPECT_EQ(Normalizza(ventinove), ventinove + "0");
    const Caselle c = DaTesto(Normalizza(QString(29, '0') + "1"));
    EXPECT_TRUE(c[30]); // the box "6"
    EXPECT_FALSE(c[29]);
    // Cards and meters not found are always shipped: ticked whatever the text holds.
    EXPECT_TRUE(c[13]);
    EXPECT_FALSE(c[14]);
    EXPECT_TRUE(c[15]);
    EXPECT_TRUE(DaTesto("")[13]);
    // Untouched boxes of an empty text give thirty "0".
    EXPECT_EQ(Componi(Caselle{}, ""), QString(30, '0'));
}

TEST(PreferenzeOut, PositionTwentyFourIsCarriedThrough)
{
    Caselle c{};
    c[24] = false;
    const QString prima = QString(23, '0') + "1" + QString(6, '0');
    EXPECT_EQ(Componi(c, prima).at(23), '1');
    c[24] = true; // a box the window does not have cannot change it
    EXPECT_EQ(Componi(c, QString(30, '0')).at(23), '0');
}

TEST(PreferenzeOut, DefaultsSetPositionsOneToTwentyThree)
{
    Caselle c{};
    c[25] = c[30] = true;
    ApplicaPredefinite(c);
    EXPECT_EQ(Componi(c, ""), "00001010010011111100010"
                              "0"
                              "100001");
    Caselle vuote{};
    ApplicaPredefinite(vuote);
    EXPECT_EQ(Componi(vuote, ""), "00001010010011111100010" + QString(7, '0'));
}

TEST(PreferenzeOut, EachGroupKeepsOneBoxTicked)
{
    struct Caso {
        const char *descrizione;
        std::initializer_list<int> spuntate; // ticked after the untick
        int tolta;
        bool resta;
    };
    const Caso casi[] = {
        {"last state", {}, 5, true},
        {"another state ticked", {2}, 5, false},
        {"last mark", {}, 10, true},
        {"mark 6 keeps the marks alive", {30}, 10, false},
        {"mark L keeps mark 1 alive", {7}, 25, false},
        {"other group 13-16", {13}, 16, false},
        {"only 16 left", {}, 16, true},
        {"free box", {}, 17, false},
        {"free class box", {}, 22, false},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.descrizione);
        Caselle c{};
        for (int p : k.spuntate)
            c[p] = true;
        EXPECT_EQ(DeveRestareSpuntata(c, k.tolta), k.resta);
    }
}

TEST(PreferenzeOut, SavingKeepsTheTextInMemoryAndInTheStore)
{
    const QString testo = "000010100100111111000100000001";
    Salva(testo);
    EXPECT_EQ(main_prg::PreferenzeOut, testo);
    EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "OUT_preferenze", ""), testo);
}
