// The outside firm's result lines as the check reads them: each field's checks in order, the field
// count, the older layout, the cause codes kept, and the work order a result file answers.

#include "FixtureDumpa.h"

#include "import/outside/Dumpa_Righe.h"

#include <gtest/gtest.h>

using namespace dumpa;

namespace {

// Feeds single result lines to the two format checks, then tests the cause codes, the header test
// and the search for the work order. A CasoRiga names the fields to change in an otherwise good
// line, and the check must stop at the first wrong one and report it. Field numbers in campi and
// in the messages start at 1, while campoerrato starts at 0, so a fault in field 2 is reported as
// 1. Only the work order search needs a database.
struct CasoRiga {
    const char *nome;
    QMap<int, QString> campi;
    bool ok;
    int campoerrato;
    const char *messaggio;
};

} // namespace

TEST(RigheDumpa, EachFieldsChecksInOrderWithTheirMessages)
{
    const QString lungo256(256, 'x');
    // Several cases fix the order of checks within a field. " h2o" has four characters, so its
    // length is reported before its value is looked at, while "h2o" passes whatever its case.
    // "31-02-2026" has the right length and fails only as a date.
    const CasoRiga casi[] = {
        {"buona", {}, true, 56, ""},
        {"lotto lungo", {{1, QString(17, 'L')}}, false, 0, "Il campo n° 1 dev'essere lungo al massimo 16 caratteri ."},
        {"servizio con uno spazio: la lunghezza prima del valore",
         {{2, " h2o"}},
         false,
         1,
         "Il campo n° 2 dev'essere lungo 3 caratteri."},
        {"servizio minuscolo", {{2, "h2o"}}, true, 56, ""},
        {"servizio non gestito", {{2, "GAS"}}, false, 1, "Il campo n° 2 contiene il valore GAS che non è gestito."},
        {"codice non numerico", {{4, "12A"}}, false, 3, "Il campo n° 4 dev'essere numerico."},
        {"codice lungo",
         {{4, "123456789012"}},
         false,
         3,
         "Il campo n° 4 dev'essere numerico e lungo al massimo 11 caratteri."},
        {"campo 5 lungo", {{5, lungo256}}, false, 4, "Il campo n° 5 dev'essere lungo al massimo 255 caratteri."},
        {"matricola vuota", {{13, "  "}}, false, 12, "Il campo n° 13 non può essere vuoto."},
        {"campo 16 non numerico", {{16, "x"}}, false, 15, "Il campo n° 16 dev'essere numerico."},
        {"data corta", {{40, "1-2-2026"}}, false, 39, "Il campo n° 40 dev'essere lungo 10 caratteri."},
        {"data non data", {{40, "31-02-2026"}}, false, 39, "Il campo n° 40 dev'essere una data."},
        {"data e ora corte",
         {{41, "15-03-2026"}},
         false,
         40,
         "Il campo n° 41 dev'essere lungo 16 caratteri. Deve contenere la data e l'ora nel formato GG-MM-AAAA HH:MM"},
        {"data e ora con barre", {{41, "15/03/2026 10:30"}}, true, 56, ""},
        {"data e ora non data", {{41, "32-03-2026 10:30"}}, false, 40, "Il campo n° 41 dev'essere una data."},
        {"lettura vuota senza causale",
         {{42, " "}},
         false,
         41,
         "Il campo lettura deve avere una causale se non valorizzato."},
        {"lettura vuota con causale nel 50", {{42, ""}, {50, "VR"}}, true, 56, ""},
        {"anno corto", {{51, "201"}}, false, 50, "Il campo n° 51 dev'essere lungo 4 caratteri."},
        {"anno non numerico", {{51, "20x1"}}, false, 50, "Il campo n° 51 dev'essere numerico."},
        {"fabbricante non numerico", {{52, "ab"}}, false, 51, "Il campo n° 52 dev'essere numerico."},
        {"matricola rilevata uguale a meno degli spazi",
         {{53, " M001 "}},
         false,
         52,
         "Il campo matricola_ril dev'essere diversa dal campo matricola."},
        {"cifre di uno spazio", {{55, " "}}, false, 54, "Il campo n° 55 dev'essere numerico."},
        {"collocazione uguale",
         {{17, "CANTINA"}, {56, "CANTINA "}},
         false,
         55,
         "Il campo collocazione se rilevata dev'essere differente dal campo importato."},
        {"operatore vuoto", {{57, ""}}, false, 56, "Il campo operatore n° 57 dev'essere valorizzato."},
        {"operatore di uno spazio", {{57, " "}}, true, 56, ""},
    };
    for (const CasoRiga &c : casi) {
        SCOPED_TRACE(c.nome);
        // RigaDumpa supplies the good line and the case replaces only its own fields, so the
        // reported fault can only come from them.
        const EsitoRiga e = FileDaDUMPA_2021_FormattatoOk(zt::RigaDumpa(c.campi));
        EXPECT_EQ(e.ok, c.ok);
        // For an accepted line campoerrato is not compared; the 56 in those rows is not a
        // requirement of the test.
        if (!c.ok) {
            EXPECT_EQ(e.campoerrato, c.campoerrato);
        }
        EXPECT_EQ(e.messaggio, QString::fromUtf8(c.messaggio));
    }
}

