// Rules of the record reader that need no database: text files in code page 1252, the number tests,
// the line clean-up per client, the notice channel rules and the raw-record rules.

#include "import/reader/Lettore_Numeri.h"
#include "import/reader/Lettore_Preavviso.h"
#include "import/reader/Lettore_RecordGrezzo.h"
#include "shared/files/TestoAnsi.h"
#include "shared/text/Fuzioni_PulisciRiga.h"
#include "support/ScriptedPort.h"
#include "support/StampaQt.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace importazione;

namespace {

// Writes the bytes to a real file and reads them back, so the tests go through the reader's own
// block reading. The folder is removed when `dir` goes out of scope, which is why the lines are
// returned by value. The checks are EXPECT because a fatal gtest assertion cannot stand in a
// function that returns a value.
QStringList righe(const QByteArray &contenuto)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("f.txt");
    EXPECT_TRUE(zt::writeFile(p, contenuto));
    QStringList out;
    EXPECT_TRUE(LeggiRigheAnsi(p, out));
    return out;
}

// Makes text from code page byte values, for characters that must not depend on the encoding of
// this source: b({192}) is a capital A with a grave accent.
QString b(std::initializer_list<int> byte)
{
    QByteArray a;
    for (int x : byte)
        a += char(x);
    return DaAnsi(a);
}

} // namespace

TEST(TestoAnsi, LinesEndAtCrLfAtCrAndAtABareLineFeed)
{
    // The pair after "b" is a lone CR, then a lone LF after "c". After "d" the first CR ends that
    // line and the CR LF behind it ends an empty one, hence the "" before "e".
    EXPECT_EQ(righe("a\r\nb\rc\nd\r\r\ne"), (QStringList{"a", "b", "c", "d", "", "e"}));
    // A line end that closes the file does not open a further empty line, whichever of the three
    // forms it has.
    EXPECT_EQ(righe("x\r"), QStringList{"x"});
    EXPECT_EQ(righe("x\r\n"), QStringList{"x"});
    EXPECT_EQ(righe("x\n"), QStringList{"x"});
    // An empty file has no lines at all, not one empty line.
    EXPECT_EQ(righe(""), QStringList{});
    EXPECT_EQ(righe("uno\ndue\ntre\n"), (QStringList{"uno", "due", "tre"}));
    // A line feed before a carriage return is two line ends: the empty line between them stays.
    EXPECT_EQ(righe("a\n\rb"), (QStringList{"a", "", "b"}));
    // A CR that closes one read block and the LF that opens the next end one line.
    QByteArray grande((1 << 20) - 1, 'A');
    // The 1,048,575 letters and the CR fill exactly 2^20 bytes, so the LF is the first byte after
    // them. Taken as a line end of its own, it would put an empty line before "X" and give three
    // lines instead of two.
    grande += "\r\nX";
    const QStringList g = righe(grande);
    ASSERT_EQ(g.size(), 2);
    EXPECT_EQ(g[0].size(), (1 << 20) - 1);
    EXPECT_EQ(g[1], "X");
}

TEST(TestoAnsi, EveryByteOfTheCodePageGoesBackToItself)
{
    QByteArray tutti;
    for (int i = 0; i < 256; ++i)
        tutti += char(i);
    const QString t = DaAnsi(tutti);
    // The round trip includes the byte values to which code page 1252 assigns no character: they
    // too must come back unchanged.
    EXPECT_EQ(AdAnsi(t), tutti);
    // 0x80 and 0x92 tell code page 1252 from Latin-1, where they are control characters; 0xE8 is
    // the same letter in both.
    EXPECT_EQ(t[0x80], QChar(0x20AC));
    EXPECT_EQ(t[0xE8], QChar(0xE8));
    EXPECT_EQ(t[0x92], QChar(0x2019));
    // A character the code page lacks becomes a single "?", so the text keeps its length while
    // that letter is lost.
    EXPECT_EQ(AdAnsi("città €uro ł"), QByteArray("citt\xE0 \x80uro ?"));
}

