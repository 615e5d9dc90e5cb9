// What the console shows and saves as numbers: a value of digits with a sign and one decimal
// separator, never one with an exponent, which the grid does not show as a number; a column is a
// column of numbers when one of its values is, the row of names left out.

#include "tools/service/Query_Esecuzione.h"

#include <gtest/gtest.h>

TEST(ColonneNumeriche, SoloCifreConSegnoESeparatore)
{
    const struct {
        const char *valore;
        bool numero;
    } casi[] = {
        {"12", true},   {"-3", true},      {" 4,5 ", true}, {"0.25", true}, {"007", true},    {"1e5", false},
        {"2E3", false}, {"1.5e-3", false}, {"", false},     {"abc", false}, {"1,2,3", false}, {"12 kg", false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.valore);
        EXPECT_EQ(servizio::LeggeComeNumero(QString::fromUtf8(c.valore)), c.numero);
    }
}

TEST(ColonneNumeriche, UnValoreNumericoBastaLaRigaDeiNomiNo)
{
    const QList<QStringList> righe{
        {"123", "nome", "esponente", "misto"},
        {"ROSSI", "ROSSI", "1e5", "x"},
        {"VERDI", "BIANCHI", "2E3", "5"},
    };
    EXPECT_EQ(servizio::ColonneNumeriche(righe, 1), QSet<int>{3});
    EXPECT_EQ(servizio::ColonneNumeriche(righe), (QSet<int>{0, 3}));
}