// A line must split into exactly 65 pieces before any field is looked at. One more ";" gives 66
// and cutting after piece 63, counted from 0, gives 64; both are refused.
TEST(RigheDumpa, TheFieldCountComesFirst)
{
    struct Caso {
        QString riga;
        bool ok;
    };
    const Caso casi[] = {{"", false}, {zt::RigaDumpa() + ";", false}, {zt::RigaDumpa().section(';', 0, 63), false}};
    for (const Caso &c : casi) {
        const EsitoRiga e = FileDaDUMPA_2021_FormattatoOk(c.riga);
        EXPECT_FALSE(e.ok);
        // With the wrong number of pieces there is no single field to blame, so campoerrato is the
        // number of fields, 64, and the message quotes the whole line.
        EXPECT_EQ(e.campoerrato, 64);
        EXPECT_EQ(e.messaggio, "La riga del file: " + c.riga + " non contiene tutti i 64 campi previsti.");
    }
    // 64 fields and a closing ";" are the 65 pieces.
    QStringList f = zt::RigaDumpa().split(';');
    // The piece after the last ";" may be empty: it only shows that field 64 was closed.
    f[64] = "";
    EXPECT_TRUE(FileDaDUMPA_2021_FormattatoOk(f.join(';')).ok);
}

namespace {

// Builds a good line of the older layout: 50 pieces joined by 49 separators, that is 49 fields and
// an empty piece after the closing ";". Keys are field numbers from 1 to 50, and one outside that
// range would index past the list.
QString rigaVecchia(const QMap<int, QString> &campi = {})
{
    QStringList f(50);
    const QMap<int, QString> base = {
        {1, "1"},         {2, "1234567890"}, {3, "123"},       {4, "1234"}, {5, "12345"}, {6, "123456"}, {7, "1234"},
        {37, "20260315"}, {38, "103000"},    {39, "12345678"}, {40, "123"}, {45, "NA"},   {46, "E"}};
    for (auto it = base.begin(); it != base.end(); ++it)
        f[it.key() - 1] = it.value();
    // Applied after the base values, so that a case can override them, also with an empty string.
    for (auto it = campi.begin(); it != campi.end(); ++it)
        f[it.key() - 1] = it.value();
    return f.join(';');
}

} // namespace

TEST(RigheDumpa, TheOlderLayoutsChecks)
{
    // Some fields depend on each other: 39 is left unchecked when 40 is C, and a filled 47 makes
    // 48 compulsory, so the fault is reported at index 47, the missing field, and not at the
    // filled one. An impossible date such as 20260230, or an hour such as 25 in 256000, is refused
    // even though its length is right.
    const CasoRiga casi[] = {
        {"buona", {}, true, 48, ""},
        {"campo 1 lungo", {{1, "12"}}, false, 0, "Il campo n° 1 dev'essere numerico e lungo al massimo un carattere ."},
        {"campo 3 non numerico", {{3, "1x"}}, false, 2, "Il campo n° 3 dev'essere numerico."},
        {"campo 6 lungo",
         {{6, "1234567"}},
         false,
         5,
         "Il campo n° 6 dev'essere numerico e lungo al massimo 6 caratteri."},
        {"campo 18 lungo", {{18, "123456"}}, false, 17, "Il campo n° 18 dev'essere lungo al massimo 5 caratteri."},
        {"campo 25 senza test numerico", {{25, "abcd"}}, true, 48, ""},
        {"data impossibile", {{37, "20260230"}}, false, 36, "Il campo n° 37 dev'essere una data nel formato AAAAMMGG"},
        {"ora impossibile", {{38, "256000"}}, false, 37, "Il campo n° 38 dev'essere una data nel formato HHMMSS"},
        {"39 non controllato con 40 C", {{39, "abc"}, {40, "C"}}, true, 48, ""},
        {"39 non numerico",
         {{39, "abc"}},
         false,
         38,
         "Il campo n° 39 dev'essere numerico e al massimo lungo 8 caratteri."},
        {"causale 43 non prevista", {{43, "ZZ"}}, false, 42, "Il campo n° 43 contiene il valore: ZZ non previsto."},
        {"esito 45 vuoto", {{45, ""}}, false, 44, "Il campo n° 45 contiene il valore:  non previsto."},
        {"46 di uno spazio", {{46, " "}}, true, 48, ""},
        {"46 lungo", {{46, "EE"}}, false, 45, "Il campo n° 46 ha più caratteri."},
        {"fascia mancante",
         {{47, "1234567890123456"}},
         false,
         47,
         "Il campo n° 48 >fascia oraria 218< dev'essere valorizzato."},
        {"passaggio non data",
         {{49, "20261301"}},
         false,
         48,
         "Il campo n° 49 >data_passaggio 218< dev'essere una data nel formato AAAAMMGG"},
    };
    for (const CasoRiga &c : casi) {
        SCOPED_TRACE(c.nome);
        const EsitoRiga e = FileDaDUMPAFormattatoOk(rigaVecchia(c.campi));
        EXPECT_EQ(e.ok, c.ok);
        if (!c.ok) {
            EXPECT_EQ(e.campoerrato, c.campoerrato);
        }
        EXPECT_EQ(e.messaggio, QString::fromUtf8(c.messaggio));
    }
    // Two pieces instead of 50: the count is checked first here too, and campoerrato is the
    // layout's 49 fields.
    const EsitoRiga corta = FileDaDUMPAFormattatoOk("1;2");
    EXPECT_EQ(corta.campoerrato, 49);
    EXPECT_EQ(corta.messaggio, "La riga del file: 1;2 non contiene tutti i 49 campi previsti.");
}

