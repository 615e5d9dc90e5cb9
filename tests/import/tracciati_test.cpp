/*
 * Checks the life of a contract's import layout: validating it, saving it, reading it back,
 * pasting it onto another contract, deleting it and exporting it. The database tests share a
 * fixture with three contracts that have no layout; they write through the tracciati functions and
 * then read the tables with plain SQL, so a wrong write cannot be hidden by a matching wrong read.
 * Fields are stored by position and the unique key as a list of those positions, which ties the
 * key to the order of the fields. Failures are provoked by a trigger named guasto, which has to be
 * created after the data it would refuse.
 */
#include "support/ProgramDb.h"

#include "import/setup/Tracciati.h"
#include "platform/Spreadsheet.h"
#include "startup/Caricamenti.h"

#include <QFile>
#include <QTemporaryDir>

using tracciati::Campo;

namespace {

// Builds a grid row in memory. Names starting with NEW_ get no type or nullability, since they are
// not readings columns; the others get the same fixed type whatever the real column is, which the
// CSV check at the end relies on.
Campo campo(const QString &nome, const QString &colonna, const QString &lunghezza, const QString &inout = "IN",
            const QString &lenOut = "", const QString &alias = "")
{
    Campo c;
    c.campo = nome;
    c.alias = alias;
    c.colonna = colonna;
    c.lunghezza = lunghezza;
    c.tipo = nome.startsWith("NEW_") ? QString() : QStringLiteral("varchar(20)");
    c.nullo = nome.startsWith("NEW_") ? QString() : QStringLiteral("NO");
    c.inout = inout;
    c.len_out = lenOut;
    return c;
}

// Three adjacent slices of a fixed-width record: characters 1 to 14, 15 to 24 and 25 to 29. Their
// positions 1, 2 and 3 are what the stored keys below refer to.
QList<Campo> treCampi()
{
    return {campo("pdr", "1", "14"), campo("matricola", "15", "10", "IN/OUT", "10"),
            campo("extra", "25", "5", "IN", "", "zona")};
}

} // namespace

class TracciatiDb : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        // Field names are checked against the columns of the readings table, so its structure has
        // to be loaded before any layout is validated. A failure here ends the set-up, and the
        // test body is not run.
        ASSERT_TRUE(caricamenti::CaricaStrutturaLetture());
        for (const char *t :
             {"tracciato", "chiave_univoca", "codifica_fornitura", "codifica_accessibilita", "appalto", "ente"})
            exec(mainDb(), QString("delete from %1").arg(t));
        // A trigger left by an interrupted run would refuse writes that these tests expect to
        // succeed.
        exec(mainDb(), "drop trigger if exists guasto");
        // A ladder column that the layout save writes.
        exec(mainDb(), "alter table appalto add column if not exists localita_in_nome_file tinyint(1) default 0");
        exec(mainDb(), "insert into ente (ente_id, ente_nome) values (1, 'ACQUE'), (2, 'GAS NORD')");
        // The three contracts start with the layout flag at 0, so a 1 read later was written by
        // the code under test.
        exec(mainDb(), "insert into appalto (appalto_id, appalto_ente_id, appalto_fornitura, appalto_pattern, "
                       "appalto_righe_di_intestazione, appalto_righe_di_intestazione_out, numero_segnalazioni, "
                       "appalto_esiste_tracciato) values (1, 1, 'A', '*.txt', 0, 0, 0, 0), "
                       "(2, 2, 'G', '*.CSV', 0, 0, 0, 0), (3, 2, 'G', '*.txt', 0, 0, 0, 0)");
    }
    void TearDown() override
    {
        // Dropped here as well, because a test that stops at a fatal check never reaches its own
        // drop.
        exec(mainDb(), "drop trigger if exists guasto");
        zt::ProgramDbTest::TearDown();
    }

    // The stored fields of a contract as "ordine:campo:colonna:lunghezza:len_out" in position order.
    QString campiSalvati(int appalto)
    {
        // concat_ws skips NULLs, so an output length stored as NULL would give "1:pdr:1:14"
        // without the final ":0". A contract with no fields reads as an empty string.
        return scalar(mainDb(), QString("select group_concat(concat_ws(':', tracciato_ordine, tracciato_campo, "
                                        "tracciato_colonna, tracciato_lunghezza, tracciato_len_out) order by "
                                        "tracciato_ordine separator '|') from tracciato where tracciato_appalto_id=%1")
                                    .arg(appalto));
    }
    // The key is stored as field positions separated by commas, in the order of the key and not of
    // the fields.
    QString chiave(int appalto)
    {
        return scalar(mainDb(),
                      QString("select chiave_univoca_chiave from chiave_univoca where chiave_univoca_appalto_id=%1")
                          .arg(appalto));
    }
    // Pairs are listed by id, that is in the order they were inserted, so a copy must also keep
    // the order of its source.
    QString coppie(const QString &tabella, int appalto)
    {
        return scalar(mainDb(), QString("select group_concat(concat(ente, '>', zux) order by id separator ',') from %1 "
                                        "where appalto_id=%2")
                                    .arg(tabella)
                                    .arg(appalto));
    }
    QString esiste(int appalto)
    {
        return scalar(mainDb(),
                      QString("select appalto_esiste_tracciato from appalto where appalto_id=%1").arg(appalto));
    }
    // Saves the three fields with the key matricola, pdr, which is stored as "2,1". A failed
    // assertion returns from this helper only; the calling test goes on.
    void salvaTre(int appalto)
    {
        const tracciati::Esito e = tracciati::SalvaTracciato(appalto, treCampi(), {"matricola", "pdr"}, {});
        ASSERT_TRUE(e.ok) << e.testo.toStdString();
    }
};