TEST(TestoAnsi, FixedLengthRecordsIgnoreAShortLastPiece)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("f.dat");
    // 1000 bytes in records of 300 make three records; the 100 bytes left over are not counted.
    QByteArray dati(1000, 'x');
    // The CR is the last byte of the first record and the LF the first of the second. In
    // fixed-length records both are plain data: skipping them as a line end would shift every
    // later record.
    dati[299] = '\r';
    dati[300] = '\n';
    ASSERT_TRUE(zt::writeFile(p, dati));
    LettoreRecordFissi f;
    ASSERT_TRUE(f.Apri(p, 300));
    EXPECT_EQ(f.NumeroRecord(), 3);
    QString r;
    ASSERT_TRUE(f.Prossimo(r));
    EXPECT_EQ(r.size(), 300);
    EXPECT_TRUE(r.endsWith('\r'));
    EXPECT_TRUE(f.Prossimo(r));
    EXPECT_TRUE(r.startsWith('\n'));
    // The file exists and has data, so it is the record length of zero that makes the opening
    // fail.
    EXPECT_FALSE(LettoreRecordFissi().Apri(p, 0));
}

// The rewriting drops blanks and line breaks, then takes the longest number at the start: " 1 2 "
// gives 12, "12,5" stops at the comma, "7/A" at the slash, and "A12" has no number to begin with,
// so it gives 0. An exponent without digits is left off. Whole numbers keep all their digits,
// while decimals are rounded to 15 significant ones: 45.6789012345678912 ends in 679.
TEST(NumeriLettore, ReWrittenAsANumber)
{
    struct Caso {
        const char *in, *out;
    } casi[] = {
        {"000457", "457"},
        {"12.50", "12.5"},
        {"12,5", "12"},
        {"A12", "0"},
        {"", "0"},
        {" 1 2 ", "12"},
        {"1\n2", "12"},
        {"-0", "0"},
        {"-12.5", "-12.5"},
        {"+7", "7"},
        {"12E", "12"},
        {".5", "0.5"},
        {"1e3", "1000"},
        {"1.5E-3", "0.0015"},
        {"0056789", "56789"},
        {"7/A", "7"},
        {"12345678901234567890", "12345678901234567890"}, // a supply-point code keeps its digits
        {"3.14159265358979323", "3.14159265358979"},
        {"45.6789012345678912", "45.6789012345679"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(RiscrittoComeNumero(c.in), c.out);
        // Ties the two functions together: a rewritten value must be fit to stand unquoted even
        // when the input is not, as with ".5", refused as it is but accepted as "0.5".
        EXPECT_TRUE(LetteraleNumerico(RiscrittoComeNumero(c.in)));
    }
    // Below the range of a double: zero, a literal the statement takes.
    const QString minuscolo = "." + QString(357, '0') + "1";
    // A dot, 357 zeros and a 1 is 1e-358, far below the smallest double, about 4.9e-324. The
    // negative one must give "0" as well, without a sign.
    for (const QString &v : {minuscolo, "-" + minuscolo, QString("1e-400")})
        EXPECT_EQ(RiscrittoComeNumero(v), "0") << v.toStdString();
}

TEST(NumeriLettore, OnlyPlainLiteralsStandUnquoted)
{
    for (const char *si : {"12", "-1.5", "1e5", "0", "0012", "1.5E-3"})
        EXPECT_TRUE(LetteraleNumerico(si)) << si;
    // A literal needs digits on both sides of its point and after its "e", and takes a minus but
    // no plus. 1e999 and -2E400 are well formed and fail only because they exceed the range of a
    // double.
    for (const char *no :
         {"12,5", " 12", "12 ", "", "1.", ".5", "+1", "1.2.3", "0x10", "1.234.567", "-", "1e", "1e999", "-2E400"})
        EXPECT_FALSE(LetteraleNumerico(no)) << no;
    // At the edges of a double's range, however many digits a number has.
    const QString minuscolo = "0." + QString(357, '0') + "1";
    // The largest double is about 1.8e308, so a 1 with 308 zeros passes and one with 309 does not.
    // At the small end, 400 zeros after the point are a true zero and pass, while `minuscolo` has
    // a digit other than zero that a double would lose, and is refused.
    const struct {
        QString valore;
        bool letterale;
    } lunghi[] = {
        {"1" + QString(308, '0'), true},
        {"1" + QString(309, '0'), false},
        {"-1" + QString(309, '0') + ".5", false},
        {"0." + QString(298, '0') + "1", true},
        {minuscolo, false},
        {"0." + QString(400, '0'), true},
        {QString(299, '9') + ".9", true},
    };
    // The message gives the length, because the values themselves run to hundreds of digits.
    for (const auto &c : lunghi)
        EXPECT_EQ(LetteraleNumerico(c.valore), c.letterale) << c.valore.size();
}

// The same characters are treated differently from client to client, so a change to one client's
// rule must not reach the others. PRUV turns both a doubled and a single apostrophe into "^",
// NORB2017 only the doubled one, and DRASSEL writes the doubled one as "/'". The bytes 194 and 176
// are a degree sign in UTF-8 read as two code page characters, and become one "^".
TEST(PulisciRiga, EachClientCleansItsLines)
{
    struct Caso {
        const char *cliente;
        QString in, out;
    } casi[] = {
        {"QUALSIASI", "C:\\dir\\x 'a' \"b\"", "C:/dir/x 'a' \"b\""},
        {"TIGLEMO", "  a\\b  ", "a/b"},
        {"VOBY_GAS", "\"ab\";'c", "ab;c"},
        {"FELSORBI", "a\r\nb\"c'd", "ab c d"},
        {"KINU", "a\tb\rc\nd", "abcd"},
        {"ACQUE_DEL_DORSEDO", " a\r\n ", "a"},
        {"ILVO VASTRONE 2017", b({176, 192, 204, 207}), "^AII"},
        {"TESK_2019", "DELL''ORTO \"x\"", "DELL/'ORTO  x "},
        {"GALZO", b({194, 176}) + "x", "^x"},
        {"DRASSEL", b({194, 176}) + "''" + b({192}), "^/'A"},
        {"PRUV", "D''AMICO L'ORTO", "D^AMICO L^ORTO"},
        {"NORB2017", "D''AMICO L'ORTO", "D^AMICO L'ORTO"},
        {"PRUV", b({225, 232, 249, 214, 210, 239}) + "+?\t", " euOE O  "},
        {"PRUV", b({195}) + " x" + b({195}) + "?" + b({195}) + "\t", " x   "},
        {"BOLVIN", b({195, 195}) + " ", "  "},
        {"WUQ", b({225, 224, 183}), "aaa"},
        {"COMUNE_PESK", "\"x\"'", "x^"},
        {"SOMBREL", "a\nb\tc", "ab c"},
        {"", "", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.cliente + std::string(" ") + c.in.toStdString());
        // Starts false, so that the check below proves the function set it, for the empty line and
        // empty client too.
        bool ok = false;
        EXPECT_EQ(Fuzioni::PulisciRigaPerCliente(c.in, c.cliente, &ok), c.out);
        EXPECT_TRUE(ok);
    }
}

TEST(PulisciRiga, TabSeparatedLinesAreRebuiltInto39Fields)
{
    QStringList campi;
    // 45 fields go in and 39 must come out: those past the 39th are dropped, and the last one kept
    // is f38.
    for (int i = 0; i < 45; ++i)
        campi << QString("f%1").arg(i);
    // The rebuilt line is separated by semicolons, so one left inside a field would split it and
    // shift all the fields after it.
    campi[3] = "a;b";
    campi[16] = "sedici";
    // Field 16 stands in for field 20 when that holds only blanks, so both are set here.
    campi[20] = "  ";
    bool ok = false;
    const QString r = Fuzioni::PulisciRigaPerCliente(campi.join('\t'), "BRUMEZ_APS_ACQUA", &ok);
    ASSERT_TRUE(ok);
    const QStringList fuori = r.split(';');
    ASSERT_EQ(fuori.size(), 39);
    EXPECT_EQ(fuori[3], "ab");
    EXPECT_EQ(fuori[20], "sedici");
    EXPECT_EQ(fuori[38], "f38");
    // `ok` is still true from the call above: a line with too few fields must turn it to false.
    Fuzioni::PulisciRigaPerCliente("a\tb", "BRUMEZ_APS_ACQUA", &ok);
    EXPECT_FALSE(ok);
}

// Separators and letters are dropped and 0039 is put in front unless the number already has the
// prefix: "333/123.4567" becomes 00393331234567. A prefix with nothing behind it, or text without
// digits, gives an empty number rather than a bare 0039.
TEST(Preavviso, PhoneNumbersAreCleaned)
{
    struct Caso {
        const char *in, *out;
    } casi[] = {
        {"+39 333 1234567", "00393331234567"},
        {"333/123.4567", "00393331234567"},
        {"0039 333 123 4567", "00393331234567"},
        {"0444-123456", "00390444123456"},
        {"3331234567 nd", "00393331234567"},
        {"+393331234567", "0039393331234567"},
        {"N.D.", ""},
        {"0039", ""},
        {"", ""},
        {" 333,123'45\\67 ", "00393331234567"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(Pulizia_telefono_218(c.in), c.out) << c.in;
}

// Channel 1 is a text message, 2 an e-mail, 3 a phone call and 0 none, in which case the contact
// is empty. Mode texts are client-specific: PULTENA knows "S" but not "SMS", and XEV refuses "SMS
// E-MAIL". Some rules fall back on another field, as SOMBREL does in using the telephone for a
// text message when there is no mobile. Rule D goes by what is filled in: e-mail first, then
// mobile, then telephone. Rule M tells a mobile from a landline by the number itself.
TEST(Preavviso, ChannelAndContactByTheClientsRule)
{
    struct Caso {
        const char *cliente, *modo, *tel, *cell, *email, *combinato;
        int canale;
        const char *contatto;
    } casi[] = {
        // A: the combined contact
        {"XEV", "SMS", "", "", "", "333 123 4567", 1, "00393331234567"},
        {"XEV", "SMS E-MAIL", "", "", "", "333 123 4567", 0, ""},
        {"XEV", "TELEFONO CELLULARE", "", "", "", "333 123 4567", 0, ""},
        {"XEV", "e-mail", "", "", "", " a b@c.it ", 2, "ab@c.it"},
        // B: parts of "call|sms|e-mail", or the separate fields
        {"ACQUETORSIE", "COMUNICAZIONE VIA TELEFONO", "", "", "", "0444123|333|a@b", 3, "00390444123"},
        {"ACQUETORSIE", "COMUNICAZIONE VIA EMAIL", "", "", "x@y", "", 2, "x@y"},
        {"ACQUETORSIE", "COMUNICAZIONE VIA SMS", "0444 1", "", "", "", 1, "003904441"},
        // C
        {"PRUV", "sms", "0444", "", "", "", 1, "00390444"},
        {"LOPU2018", "CELLU", "", "333", "", "", 3, "0039333"},
        {"LOPU2018", "TEL", "0444", "333", "", "", 3, "00390444"},
        {"PRUV", "TEL", "0444", "333", "", "", 3, "0039333"},
        // D, also without a mode text
        {"TRESK_SERVIZI", "", "0444", "333", "a@b", "", 2, "a@b"},
        {"TRESK_SERVIZI", "", "0444", "333", "", "", 1, "0039333"},
        {"TRESK_SERVIZI", "", "0444", "", "", "", 3, "00390444"},
        {"SORMELVINATA_2023", "", "0444", "", "", "", 0, ""},
        // E
        {"PULTENA", "SMS", "", "333", "a@b", "", 0, ""},
        {"PULTENA", "S", "", "333", "", "", 1, "0039333"},
        {"PULTENA", "M", "", "", "a@b", "", 2, "a@b"},
        {"PULTENA", "T", "0444", "", "", "", 3, "00390444"},
        {"FRASPEL", "S", "", "", "", "333", 1, "0039333"},
        // F
        {"SOMBREL", "3", "0444", "333", "", "", 1, "0039333"},
        {"SOMBREL", "3", "0444", "", "", "", 1, "00390444"},
        {"SOMBREL", "31", "0444", "333", "a@b", "", 0, ""},
        {"SOMBREL", "2", "", "333", "", "", 3, "0039333"},
        // G
        {"CUVREL", "2", "", "", "a b@c.it", "", 2, "ab@c.it"},
        {"CUVREL", "1", "0444", "", "", "", 1, "00390444"},
        {"CUVREL", "3", "0444", "", "", "", 3, "00390444"},
        {"CUVREL", "01", "0444", "", "", "", 0, ""},
        // M: the mode text is not used
        {"ILVO CAVURDIANO", "", "0444", "", " A B@C.IT", "", 2, "ab@c.it"},
        {"ILVO CAVURDIANO", "", "3331234567", "", "", "", 1, "00393331234567"},
        {"ILVO CAVURDIANO", "", "0444123456 99", "", "", "", 3, "00390444123456"},
        // N: a missing part counts as empty
        {"ACQUE_DEL_DORSEDO", "TELEFONO", "", "", "", "0444|333|a@b", 3, "00390444"},
        {"ACQUE_DEL_DORSEDO", "SMS", "", "", "", "0444", 0, ""},
        {"ACQUE_DEL_DORSEDO", "POSTA ELETTRONICA", "", "", "", "0444|333| a@b ", 2, "a@b"},
        // a client without a rule
        {"NESSUNO", "SMS", "", "333", "", "333", 0, ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.cliente) + " / " + c.modo);
        // Neither -1 nor "x" is an expected result, so a rule that finds no match must still reset
        // both outputs to pass.
        int canale = -1;
        QString contatto = "x";
        IMPOSTA_MODALITA_PREAVVISO(canale, contatto, c.modo, c.tel, c.cell, c.email, c.cliente, c.combinato);
        EXPECT_EQ(canale, c.canale);
        EXPECT_EQ(contatto, c.contatto);
    }
}

TEST(Preavviso, TheBlockCallsTheRuleOnlyWhenTheTableSaysSo)
{
    zt::ScriptedPort port;
    struct Caso {
        const char *cliente, *fornitura, *modo, *cell, *combinato;
        int canale;
    } casi[] = {
        {"TRESK_SERVIZI_2023_JUQ", "A", "", "333", "", 0}, // rule D but only with a mode text
        {"TRESK_SERVIZI_2023", "A", "", "333", "", 1},     // rule D always
        {"JUX", "G", "SMS", "", "333", 0},                 // only with supply type M
        {"JUX", "M", "SMS", "", "333", 1},
        {"FELSORBI", "A", "3", "", " 0444 1 ", 3},
        {"FELSORBI", "A", "0", "", "x", 0},
        {"FELSORBI", "A", "", "", "x", 0},
        {"BOVINTA_ENERGIA", "G", "SMS", "333", "333", 0}, // no query for other supplies
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.cliente) + " / " + c.modo);
        BloccoPreavviso blocco;
        // A new block for each row, so nothing prepared for one client carries over to the next.
        // The supply type that decides here is the one given to Prepara; the one in the inputs is
        // "G" in all rows, even in the JUX row that passes with type M.
        blocco.Prepara(c.cliente, c.fornitura);
        IngressiPreavviso in;
        in.modo = c.modo;
        in.cellulare = c.cell;
        in.contattoEnte = c.combinato;
        in.fornitura = "G";
        in.codiceUtente = "12";
        int canale = -1;
        QString contatto;
        blocco.Calcola(in, canale, contatto);
        EXPECT_EQ(canale, c.canale);
    }
    // For FELSORBI the mode is already the channel number, and the contact comes from the combined
    // field with its outer blanks removed.
    BloccoPreavviso felsorbi;
    felsorbi.Prepara("FELSORBI", "A");
    IngressiPreavviso in;
    in.modo = "2";
    in.contattoEnte = " a@b.it ";
    int canale = 0;
    QString contatto;
    felsorbi.Calcola(in, canale, contatto);
    EXPECT_EQ(canale, 2);
    EXPECT_EQ(contatto, "a@b.it");
}

