/*
 * Runs the reordering of readings against a real table: Prepara turns a sheet's rows, heading
 * first, into a plan of statements for one installation key, and Applica carries the plan out. The
 * fixture refills letture with six readings for each database test, and the order columns are then
 * read back. A refused plan holds the title and text of its refusal and must change nothing when
 * applied; a plan that breaks while running must leave nothing changed either.
 */
#include "support/ProgramDb.h"

#include "import/Riordini_Utenti.h"
#include "startup/MySql.h"

using namespace riordini_utenti;

namespace {

// Readings 1 to 4 belong to this work order and client. Reading 5 is of work order 13 and reading
// 6 of client 4, so a key that keeps to both must leave them at 0.
Contesto contesto(const QString &chiave)
{
    Contesto c;
    c.chiave = chiave;
    c.lavorazione = "12";
    c.enteId = 3;
    c.enteNome = "Bulmo";
    return c;
}

// The heading is not counted in piano.righe, and row numbers in the messages start at 1 with the
// row after it.
const QStringList intestazione{"a", "b", "c", "d", "e", "f"};

} // namespace

class RiordiniDb : public zt::ProgramDbTest {
protected:
    // Readings 2 and 4 share the serial M02 and differ by supply point, 55 and 66, so the serial
    // alone cannot tell them apart. Reading 5 repeats reading 2 in the other work order.
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "drop trigger if exists guasto");
        // id, work order, client, serial, supply point, customer code, street, number, locality, raw record
        exec(siteDb(),
             "insert into letture (id, progressivo, sequenza, codice_ente, matricola, pdr, codice_utente, indirizzo, "
             "civico, localita, comune, extra, ordine_utenti) values "
             "(1, 12, 1, 3, 'M''01', 0, 0, 'VIA ROMA', '1', 'CITTA', '', 'AAA111BBB', 0),"
             "(2, 12, 2, 3, 'M02', 55, 0, 'Via Roma', '2', 'Borgo', 'CITTA', 'AAA222BBB', 0),"
             "(3, 12, 3, 3, '', 0, 123, 'Via Po', '3', 'CITTA', '', 'CCC', 0),"
             "(4, 12, 4, 3, 'M02', 66, 0, 'Via Po', '4', 'CITTA', '', 'DDD', 0),"
             "(5, 13, 1, 3, 'M02', 55, 0, 'Via Roma', '2', 'Borgo', '', 'AAA222BBB', 0),"
             "(6, 12, 5, 4, '', 77, 0, '', '', '', '', '', 0)");
    }
    void TearDown() override
    {
        exec(siteDb(), "drop trigger if exists guasto");
        zt::ProgramDbTest::TearDown();
    }
    QString ordini() { return scalar(siteDb(), "select group_concat(ordine_utenti order by id) from letture"); }
};

TEST_F(RiordiniDb, EachInstallationFindsItsReadingsByItsOwnKey)
{
    struct Caso {
        const char *chiave;
        QList<QStringList> righe; // after the heading
        const char *ordini;       // ordine_utenti of readings 1 to 6 afterwards
        // Counts readings matched, even if the value stays the same: for
        // BORVUNTA_AVELLINO_BORVUNTA point 66 gives place 0 to reading 4, which already had 0, and
        // 0077 gives 1 to reading 6, hence 2.
        int modificate;
    };
    const Caso casi[] = {
        // serial with a quote; serial plus supply point; customer code with leading zeros; a row whose
        // order is not a number is left out.
        {"LINEA_BULMO_SEDE",
         {{"5", "", "", "M'01", "", ""},
          {"6", "", "", "M02", "", "55"},
          {"7", "", "", "", "00123", ""},
          {"x", "", "", "M02", "", "66"}},
         "5,6,7,0,0,0",
         3},
        // locality or town, upper-cased; a row without locality is left out.
        {"BASE_DUVODO", {{"", "", "9", "via roma", "citta"}, {"", "", "4", "via po", ""}}, "9,9,0,0,0,0", 2},
        // the row's place is the order, by the supply point of column 5 (also of other clients); a
        // point of 0 is no one's.
        {"BORVUNTA_AVELLINO_BORVUNTA",
         {{"", "", "", "", "66"}, {"", "", "", "", "0077"}, {"", "", "", "", "0"}},
         "0,0,0,0,0,1",
         2},
        {"ZAQ_METERS_TORINO", {{"", "55"}}, "0,0,0,0,0,0", 1},
        // the raw record holds the text.
        {"BRUK_VERONA", {{"", "", "8", "", "", "AAA"}, {"", "", "", "", "", ""}}, "8,8,0,0,0,0", 2},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.chiave);
        // The cases share one table, since SetUp runs once for the whole test; orders left by the
        // case before would spoil the comparison.
        exec(siteDb(), "update letture set ordine_utenti=0");
        QList<QStringList> righe{intestazione};
        righe << c.righe;
        const Piano piano = Prepara(contesto(c.chiave), righe);
        ASSERT_TRUE(piano.ok) << piano.testo.toStdString();
        // Rows left out are counted too: LINEA_BULMO_SEDE has 4 rows but 3 changes.
        EXPECT_EQ(piano.righe, int(c.righe.size()));
        QStringList etichette;
        const EsitoApplica e = Applica(piano, [&](int, int, const QString &et) { etichette << et; });
        ASSERT_TRUE(e.ok) << e.testo.toStdString();
        EXPECT_EQ(e.modificate, c.modificate);
        EXPECT_EQ(ordini(), c.ordini);
        EXPECT_EQ(etichette.size(), piano.istruzioni.size());
    }
}