TEST_F(TracciatiDb, SaveStoresPositionsInGridOrderTheKeyAndTheSettings)
{
    // The stale order cell and the empty output length are set on purpose. The first must be
    // ignored, so pdr is stored at position 1 and not 7.
    QList<Campo> campi = treCampi();
    campi[0].ordine = "7"; // the grid's order cells do not count: positions are 1 to n
    campi[1].len_out = ""; // an empty output length is stored as 0
    const tracciati::Esito e = tracciati::SalvaTracciato(1, campi, {"extra", "pdr"}, {3, 2, 1});
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(campiSalvati(1), "1:pdr:1:14:0|2:matricola:15:10:0|3:extra:25:5:0");
    // The key was given as extra, pdr: extra is at position 3 and pdr at 1.
    EXPECT_EQ(chiave(1), "3,1");
    // The first value is the layout flag set by the save; the others are the three settings 3, 2
    // and 1 in the order they were passed.
    EXPECT_EQ(scalar(mainDb(), "select concat_ws(',', appalto_esiste_tracciato, appalto_righe_di_intestazione, "
                               "numero_segnalazioni, localita_in_nome_file) from appalto where appalto_id=1"),
              "1,3,2,1");

    // Read back: fields in position order and the key as names.
    QList<Campo> letti;
    QStringList nomi;
    ASSERT_TRUE(tracciati::LeggiTracciato(1, letti, nomi));
    ASSERT_EQ(letti.size(), 3);
    EXPECT_EQ(letti[2].alias, "zona");
    EXPECT_EQ(letti[1].inout, "IN/OUT");
    EXPECT_FALSE(letti[0].id.isEmpty());
    // The stored "3,1" turns back into names in key order, not in field order.
    EXPECT_EQ(nomi, (QStringList{"extra", "pdr"}));

    // Deleting the first field and saving again renumbers the rest; the key follows its field.
    letti.removeFirst();
    // The fields just read back are saved again. With pdr gone, extra moves from position 3 to 2,
    // so a key of "3" would name a field that no longer exists.
    ASSERT_TRUE(tracciati::SalvaTracciato(1, letti, {"extra"}, {}).ok);
    EXPECT_EQ(campiSalvati(1), "1:matricola:15:10:0|2:extra:25:5:0");
    EXPECT_EQ(chiave(1), "2");
}

TEST_F(TracciatiDb, AStoredKeyNamingAMissingPositionReadsAsAnEmptyName)
{
    salvaTre(1);
    // Only positions 1 to 3 exist. The 4 gives an empty name instead of being dropped, so
    // matricola stays second in the key.
    exec(mainDb(), "update chiave_univoca set chiave_univoca_chiave='4,2' where chiave_univoca_appalto_id=1");
    QList<Campo> letti;
    QStringList nomi;
    ASSERT_TRUE(tracciati::LeggiTracciato(1, letti, nomi));
    EXPECT_EQ(nomi, (QStringList{"", "matricola"}));
}

