// Importing the outside firm's result file: the released readings it names become read with the
// firm's values, the work order's read readings get their consumption and flags again, and a bad
// line, a header alone or a failed statement leaves every reading as it was.

#include "FixtureDumpa.h"

#include <QScopeGuard>

#include "support/TestFiles.h"
#include "support/TriggerDiProva.h"

#include "import/outside/Dumpa_Importazione.h"
#include "shared/files/TestoAnsi.h"
#include "startup/Versione_e_Aggiornamenti_Tabelle.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dumpa;

// Drives ImportaLetture with small files built line by line and compares the letture rows before
// and after. A test passes its lines to importa, which writes them through file and imports them
// into work order 12; the returned EsitoImportazione carries the counts on success and the box's
// title and text on failure. The expected rows depend on the seven readings the base fixture
// provides, and tests that loop over cases put the reading they look at back into a known state
// before each import.
class ImportazioneDumpa : public zt::DumpaDb {
protected:
    // Lines are joined and closed with CRLF. A second call with the same name targets the same
    // path, so each import sees only its own lines. The write is checked with EXPECT because
    // gtest's ASSERT macros cannot be used in a function that returns a value.
    QString file(const QStringList &righe, const QString &nome = "dumpa_to_tavrek_GIRO7.csv")
    {
        const QString percorso = cartella.path() + "/" + nome;
        EXPECT_TRUE(zt::writeFile(percorso, importazione::AdAnsi(righe.join("\r\n") + "\r\n")));
        return percorso;
    }
    EsitoImportazione importa(const QStringList &righe) { return ImportaLetture("12", 3, file(righe)); }
    QTemporaryDir cartella;
};

TEST_F(ImportazioneDumpa, TheReleasedReadingsBecomeReadWithTheFirmsValues)
{
    // The code "000123" finds reading 123, and " 17 " is stored without its spaces. Dates are
    // accepted with dashes or slashes and stored with slashes. The second line may leave its
    // reading empty because field 49 carries a cause.
    const EsitoImportazione e = importa({
        "LOTTO_LETTURA;SERVIZIO",
        zt::RigaDumpa({{4, "000123"},
                       {42, " 17 "},
                       {41, "15-03-2026 10:30"},
                       {51, "2020"},
                       {53, "N001"},
                       {55, "5"},
                       {59, QString::fromUtf8("l'accesso è ") + QString(120, 'x')},
                       {49, "BL"},
                       {50, "zz"}}),
        zt::RigaDumpa({{4, "124"}, {42, ""}, {49, "CC"}, {53, "N002"}, {51, " "}, {41, "01/04/2026 09:05"}}),
        zt::RigaDumpa({{4, "125"}, {42, "99"}}), // already read: untouched, still counted
        zt::RigaDumpa({{4, "126"}, {42, "3"}, {53, "N006]"}}),
    });
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    // The header is not counted: five lines in the file give 4.
    EXPECT_EQ(e.righe, 4);
    EXPECT_EQ(e.letture, 4); // 123, 124 and the two released 126
    EXPECT_EQ(e.Rapporto(), "Acquisizione letture da Dumpa terminata con 4 aggiornamenti.\r\nLetture modificate: 4");
    // The note is cut to 100 characters: the 12 of the opening text and 88 of the 120 x. The cause
    // "zz" is not a known one, so segn2 stays empty. A new serial carries the new year in
    // brackets, N001[2020], and keeps them empty when there is no year, N002[].
    const QStringList atteso = {
        QString::fromUtf8("1|LET|17|15/03/2026|10:30|2020|N001[2020]|5|BL||l'accesso è ") + QString(88, 'x'),
        "2|LET||01/04/2026|09:05||N002[]||CC||",
        "3|LET|9|01/01/2026|08:00||||VR||gia",
        "4|CAR" + QString(9, '|'),
        "5|LET|3|15/03/2026|10:30" + QString(6, '|'),
        "6|LET|3|15/03/2026|10:30" + QString(6, '|'),
        "7|ASS" + QString(9, '|'),
    };
    const QStringList righe = letture("id, stato, lettura, data_lettura, ora_lettura, anno_nuovo, matricola_nuova, "
                                      "cifre_nuove, segn1, segn2, nota");
    EXPECT_EQ(righe, atteso);
}

