/*
 * Runs the barcode, size, coordinate, folder name, ZIP and column type helpers over inputs with
 * known results. Loops over case tables set a SCOPED_TRACE, so a failure names the input that
 * caused it. The barcode test turns the encoder's characters back into symbol values and works out
 * the check symbol by itself, so it does not rely on the encoder's own sum. One test overwrites
 * the global input folder and an entry of TabellaAppalti, then puts both back at its end. The file
 * tests work in temporary folders that vanish with their QTemporaryDir.
 */
#include "import/Importazione_Elenchi.h"
#include "platform/Zip.h"
#include "shared/Fuzioni_Postazione.h"
#include "shared/database/MySql_Tracciato.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Funzioni_Enti_Coordinate.h"
#include "shared/text/Fuzioni_Formati.h"
#include "startup/main_prg_Globali.h"
#include "support/LogCatturato.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Fuzioni;

namespace {

// The symbol values of a Code 128 text, back from its font characters.
std::vector<int> valori(const QString &s)
{
    std::vector<int> out;
    // Symbols 0 to 94 are printed as characters 32 to 126 and the higher ones start at 195, hence
    // the two offsets. 'A' (65) gives 33, while character 204 gives 104.
    for (QChar c : s)
        out.push_back(c.unicode() < 127 ? c.unicode() - 32 : c.unicode() - 100);
    return out;
}

// The start symbol counts once and the first data symbol has weight 1. For "AB56" the sum is 104 +
// 1x33 + 2x34 + 3x21 + 4x22 = 356, and 356 modulo 103 is 47. The vector must hold at least the
// start symbol, because v[0] is read without a check.
int controllo(std::vector<int> v) // start + position x value, modulo 103
{
    int somma = v[0];
    for (size_t i = 1; i < v.size(); ++i)
        somma += int(i) * v[i];
    return somma % 103;
}

} // namespace

// Code set C packs two digits in one symbol, but changing set costs a symbol (99 to enter C, 100
// to return to B). So the two digits of "AB56" stay in B, while the four of "AB5678" are packed.
// In a run of odd length the last digit is left over and goes out in B: "56789" becomes 56, 78,
// switch, 9.
TEST(Code128, DigitRunsArePackedInCodeSetC)
{
    const int A = 'A' - 32, B = 'B' - 32, d5 = '5' - 32, d6 = '6' - 32, d9 = '9' - 32;
    struct Caso {
        const char *testo;
        std::vector<int> dati; // start and data symbols
    } casi[] = {
        {"AB56", {104, A, B, d5, d6}},
        {"AB5678", {104, A, B, 99, 56, 78}},
        {"567890", {105, 56, 78, 90}},
        {"56789", {105, 56, 78, 100, d9}},
        {"A1234567B", {104, A, 99, 12, 34, 56, 100, '7' - 32, B}},
        {"1234", {105, 12, 34}},
        {"123", {104, '1' - 32, '2' - 32, '3' - 32}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo);
        std::vector<int> atteso = c.dati;
        // The check symbol covers the start and data symbols, so it is computed before the stop
        // symbol is appended.
        atteso.push_back(controllo(c.dati));
        atteso.push_back(106);
        EXPECT_EQ(valori(CodificaCode128(c.testo)), atteso);
    }
    // Start B, start C and stop are the characters 204, 205 and 206 of the font.
    EXPECT_EQ(CodificaCode128("AB56").front().unicode(), 204);
    EXPECT_EQ(CodificaCode128("567890").front().unicode(), 205);
    EXPECT_EQ(CodificaCode128("AB56").back().unicode(), 206);
    // Character 198 is accepted as one symbol of the font: start, A, 198, check and stop make five
    // characters.
    EXPECT_EQ(CodificaCode128(QString("A") + QChar(198)).size(), 5);
    // A single character that cannot be encoded empties the whole result, so no barcode is printed
    // with a character missing.
    EXPECT_EQ(CodificaCode128(QString::fromUtf8("caffè")), "");
    EXPECT_EQ(CodificaCode128(QString("a\tb")), "");
    EXPECT_EQ(CodificaCode128(""), "");
}

