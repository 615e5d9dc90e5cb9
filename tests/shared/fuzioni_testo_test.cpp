/*
 * Checks the text helpers with fixed inputs and exact expected outputs: database values turned
 * into text, SQL quoting, number parsing, cutting and padding of fields, export rows, file name
 * patterns and reversible encryption. The larger groups run a table of cases through one loop,
 * where SCOPED_TRACE names the failing row; the others are single assertions. No database is
 * opened and no state passes from one test to another, so the tests may run in any order.
 */
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Cripta.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace Fuzioni;

TEST(Lettori, NullSafeReadersOfDatabaseValues)
{
    // Each row gives one value and what TXT and TXTNUM make of it. TXT keeps text as it stands,
    // blanks included, while TXTNUM trims it and falls back to "0" for whatever is not a number, a
    // date included. Decimals come out with a comma: 3.5 gives "3,5".
    struct Caso {
        QVariant v;
        QString txt, txtnum;
    } casi[] = {
        {QVariant(), "", "0"},
        {QVariant(3.5), "3,5", "3,5"},
        {QVariant(7), "7", "7"},
        {QVariant(QString(" a ")), " a ", "0"},
        {QVariant(QString(" 42 ")), " 42 ", "42"},
        {QVariant(QString("abc")), "abc", "0"},
        {QVariant(QString("")), "", "0"},
        {QVariant(QString("1,5")), "1,5", "1,5"},
        {QVariant(QDate(2026, 12, 17)), "17/12/2026", "0"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.v.toString().toStdString());
        EXPECT_EQ(TXT(c.v), c.txt);
        EXPECT_EQ(TXTNUM(c.v), c.txtnum);
    }
    EXPECT_EQ(TXTDefault(QVariant(), "X"), "X");
    // The default stands in for a null value only; an empty string is a value and stays empty.
    EXPECT_EQ(TXTDefault(QVariant(QString("")), "X"), "");
}

TEST(Lettori, SupplyPointCodesLoseLeadingZerosButNotDigits)
{
    EXPECT_EQ(TXTPDR(QVariant(QString("0035"))), "35");
    EXPECT_EQ(TXTPDR(QVariant(35)), "35");
    // The number reads as "4,5" and loses its comma, hence "45".
    EXPECT_EQ(TXTPDR(QVariant(4.5)), "45");
    // Only zeros at the very start are dropped: these follow letters and stay.
    EXPECT_EQ(TXTPDR(QVariant(QString("IT001E"))), "IT001E");
    EXPECT_EQ(TXTPDR(QVariant(QString("IT,001"))), "IT001");
    EXPECT_EQ(TXTPDR(QVariant()), "");
}

TEST(Quoting, ApostrophesBackslashesAndNulAreEscaped)
{
    EXPECT_EQ(TraApici("D'Amico"), "'D''Amico'");
    EXPECT_EQ(TraApici("C:\\dati\\"), "'C:\\\\dati\\\\'");
    EXPECT_EQ(TraApici(""), "''");
    // The NUL is added as a QChar because a C literal would end at it. It comes out as two
    // characters, a backslash and the digit 0.
    EXPECT_EQ(TraApici(QString("a") + QChar(0) + "b"), "'a\\0b'");
}

