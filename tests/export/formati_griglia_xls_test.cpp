// The clients' last reshaping of the spreadsheet output: rows dropped, columns moved and cut,
// captions, text columns and single characters; every other client's grid unchanged.

#include "export/grids/Formati_Griglia_Xls.h"
#include "shared/tables/Fuzioni_Appalti.h"

#include <gtest/gtest.h>

namespace {

using esportazione::GrigliaXls;

// A grid of `righe` rows (row 0 the captions "h0".."hN") and `colonne` columns whose cell (r, c)
// reads "r.c".
GrigliaXls griglia(int righe, int colonne)
{
    // Each value carries its own origin: after a reshaping, "1.22" found in column 5 tells that
    // column 22 was moved there.
    GrigliaXls g;
    for (int r = 0; r < righe; ++r) {
        QStringList celle;
        for (int c = 0; c < colonne; ++c)
            celle << (r == 0 ? "h" + QString::number(c) : QString::number(r) + "." + QString::number(c));
        g.AggiungiRiga(celle);
    }
    return g;
}

// Reads as many columns as the grid has now, so comparing whole lists also checks where the
// columns were cut.
QStringList riga(const GrigliaXls &g, int r)
{
    QStringList out;
    for (int c = 0; c < g.Cols(); ++c)
        out << g.TextMatrix(r, c);
    return out;
}

// Fills the entry of the global table that the formatting looks up by number. It is emptied first
// because the tests use some numbers again, and old values would otherwise remain.
Fuzioni::RecordAppalto &contratto(int id, const QString &ente, int tipoIn, int tipoOut)
{
    Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[size_t(id)];
    a = {};
    a.appalto_id = qint16(id);
    a.ente_nome = ente;
    a.file_tipo = quint8(tipoIn);
    a.file_tipo_out = quint8(tipoOut);
    return a;
}

TEST(FormatiGrigliaXls, UfeDaFoglio)
{
    contratto(40, "UFE", 4, 4);
    GrigliaXls g = griglia(4, 27);
    g.SetTextMatrix(2, 22, ""); // no reading in row 2: it goes
    Formattazioni_Griglia_xls(g, "40");
    ASSERT_EQ(g.Rows(), 3);
    ASSERT_EQ(g.Cols(), 10);
    // Columns 11 and 12 move to 2 and 3, and 22 to 26 move to 5 to 9; columns 0, 1 and 4 are left
    // blank.
    EXPECT_EQ(riga(g, 0), (QStringList{"", "", "DeliveryPoint", "Matricolacontatore", "", "Datalettattuale",
                                       "Oralettattuale", "Letturaatt", "Cau1", "Cau2"}));
    // The delivery point gets an apostrophe and a leading zero, so 1.11 becomes '01.11. The
    // captions do not take this prefix.
    EXPECT_EQ(riga(g, 1), (QStringList{"", "", "'01.11", "1.12", "", "1.22", "1.23", "1.24", "1.25", "1.26"}));
    EXPECT_EQ(riga(g, 2), (QStringList{"", "", "'03.11", "3.12", "", "3.22", "3.23", "3.24", "3.25", "3.26"}));
    for (int c = 0; c < 10; ++c)
        EXPECT_TRUE(g.ColonnaTesto(c)) << c;

    // No row with a reading: only the captions remain, in ten columns.
    GrigliaXls vuota = griglia(3, 27);
    vuota.SetTextMatrix(1, 22, "");
    vuota.SetTextMatrix(2, 22, "");
    Formattazioni_Griglia_xls(vuota, "40");
    EXPECT_EQ(vuota.Rows(), 1);
    EXPECT_EQ(vuota.Cols(), 10);
}

TEST(FormatiGrigliaXls, UfeAltriFile)
{
    contratto(41, "UFE", 2, 4);
    GrigliaXls g = griglia(3, 22);
    // Column 17 holds the reading date for this input type. Blank, it stays blank in column 5 and
    // the row is kept, unlike with input type 4.
    g.SetTextMatrix(2, 17, "");
    Formattazioni_Griglia_xls(g, "41");
    ASSERT_EQ(g.Rows(), 3); // no row removed
    // Here the sources are columns 2, 14 and 17 to 21, and the delivery point keeps its text
    // without a prefix.
    EXPECT_EQ(riga(g, 1), (QStringList{"", "", "1.2", "1.14", "", "1.17", "1.18", "1.19", "1.20", "1.21"}));
    EXPECT_EQ(riga(g, 2).at(5), "");
    EXPECT_EQ(riga(g, 0).at(2), "DeliveryPoint");
}

TEST(FormatiGrigliaXls, ClientiDiUnaRegola)
{
    // In LIMBRASOTO's column 0 each caret becomes an apostrophe, and one is put in front only if
    // none is there: "^123" gives "'123", "A^B" gives "'A'B". Column 4 only swaps the caret,
    // column 7 loses its dots and column 9 turns the dot into a comma. TUMBRA's caption is filled
    // in only when blank, and for contract 69 but not 70.
    const struct {
        const char *ente;
        int id, tipoIn, righe, colonne;
        // cell changed: row, column, value written before, value expected after
        int r, c;
        const char *prima, *dopo;
    } casi[] = {
        {"LIMBRASOTO", 50, 1, 2, 10, 1, 0, "^123", "'123"},
        {"LIMBRASOTO", 50, 1, 2, 10, 1, 0, "'123", "'123"},
        {"LIMBRASOTO", 50, 1, 2, 10, 1, 0, "A^B", "'A'B"},
        {"LIMBRASOTO", 50, 1, 2, 10, 1, 4, "D^ORO", "D'ORO"},
        {"LIMBRASOTO", 50, 1, 2, 10, 1, 7, "1.234.567", "1234567"},
        {"LIMBRASOTO", 50, 1, 2, 10, 1, 9, "12.5", "12,5"},
        {"LIMBRASOTO", 50, 1, 2, 10, 0, 0, "^h", "^h"}, // the captions stay
        {"TUMBRA", 69, 1, 1, 55, 0, 53, "", "Data ora Esecuzione"},
        {"TUMBRA", 69, 1, 1, 55, 0, 53, "già scritto", "già scritto"},
        {"TUMBRA", 70, 1, 1, 55, 0, 53, "", ""},
        {"TURVANELO", 51, 1, 1, 20, 0, 14, "x", "Segnalazioni"},
        {"ALTRO", 52, 1, 2, 10, 1, 0, "^123", "^123"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.ente) + " " + c.prima);
        contratto(c.id, c.ente, c.tipoIn, 4);
        GrigliaXls g = griglia(c.righe, c.colonne);
        g.SetTextMatrix(c.r, c.c, QString::fromUtf8(c.prima));
        Formattazioni_Griglia_xls(g, QString::number(c.id));
        EXPECT_EQ(g.TextMatrix(c.r, c.c), QString::fromUtf8(c.dopo));
    }
    contratto(51, "TURVANELO", 1, 4);
    GrigliaXls g = griglia(2, 20);
    Formattazioni_Griglia_xls(g, "51");
    // Columns 0 to 16 remain of the twenty, and the last one kept is marked as text.
    EXPECT_EQ(g.Cols(), 17);
    EXPECT_TRUE(g.ColonnaTesto(16));
    // Not a contract number: nothing is touched.
    contratto(50, "LIMBRASOTO", 1, 4);
    GrigliaXls n = griglia(2, 10);
    // Contract 50 would turn this into "1,5", so the unchanged dot shows that "abc" led to no
    // contract.
    n.SetTextMatrix(1, 9, "1.5");
    Formattazioni_Griglia_xls(n, "abc");
    EXPECT_EQ(n.TextMatrix(1, 9), "1.5");
}