TEST(Formati, Base64AndSizes)
{
    bool ok = false;
    // The line break inside the text is skipped, as in Base64 wrapped over several lines.
    EXPECT_EQ(DecodificaBase64("aGVs\nbG8=", &ok), QByteArray("hello"));
    EXPECT_TRUE(ok);
    // A foreign character gives an empty result and a false flag. The flag is what tells this
    // apart from a valid text that decodes to nothing.
    EXPECT_EQ(DecodificaBase64("a$b", &ok), QByteArray());
    EXPECT_FALSE(ok);
    EXPECT_EQ(DecodificaBase64(""), QByteArray());

    // The size comes as two 32-bit halves: a high half of 512 is 512 x 2^32 = 2^41 bytes, that is
    // 2 TB. A unit is left only when its 1024 is exceeded, so 1024 stays in bytes and 1048576
    // reads "1024,00 KB". A negative high half adds nothing.
    struct Caso {
        quint32 basso;
        qint32 alto;
        qint64 byte;
        const char *testo;
    } casi[] = {
        {1024, 0, 1024, "1024 Byte"},
        {1536, 0, 1536, "1,50 KB"},
        {1048576, 0, 1048576, "1024,00 KB"},
        {3221225472u, 0, 3221225472LL, "3,00 GB"},
        {4294967295u, 0, 4294967295LL, "4,00 GB"},
        {0, 512, 512LL << 32, "2,00 TB"},
        {10, -1, 10, "10 Byte"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo);
        QString testo;
        EXPECT_EQ(main_prg::DimensioneInTesto(c.basso, c.alto, testo), c.byte);
        EXPECT_EQ(testo, c.testo);
    }
}

