// The field extractors of a few clients: addresses with their markers, the ";"-separated supply
// record, the projected maximum, the meter-type codes.

#include "import/finishing/Estrattori_Enti.h"
#include "shared/Interruzioni.h"

#include <gtest/gtest.h>

using namespace Funzioni_Enti;

namespace {

// Writes testo at a 1-based column of a fixed-width record. The record comes in by value and goes
// back as the result, so calls can be nested or chained to fill several columns of one string.
QString a(int posizione, const QString &testo, QString s = {})
{
    // Pads with blanks only when the text would run past the end: a(7, "31") on an empty record
    // needs 6 + 2 = 8 characters, so the result is six blanks and then 31. Without the padding the
    // column to replace would not exist.
    if (s.size() < posizione - 1 + testo.size())
        s = s.leftJustified(posizione - 1 + int(testo.size()), u' ');
    return s.replace(posizione - 1, testo.size(), testo);
}

} // namespace

TEST(Estrattori, StreetNumberStaircaseFloorFlatAndTown)
{
    struct Caso {
        QString indirizzo;
        QString atteso; // the seven fields, "|" between them; "-" for a row left alone
    };
    // The first row shows the apostrophe dropped from the street. In the second an empty "Int:"
    // gives an empty field, and in the third the capital "SCALA:" is not taken as a staircase. The
    // last two lack the comma or the " - " and give no result at all.
    const QList<Caso> casi{
        {"VIA D'ORO, 12 /A Scala: B Piano: 2' Int: 5 - TORINO 10100", "VIA DORO|12|A|B|2|5|TORINO"},
        {"VIA ROMA, 3  Int: - MILANO", "VIA ROMA|3|||||MILANO"},
        {"VIA ROMA, 3 SCALA: B - MILANO", "VIA ROMA|3|||||MILANO"},
        {"VIA ROMA 3 - MILANO", "-"},
        {"VIA ROMA, 3", "-"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.indirizzo.toStdString());
        const auto r = IndirizzoScalaPianoInterno(c.indirizzo);
        EXPECT_EQ(r ? r->join('|') : QString("-"), c.atteso);
    }
    // Here the dash comes before the comma, which is an error and not a row left alone.
    EXPECT_THROW(IndirizzoScalaPianoInterno("VIA - ROMA, 3"), interruzioni::Guasto);
}

TEST(Estrattori, SupplyDataOfTheSeparatedRecord)
{
    // 79 empty fields, so that index 78, the closing time, is the last one present.
    QStringList f(79);
    f[2] = " B ";
    f[3] = "P1";
    f[13] = "INT";
    f[14] = "PA'DRE";
    f[77] = "07:45";
    f[78] = "13:15";
    EXPECT_EQ(DatiFornitura(f.join(';'), "x").join('|'), "B|P1|INT|PADRE|0745-1315");
    // One digit fewer in the hour, and the whole time band falls back to the second argument, even
    // though the closing time is still good.
    f[77] = "7:45";
    EXPECT_EQ(DatiFornitura(f.join(';'), "x").join('|'), "B|P1|INT|PADRE|x");
    // 78 fields are one too few, and the record is refused instead of being read with a missing
    // time.
    EXPECT_THROW(DatiFornitura(QStringList(78).join(';'), "x"), interruzioni::Guasto);
}

TEST(Estrattori, HouseNumberAndProjectedMaximum)
{
    const QDate oggi(2026, 6, 30);
    // Older reading 1000 on 1 March, previous 1100 on 10 June: one a day, projected 20 days on.
    QString e = a(16, "12/B SCAL. A INT. 3");
    e = a(46, "ROSSI", e);
    e = a(96, "MARIO", e);
    e = a(396, "1000", e);
    // From 02/03/2026 to 10/06/2026 there are 100 days, and 1100 - 1000 = 100 units. The 20 days
    // left to 30 June then give 1100 + 20 = 1120.
    e = a(406, "02/03/2026", e);
    struct Caso {
        QString extra, precedente, data;
        QString atteso;
    };
    // 99999999 stands in the result whenever no maximum can be projected: previous equal to older,
    // previous missing, or older above previous. The third row also shows that a name at columns
    // 196 and 246 wins over the one at 46 and 96.
    const QList<Caso> casi{
        {e, "1100", "10/06/2026", "1100|1120|ROSSI MARIO|12|/B|A||3|Bastuvea"},
        // No usable older reading: no maximum, the other fields all the same.
        {e, "1000", "10/06/2026", "1000|99999999|ROSSI MARIO|12|/B|A||3|Bastuvea"},
        {a(196, "VERDI", a(246, "ANNA", e)), "", "", "|99999999|VERDI ANNA|12|/B|A||3|Bastuvea"},
        // A reading that went down projects below zero.
        {a(396, "99999", e), "1100", "10/06/2026", "1100|99999999|ROSSI MARIO|12|/B|A||3|Bastuvea"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.atteso.toStdString());
        EXPECT_EQ(CivicoERange(c.extra, c.precedente, c.data, oggi).join('|'), c.atteso);
    }
}

TEST(Estrattori, AddressAndMeterType)
{
    struct Caso {
        QString indirizzo, codice;
        QString atteso;
    };
    // In this extractor the apostrophe becomes a blank, and the postcode may be stuck to the town.
    // Codes 31 and 73 replace the last two arguments with their own values, while 1 and 99 hand
    // them back unchanged. Without a " - " the town is SCONOSCIUTA.
    const QList<Caso> casi{
        {"12/B VIA D'ORO - 10100TORINO TO", "31", "12|B|VIA D ORO|10100|TORINO|TO|Cont. num. 1/2^^ 5 cifre|2"},
        {"5 VIA ROMA - 10100 TORINO TO", "73", "5||VIA ROMA|10100|TORINO|TO|Cont. orol. 1/2^^ - 5 cifre|1"},
        {"-12 VIA ROMA - 10100 ASTI AT", "1", "||VIA ROMA|10100|ASTI|AT|nota|q"},
        {"VIA ROMA", "99", "||VIA ROMA||SCONOSCIUTA||nota|q"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.indirizzo.toStdString());
        EXPECT_EQ(IndirizzoETipoContatore(c.indirizzo, a(7, c.codice), "nota", "q").join('|'), c.atteso);
    }
    // Three characters after the dash cannot hold a postcode and a town, so the call throws.
    EXPECT_THROW(IndirizzoETipoContatore("VIA X - 123", "", "", ""), interruzioni::Guasto);
}

TEST(Estrattori, CodesAndDigits)
{
    EXPECT_EQ(GetDescrizioneTipoContatore("72"), "Cont. orol. da 1/2^^ -4 cifre");
    EXPECT_EQ(GetDescrizioneTipoContatore("1"), "");
    EXPECT_EQ(GetDescrizioneTipoContatore("20"), "");
    // The letters go and the digits close up in their order; leading zeros stay, because the
    // result is text and not a number.
    EXPECT_EQ(LevaNonNumeri("IT00123A45"), "0012345");
    EXPECT_EQ(LevaNonNumeri(""), "");
}