TEST(RecordGrezzo, ExtraFieldsFillSlotsOfTheirWidth)
{
    RegoleGrezzo regole;
    regole.Prepara("QUALSIASI", "", "A", false, false);
    RecordGrezzo r;
    // Each field takes exactly its width, padded with blanks or cut: 5, 3 and 4 make the 12
    // characters below. The empty "b" still fills its three, otherwise "c" would start at the
    // wrong position for whoever reads the record by offsets.
    ASSERT_TRUE(regole.Campo(r, "a", 5, "AB", "RIGA"));
    ASSERT_TRUE(regole.Campo(r, "b", 3, "", "RIGA"));
    ASSERT_TRUE(regole.Campo(r, "c", 4, "WXYZ12", "RIGA"));
    EXPECT_EQ(r.extra, "AB      WXYZ");
    // This alias replaces all that was gathered so far with the whole line. Its value "x" and its
    // width 2 are not used, and its name is accepted in capitals here and in small letters further
    // down. Fields that follow are appended as usual.
    ASSERT_TRUE(regole.Campo(r, "TUTTO_IL_RECORD", 2, "x", "LA RIGA"));
    EXPECT_EQ(r.extra, "LA RIGA");
    ASSERT_TRUE(regole.Campo(r, "d", 2, "Q", "LA RIGA"));
    EXPECT_EQ(r.extra, "LA RIGAQ ");
    // A width of zero adds nothing and is no error, while a negative one is refused.
    ASSERT_TRUE(regole.Campo(r, "e", 0, "Q", "LA RIGA"));
    EXPECT_EQ(r.extra, "LA RIGAQ ");
    EXPECT_FALSE(regole.Campo(r, "f", -1, "Q", "LA RIGA"));
    // Nothing in the raw record is escaped or changed.
    RecordGrezzo s;
    // The value has nine characters, so three blanks fill the slot of 12. The accented letter
    // counts as one, though it takes two bytes in UTF-8.
    ASSERT_TRUE(regole.Campo(s, "g", 12, "a'b\\c;\r\nè", ""));
    EXPECT_EQ(s.extra, "a'b\\c;\r\nè   ");
}

