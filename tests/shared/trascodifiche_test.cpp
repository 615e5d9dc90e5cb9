/*
 * Checks how field values are translated between a client's text and the program's own codes, in
 * both directions, by field name and contract. The fixture refills the shared in-memory tables
 * before each test, and several tests then hand rows of input and expected text to one loop that
 * calls Trascodifica. Others compare that call with its shortcuts: the translation by value alone,
 * the answer for unchanged fields and the decoders called directly. The tables are global, so a
 * test that needs other entries writes them before its first call; the port and the log show what
 * a lookup asked or reported.
 */
#include "shared/database/MySql_Codifiche.h"
#include "shared/database/MySql_Localita.h"
#include "shared/database/MySql_Trascodifiche.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/Caricamenti.h"
#include "support/LogCatturato.h"
#include "support/ScriptedPort.h"

#include "support/StampaQt.h"

#include <gtest/gtest.h>

using MySql::Trascodifica;

namespace {

// The values are positions in TabellaAppalti, counted from 1, and the same number is stored as the
// record's appalto_id. The client name SetUp gives to a position matters as much as the number,
// since several rules are chosen by that name.
enum Contratto {
    GOSK = 1,
    NORB,
    ALFA,
    GRAN_BROLT,
    TIGLEMO,
    WIB,
    JOV,
    FELSORBI,
    VARMELOCCA,
    GAMBRUZI,
    VOLPU,
    CODIFICATA
};

// Replaces the whole record, so a field that is not a parameter goes back to its default. Calling
// it again for the same id discards what was set before, such as localita_codificata.
void contratto(int id, const QString &cliente, qint16 ente, const QString &fornitura = "G")
{
    Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[size_t(id)];
    a = {};
    a.appalto_id = qint16(id);
    a.ente_id = ente;
    a.ente_nome = cliente;
    a.fornitura_id = fornitura;
}

// k is the slot in the table and id the place's own number. The two are independent, which lets id
// 504 sit in slot 4 for client 19 and in slot 6 for client 20.
void locazione(size_t k, qint16 id, const QString &codice, const QString &descrizione, qint16 ente)
{
    Fuzioni::TabellaLocazioni[k] = {id, codice, descrizione, "*", ente, {}};
}

class Trascodifiche : public ::testing::Test {
protected:
    void SetUp() override
    {
        contratto(GOSK, "Gosk", 11, "G");
        contratto(NORB, "NORB", 12);
        contratto(ALFA, "alfa", 13, "A");
        contratto(GRAN_BROLT, "GRAN_BROLT_ACQUA_2020", 14);
        contratto(TIGLEMO, "Tiglemo", 15);
        contratto(WIB, "WIB", 16);
        contratto(JOV, "JOV", 17);
        contratto(FELSORBI, "FELSORBI", 18);
        contratto(VARMELOCCA, "Varmelocca", 16); // same client id as WIB: its places would translate
        contratto(GAMBRUZI, "ACQUE_GAMBRUZI", 19);
        contratto(VOLPU, "VOLPU", 20);
        contratto(CODIFICATA, "beta", 21);
        // Must follow the call to contratto, which clears the record. With this flag the
        // contract's localities are translated; ALFA lacks it and keeps the client's text.
        Fuzioni::TabellaAppalti[CODIFICATA].localita_codificata = 1;

        // The table outlives the fixture, so slots written by an earlier test would otherwise
        // still be there.
        Fuzioni::TabellaLocazioni.fill({});
        locazione(1, 501, "CANT", "Cantina", 16);
        locazione(2, 502, "B", "Box", 18);
        // Stored with spaces around it: K1 without them is expected to find id 503, so the stored
        // code has to be compared trimmed.
        locazione(3, 503, " K1 ", "Cortile", 17);
        locazione(4, 504, "504", "Primo", 19); // its code is another entry's id
        locazione(5, 505, "X", "Esterno", 19);
        locazione(6, 504, "Z", "Zona", 20);
        // A slot far from the others, so a search that stops at the first empty slot would miss
        // LAST.
        locazione(2000, 599, "LAST", "Ultimo posto", 18);

        Fuzioni::TabellaLocalita.fill({});
        // The last field is the client id as text, here the one given to CODIFICATA.
        Fuzioni::TabellaLocalita[1] = {"7", "Borgo Alto", "21"};

        MySql::CodificaForniture.fill({});
        MySql::CodificaForniture[0] = {"2", "2", {}};
        // In these pairs the client's code is first and the program's second: GAS gives G with >,
        // and A gives H2O with <.
        MySql::CodificaForniture[1] = {"GAS", "G", {}};
        MySql::CodificaForniture[2] = {"H2O", "A", {}};
        MySql::CodificaAccessibilita.fill({});
        MySql::CodificaAccessibilita[0] = {"2", "2", {}};
        MySql::CodificaAccessibilita[1] = {"X", "A", {}};
        MySql::CodificaAccessibilita[2] = {"y", "N", {}};
    }
    // GoogleTest builds a new fixture object for each test, so a test can assert on exact counts
    // without those of the test before.
    zt::ScriptedPort port;
};

// One row of the tables below. As a rule > goes from the client's text to the program's value and
// < goes back; opzione carries a date format such as YYYYMMDD or the wanted form of a catalogue
// entry.
struct Caso {
    const char *campo;
    const char *valore;
    int appalto;
    const char *direzione;
    const char *opzione;
    const char *atteso;
};

// The trace names the row in a failure message, and EXPECT_EQ lets the remaining rows run, so one
// wrong rule does not hide the others.
void verifica(std::initializer_list<Caso> casi)
{
    for (const Caso &c : casi) {
        SCOPED_TRACE(
            QString("%1 '%2' appalto %3 %4").arg(c.campo, c.valore).arg(c.appalto).arg(c.direzione).toStdString());
        EXPECT_EQ(Trascodifica(c.campo, c.valore, c.appalto, c.direzione, c.opzione), QString(c.atteso));
    }
}

} // namespace