TEST_F(ImportazioneDumpa, TheYearAndSerialRulesAsTheStoredValuesAre)
{
    struct Caso {
        const char *nome;
        QString anno, matricola; // stored
        QMap<int, QString> campi;
        const char *annoNuovo, *matricolaNuova;
    };
    // A year is taken only if it differs from a stored year other than 0. A serial is unchanged
    // when the stored one equals serial and year run together: N1 with 2020 against the stored
    // N12020 gives no new serial, though the year itself is still taken.
    const Caso casi[] = {
        {"anno diverso", "2010", "M001", {{51, "2020"}}, "2020", ""},
        {"anno uguale", "2020", "M001", {{51, "2020"}}, "", ""},
        {"anno memorizzato vuoto", "0", "M001", {{51, "2020"}}, "", ""},
        {"matricola con anno", "2010", "M001", {{51, "2020"}, {53, "N1"}}, "2020", "N1[2020]"},
        {"matricola uguale a matricola e anno", "2010", "N12020", {{51, "2020"}, {53, "N1"}}, "2020", ""},
        {"matricola senza anno", "2010", "M001", {{53, "N1"}}, "", "N1[]"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // The previous case left reading 1 as LET, and a reading already read is not touched, so
        // it goes back to ASS with both results emptied.
        exec(siteDb(), "update letture set stato = 'ASS', anno_nuovo = '', matricola_nuova = '', anno = " + c.anno +
                           ", matricola = '" + c.matricola + "' where id = 1");
        QMap<int, QString> campi = c.campi;
        // The line's own serial differs from the stored one in every case, so the outcome can only
        // come from comparing with the stored value.
        campi[13] = "MX";
        ASSERT_TRUE(importa({zt::RigaDumpa(campi)}).ok);
        EXPECT_EQ(letture("anno_nuovo, matricola_nuova").first(), QString(c.annoNuovo) + "|" + c.matricolaNuova);
    }
}

TEST_F(ImportazioneDumpa, FlagsAndConsumptionAreRecomputedAsNumbers)
{
    // Reading 3 (read before): 9 against a previous 10 is below it, though "9" > "10" as text.
    ASSERT_TRUE(importa({zt::RigaDumpa({{4, "123"}, {42, "25"}}), zt::RigaDumpa({{4, "124"}, {42, "7"}}),
                         zt::RigaDumpa({{4, "126"}, {42, "1"}})})
                    .ok);
    // Reading 2 has neither a previous reading nor bounds, 5 and 6 no bounds: their flags stay empty.
    EXPECT_EQ(letture("id, flag, consumo"), (QStringList{"1|A|20", "2||0", "3|I|-1", "4||", "5||0", "6||0", "7||"}));
}

// The letter of each rule, and a rule whose values hold no digit empties what the rules before it gave.
TEST_F(ImportazioneDumpa, TheFlagFollowsTheFirmsOrderOfRules)
{
    // Where two rules apply, 4 is below both the minimum 5 and the previous 10 and gets I, not B;
    // 31 is below the previous 40 but above the maximum 30 and gets A, not I. A reading equal to
    // the previous one is still L. An empty maximum clears the flag of 15, while an empty minimum
    // does not stop 8 from getting I.
    const struct {
        const char *lettura, *precedente, *minimo, *massimo, *flag;
    } casi[] = {
        {"15", "10", "5", "30", "L"},  {"31", "10", "5", "30", "A"}, {"8", "10", "5", "30", "I"},
        {"12", "10", "13", "30", "B"}, {"4", "10", "5", "30", "I"},  {"31", "40", "5", "30", "A"},
        {"15", "10", "5", "", ""},     {"8", "10", "", "30", "I"},   {"15", "", "5", "30", ""},
        {"ABC", "10", "5", "30", ""},  {"10", "10", "5", "30", "L"}, {"9", "10", "5", "300", "I"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.lettura) + "/" + c.precedente + "/" + c.minimo + "/" + c.massimo);
        // The flag starts as X, a letter no rule gives, so a flag the import had not recomputed
        // would show.
        exec(siteDb(), QString("update letture set stato = 'LET', lettura = '%1', lettura_precedente_ente = '%2', "
                               "letmin = '%3', letmax = '%4', flag = 'X' where id = 3")
                           .arg(c.lettura, c.precedente, c.minimo, c.massimo));
        // From the second case on reading 123 is already read, so the import changes no reading
        // and must still recompute the flags of the whole work order.
        ASSERT_TRUE(importa({zt::RigaDumpa({{4, "123"}, {42, "25"}})}).ok);
        EXPECT_EQ(righe("select flag from letture where id = 3"), QStringList{c.flag});
    }
}

