// The house-number splitters: each variant on a table of addresses, then the walk over a work
// order's staged rows (every row, however high its number; only that work order; one failure undoes all).

#include "import/FixtureImportazione.h"
#include "import/finishing/Riscrittura_Righe.h"
#include "import/separators/Separatori_Civici.h"

using namespace Funzioni_Enti;

namespace {

struct Caso {
    // Each letter returns its own columns in its own order: "VIA ROMA 12/A" reads "VIA ROMA|12|A"
    // under A and "12|A" under D.
    const char *variante;
    QString letto;
    QString atteso; // the written columns joined by "|", or "-" when the row is left alone
};

// Empty columns stay visible as bars: "VIA ROMA|12|" is three columns with the last one empty,
// which is not the same as no split.
QString esito(const std::optional<QStringList> &p)
{
    return p ? p->join('|') : QString("-");
}

} // namespace

TEST(SeparatoriCivici, EachVariantSplitsItsClientsAddresses)
{
    // Blanks count in the results: C keeps the one before the number, A does not. A takes the
    // number at the end, so "VIA 20 SETTEMBRE 2" gives 2 and not 20. The L results follow from
    // cutting at each blank and taking the last five pieces, empty ones included: "VIA ROMA    2 "
    // ends in three empty pieces, 2 and another empty one. "VIA 5 A B 2" has only five pieces,
    // which leaves nothing for the address, so it is left alone.
    const QList<Caso> casi{
        {"A", "VIA ROMA 12/A", "VIA ROMA|12|A"},
        {"A", "VIA 20 SETTEMBRE 2", "VIA 20 SETTEMBRE|2|"},
        {"A", "VIA 12", "-"},
        {"A", "VIA GARIBALDI SNC", "VIA GARIBALDI|SNC|"},
        {"A", "  VIA ROMA 12  ", "VIA ROMA|12|"},
        {"B", "VIA GARIBALDI SNC", "-"},
        {"B", "VIA ROMA 12/A", "VIA ROMA|12|A"},
        {"C", "VIA ROMA 12", "VIA ROMA |12|"},
        {"D", "VIA ROMA 12/A", "12|A"},
        {"D", "VIA DELL'ORTO 7", "7|"},
        {"E", "X VIA ROMA 12 - 20100  DUVODO", "VIA ROMA|20100|DUVODO|12|"},
        {"E", "X VIA ROMA, 12B - 20100", "VIA ROMA|20100||12|B"},
        {"E", "X VIA ROMA 12", "VIA ROMA|||12|"},
        {"E", "X VIA ROMA SNC", "VIA ROMA|||SNC|"},
        {"F", "VIA ROMA 99999/SNC", "VIA ROMA|99999|"},
        {"F", "VIA ROMA 99999/SN1", "VIA ROMA|99999|"},
        {"F", "VIA ROMA 12//A", "VIA ROMA |12|A"},
        {"F", "VIA ROMA 12..", "VIA ROMA|12|"},
        {"F", "VIA ROMA SNC", "VIA ROMA SNC||"},
        {"F", "CORSO", "CORSO||"},
        {"F", "VIA ROMA 12/A'", "VIA ROMA |12|A"},
        {"G", "CONTRADA", "CONTRADA||"},
        {"G", "VIA GARIBALDI", "VIA||"},
        {"G", "VIA ROMA 12/B/C", "VIA ROMA||C"},
        {"G", "VIA ROMA 99999/SNC", "VIA ROMA|99999|"},
        {"H", "VIA ROMA, 12/A", "VIA ROMA|12|A"},
        {"H", "VIA ROMA", "VIA ROMA||"},
        {"H", "VIA ROMA,12", "VIA ROMA|ROMA,12|"},
        {"I", "VIA GIUSEPPE GARIBALDI", "VIA GIUSEPPE|"},
        {"I", "VIA ROMA 12 BIS", "VIA ROMA|12"},
        {"I", "VIA ROMA SNC", "VIA ROMA|"},
        {"I", "VIA ROMA 99999/SNC", "VIA ROMA|99999"},
        {"I", "CORSO", "CORSO|"},
        {"L", "VIA DELL'ORTO 5 A B 2 7", "5|A|B|2|7|VIA DELL^ORTO"},
        {"L", "VIA 5 A B 2", "-"},
        {"L", "VIA ROMA     ", "-"},
        {"L", "VIA ROMA    2 ", "|||2||VIA ROMA"},
        {"M", "SANTA RITA 10137 TORINO", "10137|TORINO|SANTA RITA"},
        {"M", "10137 TORINO", "-"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE((QString(c.variante) + ": " + c.letto).toStdString());
        EXPECT_EQ(esito(SeparaCivico(c.variante, {c.letto})), c.atteso);
    }
    // A letter that has no splitter has no columns either.
    EXPECT_FALSE(Colonne("J"));
}

TEST(SeparatoriCivici, TheSharedSplitterCutsAtTheCommaOrTheFirstDigit)
{
    // With several commas the last one cuts and the earlier ones are dropped. Without a comma the
    // first digit cuts, so "VIA 4 NOVEMBRE 12" gives 4 as the number and "NOVEMBRE 12" after it,
    // and the blank before the digit stays with the street. A comma with nothing behind it still
    // splits, while "0,00" does not.
    const QList<QPair<QString, QString>> casi{
        {"VIA ROMA, 12/A", "VIA ROMA|12|A"},
        {"VIA ROMA 12 B", "VIA ROMA |12|B"},
        {"VIA ROMA 7", "VIA ROMA |7|"},
        {"FRAZIONE SAN LEO, VIA ROMA, 12", "FRAZIONE SAN LEO VIA ROMA|12|"},
        {"VIA ROMA,", "VIA ROMA||"},
        {"VIA 4 NOVEMBRE 12", "VIA |4|NOVEMBRE 12"},
        {"VIA DELL'ORTO 7", "VIA DELLORTO |7|"},
        {"VIA ROMA", "-"},
        {"0,00", "-"},
        {"", "-"},
    };
    for (const auto &[letto, atteso] : casi) {
        SCOPED_TRACE(letto.toStdString());
        EXPECT_EQ(esito(DividiCivicoDaIndirizzo(letto)), atteso);
    }
}

class SeparatoriDb : public zt::ImportazioneDbTest {
protected:
    void SetUp() override
    {
        ImportazioneDbTest::SetUp();
        exec(siteDb(), "delete from importazione_letture");
    }
    // The x and y in civico and barrato tell a row left alone from one written with empty values.
    // The work order goes into both lavorazione_id and progressivo.
    void riga(int lavorazione, int sequenza, int file, const QString &indirizzo)
    {
        exec(siteDb(), QString("insert into importazione_letture (lavorazione_id, progressivo, sequenza, indice_file, "
                               "indirizzo, civico, barrato) values (%1, %1, %2, %3, %4, 'x', 'y')")
                           .arg(lavorazione)
                           .arg(sequenza)
                           .arg(file)
                           .arg(MySql::Letterale(indirizzo)));
    }
};

TEST_F(SeparatoriDb, TheWalkSplitsEveryRowOfTheWorkOrderOnly)
{
    riscrittura::RighePerIstruzione = 2; // several statements and pages even on a few rows
    riscrittura::RighePerPagina = 3;
    riga(7, 1, 15, "VIA ROMA 12/A");
    riga(7, 2, 16, "VIA DELL'ORTO 5");
    riga(7, 3, 15, "VIA 12");
    // The sequence jumps from 3 to 5000: a walk that took the numbers as unbroken, or stopped at
    // the count of rows, would miss these four.
    for (int s = 5000; s < 5004; ++s)
        riga(7, s, 15, "CORSO ITALIA " + QString::number(s));
    riga(8, 1, 15, "VIA ROMA 12/A");
    // EXPECT and not ASSERT: a failure here must not skip the two lines below, which put the
    // shared limits back for the tests that follow.
    EXPECT_TRUE(EstraiCiviciVariante("A", nullptr, "7", "importazione_letture"));
    riscrittura::RighePerIstruzione = 500;
    riscrittura::RighePerPagina = 5000;
    EXPECT_EQ(righe("select concat_ws('|', lavorazione_id, sequenza, indirizzo, civico, barrato) from "
                    "importazione_letture order by lavorazione_id, sequenza"),
              (QStringList{"7|1|VIA ROMA|12|A", "7|2|VIA DELL'ORTO|5|", "7|3|VIA 12|x|y", "7|5000|CORSO ITALIA|5000|",
                           "7|5001|CORSO ITALIA|5001|", "7|5002|CORSO ITALIA|5002|", "7|5003|CORSO ITALIA|5003|",
                           "8|1|VIA ROMA 12/A|x|y"}));
}

TEST_F(SeparatoriDb, TheSharedSplitterTakesTheImportsRowsAndAFailureUndoesAll)
{
    riga(7, 1, 15, "VIA ROMA, 12/A");
    // Same address and work order as the first row but file 99, so the condition passed to the
    // splitter must keep it out.
    riga(7, 2, 99, "VIA ROMA, 12/A");
    EXPECT_TRUE(EstraiCivicoDaIndirizzo("importazione_letture", "lavorazione_id=7 and indice_file in (15)"));
    EXPECT_EQ(righe("select concat_ws('|', indirizzo, civico, barrato) from importazione_letture order by sequenza"),
              (QStringList{"VIA ROMA|12|A", "VIA ROMA, 12/A|x|y"}));
    // The database refuses the second write: the box is shown and the first row written is undone too.
    exec(siteDb(), "update importazione_letture set indirizzo='VIA ROMA 1/A', civico='x', barrato='y'");
    // Variant A puts what follows the slash into barrato, so only this row gives the trigger the
    // value it refuses.
    exec(siteDb(), "update importazione_letture set indirizzo='VIA ROMA 1/RIFIUTA' where sequenza=2");
    exec(siteDb(), "create trigger rifiuta_barrato before update on importazione_letture for each row "
                   "if new.barrato='RIFIUTA' then signal sqlstate '45000' set message_text='rifiutato'; end if");
    // One row per statement, so the first row is already written when the second is refused. With
    // both in one statement, the undo across statements would not be tested.
    riscrittura::RighePerIstruzione = 1;
    EXPECT_FALSE(EstraiCiviciVariante("A", nullptr, "7", "importazione_letture"));
    riscrittura::RighePerIstruzione = 500;
    exec(siteDb(), "drop trigger rifiuta_barrato");
    EXPECT_TRUE(port.saw("#", "Estrazione civici da indirizzi Tiglemo dalla tabella importazione_letture"))
        << port.dump().toStdString();
    // The first row would read "1|A" here if its write had been kept.
    EXPECT_EQ(righe("select concat_ws('|', civico, barrato) from importazione_letture order by sequenza"),
              (QStringList{"x|y", "x|y"}));
}
