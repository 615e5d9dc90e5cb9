// The header lines of the result files whose header is composed: the IDoc control records and the
// report title of ACQUE_DUSMAROBA.

#include "export/output/Intestazioni_Out.h"

#include <gtest/gtest.h>

namespace {

using namespace esportazione;

// The clock is fixed at 5 March 2024, 14:07:09, so the composed lines can be compared character by
// character. A test that needs a bad value changes one field of this set.
DatiIntestazione dati(const char *chiave)
{
    DatiIntestazione d;
    d.chiave = QString::fromLatin1(chiave);
    d.adesso = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    d.dataIn = "01/03/2024";
    d.partitaIvaReport = "01234567890";
    return d;
}

// The text at a 1-based column.
QString a(const QString &riga, int colonna, int lunghezza)
{
    // mid counts from 0, so column 1 is index 0. Past the end of the line it returns a shorter
    // text, and the comparison fails.
    return riga.mid(colonna - 1, lunghezza);
}

TEST(Intestazioni, RecordiDiControlloIdoc)
{
    const Intestazione b = RigheIntestazione(dati("BRISVATO"));
    ASSERT_TRUE(b.errore.isEmpty());
    ASSERT_EQ(b.righe.size(), 1);
    const QString r = b.righe[0];
    EXPECT_EQ(r.size(), 287);
    EXPECT_EQ(a(r, 1, 9), "EDI_DC40 ");
    EXPECT_EQ(a(r, 30, 3), "731");
    EXPECT_EQ(a(r, 36, 1), "2");
    EXPECT_EQ(a(r, 100, 14), "ZISU_MR_UPLOAD");
    EXPECT_EQ(a(r, 142, 6), "ISU_MR");
    EXPECT_EQ(a(r, 149, 7), "ZGATE01");
    EXPECT_EQ(a(r, 274, 1), "0");
    EXPECT_EQ(r.right(10), "QRPCLNT300");
    // Counting the non-blank characters, 76 here, also catches stray text in columns not read
    // above; the groups of 15, 2 and 9 have no check of their own.
    EXPECT_EQ(QString(r).remove(' ').size(), 8 + 3 + 1 + 15 + 14 + 6 + 7 + 2 + 9 + 1 + 10);

    for (const char *k : {"SCARVELO_RETI", "SCARVELO_RETI_SWITCH"}) {
        const Intestazione s = RigheIntestazione(dati(k));
        ASSERT_EQ(s.righe.size(), 1) << k;
        const QString r2 = s.righe[0];
        // 378 columns, then the 14 of the timestamp from column 379, then 132 blanks: 524.
        EXPECT_EQ(r2.size(), 378 + 14 + 132) << k;
        EXPECT_EQ(a(r2, 34, 4), "6822");
        EXPECT_EQ(a(r2, 143, 12), "ISU_MRZGATE1");
        EXPECT_EQ(a(r2, 264, 6), "SAPPRD");
        EXPECT_EQ(a(r2, 278, 9), "SAPPRD300");
        EXPECT_EQ(a(r2, 379, 14), "20240305140709");
        EXPECT_EQ(r2.right(132), QString(132, ' '));
    }
}

TEST(Intestazioni, TitoloDelReportAcqueDusmaroba)
{
    const Intestazione h = RigheIntestazione(dati("ACQUE_DUSMAROBA"));
    ASSERT_TRUE(h.errore.isEmpty());
    ASSERT_EQ(h.righe.size(), 2);
    // The third field is month and year run together: 032024 for a period starting 01/03/2024.
    EXPECT_EQ(h.righe[0], "01234567890;01234567890;032024;REPORT TENTATIVI DI RACCOLTA MISURE");
    EXPECT_TRUE(h.righe[1].startsWith("Codice PDR;Matricola misuratore;"));
    EXPECT_TRUE(h.righe[1].endsWith(";Utente;Indirizzo;Civico"));

    // Without the VAT number or a period start the header cannot be made: the run stops.
    DatiIntestazione senzaPiva = dati("ACQUE_DUSMAROBA");
    // One blank, not an empty text: a blank number must be refused too.
    senzaPiva.partitaIvaReport = " ";
    EXPECT_TRUE(RigheIntestazione(senzaPiva).errore.contains("partita_iva_acque_dusmaroba"));
    DatiIntestazione senzaData = dati("ACQUE_DUSMAROBA");
    // Three dots stand for no date; the error quotes the value in brackets.
    senzaData.dataIn = "...";
    EXPECT_TRUE(RigheIntestazione(senzaData).errore.contains("(...)"));
}

} // namespace