// Several rules are pinned down by an input just outside them: 0 in segn2 becomes empty but 00
// stays, month 13 in 20261317 gives an empty date, and piombo with a small letter is not the
// material Piombo. FORNITURA in capitals is not the field fornitura, so zzz comes back as it is
// instead of becoming the contract's supply kind.
TEST_F(Trascodifiche, PlainRulesByFieldName)
{
    verifica({
        {"segn2", "0", ALFA, ">", "", ""},
        {"segn2", "0", ALFA, "<", "", ""},
        {"segn2", "00", ALFA, ">", "", "00"},
        {"civico", "007", ALFA, ">", "", "7"},
        {"civico", "7/A", ALFA, ">", "", "7/A"},
        {"letmin", " 0125 ", ALFA, ">", "", "125"},
        {"letmax", "12,5", ALFA, ">", "", "12,5"},
        {"lettura_precedente_ente", "12.50", ALFA, "<", "", "12,5"},
        {"data_lettura", "20261217", ALFA, ">", "YYYYMMDD", "17/12/2026"},
        {"data_lettura", "17/12/2026", ALFA, ">", "YYYYMMDD", "17/12/2026"},
        {"data_lettura", "20261317", ALFA, ">", "YYYYMMDD", ""},
        {"pdr", "00123", ALFA, ">", "", "00123"},
        {"codice_utente", "0042", ALFA, "<", "", "0042"},
        {"materiale_nuovo", "Piombo", ALFA, ">", "", "1"},
        {"materiale_nuovo", "non censibile", ALFA, ">", "", "0"},
        {"materiale_nuovo", "piombo", ALFA, ">", "", "piombo"},
        {"materiale_nuovo", "Piombo", ALFA, "<", "", "Piombo"},
        {"periodicita", "mensile", ALFA, ">", "", "M"},
        {"periodicita", "quindicinale", ALFA, ">", "", ""},
        {"periodicita", "M", ALFA, "<", "", "Mensile"},
        {"periodicita", "V", ALFA, "<", "", ""},
        {"periodicita", "m", ALFA, "<", "", ""},
        {"autolettura", "1", ALFA, ">", "", ""},
        {"autolettura", "0", ALFA, "<", "", "N"},
        {"autolettura", "127", ALFA, "<", "", "Y"},
        {"autolettura", "5", ALFA, "<", "", ""},
        {"lettura_eseguita", "E", TIGLEMO, ">", "", "*"},
        {"lettura_eseguita", "X", TIGLEMO, "<", "", ""},
        {"lettura_eseguita", "E", ALFA, ">", "", "E"},
        {"FORNITURA", "zzz", ALFA, ">", "", "zzz"},
        {"note", "qualsiasi", ALFA, ">", "", "qualsiasi"},
        // A contract without a locality coding keeps the client's text, asking nothing.
        {"localita", "Q9", ALFA, ">", "", "Q9"},
    });
}