// A failure at any step of a write undoes the whole command: the stored layout stays as it was.
struct Guasto {
    const char *descrizione;
    const char *trigger; // the failing statement, injected as a trigger
};

// Joins the database fixture with the failing statement as a parameter, so the same test runs once
// for each trigger.
class TracciatiGuasti : public TracciatiDb, public ::testing::WithParamInterface<Guasto> {};

TEST_P(TracciatiGuasti, SaveFailingMidwayLeavesTheOldLayoutIntact)
{
    // The old layout must be in place before the trigger exists, or this save would be refused as
    // well.
    salvaTre(1);
    const QString prima = campiSalvati(1);
    // The value 5 is neither the starting 0 nor the 0 passed to the save below, so finding it
    // again proves that the settings were left alone. It has to be written before the trigger,
    // because one of the triggers refuses updates of this table.
    exec(mainDb(), "update appalto set appalto_righe_di_intestazione=5 where appalto_id=1");
    exec(mainDb(), QString::fromLatin1(GetParam().trigger));

    // Only the second field has the alias "guasto". The field trigger therefore lets the first one
    // in and fails on the next, when part of the new layout is already written.
    QList<Campo> nuovi = {campo("utente", "1", "30"), campo("extra", "31", "4", "IN", "", "guasto"),
                          campo("matricola", "35", "10")};
    const tracciati::Esito e = tracciati::SalvaTracciato(1, nuovi, {"utente"}, {0, 0, 0});
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.tipo, "#");
    EXPECT_FALSE(e.testo.isEmpty());
    // The new layout differs from the old one in fields and key, so equality here means that the
    // old rows came back, not that similar ones were written.
    EXPECT_EQ(campiSalvati(1), prima);
    EXPECT_EQ(chiave(1), "2,1");
    EXPECT_EQ(scalar(mainDb(), "select appalto_righe_di_intestazione from appalto where appalto_id=1"), "5");
}

