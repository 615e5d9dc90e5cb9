// The six registers of the fixed 178-character record: read, written back, refused when short.
#include "fieldwork/Registri_Energia.h"

#include <gtest/gtest.h>

// Each register takes 22 characters starting at 45: ten for the previous reading, ten for the
// value, two for the code. Values therefore start at 55, 77, 99, 121, 143 and 165, and six groups
// end at 176, leaving one last character.
TEST(RegistriEnergia, LetturaEScrittura)
{
    QString record(178, '.');
    record.replace(55, 10, " 12.5     ");
    record.replace(165, 10, "ABC       ");
    campo::Registri r = campo::LeggiRegistri(record);
    EXPECT_EQ(r[0], "12.5");
    EXPECT_EQ(r[1], "..........");
    EXPECT_EQ(r[5], "ABC");
    // One character too many counts as a wrong length too: at 179 characters the first register
    // reads as empty, though its text is still in place.
    EXPECT_EQ(campo::LeggiRegistri(record + " ")[0], "");
    // A value that does not fit its ten characters is refused: nothing of the record changes. Decimals
    // beyond the third are dropped.
    struct Caso {
        // A number becomes six integer places, a point and three decimals, and a minus sign uses
        // up one of the six. So -5 gives -00005.000, while -123456 would need eleven characters
        // and is refused. Text that is no number is padded with blanks up to ten.
        const char *valore, *campo; // nullptr: refused
    } casi[] = {{"567.8", "000567.800"},   {"56789", "056789.000"},    {"999999.999", "999999.999"},
                {"1,25", "000001.250"},    {"-5", "-00005.000"},       {"+7.5", "000007.500"},
                {"1.2500", "000001.250"},  {"2e3", "002000.000"},      {"x", "x         "},
                {"", "          "},        {"5678901", nullptr},       {"1000000", nullptr},
                {"-123456", nullptr},      {"1.2345", "000001.234"},   {"1e7", nullptr},
                {"3.14159", "000003.141"}, {"-5,98765", "-00005.987"}, {"0.0009", "000000.000"},
                {"ABCDEFGHIJK", nullptr}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.valore);
        r[2] = QString::fromLatin1(c.valore);
        QString errore;
        const QString nuovo = campo::ScriviRegistri(record, r, &errore);
        if (!c.campo) {
            EXPECT_TRUE(nuovo.isEmpty());
            // The message has to name the register at fault, here the third, since the empty
            // result alone does not tell which of the six was refused.
            EXPECT_TRUE(errore.contains("Reattiva KWARH3")) << errore.toStdString();
            continue;
        }
        EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
        EXPECT_EQ(nuovo.size(), 178);
        EXPECT_EQ(nuovo.mid(99, 10), QString::fromLatin1(c.campo));
        // These twelve characters are the code of register 3 and the previous reading of register
        // 4, the neighbours a write that is too long would hit first.
        EXPECT_EQ(nuovo.mid(109, 12), record.mid(109, 12));
        EXPECT_EQ(nuovo.left(55), record.left(55));
    }
    r[2] = "1";
    // A short record keeps its 170 characters, unlike a refused value, which gives an empty
    // string. The error pointer may be left out.
    EXPECT_EQ(campo::ScriviRegistri(record.left(170), r).size(), 170);
}

TEST(RegistriEnergia, PrecedentiCodiciEControlli)
{
    QString record(178, ' ');
    record.replace(45, 10, "000100.000"); // register 1, previous
    record.replace(65, 2, "7 ");          // register 1, code of one character
    record.replace(67, 10, "   abc    "); // register 2, previous (not a number)
    record.replace(175, 2, "12");         // register 6
    const campo::Registri p = campo::PrecedentiRegistri(record);
    EXPECT_EQ(p[0], "000100.000");
    // Previous readings keep their blanks, while values and codes are trimmed.
    EXPECT_EQ(p[1], "   abc    ");
    EXPECT_TRUE(campo::RegistroAssente(p[2]));
    EXPECT_FALSE(campo::RegistroAssente(p[1]));
    EXPECT_EQ(campo::CodiciRegistri(record)[0], "7");
    EXPECT_EQ(campo::CodiciRegistri(record)[5], "12");
    EXPECT_EQ(campo::PrecedentiRegistri(record + " ")[0], "");

    // Codes are fitted to two characters, not refused: "5" is padded, "XYZ" is cut to "XY", and an
    // empty code writes two blanks.
    const QString scritto = campo::ScriviCodiciRegistri(record, {"5", "", "AB", "XYZ", "", "9"});
    EXPECT_EQ(scritto.size(), 178);
    EXPECT_EQ(scritto.mid(65, 2), "5 ");
    EXPECT_EQ(scritto.mid(87, 2), "  ");
    EXPECT_EQ(scritto.mid(131, 2), "XY");
    EXPECT_EQ(scritto.mid(175, 3), "9  "); // the last character of the record stays
    EXPECT_EQ(scritto.left(45), record.left(45));

    using S = campo::StatoRegistro;
    // The fields are previous reading, value, code and an enabled flag that defaults to true. A
    // blank previous reading marks the register as absent, so its missing value raises no message.
    struct Caso {
        const char *nome;
        std::array<S, 6> registri;
        QString messaggio;
    } casi[] = {
        {"tutti presenti",
         {S{"1", "1", ""}, S{"1", "2", ""}, S{"1", "3", ""}, S{"1", "4", ""}, S{"1", "5", ""}, S{"1", "6", ""}},
         ""},
        {"due valori mancanti: l'ultimo",
         {S{"1", "", ""}, S{"1", "2", ""}, S{"1", "", ""}, S{"1", "4", ""}, S{"1", "5", ""}, S{"1", "6", ""}},
         "Attenzione! Non hai inserito la Reattiva KWARH3"},
        {"un codice vale il valore",
         {S{"1", "", "7"}, S{"1", "2", ""}, S{"1", "3", ""}, S{"1", "4", ""}, S{"1", "5", ""}, S{"1", "6", ""}},
         ""},
        {"assenti e disabilitati non contano",
         {S{" ", "", ""}, S{"1", "", "", false}, S{"1", "3", ""}, S{"1", "4", ""}, S{"1", "5", ""}, S{"1", "6", ""}},
         ""},
        {"solo blanchi: manca la segnalazione",
         {S{"1", "1", ""}, S{"1", "2", ""}, S{"1", "3", ""}, S{"1", "4", ""}, S{"12", "  ", ""}, S{"1", "6", ""}},
         "Attenzione! Non hai inserito la segnalazione per l'Attiva Notte"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(campo::ControllaRegistri(c.registri), c.messaggio);
    }
}