// The numbers of civico, letmin, letmax and lettura_precedente_ente: a short whole number is written
// without passing through a double, exactly as the long way writes it.
TEST_F(Trascodifiche, WholeNumbersAreWrittenAsThroughADouble)
{
    // This local type hides the Caso above. The rows sit on both sides of 15 digits:
    // 999999999999999 is exact in a double, while 9999999999999999 is above 2^53
    // (9007199254740992) and rounds to 10000000000000000. 0000000000000001 is 16 characters long
    // too, but its value stays 1 through the double.
    struct Caso {
        const char *t;
        const char *atteso;
    } casi[] = {
        {"0", "0"},
        {"000", "0"},
        {"-0", "0"},
        {"+0", "0"},
        {"-000", "0"},
        {"007", "7"},
        {" 0125 ", "125"},
        {"\t42\t", "42"},
        {"+5", "5"},
        {"-007", "-7"},
        {"999999999999999", "999999999999999"},
        {"-999999999999999", "-999999999999999"},
        {"000000000000001", "1"},
        {"9999999999999999", "10000000000000000"}, // 16 digits: the double rounds them
        {"0000000000000001", "1"},
        {"12,50", "12,5"},
        {"12,", "12"},
        {"1e3", "1000"},
        {"", ""},
        {"   ", "   "},
        {"+", "+"},
        {"--1", "--1"},
        {"1 2", "1 2"},
        {"7/A", "7/A"},
        {"\n12", "\n12"},
        {"\u00a012", "\u00a012"},
        {"\u0661", "\u0661"}, // an Arabic-Indic digit is no digit of the grammar
    };
    for (const char *campo : {"civico", "letmin", "letmax", "lettura_precedente_ente"})
        for (const Caso &c : casi) {
            // Decoded as UTF-8 so that the no-break space and the Arabic-Indic digit reach the
            // functions as single characters.
            const QString t = QString::fromUtf8(c.t);
            SCOPED_TRACE(QString("%1 [%2]").arg(campo, t).toStdString());
            // The reference result: text that is not numeric is kept untouched, and the rest goes
            // through the double and back, so 12,50 becomes 12,5.
            const QString lungo = Fuzioni::IsNumeric(t) ? Fuzioni::NumeroInTesto(Fuzioni::ValoreNumerico(t)) : t;
            // Checks the reference itself; without this the two comparisons below could agree on a
            // wrong text.
            EXPECT_EQ(lungo, QString::fromUtf8(c.atteso));
            EXPECT_EQ(Trascodifica(campo, t, ALFA, ">", ""), lungo);
            EXPECT_EQ(MySql::TrascodificaDelSoloValore(campo, t), lungo);
        }
    // Every length and sign up to the limit agrees with the long way.
    for (int cifre = 1; cifre <= 16; ++cifre)
        for (const char *segno : {"", "-", "+"})
            for (const QString &corpo : {QString(cifre, '9'), "0" + QString(cifre - 1, '3'), QString(cifre, '0'),
                                         "1" + QString(cifre - 1, '0'), "1" + QString(cifre - 1, '0') + "1"}) {
                // With cifre at 16 the last body is 1, fifteen zeros and 1, so 17 digits are tried
                // as well. With cifre at 1 the bodies are 9, 0, 0, 1 and 11.
                const QString t = segno + corpo;
                SCOPED_TRACE(t.toStdString());
                EXPECT_EQ(Trascodifica("letmax", t, ALFA, ">", ""), Fuzioni::NumeroInTesto(Fuzioni::ValoreNumerico(t)));
            }
}