INSTANTIATE_TEST_SUITE_P(
    Passi, TracciatiGuasti,
    ::testing::Values(
        Guasto{"field insert",
               "create trigger guasto before insert on tracciato for each row begin if new.tracciato_alias = 'guasto' "
               "then signal sqlstate '45000' set message_text = 'guasto'; end if; end"},
        Guasto{"key insert", "create trigger guasto before insert on chiave_univoca for each row signal sqlstate "
                             "'45000' set message_text = 'guasto'"},
        Guasto{"contract flag", "create trigger guasto before update on appalto for each row signal sqlstate "
                                "'45000' set message_text = 'guasto'"}),
    [](const auto &caso) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "field
        // insert" becomes "field_insert".
        std::string n = caso.param.descrizione;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

// The file type comes last with a default, so only the rows that depend on it need to give one.
struct CasoValidazione {
    const char *descrizione;
    int appalto;
    QList<Campo> campi;
    QStringList chiave;
    const char *pattern;
    const char *atteso; // part of the refusal's text; empty: accepted
    int fileTipo = 1;
};

TEST_F(TracciatiDb, ValidationRefusesWhatTheReaderCouldNotLoad)
{
    // One field over the limit of 200 that the refusal names.
    QList<Campo> duecentouno;
    for (int i = 0; i < 201; ++i)
        duecentouno << campo("pdr", QString::number(i + 1), "1");
    // Whether column 0 is accepted depends on the pattern and the file type together. It is
    // refused for *.txt with type 1 and for *.xlsx with type 4, and accepted for *.CSV, for *.XLS
    // with type 4 and for *.txt with type 6. Length 0 is likewise refused in a fixed-width input
    // field and accepted in a *.csv layout. Each refused row breaks one rule and expects a piece
    // of text that belongs to it, so a refusal for another reason fails the row.
    const CasoValidazione casi[] = {
        {"no contract open", 0, treCampi(), {"pdr"}, "*.txt", "Prego aprire prima un tracciato"},
        {"no fields", 1, {}, {"pdr"}, "*.txt", "Nessun tracciato da salvare"},
        {"no key", 1, treCampi(), {}, "*.txt", "Non hai definito la chiave univoca"},
        {"negative start column", 1, {campo("pdr", "-1", "14")}, {"pdr"}, "*.csv", "colonna di inizio [-1]"},
        {"column 0 in a fixed-width layout", 1, {campo("pdr", "0", "14")}, {"pdr"}, "*.txt", "colonna di inizio [0]"},
        {"column 0 with an upper-case CSV pattern", 1, {campo("pdr", "0", "14")}, {"pdr"}, "*.CSV", ""},
        {"non-numeric column", 1, {campo("pdr", "a1", "14")}, {"pdr"}, "*.txt", "colonna di inizio [a1]"},
        {"negative length", 1, {campo("pdr", "1", "-2")}, {"pdr"}, "*.txt", "lunghezza [-2]"},
        {"non-numeric output length",
         1,
         {campo("pdr", "1", "14", "OUT", "dieci")},
         {"pdr"},
         "*.txt",
         "lunghezza in uscita [dieci]"},
        {"decimal output length", 1, {campo("pdr", "1", "14", "OUT", "2,5")}, {"pdr"}, "*.txt", "lunghezza in uscita"},
        {"unknown readings column",
         1,
         {campo("pdr_x", "1", "14")},
         {"pdr_x"},
         "*.txt",
         "non è una colonna della tabella letture"},
        {"empty field name", 1, {campo("", "1", "14")}, {""}, "*.txt", "non è una colonna della tabella letture"},
        {"pseudo-field and extra slice",
         1,
         {campo("NEW_totale", "1", "0", "OUT", "8"), campo("extra", "1", "3")},
         {"extra"},
         "*.txt",
         ""},
        {"key names a field no longer there",
         1,
         treCampi(),
         {"utente"},
         "*.txt",
         "La chiave univoca non riconosce più il campo utente"},
        {"more than 200 fields", 1, duecentouno, {"pdr"}, "*.txt", "al massimo 200 campi"},
        {"column 0 in a spreadsheet layout", 1, {campo("pdr", "0", "14")}, {"pdr"}, "*.XLS", "", 4},
        {"column 0 in assembled rows", 1, {campo("pdr", "0", "14")}, {"pdr"}, "*.txt", "", 6},
        {"column 0 in a spreadsheet cut by position",
         1,
         {campo("pdr", "0", "14")},
         {"pdr"},
         "*.xlsx",
         "colonna di inizio [0]",
         4},
        {"length 0 of a fixed-width input field",
         1,
         {campo("pdr", "3", "0", "IN/OUT")},
         {"pdr"},
         "*.txt",
         "lunghezza [0]"},
        {"length 0 in a delimited layout", 1, {campo("pdr", "3", "0")}, {"pdr"}, "*.csv", ""},
        {"output-only field not in the fixed-width record",
         1,
         {campo("pdr", "1", "14"), campo("NEW_totale", "0", "0", "OUT", "8")},
         {"pdr"},
         "*.txt",
         ""},
    };
    for (const CasoValidazione &c : casi) {
        SCOPED_TRACE(c.descrizione);
        const tracciati::Esito e = tracciati::ValidaTracciato(c.appalto, c.campi, c.chiave, c.pattern, c.fileTipo);
        // An empty expected text has to be handled apart: contains("") is true for any message, so
        // it would prove nothing.
        if (QString(c.atteso).isEmpty()) {
            EXPECT_TRUE(e.ok) << e.testo.toStdString();
        } else {
            EXPECT_FALSE(e.ok);
            // The expected texts hold accented letters and are decoded as UTF-8 before the
            // comparison.
            EXPECT_TRUE(e.testo.contains(QString::fromUtf8(c.atteso))) << e.testo.toStdString();
        }
    }
    const tracciati::Esito nessuno = tracciati::ValidaTracciato(0, treCampi(), {"pdr"}, "*.txt", 1);
    EXPECT_EQ(nessuno.titolo, "Nessun tracciato aperto");
}

TEST_F(TracciatiDb, NewFieldChecksAcceptZeroOnlyInDelimitedLayouts)
{
    // The arguments are column, length, pattern and file type. Here the column is the wrong one
    // and in the next check the length, so the two messages cannot be swapped unnoticed.
    EXPECT_EQ(tracciati::ValidaNuovoCampo("0", "5", "*.txt", 1).testo, "Il campo colonna deve essere numerico");
    EXPECT_EQ(tracciati::ValidaNuovoCampo("3", "0", "*.txt", 1).testo, "Il campo lunghezza deve essere numerico");
    // The pattern has text before the asterisk and a mixed-case extension, and still counts as
    // delimited.
    EXPECT_TRUE(tracciati::ValidaNuovoCampo("0", "0", "clienti*.Csv", 1).ok);
    // Spreadsheets and assembled rows are cut by element too.
    EXPECT_TRUE(tracciati::ValidaNuovoCampo("0", "0", "*.xls", 4).ok);
    EXPECT_TRUE(tracciati::ValidaNuovoCampo("0", "5", "*.txt", 7).ok);
    // The file type alone does not decide: type 4 accepts column 0 with *.xls above but not with
    // *.xlsx.
    EXPECT_FALSE(tracciati::ValidaNuovoCampo("0", "5", "*.xlsx", 4).ok);
}

TEST_F(TracciatiDb, PasteCopiesFieldsKeyAndPairsReplacingTheTargetsStalePairs)
{
    salvaTre(1);
    // W goes in before H, so the expected "W>A,H>T" also tells insertion order from alphabetical
    // order.
    exec(mainDb(), "insert into codifica_fornitura (appalto_id, ente, zux, descrizione) values (1, 'W', 'A', 'acqua'), "
                   "(1, 'H', 'T', 'calore')");
    exec(mainDb(), "insert into codifica_accessibilita (appalto_id, ente, zux, descrizione) values (1, 'AC', 'A', '')");
    // Left behind on the target by an earlier layout: ten pairs and a key.
    for (int i = 0; i < 10; ++i)
        exec(mainDb(), QString("insert into codifica_fornitura (appalto_id, ente, zux) values (3, 'V%1', 'G')").arg(i));
    // The target has a key but no fields, so the paste is allowed. Position 9 does not exist in
    // the pasted layout, and the key must become "2,1".
    exec(mainDb(), "insert into chiave_univoca (chiave_univoca_appalto_id, chiave_univoca_chiave) values (3, '9')");

    const tracciati::Esito e = tracciati::IncollaTracciato(1, 3);
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(campiSalvati(3), campiSalvati(1));
    EXPECT_EQ(chiave(3), "2,1");
    // Exactly two pairs: the ten already on the target were replaced, not added to.
    EXPECT_EQ(coppie("codifica_fornitura", 3), "W>A,H>T");
    EXPECT_EQ(coppie("codifica_accessibilita", 3), "AC>A");
    EXPECT_EQ(esiste(3), "1");
    EXPECT_EQ(coppie("codifica_fornitura", 1), "W>A,H>T"); // the source is untouched

    // The target has fields now: a second paste is refused.
    const tracciati::Esito ancora = tracciati::IncollaTracciato(1, 3);
    EXPECT_EQ(ancora.titolo, "Tracciato già esistente");
    // Source 0 stands for nothing copied. Contract 2 exists but has no fields, and as a source it
    // gets the same title.
    const tracciati::Esito senzaCopia = tracciati::IncollaTracciato(0, 2);
    EXPECT_EQ(senzaCopia.titolo, "Tracciato sorgente inesistente");
    EXPECT_EQ(tracciati::IncollaTracciato(2, 2).titolo, "Tracciato sorgente inesistente");
}

TEST_F(TracciatiDb, APasteThatFailsLeavesTheTargetAsItWas)
{
    salvaTre(1);
    exec(mainDb(), "insert into codifica_accessibilita (appalto_id, ente, zux) values (1, 'AC', 'A')");
    exec(mainDb(), "insert into codifica_fornitura (appalto_id, ente, zux) values (3, 'OLD', 'G')");
    // Only the accessibility pairs are refused, so the fields and supply pairs can be written
    // without error and the failure still has to undo them.
    exec(mainDb(), "create trigger guasto before insert on codifica_accessibilita for each row signal sqlstate '45000' "
                   "set message_text = 'guasto'");
    const tracciati::Esito e = tracciati::IncollaTracciato(1, 3);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.titolo, "Duplicazione fallita");
    // The message names the step that failed, which here is the one the trigger blocks.
    EXPECT_EQ(e.testo, "Attenzione! La duplicazione CODIFICA ACCESSIBILITA è fallita.");
    EXPECT_EQ(campiSalvati(3), "");
    // The target's earlier pair is back, although a paste that succeeds replaces it.
    EXPECT_EQ(coppie("codifica_fornitura", 3), "OLD>G");
    EXPECT_EQ(esiste(3), "0");
}