// Which notice fields are kept depends on the client's rule. PRUV keeps the separate fields and
// not the combined contact, XEV the mode and the combined contact only, and ILVO CAVURDIANO no
// mode, since its rule does not use one.
TEST(RecordGrezzo, NoticeInputsAreCapturedByAliasWhenTheSwitchIsOn)
{
    struct Caso {
        const char *cliente, *azienda, *fornitura;
        bool preavviso;
        const char *modo, *tel, *cell, *email, *combinato;
    } casi[] = {
        {"PRUV", "", "A", true, "SMS", "0444", "333", "a@b", ""}, // N1: the customer's fields
        {"XEV", "", "A", true, "SMS", "", "", "", "c1"},          // N2: mode and contact
        {"JUX", "", "G", true, "", "", "", "", ""},               // JUX only with supply type M
        {"JUX", "", "M", true, "SMS", "", "", "", "c1"},
        {"JUX_2024", "", "G", true, "SMS", "", "", "", "c1"},
        {"PRUV", "", "A", false, "", "", "", "", ""}, // switch off
        {"ILVO CAVURDIANO", "ILVOVASTRONE", "A", true, "", "0444", "", "a@b", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.cliente) + " " + c.fornitura);
        RegoleGrezzo regole;
        regole.Prepara(c.cliente, c.azienda, c.fornitura, false, c.preavviso);
        RecordGrezzo r;
        const struct {
            const char *alias, *valore;
        } campi[] = {{"Modalita_Preavviso", " SMS "},
                     {"numero_di_telefono", "0444"},
                     {"cellulare", "333"},
                     {"indirizzo_email", "a@b"},
                     {"contatto_preavviso", "c1"}};
        for (const auto &f : campi)
            ASSERT_TRUE(regole.Campo(r, f.alias, 10, f.valore, ""));
        EXPECT_EQ(r.preavviso.modo, c.modo);
        EXPECT_EQ(r.preavviso.telefono, c.tel);
        EXPECT_EQ(r.preavviso.cellulare, c.cell);
        EXPECT_EQ(r.preavviso.email, c.email);
        EXPECT_EQ(r.preavviso.contattoEnte, c.combinato);
        // Five fields of width 10: capturing notice inputs is an addition, and the raw record is
        // filled the same way even with the switch off.
        EXPECT_EQ(r.extra.size(), 50);
    }
}