// What the reader's threads read by the value alone is what Trascodifica reads; the other fields are
// left to the reader's own thread.
TEST_F(Trascodifiche, ValuesReadByTheValueAloneAreTheSameAsTrascodificas)
{
    const QStringList valori = {"", "0", "007", " x ", "12,5", "-3", "20261217", "17/12/2026", "Piombo", "M"};
    for (const char *campo : {"civico", "letmin", "letmax", "lettura_precedente_ente", "segn1", "segn2", "segn3", "pdr",
                              "codice_utente", "note", "utente", "data_lettura_precedente_ente"})
        for (const QString &v : valori) {
            SCOPED_TRACE(QString("%1 [%2]").arg(campo, v).toStdString());
            // True for the date field as well, although some of its values get no result below:
            // this function answers for the field, the next one for the single value.
            EXPECT_TRUE(MySql::TrascodificaSoloDaValore(campo));
            // An empty optional means that the value must still go through Trascodifica: 20261217
            // in the date field gives none, while 17/12/2026 is not numeric and gets its result
            // here.
            const std::optional<QString> solo = MySql::TrascodificaDelSoloValore(campo, v);
            // Only a date written as digits needs the calendar.
            EXPECT_EQ(solo.has_value(), !(QString(campo).startsWith("data_") && Fuzioni::IsNumeric(v)));
            if (solo) {
                EXPECT_EQ(*solo, Trascodifica(campo, v, ALFA, ">", "YYYYMMDD"));
            }
        }
    // Both functions have to refuse these fields together. A result from the second for a field
    // the first rejects would bypass the tables and contract rules that Trascodifica applies.
    for (const char *campo : {"marca", "fabbricante", "fornitura", "acc", "localita", "locazione", "periodicita",
                              "stato_contatore", "lettura_eseguita", "materiale_nuovo", "autolettura"}) {
        SCOPED_TRACE(campo);
        EXPECT_FALSE(MySql::TrascodificaSoloDaValore(campo));
        EXPECT_FALSE(MySql::TrascodificaDelSoloValore(campo, "1").has_value());
    }
}

// The reader skips the call for a field said to be unchanged: no value of it may change either way.
TEST_F(Trascodifiche, FieldsSaidUnchangedComeBackUnchanged)
{
    // localita appears twice because the answer depends on the contract: ALFA has no locality
    // coding, CODIFICATA has. FORNITURA and fornitura differ in case alone and have opposite
    // answers.
    const struct {
        const char *campo;
        int appalto;
        bool invariata;
    } casi[] = {
        {"note", ALFA, true},
        {"utente", ALFA, true},
        {"FORNITURA", ALFA, true},
        {"pdr", ALFA, true},
        {"codice_utente", ALFA, true},
        {"localita", ALFA, true},
        {"localita", CODIFICATA, false},
        {"civico", ALFA, false},
        {"segn1", ALFA, false},
        {"data_lettura", ALFA, false},
        {"fornitura", ALFA, false},
        {"marca", ALFA, false},
        {"locazione", ALFA, false},
        {"periodicita", ALFA, false},
    };
    const QStringList valori = {"", "0", "007", " x ", "12,5", "20261217", "Piombo", "mensile", "M", "E"};
    for (const auto &c : casi) {
        SCOPED_TRACE(QString("%1 appalto %2").arg(c.campo).arg(c.appalto).toStdString());
        EXPECT_EQ(MySql::TrascodificaInvariata(c.campo, c.appalto), c.invariata);
        // For a field that may change the flag alone is checked, since some of its values still
        // come back the same, as 7/A does in civico.
        if (!c.invariata)
            continue;
        // Other fields do translate many of these values, such as 007 to 7 or mensile to M, so a
        // field wrongly said to be unchanged shows up here.
        for (const QString &v : valori)
            for (const char *verso : {">", "<"})
                EXPECT_EQ(Trascodifica(c.campo, v, c.appalto, verso, "YYYYMMDD"), v) << qPrintable(v) << verso;
    }
}

