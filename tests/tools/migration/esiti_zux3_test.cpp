// The previous generation's outcome-code tables: loading them from hand-made Access tables, the
// description look-ups and the two transcoders, as tables of cases.

#include "tools/migration/Esiti_Zux3.h"
#include "tools/migration/Esiti_Zux3_Trascodifica.h"
#include "tools/migration/Lavorazioni_Zux3.h"

#include <gtest/gtest.h>

namespace {

using namespace migrazione;

// A Null cell with its type spelled out, so it can sit among texts in the nested lists below. It
// differs from "", which is a present but empty text.
ValoreMdb N = std::nullopt;

TabellaMdb tabella(QStringList colonne, QVector<QVector<ValoreMdb>> righe)
{
    return TabellaMdb{std::move(colonne), std::move(righe)};
}

TabellaMdb causali(QVector<QVector<ValoreMdb>> righe)
{
    return tabella({"COD", "Descrizione", "descrizione_per_mopzo"}, std::move(righe));
}

// A Config.MDB as the migrations find it: notes, causes and closed-premises reasons.
LettoreMdbMemoria configurazione()
{
    // The rows are out of order on purpose, and the codes 2 and 10 tell sorting by value from
    // sorting as text. Many expected values below come from these rows, so changing one means
    // rechecking the loading, look-up and transcoding cases.
    LettoreMdbMemoria db;
    db.Aggiungi("SEGNALAZIONI_CON_LETTURA",
                tabella({"COD", "Descrizione", "descrizione_per_mopzo", "flagfornitura", "ObbligoFoto", "Adottata"},
                        {{"36", "Pozzetto rotto", N, "A", "1", "0"},
                         {"2", "Matricola errata", "ME", N, N, "1"},
                         {"54", "Contatore interrato", "CI", "G", "0", N},
                         {"10", "Fermo", "F", "", "1", "1"}}));
    db.Aggiungi("SEGNALAZIONI_SENZA_LETTURA",
                tabella({"COD", "Descrizione", "descrizione_per_mopzo", "flagfornitura", "ObbligoFoto", "Adottata"},
                        {{"70", "Solo senza lettura", N, N, N, N}}));
    db.Aggiungi("ILLEGGIBILITA", causali({{"5", "Vetro appannato", N}, {"3", "Quadrante sporco", "QS"}}));
    db.Aggiungi("INACCESSIBILITA", causali({{"12", "Cancello chiuso", N}, {"4", "Cane", N}}));
    db.Aggiungi("MOTIVICHIUSO", causali({{"7", "Negozio chiuso", N}}));
    return db;
}

// Loads the whole configuration for the tests that only read it. A failed load is reported through
// EXPECT, but the tables are still returned, so the calling test goes on and may fail again
// further down.
TabelleEsitiZux3 caricate()
{
    LettoreMdbMemoria db = configurazione();
    TabelleEsitiZux3 t;
    QString errore;
    EXPECT_TRUE(CaricaTabelleEsiti(db, errore, t)) << errore.toStdString();
    return t;
}

TEST(CaricaEsitiZux3, OrdinaPerValoreDelCodiceERiempieDalloSlotUno)
{
    const TabelleEsitiZux3 t = caricate();
    EXPECT_EQ(t.TabSegnConLettura[0].cod, "");
    // Slot 0 stays empty and the rows start at slot 1. Sorted as text, "10" would come before "2".
    const QStringList attesi = {"2", "10", "36", "54"};
    for (int i = 0; i < attesi.size(); ++i)
        EXPECT_EQ(t.TabSegnConLettura[size_t(i + 1)].cod, attesi[i]);
    const RecordSegnalazione &me = t.TabSegnConLettura[1];
    EXPECT_EQ(me.descrizione_per_mopzo, "ME");
    // A Null is read differently by field: the flag becomes an empty text and the photo duty
    // false, while descrizione_per_mopzo becomes "0", as slot 3 shows.
    EXPECT_EQ(me.flagfornitura, "");
    EXPECT_FALSE(me.ObbligoFoto);
    EXPECT_TRUE(me.Adottata);
    EXPECT_EQ(t.TabSegnConLettura[3].descrizione_per_mopzo, "0"); // Null
    EXPECT_TRUE(t.TabSegnConLettura[3].ObbligoFoto);
    EXPECT_EQ(t.TabIlleggibilita[1].cod, 3);
    EXPECT_EQ(t.TabIlleggibilita[2].descrizione_per_mopzo, "0");
    EXPECT_EQ(t.TabInaccessibilita[1].cod, 4);
    EXPECT_EQ(t.TabInaccessibilita[2].cod, 12); // by value, not as text
    EXPECT_EQ(t.TabMotiviChiuso[1].Descrizione, "Negozio chiuso");
}

TEST(CaricaEsitiZux3, UnNuovoCaricamentoNonCancellaGliSlotSuccessivi)
{
    // The first load put codes 3 and 5 in slots 1 and 2. The one-row load overwrites slot 1 with 9
    // and leaves 5 behind in slot 2, so a caller that wants just the new rows must start from a
    // new TabelleEsitiZux3.
    TabelleEsitiZux3 t = caricate();
    LettoreMdbMemoria piccolo;
    piccolo.Aggiungi("ILLEGGIBILITA", causali({{"9", "Nuova", N}}));
    QString errore;
    ASSERT_TRUE(CaricaIll(piccolo, errore, t));
    EXPECT_EQ(t.TabIlleggibilita[1].cod, 9);
    EXPECT_EQ(t.TabIlleggibilita[2].cod, 5);
}

TEST(CaricaEsitiZux3, RifiutaCodiciFuoriMisuraTroppeRigheETabelleMancanti)
{
    // A failed load is not rolled back, which primoCodice makes visible. With codes 1 and 300 the
    // 1 is already in slot 1 when 300 is refused; with "x" nothing was written and the slot keeps
    // 0. After a false result the tables may be half filled.
    struct Caso {
        const char *nome;
        QVector<QVector<ValoreMdb>> righe;
        quint8 primoCodice; // slot 1 after the failed load
    };
    QVector<QVector<ValoreMdb>> ventuno;
    for (int i = 1; i <= 21; ++i)
        ventuno.append({QString::number(i), "C", N});
    const Caso casi[] = {
        {"codice oltre 255", {{"1", "a", N}, {"300", "b", N}}, 1},
        {"codice non numerico", {{"x", "a", N}}, 0},
        {"piu di venti righe", ventuno, 1},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        LettoreMdbMemoria db;
        db.Aggiungi("ILLEGGIBILITA", causali(c.righe));
        TabelleEsitiZux3 t;
        QString errore;
        EXPECT_FALSE(CaricaIll(db, errore, t));
        EXPECT_FALSE(errore.isEmpty());
        EXPECT_EQ(t.TabIlleggibilita[1].cod, c.primoCodice);
    }
    LettoreMdbMemoria vuoto;
    TabelleEsitiZux3 t;
    QString errore;
    EXPECT_FALSE(CaricaTabelleEsiti(vuoto, errore, t));
    EXPECT_TRUE(errore.contains("ILLEGGIBILITA"));
}

// Codes are compared as numbers, so "02" and " 10" find 2 and 10, and text that isn't a number
// finds nothing. Each look-up keeps to its own tables: 5 exists among the illegible causes but not
// among the inaccessible ones. An unknown code gives an empty text, not an error.
TEST(DescrizioniEsitiZux3, CercanoPerValoreNumerico)
{
    const TabelleEsitiZux3 t = caricate();
    struct Caso {
        QString (*cerca)(const QString &, const TabelleEsitiZux3 &);
        const char *codice, *atteso;
    } casi[] = {
        {getDescrizioneSegn, "36", "Pozzetto rotto"},
        {getDescrizioneSegn, "02", "Matricola errata"},
        {getDescrizioneSegn, " 10", "Fermo"},
        {getDescrizioneSegn, "AB", ""},
        {getDescrizioneSegn, "99", ""},
        // Four rows with a reading: the empty slots after them are passed over, the second table follows.
        {getDescrizioneSegn, "70", "Solo senza lettura"},
        {getDescrizioneIll, "05", "Vetro appannato"},
        {getDescrizioneIll, "", ""},
        {getDescrizioneIll, "0", ""}, // an unwritten slot has code 0 and no description
        {getDescrizioneIll, "x", ""},
        {getDescrizioneIna, "12", "Cancello chiuso"},
        {getDescrizioneIna, "5", ""},
        {getDescrizioneMotivichiuso, "7", "Negozio chiuso"},
        {getDescrizioneMotivichiuso, "4", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.codice);
        EXPECT_EQ(c.cerca(c.codice, t), c.atteso);
    }
}

// Every slot is looked at, those past the 49th too, and a slot without a code does not end the search.
TEST(DescrizioniEsitiZux3, OgniPostoDelleTabelleSiCerca)
{
    LettoreMdbMemoria db = configurazione();
    QVector<QVector<ValoreMdb>> righe;
    // Row 30 has a code that is present but empty, not Null. The table is added under a name that
    // configurazione() already used, and these sixty rows take the place of its four.
    for (int i = 1; i <= 60; ++i)
        righe.append({i == 30 ? QString() : QString::number(i), "Con " + QString::number(i), N, N, N, N});
    db.Aggiungi(
        "SEGNALAZIONI_CON_LETTURA",
        tabella({"COD", "Descrizione", "descrizione_per_mopzo", "flagfornitura", "ObbligoFoto", "Adottata"}, righe));
    TabelleEsitiZux3 t;
    QString errore;
    ASSERT_TRUE(CaricaTabelleEsiti(db, errore, t));
    EXPECT_EQ(getDescrizioneSegn("49", t), "Con 49");
    EXPECT_EQ(getDescrizioneSegn("55", t), "Con 55");
    EXPECT_EQ(getDescrizioneSegn("70", t), "Solo senza lettura");
}

// The inputs come first, then the expected results. segn1 and nota are changed in place by the
// transcoder, so each has a value before and a value after; "X" before and after means the code
// was left alone.
struct CasoDulm {
    const char *esito, *segn, *ill, *ina, *segn1Prima, *notaPrima;
    const char *segn1, *nota;
};

TEST(TrascodificaDulm, TabellaDeiCodici)
{
    const TabelleEsitiZux3 t = caricate();
    // The outcome is looked at before the note code: "A" with 02 gives 27 and keeps the note,
    // while "S" with 02 gives 26 and a text. For 99 the outcome decides as well, 19 for "S" and 05
    // for "C" and "R". Most texts go in front of the existing note, but 31 replaces it. Codes 50,
    // 51 and 53 take their text from the illegible, inaccessible and closed-premises tables, and
    // add no blank when nothing is found.
    const CasoDulm casi[] = {
        {"B", "50", "3", "", "X", "nota", "27", "nota"},
        {"A", "02", "", "", "X", "nota", "27", "nota"},
        {"S", "1", "", "", "X", "nota", "X", "nota"}, // no leading zero: not a code
        {"S", "99", "", "", "X", "n", "19", "n"},
        {"C", "99", "", "", "X", "n", "05", "n"},
        {"R", "99", "", "", "X", "n", "05", "n"},
        {"S", "31", "", "", "X", "vecchia", "19", "Assenza Matricola "},
        {"S", "02", "", "", "X", "vecchia", "26", "Matricola Errata vecchia"},
        {"S", "03", "", "", "X", "", "07", "Nuova Matricola "},
        {"S", "20", "", "", "X", "n", "19", "Cifre Errate n"},
        {"S", "50", "AB", "", "X", "n", "22", "n"},
        {"S", "50", "05", "", "X", "n", "22", "Vetro appannato n"},
        {"S", "51", "", "4", "X", "n", "05", "Cane n"},
        {"S", "51", "", "", "X", "n", "05", "n"},
        {"S", "53", "", "7", "X", "n", "05", "Negozio chiuso n"},
        {"S", "36", "", "", "X", "n", "10", "Pozzetto rotto n"},
        {"S", "37", "", "", "X", "n", "10", " n"}, // an empty description still puts its blank
        {"S", "54", "", "", "X", "n", "05", "Contatore interrato n"},
        {"S", "47", "", "", "X", "n", "3N", "n"},
        {"S", "48", "", "", "X", "n", "4N", "n"},
        {"S", "60", "", "", "X", "n", "09", "n"},
        {"S", "28", "", "", "X", "n", "13", "n"},
        {"S", "63", "", "", "X", "n", "12", "n"},
        {"S", "77", "", "", "X", "n", "X", "n"},
    };
    for (const CasoDulm &c : casi) {
        SCOPED_TRACE(std::string(c.esito) + "/" + c.segn);
        // Both are passed by reference and rewritten, so they are set again for each case.
        QString segn1 = c.segn1Prima, nota = c.notaPrima;
        TrascodificaEsitoDULMInZux4(c.esito, c.segn, c.ill, c.ina, segn1, nota, t);
        EXPECT_EQ(segn1, c.segn1);
        EXPECT_EQ(nota, c.nota);
    }
}

// Here the message goes into the note, and acc is an extra input that the other transcoder doesn't
// have.
struct CasoVembo {
    const char *esito, *segn, *ill, *ina, *acc, *notaPrima, *nota;
};

TEST(TrascodificaVembo, TabellaDeiMessaggi)
{
    const TabelleEsitiZux3 t = caricate();
    // When a message is found, the reader's note is trimmed and put after " | Nota lett: ", or
    // left out if empty. When none is found the note comes back untouched, blanks included. The
    // inaccessibility code can win over the note code: 7 with 33 gives the leak text. It is
    // compared as text, so "03" gives the holiday message while "3" falls back to the one for code
    // 8. For 36 the lower-case result shows that the fixed text wins over the description in the
    // table.
    const CasoVembo casi[] = {
        {"S", "5", "", "", "", "  vista  ", "Vetro rotto | Nota lett: vista"},
        {"R", "50", "04", "", "", "", "Ingombro  permanente"},
        {"C", "7", "", "33", "A", "", "Perdita o Fuga"},
        {"C", "7", "", "20", "A", "x", "Animali Molesti | Nota lett: x"},
        {"S", "", "", "", "", "   ", "   "},
        {"S", "99", "", "", "", "tale e quale ", "tale e quale "},
        {"R", "51", "", "58", "", "", "Chiuso"},
        {"R", "53", "", "7", "", "", "Negozio chiuso"},
        {"R", "60", "", "12", "", "", "Cancello chiuso"},  // inaccessibility description
        {"R", "36", "", "", "", "", "pozzetto rotto"},     // V1 holds it
        {"R", "70", "", "", "", "", "Solo senza lettura"}, // the second table's, past the first's empty slots
        {"R", "54", "", "", "", "", "Contatore interrato"},
        {"C", "", "", "03", "", "nota", "Chiuso per ferie | Nota lett: nota"},
        {"C", "8", "", "3", "", "", "utente Errato"}, // "3" is not "03"
    };
    for (const CasoVembo &c : casi) {
        SCOPED_TRACE(std::string(c.esito) + "/" + c.segn + "/" + c.ina);
        QString segn1 = "K", nota = c.notaPrima;
        TrascodificaEsitoVEMBOInZux4(c.esito, c.segn, c.ill, c.ina, segn1, nota, c.acc, t);
        // segn1 is handed over but must come back unchanged; only the note carries the result.
        EXPECT_EQ(segn1, "K");
        EXPECT_EQ(nota, c.nota);
    }
}

// The result is the position in the list written as text, with "-1" for no match. Position 0 holds
// the heading, so the first real entry is "1". Unlike the description look-ups, leading zeros
// count: "12" doesn't match "012".
TEST(GetRigaLavDULM, ConfrontaIlTestoEsatto)
{
    const QStringList griglia = {"lav", "940", "012", "13"};
    EXPECT_EQ(GetRigaLavDULM(griglia, "940"), "1");
    EXPECT_EQ(GetRigaLavDULM(griglia, "12"), "-1");
    EXPECT_EQ(GetRigaLavDULM(griglia, "13"), "3");
    EXPECT_EQ(GetRigaLavDULM({}, "13"), "-1");
}

} // namespace