// The position in the list decides the channel: in "a;b" the second item is a telephone, so the
// mode is 3. An e-mail wins over an earlier item, as in "cell;;posta;;;", where the mode is 2.
TEST(RecordGrezzo, ContactListsGiveModeAndContact)
{
    struct Caso {
        const char *lista, *modo, *contatto;
    } casi[] = {
        {"cell;;posta;;;", "2", "posta"},
        {";tel;;;;", "3", "tel"},
        {";;;cell;;", "1", "cell"},
        {";;;;;", "0", ""},
        {"cell", "0", ""},
        {"a;b", "3", "b"}, // a short list is no fault
        {";;;;;posta2", "2", "posta2"},
    };
    for (const Caso &c : casi) {
        QString modo, contatto;
        ListaContatti218(c.lista, modo, contatto);
        EXPECT_EQ(modo, c.modo) << c.lista;
        EXPECT_EQ(contatto, c.contatto) << c.lista;
    }
    RegoleGrezzo regole;
    regole.Prepara("FELSORBI", "BASE", "A", true, true);
    RecordGrezzo r;
    // The blank first and last items count as empty. Were the last one taken as filled, the mode
    // would be 2, as for "posta2" above, instead of 3.
    ASSERT_TRUE(regole.Campo(r, "contatti_218", 20, " ;0444 1;;;; ", ""));
    EXPECT_EQ(r.preavviso.modo, "3");
    EXPECT_EQ(r.preavviso.contattoEnte, "0444 1");
    // Same client and same switch, with only the fourth argument of Prepara now false: the contact
    // list is then not read for the notice.
    RegoleGrezzo senzaLegge;
    senzaLegge.Prepara("FELSORBI", "BASE", "A", false, true);
    RecordGrezzo s;
    ASSERT_TRUE(senzaLegge.Campo(s, "contatti_218", 20, ";0444;;;;", ""));
    EXPECT_EQ(s.preavviso.modo, "");
}