// A code is returned unchanged or replaced by an empty string. The match is on the whole text,
// without trimming or ignoring case, so "vr", " VR" and the shortened "PBLO" all come back empty.
TEST(RigheDumpa, OnlyTheFirmsCausesAreKeptExactly)
{
    for (const char *c : {"VR", "BL", "CC", "CG", "CL", "CP", "CS", "LE", "PL",    "PO",   "A",
                          "I",  "N",  "ME", "CA", "P1", "NF", "PE", "SD", "PBLOC", "LSCAR"})
        EXPECT_EQ(CodificaCausaleDUMPAinZUX(c), c);
    for (const char *c : {"vr", "XX", "", "PBLO", " VR"})
        EXPECT_EQ(CodificaCausaleDUMPAinZUX(c), "") << c;
    // The header is recognised in any case, but a first field that merely begins with LOTTO is
    // taken as data.
    EXPECT_TRUE(IsIntestazione("lotto_lettura;servizio"));
    EXPECT_FALSE(IsIntestazione("LOTTO1;H2O"));
}

// Adds nothing to DumpaDb; gtest does not allow TEST and TEST_F in one suite, so the database test
// needs a suite name of its own.
class LavorazioneDumpaDb : public zt::DumpaDb {};

TEST_F(LavorazioneDumpaDb, TheNewestWorkOrderOfClientOneThatImportedTheFile)
{
    // Orders 12 and 11 both imported a GIRO7 file. Order 11 has the higher lavorazione_id, 10, and
    // the later caricofile row, so only a choice by lavorazione_progressivo gives 12. Order 13 is
    // newer still but belongs to another file, and 14 belongs to client 2.
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_progressivo, ente) values "
                   "(7, 12, 1), (8, 13, 1), (9, 14, 2), (10, 11, 1)");
    exec(siteDb(), "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome) values "
                   "(1, 12, 'TWY_TO_DUMPA_GIRO7.csv'), (2, 11, 'twy_to_dumpa_giro7.CSV'), "
                   "(3, 14, 'TWY_TO_DUMPA_GIRO8.csv'), (4, 13, 'ALTRO.csv')");
    // The result file is tied to the imported one by the part of the name after the prefix:
    // dumpa_to_tavrek_GIRO7.csv answers TWY_TO_DUMPA_GIRO7.csv.
    const LavorazioneDumpa l = IndividuaLavorazioneDUMPA("dumpa_to_tavrek_GIRO7.csv");
    EXPECT_EQ(l.numero, "12");
    EXPECT_EQ(l.id, "7");
    // Another client's file and a name nobody imported.
    EXPECT_EQ(IndividuaLavorazioneDUMPA("dumpa_to_tavrek_GIRO8.csv").numero, "0");
    // Finding nothing is reported as the number "0", not as an empty string.
    EXPECT_EQ(IndividuaLavorazioneDUMPA("dumpa_to_tavrek_NESSUNO.csv").numero, "0");
    // The globals of the work order open in the main window stay as they were.
    EXPECT_EQ(main_prg::LavorazioneCorrente, "12");
    EXPECT_EQ(main_prg::IdLavorazioneCorrente, "7");
}