TEST_F(TracciatiDb, DeleteRemovesEverythingOrNothing)
{
    salvaTre(1);
    exec(mainDb(), "insert into codifica_fornitura (appalto_id, ente, zux) values (1, 'W', 'A')");
    // Deletions are not blocked by this trigger; only the update that clears the contract's flag
    // is. Fields, pairs and key must therefore return by rollback.
    exec(mainDb(), "create trigger guasto before update on appalto for each row signal sqlstate '45000' "
                   "set message_text = 'guasto'");
    const tracciati::Esito fallita = tracciati::EliminaTracciato(1);
    EXPECT_FALSE(fallita.ok);
    EXPECT_EQ(fallita.testo, "Attenzione! Non si è riusciti a contrassegnare questo appalto con NON ESISTE TRACCIATO.");
    EXPECT_FALSE(campiSalvati(1).isEmpty());
    EXPECT_EQ(coppie("codifica_fornitura", 1), "W>A");
    EXPECT_EQ(chiave(1), "2,1");

    // The same call succeeds once the trigger is gone, so the refusal above came from it and not
    // from the data.
    exec(mainDb(), "drop trigger guasto");
    ASSERT_TRUE(tracciati::EliminaTracciato(1).ok);
    EXPECT_EQ(campiSalvati(1), "");
    EXPECT_EQ(coppie("codifica_fornitura", 1), "");
    EXPECT_EQ(chiave(1), "");
    EXPECT_EQ(esiste(1), "0");
}