// Going in, an unknown word gives ? and a blank is kept. GRAN_BROLT has its own words, so attivata
// gives A but ATTIVO gives ?. Going out, the client decides the wording and what happens to a
// state it lacks: a becomes attivo for GOSK and A for ALFA, R becomes empty for ALFA and RIM for
// NORB, and NORB keeps the unknown x.
TEST_F(Trascodifiche, MeterStatesByClient)
{
    verifica({
        {"stato_contatore", "Sigillato", ALFA, ">", "", "S"},
        {"stato_contatore", "apr", ALFA, ">", "", "O"},
        {"stato_contatore", "rim", ALFA, ">", "", "R"},
        {"stato_contatore", "guasto", ALFA, ">", "", "?"},
        {"stato_contatore", "  ", ALFA, ">", "", "  "},
        {"stato_contatore", "attivata", GRAN_BROLT, ">", "", "A"},
        {"stato_contatore", "ATTIVO", GRAN_BROLT, ">", "", "?"},
        {"stato_contatore", "a", GOSK, "<", "", "attivo"},
        {"stato_contatore", "N", GOSK, "<", "", ""},
        {"stato_contatore", "a", ALFA, "<", "", "A"},
        {"stato_contatore", "R", ALFA, "<", "", ""},
        {"stato_contatore", "R", NORB, "<", "", "RIM"},
        {"stato_contatore", "x", NORB, "<", "", "x"},
        {"stato_contatore", "D", GRAN_BROLT, "<", "", "IN CORSO DI CESSAZIONE"},
        {"stato_contatore", " ", GOSK, "<", "", " "},
    });
}

// The two kinds of pairs fail differently. An unmatched supply falls back to the contract's
// fornitura_id, so LUCE becomes A for ALFA and E becomes G for GOSK, while an unmatched
// accessibility code such as P is returned as it came.
TEST_F(Trascodifiche, SupplyAndAccessibilityPairsOfTheContract)
{
    verifica({
        {"fornitura", "GAS", ALFA, ">", "", "G"},
        {"fornitura", "A", ALFA, "<", "", "H2O"},
        // A value no pair knows gives the contract's own supply kind, both ways.
        {"fornitura", "LUCE", ALFA, ">", "", "A"},
        {"fornitura", "E", GOSK, "<", "", "G"},
        // Entries not filled translate the empty code into the empty code.
        {"fornitura", "", ALFA, ">", "", ""},
        {"acc", "x", ALFA, ">", "", "A"},
        {"acc_nuova", "a", ALFA, "<", "", "X"},
        // Codes stored with small letters never match a value with letters.
        {"acc", "y", ALFA, ">", "", "y"},
        {"acc", "P", ALFA, "<", "", "P"},
        {"acc", "", ALFA, ">", "", ""},
    });
}

// The rule follows the client's name and not its id: WIB and VARMELOCCA are both client 16, yet
// CANT becomes Cantina for the first and stays CANT for the second. The form of the result differs
// too: JOV gets the id 503, FELSORBI the code B. For VOLPU the expected 20 is the client id, not
// the code Z or the description Zona.
TEST_F(Trascodifiche, MeterPlacesByClientRules)
{
    verifica({
        {"locazione", "CANT  ", WIB, ">", "", "Cantina"},
        {"locazione", "CANT", WIB, "<", "", "Cantina"}, // this client always decodes towards the program
        {"locazione", "K1", JOV, ">", "", "503"},
        {"locazione_nuova", " K1 ", JOV, ">", "", " K1 "},
        {"locazione", "502", FELSORBI, "<", "", "B"},
        {"locazione", "599", FELSORBI, "<", "", "LAST"},
        {"locazione", "503", ALFA, "<", "", "503"},
        // The earlier entry's code wins over the later entry whose id the value is.
        {"locazione", "504", GAMBRUZI, "<", "", "504"},
        {"locazione", "505", GAMBRUZI, "<", "", "Esterno"},
        {"locazione", "504", VOLPU, "<", "", "20"},
        {"locazione", "CANT", VARMELOCCA, ">", "", "CANT"},
        {"locazione", "   ", WIB, ">", "", "   "},
    });
    // Values left untranslated, such as 503 for ALFA, add nothing to the count either.
    EXPECT_EQ(port.count("#"), 0);
}

