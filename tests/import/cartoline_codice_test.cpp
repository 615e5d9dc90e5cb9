// The card code: acceptance, the two layouts, the look-up of the reading, and the outside readers'
// output forms.

#include "import/replycards/Cartoline_Codice.h"
#include "support/ProgramDb.h"

#include <gtest/gtest.h>

namespace {

TEST(CodiceCartolina, AccettazioneEDivisione)
{
    struct Caso {
        const char *nome, *testo, *azienda;
        bool accettato;
        const char *lav, *seq, *utente;
        bool daCercare;
    };
    const Caso casi[] = {
        {"Z4 con spazi", "Z4 ABC 0042 000057 0000012345", "ABC_SRL", true, "000042", "000057", "0000012345", true},
        {"Z4 di un'altra installazione", "Z4 ABC 0042 000057 0000012345", "XYZ", false, "", "", "", false},
        {"sigla con trattino basso", "Z4ZAQ00420000571234567890", "ZAQ_METERS", true, "000042", "000057", "1234567890",
         true},
        {"ZUX4", "ZUX4ZAQ000042000057", "ZAQ_METERS", true, "000042", "000057", "", true},
        {"installazione vuota", "ZUX4000042000057", "", true, "000042", "000057", "", true},
        {"minuscole", "zux4ZAQ000042000057", "ZAQ_METERS", false, "", "", "", false},
        {"Z4 corto: sequenza breve", "Z4ZAQ00420000", "ZAQ_METERS", true, "000042", "0000", "AQ00420000", false},
        {"non numerico: mai cercato", "ZUX4ZAQ0000AB000057", "ZAQ_METERS", true, "0000AB", "000057", "", false},
        {"codice utente di lettere", "Z4ZAQ0042000057ABCDEFGHIJ", "ZAQ_METERS", true, "000042", "000057", "ABCDEFGHIJ",
         false},
        {"altro testo", "QR12345", "", false, "", "", "", false},
    };
    for (const Caso &c : casi) {
        const auto codice = cartoline::AccettaCodice(QString::fromUtf8(c.testo), c.azienda);
        ASSERT_EQ(codice.has_value(), c.accettato) << c.nome;
        if (!codice)
            continue;
        const cartoline::CodiceCartolina d = cartoline::DividiCodice(*codice);
        EXPECT_FALSE(d.codice.contains(' ')) << c.nome;
        EXPECT_EQ(d.lavorazione, c.lav) << c.nome;
        EXPECT_EQ(d.sequenza, c.seq) << c.nome;
        EXPECT_EQ(d.codiceUtente, c.utente) << c.nome;
        EXPECT_EQ(cartoline::DaCercare(d), c.daCercare) << c.nome;
    }
}

TEST(CodiceCartolina, UsciteDeiLettori)
{
    // The barcode reader: two symbols give the first type and "57QRCODE"; no colon is an error.
    auto e = cartoline::LeggiUscitaBarcode("CODE-128:57\nQRCODE:xy\n");
    EXPECT_EQ(e.tipo, "OK Trovato CODE-128");
    EXPECT_EQ(e.dati, "57QRCODE");
    e = cartoline::LeggiUscitaBarcode("niente");
    EXPECT_EQ(e.tipo, "Errore niente");
    EXPECT_EQ(cartoline::LeggiUscitaBarcode("").tipo, "");
    EXPECT_EQ(cartoline::ArgomentiLettoreBarcode("Code128", "/t/a b.jpg"),
              (QStringList{"-q", "-D", "-Sdisable", "-Scode128.enable", "/t/a b.jpg"}));
    EXPECT_EQ(cartoline::ArgomentiLettoreBarcode("Tutte", "x.jpg"), (QStringList{"-q", "-D", "x.jpg"}));

    // The decoder's contract: the marker and one character are skipped.
    EXPECT_EQ(cartoline::TestoDecodificato("bla decodificato: ZUX4 1\r\n"), "ZUX4 1");
    EXPECT_EQ(cartoline::TestoDecodificato("Decodificato:ZUX4"), "UX4"); // no blank: first character lost
    EXPECT_FALSE(cartoline::TestoDecodificato("ZUX4"));
    EXPECT_FALSE(cartoline::TestoDecodificato(""));
    // A decoder that prints only the code is put into the contract's form.
    EXPECT_EQ(cartoline::TestoDecodificato(cartoline::UscitaComeContratto("ZUX4ZAQ000042000057")),
              "ZUX4ZAQ000042000057");
    EXPECT_EQ(cartoline::UscitaComeContratto(""), "");
}

class CercaCartolina : public zt::ProgramDbTest {};

TEST_F(CercaCartolina, LetturaDelCodice)
{
    const QString extra = QString(61, 'x') + "029" + QString(20, 'y');
    exec(siteDb(), "delete from letture");
    exec(siteDb(), "insert into letture (progressivo, sequenza, codice_utente, extra) values (42, 57, 12345, '" +
                       extra + "'), (42, 58, 999, '')");
    // Z4: the customer code matches with or without its leading zeros.
    auto l = cartoline::CercaLetturaCartolina(cartoline::DividiCodice("Z4ZAQ00420000570000012345"));
    ASSERT_TRUE(l);
    EXPECT_TRUE(l->trovata);
    EXPECT_EQ(l->impianto, "029");
    EXPECT_EQ(l->codiceUtente, "12345");
    // Another customer: not found. ZUX4 has no customer code: found by numbers alone.
    l = cartoline::CercaLetturaCartolina(cartoline::DividiCodice("Z4ZAQ00420000570000099999"));
    ASSERT_TRUE(l);
    EXPECT_FALSE(l->trovata);
    l = cartoline::CercaLetturaCartolina(cartoline::DividiCodice("ZUX4ZAQ000042000058"));
    ASSERT_TRUE(l);
    EXPECT_TRUE(l->trovata);
    EXPECT_EQ(l->impianto, "");
    // A code that is not numeric is never sent to the database.
    l = cartoline::CercaLetturaCartolina(cartoline::DividiCodice("ZUX4ZAQ00004'000057"));
    ASSERT_TRUE(l);
    EXPECT_FALSE(l->trovata);
}

} // namespace