TEST(RecordGrezzo, KeysOfTheTwoUnitClients)
{
    RegoleGrezzo limbrasoto;
    limbrasoto.Prepara("LIMBRASOTO", "", "A", false, false);
    RecordGrezzo r;
    ASSERT_TRUE(limbrasoto.Campo(r, "nome", 10, "DELL'ORTO", ""));
    // The apostrophe becomes "^" in the raw record but is dropped from the key, where "A'7" gives
    // "A7".
    EXPECT_EQ(r.extra, "DELL^ORTO ");
    ASSERT_TRUE(limbrasoto.Campo(r, "cod_impianto", 6, " 12 ", ""));
    ASSERT_TRUE(limbrasoto.Campo(r, "matricola", 6, "A'7", ""));
    ASSERT_TRUE(limbrasoto.Campo(r, "descr_cont_cist", 6, "X", ""));
    EXPECT_EQ(r.chiave_impianto, "12A7X");
    RecordGrezzo s;
    // The order of the fields matters: cod_impianto starts the key afresh, so a matricola that
    // comes before it is lost and the key is "12X" instead of "12A7X".
    ASSERT_TRUE(limbrasoto.Campo(s, "matricola", 6, "A'7", ""));
    ASSERT_TRUE(limbrasoto.Campo(s, "cod_impianto", 6, " 12 ", ""));
    ASSERT_TRUE(limbrasoto.Campo(s, "descr_cont_cist", 6, "X", ""));
    EXPECT_EQ(s.chiave_impianto, "12X");
    RecordGrezzo t;
    // The whole line is taken over untouched, without the apostrophe replacement that single
    // fields get for this client.
    ASSERT_TRUE(limbrasoto.Campo(t, "tutto_il_record", 6, "", "L'ORTO"));
    EXPECT_EQ(t.extra, "L'ORTO");

    RegoleGrezzo tupro;
    tupro.Prepara("IMMOBILIARE_SAN_TUPRO", "", "A", false, false);
    RecordGrezzo u;
    for (const auto &[alias, valore] : {std::pair{"stabile", "S1"},
                                        {"tipo", "T"},
                                        {"interno", "I'4"},
                                        {"codice_id_ui", "U9"},
                                        {"lettura_prec_acqua_fredda2", " 77 "}})
        ASSERT_TRUE(tupro.Campo(u, alias, 8, valore, ""));
    // The key joins four fields in the order they arrive: S1, T, I4 without its apostrophe, and
    // U9. The last also goes into a field of its own.
    EXPECT_EQ(u.chiave_stabile, "S1TI4U9");
    EXPECT_EQ(u.codice_id_ui, "U9");
    // The second cold water reading goes to index 3, trimmed; the other positions are not checked
    // here.
    EXPECT_EQ(u.lettura_prec[3], "77");
}