// Needs no database: the rows are built in memory and written to a temporary folder.
TEST(TracciatiEsportazione, XlsxAndCsvHoldTheGridWithoutTheHiddenId)
{
    QTemporaryDir dir;
    QList<Campo> campi = treCampi();
    // 991 occurs nowhere else in the fields, so finding it in a cell would mean that the id was
    // exported.
    campi[0].id = "991";
    campi[0].ordine = "1";
    // Holds both a comma and quotes, the characters that CSV has to escape.
    campi[2].predefinito = "a,\"b\"";
    const QList<QStringList> righe = tracciati::RigheEsportazione(campi);

    // The slash cannot be part of a file name and becomes an underscore, and the type "xls" gives
    // the extension .xlsx.
    const QString xlsx = tracciati::NomeFileEsportazione(dir.path(), "ACQUE A/B", "xls");
    EXPECT_TRUE(xlsx.endsWith("/Tracciati_ACQUE A_B.xlsx")) << xlsx.toStdString();
    QString errore;
    ASSERT_TRUE(tracciati::EsportaTracciati(xlsx, "xls", righe, &errore)) << errore.toStdString();
    const auto letto = platform::spreadsheet::readSheet(xlsx, 0, &errore);
    ASSERT_TRUE(letto) << errore.toStdString();
    // One heading row and three fields. Fatal, because the rows are then read by index.
    ASSERT_EQ(letto->size(), 4);
    // Column 0 is the CU column, so the order number is at index 1 and the default value at 11.
    EXPECT_EQ(letto->at(0).value(1), "ord");
    EXPECT_EQ(letto->at(0).value(11), "default");
    EXPECT_EQ(letto->at(1).value(1), "1");
    EXPECT_EQ(letto->at(1).value(2), "pdr");
    EXPECT_EQ(letto->at(2).value(8), "IN/OUT");
    EXPECT_EQ(letto->at(3).value(3), "zona");
    EXPECT_EQ(letto->at(3).value(11), "a,\"b\"");
    for (const QStringList &r : *letto)
        EXPECT_FALSE(r.contains("991"));

    const QString csv = tracciati::NomeFileEsportazione(dir.path(), "", "csv");
    // With an empty name the word Tracciati takes its place after the prefix.
    EXPECT_TRUE(csv.endsWith("/Tracciati_Tracciati.csv"));
    ASSERT_TRUE(tracciati::EsportaTracciati(csv, "csv", righe));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linee = QString::fromUtf8(f.readAll()).split("\r\n");
    EXPECT_EQ(linee.value(0), "CU,ord,campo,alias,col,len,tipo,NULL,IN/OUT,len out,riempimento,default");
    // The line starts with two empty cells, CU and the order, which was set on the first field
    // only. The default a,"b" is wrapped in quotes and its inner quotes are doubled.
    EXPECT_EQ(linee.value(3), ",,extra,zona,25,5,varchar(20),NO,IN,,,\"a,\"\"b\"\"\"");
}