TEST(Numeri, OneGrammarForNumbers)
{
    // IsNumeric and NumeroSql must agree on each row: what the first refuses, the second writes as
    // "0". One decimal separator is allowed, comma or dot, so "1.234.567" is refused rather than
    // read as thousands. Leading zeros survive, a plus sign does not.
    struct Caso {
        const char *t;
        bool numerico;
        const char *sql;
    } casi[] = {
        {"12", true, "12"},         {" -3 ", true, "-3"},   {"+4", true, "4"},   {"1,5", true, "1.5"},
        {"1.5", true, "1.5"},       {",5", true, "0.5"},    {"5,", true, "5"},   {"1E3", true, "1e3"},
        {"2,5e-2", true, "2.5e-2"}, {"", false, "0"},       {"abc", false, "0"}, {"1.234.567", false, "0"},
        {"1,2,3", false, "0"},      {"12a", false, "0"},    {"-", false, "0"},   {"1e", false, "0"},
        {"1 2", false, "0"},        {"0035", true, "0035"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(IsNumeric(QString(c.t)), c.numerico);
        EXPECT_EQ(NumeroSql(c.t), QString(c.sql));
    }
    EXPECT_DOUBLE_EQ(ValoreNumerico("1,25"), 1.25);
    // The number at the start of a text: digits beyond the range of a double are none.
    EXPECT_DOUBLE_EQ(ValoreIniziale(" 12.5abc"), 12.5);
    EXPECT_DOUBLE_EQ(ValoreIniziale("x"), 0);
    EXPECT_DOUBLE_EQ(ValoreIniziale(QString(400, '9') + "x"), 0);
    // Out of range gives no value here, whereas ValoreIniziale gives 0. A text without a number
    // still holds 0.0, so a caller can tell the two apart.
    EXPECT_FALSE(ValoreInizialeFinito("-" + QString(400, '9')).has_value());
    EXPECT_EQ(ValoreInizialeFinito("abc"), 0.0);
    EXPECT_EQ(NumeroInTesto(-0.25), "-0,25");
    EXPECT_EQ(NumeroInTesto(12), "12");
}

TEST(Testi, CuttingAndShaping)
{
    // The digits on both sides of the letter are joined; reading does not stop at the first
    // non-digit.
    EXPECT_EQ(NUM_DB("5a6"), "56");
    EXPECT_EQ(NUM_DB(""), "0");
    EXPECT_EQ(PrimaDi("05/66", "/"), "05");
    EXPECT_EQ(PrimaDi("0566", "/"), "0566");
    EXPECT_EQ(PrimaDi("   ", "/"), "   ");
    EXPECT_EQ(DopoDi("k=v=x", "="), "v=x");
    EXPECT_EQ(TogliUltimi("5, 6, ", 2), "5, 6");
    EXPECT_EQ(TogliUltimi("", 2), "");
    EXPECT_EQ(TogliPrimi("abc", 1), "bc");
    EXPECT_EQ(SoloLettereECifre("Via Po, 5/b"), "Via Po  5 b");
    // The accented letter is a single QChar outside the kept set, so one blank replaces it.
    EXPECT_EQ(SoloLettereECifre(QString::fromUtf8("città")), "citt ");
    EXPECT_EQ(RovesciaStringa("abc"), "cba");
    EXPECT_EQ(ContaCarattere("a;b;;c", ";"), 3);
    EXPECT_EQ(ContaCarattere("a;b", ";;"), 0);
    // The marker goes with everything up to its closing bracket, and the blanks on either side
    // both remain. With no closing bracket, as in the next case, the cut runs to the end.
    EXPECT_EQ(EliminaInStr("nota MAT_OLD[55] fine", "MAT_OLD["), "nota  fine");
    EXPECT_EQ(EliminaInStr("MAT_OLD[55", "MAT_OLD["), "");
    EXPECT_EQ(EliminaInStr("nota", "MAT_OLD["), "nota");
    EXPECT_EQ(EstraiInStr("nota MAT_OLD[55] fine", "MAT_OLD["), "55");
    EXPECT_EQ(EstraiInStr("nota", "MAT_OLD["), "");
    EXPECT_EQ(CercaInArray({"A", "b", "B", "b"}, "b"), 1);
    EXPECT_EQ(CercaInArray({"A", "b"}, "a"), -1);
    EXPECT_EQ(CercaInArray({}, ""), -1);
    // The same variable serves the three calls in sequence: a name without a dot must leave it at
    // "x", and the later calls overwrite it.
    QString ext = "x";
    EXPECT_EQ(main_prg::SeparaEstensione("LETTURE", ext), "LETTURE");
    EXPECT_EQ(ext, "x");
    EXPECT_EQ(main_prg::SeparaEstensione("a.tar.gz", ext), "a.tar");
    EXPECT_EQ(ext, "gz");
    EXPECT_EQ(main_prg::SeparaEstensione(".txt", ext), "");
    EXPECT_EQ(ext, "txt");
}

TEST(RiempiCampo, AlignmentCodes)
{
    // Too long a value keeps its left end with SD and its right end with SS, N and >N. N puts the
    // zeros after a minus sign: "-42" in 6 gives "-00042". An unknown code gives an empty text,
    // unless the value already fits exactly or is empty, which gives blanks.
    struct Caso {
        const char *v, *code;
        int len;
        const char *out;
    } casi[] = {
        {"AB", "SD", 5, "AB   "},    {"AB", "SS", 5, "   AB"},    {"AB", "PUNTINI", 5, "AB..."},
        {"AB", ">D", 5, "AB>>>"},    {"AB", "<S", 5, "<<<AB"},    {"42", "N", 6, "000042"},
        {"42", ">N", 6, "420000"},   {"-42", "N", 6, "-00042"},   {" 42 ", "N", 4, "0042"},
        {"ABCDEFG", "SD", 3, "ABC"}, {"ABCDEFG", "SS", 3, "EFG"}, {"ABCDEFG", "N", 3, "EFG"},
        {"ABCDEFG", ">N", 3, "EFG"}, {"", "N", 3, "000"},         {"", "PUNTINI", 3, "..."},
        {"", "SD", 3, "   "},        {"", "XX", 3, "   "},        {"AB", "XX", 5, ""},
        {"ABCDE", "XX", 5, "ABCDE"}, {"ab", "sd", 4, "ab  "},     {"AB", "SD", 0, ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.v) + " " + c.code);
        EXPECT_EQ(RiempiCampo(c.v, c.code, c.len), QString(c.out));
    }
}