TEST_F(RiordiniDb, StreetAndHouseNumberOrders)
{
    const Piano piano = Prepara(contesto("WUQ_DUVODO"),
                                {intestazione, {"3", "x", "Via Po", "3", "CITTA"}, {"1", "2", "Via Po", "", "CITTA"}});
    ASSERT_TRUE(piano.ok);
    // The row with no house number gives no statement. The other finds reading 3, which ends as
    // 3/0: 3 from the first column, 0 for the "x" in the second.
    ASSERT_EQ(piano.istruzioni.size(), 1);
    ASSERT_TRUE(Applica(piano).ok);
    EXPECT_EQ(scalar(siteDb(), "select concat(ordine_vie, '/', ordine_civici) from letture where id=3"), "3/0");
}

TEST_F(RiordiniDb, ABadRowRefusesTheWholeSheetBeforeAnythingIsWritten)
{
    struct Caso {
        const char *chiave;
        QStringList buona;
        QStringList riga;
        const char *titolo;
        const char *testo;
    };
    // Whether a bad order stops the sheet depends on the key: "primo" refuses it for BRUK_VERONA,
    // while LINEA_BULMO_SEDE just skips a row with "x". Columns in the messages count from 1, so
    // IT-55 in the fifth cell is colonna 5. ALTRA_SEDE is refused for the key itself.
    const Caso casi[] = {
        {"LINEA_BULMO_SEDE",
         {"1", "", "", "M02", "", "55"},
         {"4", "", "", "", "", ""},
         "Campo chiave non trovato",
         "alla riga: . 2\nPrego provvedere"},
        // A serial of zeros is no serial either.
        {"LINEA_BULMO_SEDE",
         {"1", "", "", "M02", "", "55"},
         {"4", "", "", "000", "", ""},
         "Campo chiave non trovato",
         "alla riga: . 2\nPrego provvedere"},
        {"BORVUNTA_AVELLINO_BORVUNTA",
         {"", "", "", "", "55"},
         {"", "", "", "", "IT-55"},
         "Applicazione ordinamento",
         "Errore imprevisto [ Tipo non corrispondente: riga 2, colonna 5 (IT-55) ]"},
        {"BRUK_VERONA",
         {"", "", "1", "", "", "AAA"},
         {"", "", "primo", "", "", "CCC"},
         "Applicazione ordinamento",
         "riga 2, colonna 3"},
        {"ALTRA_SEDE",
         {"1"},
         {"1"},
         "Funzione non consentita",
         "Zux 4 non è istruito per eseguire questa operazione con l'appalto: BULMO"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.chiave);
        // The first row is good: it must not be applied either.
        const Piano piano = Prepara(contesto(c.chiave), {intestazione, c.buona, c.riga});
        EXPECT_FALSE(piano.ok);
        EXPECT_EQ(piano.titolo, c.titolo);
        EXPECT_TRUE(piano.testo.contains(QString::fromUtf8(c.testo))) << piano.testo.toStdString();
        // Applica must turn down a refused plan by itself, even if its caller never looked at ok.
        EXPECT_FALSE(Applica(piano).ok);
        EXPECT_EQ(ordini(), "0,0,0,0,0,0");
    }
}

TEST_F(RiordiniDb, AFailingStatementUndoesTheRowsBeforeIt)
{
    // The refusal comes from the database, where Prepara cannot foresee it: the plan is ok and the
    // error appears only in Applica.
    exec(siteDb(), "create trigger guasto before update on letture for each row begin if new.id = 3 then signal "
                   "sqlstate '45000' set message_text = 'guasto'; end if; end");
    // The order of the rows matters: M'01 first writes 5 on reading 1, then customer 123 hits
    // reading 3. Without that earlier write, the zeros at the end would prove no undo.
    const Piano piano = Prepara(contesto("LINEA_BULMO_SEDE"),
                                {intestazione, {"5", "", "", "M'01", "", ""}, {"7", "", "", "", "123", ""}});
    ASSERT_TRUE(piano.ok);
    const EsitoApplica e = Applica(piano);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.titolo, "Applicazione ordinamento");
    EXPECT_EQ(ordini(), "0,0,0,0,0,0");
}

TEST(RiordiniChiave, InstallationKeyIsUpperCased)
{
    EXPECT_EQ(ChiaveInstallazione("Linea", "bulmo_sede"), "LINEA_BULMO_SEDE");
    EXPECT_TRUE(ChiaveConosciuta("ZAQ_METERS_TORINO"));
    // The lookup tells upper from lower case, so a key has to be upper-cased before it is looked
    // up.
    EXPECT_FALSE(ChiaveConosciuta("zaq_meters_torino"));
}

TEST(RiordiniSombrel, NumericSerialsArePaddedForThatClient)
{
    Contesto c = contesto("LINEA_BULMO_SEDE");
    c.clienteLavorazione = "SOMBREL";
    const Piano piano = Prepara(c, {intestazione, {"1", "", "", "4711", "", ""}, {"2", "", "", "A47", "", ""}});
    ASSERT_EQ(piano.istruzioni.size(), 2);
    // The parameter at index 1 is the serial: 4711 is filled with zeros to ten digits, while A47,
    // not a number, stays as read.
    EXPECT_EQ(piano.istruzioni[0].parametri.value(1).toString(), "0000004711");
    EXPECT_EQ(piano.istruzioni[1].parametri.value(1).toString(), "A47");
}