TEST_F(Trascodifiche, LocationDecoderAndDescriptions)
{
    // The name selects this decoder: as ACQUETORSIE the contract finds the place, while GAMBRUZI,
    // with the same client id 19, gets esterno back unchanged.
    contratto(ALFA, "ACQUETORSIE", 19);
    EXPECT_EQ(MySql::GetLocazioneDaUbicazione(ALFA, "esterno", "<"), "505");
    EXPECT_EQ(MySql::GetLocazioneDaUbicazione(ALFA, "505", ">"), "Esterno");
    EXPECT_EQ(MySql::GetLocazioneDaUbicazione(GAMBRUZI, "esterno", "<"), "esterno");
    EXPECT_EQ(MySql::DecodificaLocazione(GAMBRUZI, "505", "<"), "X");
    EXPECT_EQ(MySql::DecodificaLocazioneNuova(GAMBRUZI, "X", ">"), "Esterno");
    // A number that no entry has is returned without a trace on the port; abc, which is not a
    // number, is returned too but adds one to the count.
    EXPECT_EQ(MySql::DecodificaLocazione(GAMBRUZI, "999", "<"), "999");
    EXPECT_EQ(port.count("#"), 0);
    EXPECT_EQ(MySql::DecodificaLocazione(GAMBRUZI, "abc", "<"), "abc");
    EXPECT_EQ(port.count("#"), 1);
}

TEST_F(Trascodifiche, LocalityCodesCompareAsNumbersWhenBothAre)
{
    // Slot 2 holds a code that can match only as text, and slot 1000 lies beyond a long run of
    // empty slots that the search must cross. In slot 1, 007 and 7 are both numbers, so they
    // match.
    Fuzioni::TabellaLocalita[2] = {"A7", "Valle", "21"};
    Fuzioni::TabellaLocalita[1000] = {"99", "In fondo", "21"};
    verifica({
        {"localita", "007", CODIFICATA, ">", "", "Borgo Alto"},
        {"localita", "A7", CODIFICATA, ">", "", "Valle"},
        {"localita", "99", CODIFICATA, ">", "", "In fondo"},
        {"localita", "Valle", CODIFICATA, "<", "", "A7"},
        {"localita", "Sconosciuta", CODIFICATA, "<", "", "Sconosciuta"},
    });
    // The localities come from the table in memory, so even Sconosciuta, which is not found, sends
    // no request.
    EXPECT_TRUE(port.requests.isEmpty());
}

// The index matters when a rule needs the contract's record: 201 and -1 then give the value back,
// while segn1 with 0 still becomes empty because its rule does not depend on the contract.
TEST_F(Trascodifiche, AContractOutsideTheTableLeavesTheValue)
{
    // Created before the calls so that their messages are captured.
    zt::LogCatturato log;
    verifica({
        {"fornitura", "GAS", 201, ">", "", "GAS"},
        {"stato_contatore", "ATTIVO", -1, ">", "", "ATTIVO"},
        {"segn1", "0", -1, ">", "", ""},
    });
    EXPECT_TRUE(log.contiene("### Errore imprevisto nella trascodifica del campo fornitura con valore GAS [ indice "
                             "appalto fuori intervallo (201)]"));
    // Called directly, the supply function also returns the value, but the message logged has
    // another wording than the one that comes through Trascodifica.
    EXPECT_EQ(MySql::TrascodificaFornitura("GAS", ">", 201), "GAS");
    EXPECT_TRUE(log.contiene("### Errore in trascodifica fornitura [ indice appalto fuori intervallo (201) ]"));
}

TEST_F(Trascodifiche, CatalogueFieldsGoToTheCatalogueTranscoder)
{
    // A reference to the shared table, so the writes below change what the transcoder reads. SetUp
    // does not touch this table, hence the clearing of its entries first.
    auto &cat = caricamenti::TabellaCataloghi;
    for (auto &e : cat)
        e = {};
    cat[0].codice = "2";
    cat[1] = {71, "M1", "Marca uno", 13, "marca"};
    cat[2] = {72, "K4", "G4", 13, "classe"};
    // Moved after the last write, so that code which remembers a generation can tell that the
    // entries have changed.
    ++caricamenti::GenerazioneCataloghi;
    // Entry 71 belongs to client 13, which is ALFA's, so GOSK with client 11 gets 0. The option
    // picks the form of the result: none gives the description, CODICE gives M1, and CALNUM gives
    // 4 for the entry with G4.
    verifica({
        {"marca", "71", ALFA, "<", "", "Marca uno"},
        {"marca_nuova", "71", ALFA, "<", "CODICE", "M1"},
        {"classe_nuova", "72", ALFA, "<", "CALNUM", "4"},
        {"marca", "71", GOSK, "<", "", "0"},
        {"marca", "Marca uno", ALFA, ">", "", "71"},
    });
}