// A reading an export run has taken (claimed beside the table, still LET in it) is left as the run
// read it, as a SEL one was: its flag and consumption are not recomputed under the run.
TEST_F(ImportazioneDumpa, AReadingAnExportHasTakenIsNotRecomputed)
{
    exec(siteDb(), Versione_e_Aggiornamenti::Tabelle::LettureInSpedizione);
    // The guard removes the claim even when a failed ASSERT leaves the test early, so that it
    // cannot hold back reading 3 in a later test.
    const auto pulisci = qScopeGuard([this] { exec(siteDb(), "delete from letture_in_spedizione"); });
    exec(siteDb(), "insert into letture_in_spedizione (id_lettura, presa, corsa, progressivo) values"
                   " (3, 'zux_spedizione_prova_7', 'c', 12)");
    ASSERT_TRUE(importa({zt::RigaDumpa({{4, "123"}, {42, "25"}})}).ok);
    EXPECT_EQ(letture("id, flag, consumo"), (QStringList{"1|A|20", "2||", "3|L|-1", "4||", "5||", "6||", "7||"}));
}

TEST_F(ImportazioneDumpa, ASecondRunOfTheSameFileChangesNoReading)
{
    const QStringList righe = {zt::RigaDumpa({{4, "123"}, {42, "25"}}), zt::RigaDumpa({{4, "124"}, {42, "7"}})};
    ASSERT_TRUE(importa(righe).ok);
    const QStringList dopo = letture("*");
    const EsitoImportazione e = importa(righe);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.righe, 2);
    // Both lines are counted again, but their readings are LET after the first run and no longer
    // open to change.
    EXPECT_EQ(e.letture, 0);
    EXPECT_EQ(letture("*"), dopo);
}

TEST_F(ImportazioneDumpa, NothingIsWrittenWhenTheFileCannotBeApplied)
{
    const QStringList prima = letture("*");
    QStringList buone;
    for (int i = 0; i < 6; ++i)
        buone << zt::RigaDumpa({{4, "123"}});
    struct Caso {
        const char *nome;
        QStringList righe;
        const char *titolo;
        QString testo;
    };
    const Caso casi[] = {
        {"riga 7 errata", buone + QStringList{zt::RigaDumpa({{2, "GAS"}})}, "Zux 4",
         QString::fromUtf8("File .csv (letture da Dumpa) presenta una formattazione errata nel campo: 2\r\nIl campo n° "
                           "2 contiene il valore GAS che non è gestito.\r\nImpossibile proseguire. La funzione viene "
                           "terminata")},
        {"solo intestazione",
         {"LOTTO_LETTURA;SERVIZIO"},
         "Acquisizione Letture",
         QString::fromUtf8("Il file non contiene letture: nessuna lettura è stata aggiornata")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const EsitoImportazione e = importa(c.righe);
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.titolo, c.titolo);
        EXPECT_EQ(e.testo, c.testo);
        EXPECT_EQ(letture("*"), prima);
    }
    // A statement refused halfway: the lines already applied go back too.
    zt::TriggerDiProva guasto(siteDb(), "guasto_dumpa",
                              "before update on letture for each row begin if new.codice_utente = 124 then signal "
                              "sqlstate '45000' set message_text = 'rifiutato dalla prova'; end if; end");
    const EsitoImportazione e = importa({zt::RigaDumpa({{4, "123"}}), zt::RigaDumpa({{4, "124"}})});
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.tipo, "#");
    EXPECT_TRUE(e.testo.endsWith(QString::fromUtf8("nessuna lettura è stata aggiornata"))) << e.testo.toStdString();
    EXPECT_EQ(letture("*"), prima);
    EXPECT_FALSE(ImportaLetture("12", 3, cartella.path() + "/manca.csv").ok);
}