TEST(FormatiGrigliaXls, NorbDalDecimoRigo)
{
    contratto(60, "NORB_CHIUSURE", 4, 4);
    // Ten rows end at row 9, before the first one examined, so the blank in row 5 removes nothing
    // and no column becomes text.
    GrigliaXls poche = griglia(10, 46);
    poche.SetTextMatrix(5, 30, " ");
    Formattazioni_Griglia_xls(poche, "60");
    EXPECT_EQ(poche.Rows(), 10);
    EXPECT_FALSE(poche.ColonnaTesto(25));

    GrigliaXls g = griglia(13, 46);
    g.SetTextMatrix(5, 30, " ");  // before row 10: kept
    g.SetTextMatrix(11, 30, " "); // blank: goes
    Formattazioni_Griglia_xls(g, "60");
    ASSERT_EQ(g.Rows(), 12);
    // Row 11 is gone and the old row 12 has moved up into its place, taking the rows from 13 to
    // 12.
    EXPECT_EQ(g.TextMatrix(11, 0), "12.0");
    // 25 and 45 are text columns, while 24, just before them, is not.
    EXPECT_TRUE(g.ColonnaTesto(25));
    EXPECT_TRUE(g.ColonnaTesto(45));
    EXPECT_FALSE(g.ColonnaTesto(24));

    // Another input file type: nothing changes.
    contratto(61, "NORB_SOSTITUZIONI", 1, 4);
    GrigliaXls altro = griglia(13, 46);
    // With input type 4 this blank would remove the row, so the 13 rows left show that the type is
    // checked first.
    altro.SetTextMatrix(11, 30, "");
    Formattazioni_Griglia_xls(altro, "61");
    EXPECT_EQ(altro.Rows(), 13);
}

} // namespace