TEST(Coordinate, DegreesAndMinutesBothWays)
{
    // Degrees take two digits for latitude and three for longitude, and the sign becomes a letter,
    // with O for west. For -33.8688 the minutes are 0.8688 x 60 = 52.1280 and the letter is S.
    struct Caso {
        double valore;
        bool longitudine;
        const char *testo;
    } casi[] = {
        {45.5, false, "45 30.0000\"N"},
        {-7.5, true, "007 30.0000\"O"},
        {9.1900833, true, "009 11.4050\"E"},
        {-33.8688, false, "33 52.1280\"S"},
        {0, false, "00 00.0000\"N"},
        // Minutes that round to 60 carry into the degrees.
        {7.999999999, true, "008 00.0000\"E"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(FormattaCoordinataGradiMinuti(c.valore, c.longitudine), c.testo);
        // Four decimals of a minute can be off by 0.00005 / 60, about 8.3e-7 degrees, so the way
        // back is compared within 1e-6 and not exactly.
        EXPECT_NEAR(Funzioni_Enti::ConvertiCoordinataInDecimale(c.testo, c.longitudine), c.valore, 1e-6);
    }
    EXPECT_DOUBLE_EQ(Funzioni_Enti::ConvertiCoordinataInDecimale("45 30,0000\"N", false), 45.5);
    // Unreadable text gives 0, which is also a real coordinate, so the result alone does not tell
    // the two apart.
    EXPECT_EQ(Funzioni_Enti::ConvertiCoordinataInDecimale("xx", false), 0);
    EXPECT_EQ(Funzioni_Enti::ConvertiCoordinataInDecimale("ab 30.0000\"N", false), 0);
    EXPECT_EQ(FormattaCoordinataGradiMinuti(std::nan(""), false), "");
    EXPECT_EQ(Funzioni_Enti::NumeroConPunto(45.25), "45.25");
    EXPECT_EQ(Funzioni_Enti::NumeroConPunto(-3), "-3");
}

TEST(File, ClientNamesBecomeOneSafeFolderName)
{
    // Separators, wildcards and line breaks become underscores, so a name can never add a level to
    // the path. Dots are replaced when they are the whole name, as "." and ".." would point to
    // other folders; in ".._.._etc" they are harmless and stay. Outer blanks are trimmed before
    // that test, which is why " .. " also gives "__".
    struct Caso {
        const char *nome, *cartella;
    } casi[] = {
        {"ACQUE DEL DORSEDO", "ACQUE DEL DORSEDO"},
        {"..", "__"},
        {".", "_"},
        {"../../etc", ".._.._etc"},
        {"A/B\\C", "A_B_C"},
        {"a:b*c?d", "a_b_c_d"},
        {"riga\nnuova", "riga_nuova"},
        {"", ""},
        {" ACQUE ", "ACQUE"},
        {" .. ", "__"},
        {"L'Aquila", "L'Aquila"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(NomeCartellaSicuro(QString::fromUtf8(c.nome)), c.cartella);
    }
    // Each part is cleaned by itself before joining, and a base that already ends in a slash gets
    // no second one.
    EXPECT_EQ(PercorsoSicuro("/dati/IN/", {"ENTE/X", ".."}), "/dati/IN/ENTE_X/__");
    EXPECT_EQ(PercorsoSicuro("/dati/IN", {"ENTE"}), "/dati/IN/ENTE");

    QTemporaryDir dir;
    EXPECT_TRUE(EsisteCartella(dir.path()));
    EXPECT_FALSE(EsisteCartella(dir.path() + "/manca"));
    EXPECT_FALSE(EsisteCartella(""));
}

TEST(File, TheImportLooksInTheFolderTheStartUpMakes)
{
    // Both globals are shared with the other tests of the program, so their values are kept here
    // and restored at the end.
    const QString dirIn = main_prg::DirIN;
    const RecordAppalto prima = TabellaAppalti[5];
    main_prg::DirIN = "/dati/IN/";
    TabellaAppalti[5].ente_nome = "ACQUE/NORD";
    TabellaAppalti[5].fornitura_descrizione = "../GAS";
    // The slash inside the client's name must not open a subfolder: the result has exactly two
    // levels below the input folder.
    EXPECT_EQ(importazione::CartellaAppalto(5), "/dati/IN/ACQUE_NORD/.._GAS");
    TabellaAppalti[5].ente_nome = "GASCO";
    TabellaAppalti[5].fornitura_descrizione = "GAS";
    EXPECT_EQ(importazione::CartellaAppalto(5), "/dati/IN/GASCO/GAS");
    TabellaAppalti[5] = prima;
    main_prg::DirIN = dirIn;
}

TEST(File, ZipOfOneOrTwoFilesWithoutFolders)
{
    QTemporaryDir dir;
    for (const char *n : {"a.txt", "b.txt", "c.txt"}) {
        QFile f(dir.filePath(QString("sub/") + n));
        // The folder has to exist before the file is opened, since QFile does not create it. The
        // file is closed, and its content flushed, when f leaves scope at the end of each round.
        QDir().mkpath(dir.filePath("sub"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(n);
    }
    const QString s = dir.filePath("sub/");
    // In the form that takes one string the comma separates the files and the first two are used,
    // so c.txt is left out. Entries carry the bare file name, without "sub/".
    ASSERT_TRUE(CreaZip(s + "a.txt," + s + "b.txt," + s + "c.txt", dir.filePath("due.zip")));
    platform::ZipReader due(dir.filePath("due.zip"));
    QStringList nomi;
    for (const auto &e : due.entries())
        nomi << e.name;
    EXPECT_EQ(nomi, (QStringList{"a.txt", "b.txt"}));
    ASSERT_TRUE(CreaZip(s + "c.txt", dir.filePath("uno.zip")));
    EXPECT_EQ(platform::ZipReader(dir.filePath("uno.zip")).entries().size(), 1);

    zt::LogCatturato log;
    EXPECT_FALSE(CreaZip(s + "manca.txt", dir.filePath("no.zip")));
    EXPECT_TRUE(log.contiene("### Errore nel generare il ZIP del file sorgente=" + s + "manca.txt   destinazione="));
    // A failed call must not leave a partial archive at the destination.
    EXPECT_FALSE(QFile::exists(dir.filePath("no.zip")));

    // A list of files keeps names that hold a comma.
    QFile virgola(s + "giro 1,2.txt");
    ASSERT_TRUE(virgola.open(QIODevice::WriteOnly));
    // The variable stays in scope, so the file is closed by hand before it is zipped.
    virgola.close();
    ASSERT_TRUE(CreaZip(QStringList{s + "giro 1,2.txt", s + "a.txt"}, dir.filePath("lista.zip")));
    nomi.clear();
    for (const auto &e : platform::ZipReader(dir.filePath("lista.zip")).entries())
        nomi << e.name;
    EXPECT_EQ(nomi, (QStringList{"giro 1,2.txt", "a.txt"}));
    EXPECT_FALSE(CreaZip(QStringList{}, dir.filePath("vuoto.zip")));
}

TEST(Tracciato, NumericColumnTypes)
{
    // The outcome depends on the text before the first parenthesis, in either case: "bigint(20)
    // unsigned" is judged as bigint. "int unsigned" has no parenthesis, so the whole text is
    // compared and is not recognised.
    struct Caso {
        const char *tipo;
        bool numerico;
    } casi[] = {
        {"int(11)", true},
        {"decimal(10,2)", true},
        {"double", true},
        {"tinyint(1)", true},
        {"bigint(20) unsigned", true},
        {"INT", true},
        {"dec", true},
        {"varchar(20)", false},
        {"varchar(255)", false},
        {"datetime", false},
        {"text", false},
        {"integer", false},
        {"int unsigned", false},
        {"", false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(MySql::TipoNumerico(c.tipo), c.numerico);
    }
}

TEST(Postazione, NetworkAddressIsAnIpv4AddressOrEmpty)
{
    const QString ip = GetIndirizzoIP();
    const QRegularExpression quattro("^\\d{1,3}(\\.\\d{1,3}){3}$");
    // A machine without a network gives an empty text, so the test accepts that as well; the
    // loopback address is never a valid answer.
    EXPECT_TRUE(ip.isEmpty() || quattro.match(ip).hasMatch()) << ip.toStdString();
    EXPECT_NE(ip, "127.0.0.1");
}