// A value of a client's file never splits its line nor, in a delimited file, moves its columns.
TEST(RiempiCampo, ValoriTenutiNellaRigaENellaColonna)
{
    struct Caso {
        const char *v;
        char separatore; // 0: a fixed-width file
        const char *out;
    } casi[] = {
        {"VIA\r\nROMA", 0, "VIA  ROMA"}, {"A\nB\rC", 0, "A B C"},   {"A;B", 0, "A;B"},
        {"A;B\n", ';', "A B "},          {"A\tB;C", '\t', "A B;C"}, {"", ';', ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(ValoreInRiga(c.v, c.separatore ? QChar(c.separatore) : QChar()), QString(c.out));
    }
    // Separators inside values are blanked before joining, so four values give four columns, the
    // empty one included.
    EXPECT_EQ(RigaSeparata({"ROSSI;MARIO", "VIA\r\nPO", "", "12"}, ';'), "ROSSI MARIO;VIA  PO;;12");
}

TEST(RiempiCampo, PlaceholdersOfFileNamePatterns)
{
    EXPECT_EQ(ApplicaSegnapostoPattern("LETT_CCCCC.TXT", "C", "00017", "N"), "LETT_00017.TXT");
    EXPECT_EQ(ApplicaSegnapostoPattern("LETTURE.TXT", "C", "7", "N"), "LETTURE.TXT");
    // Each run of the letter becomes the whole value, whatever the run's length: "7" is not padded
    // to it.
    EXPECT_EQ(ApplicaSegnapostoPattern("CC_X_CCC", "C", "7", "N"), "7_X_7");
    // The extension keeps its letters.
    EXPECT_EQ(ApplicaSegnapostoPattern("LETTURE_CCCCC.CSV", "C", "12", "N"), "LETTURE_12.CSV");
}

TEST(CriptaDecripta, RoundTripsAndDiffersEachTime)
{
    const QString testi[] = {"",
                             "0",
                             "  ",
                             "con spazi dentro",
                             QString(60, 'x'),
                             "/home/utente/.local/share/zux4/una/cartella/molto/lunga/oltre/sessanta/caratteri/",
                             QString::fromUtf8("città €")};
    for (const QString &t : testi) {
        SCOPED_TRACE(t.toStdString());
        QString a = CriptaDecripta(t, "CRIPTA");
        QString b = CriptaDecripta(t, "CRIPTA");
        // Up to 60 characters the encrypted text has a fixed length of 120; the long path must
        // only survive the round trip.
        if (t.size() <= 60) {
            EXPECT_EQ(a.size(), 120);
        }
        // The same text encrypts differently each time, so stored values can be compared only once
        // decrypted.
        EXPECT_NE(a, b);
        EXPECT_EQ(CriptaDecripta(a, "DECRIPTA"), t);
        EXPECT_EQ(CriptaDecripta(b, "DECRIPTA"), t);
    }
    EXPECT_EQ(CriptaDecripta("0123456789", "DECRIPTA"), "");
    EXPECT_EQ(CriptaDecripta("abc", "ALTRO"), "");
    // Blanks stand unchanged at their places.
    EXPECT_EQ(CriptaDecripta("a b", "CRIPTA").mid(11, 1), " ");
}
