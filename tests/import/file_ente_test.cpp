// The shared loader of clients' side files and the readings map the updaters write through.

#include "support/ProgramDb.h"
#include "support/TestFiles.h"

#include "import/sidefiles/Archivio_Ente.h"
#include "import/sidefiles/File_Ente.h"
#include "import/sidefiles/Letture_Lavorazione.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace file_ente;

namespace {

// Takes the bare file name of a sample workbook and gives its path in the test data tree.
QString fixture(const QString &nome)
{
    return zt::testDataPath("import/file_ente/fogli/" + nome);
}

// Writes the bytes under the test's temporary folder and returns the full path. A failed write is
// recorded without ending the test, and the path is good only while the QTemporaryDir lives, since
// its destructor deletes the folder.
QString scrivi(const QTemporaryDir &d, const QString &nome, const QByteArray &byte)
{
    const QString p = d.filePath(nome);
    EXPECT_TRUE(zt::writeFile(p, byte));
    return p;
}

} // namespace

// The parameter is the workbook's file name, so one set of expectations runs once for each format.
class FoglioEnte : public ::testing::TestWithParam<const char *> {};

// The same sheet saved by LibreOffice as Excel 97 and as .xlsx gives the same texts: cells untrimmed,
// codes kept as text keep their zeros, numbers as they show, an empty row kept in its place.
TEST_P(FoglioEnte, FirstSheetAsTheTextsItShows)
{
    QString errore;
    const auto g = CaricaFoglio(fixture(GetParam()), errore);
    ASSERT_TRUE(g) << errore.toStdString();
    // Row 0 is the heading and the empty row 3 counts too, so row numbers stay those of the sheet:
    // the last row is 4.
    ASSERT_EQ(g->NumeroRighe(), 5);
    EXPECT_EQ(g->Intestazione(), (QStringList{"CODICE_UTENTE", "Matricola ", "Importo", "Data", "Nota"}));
    EXPECT_EQ(g->Cella(1, 0), "00123");
    EXPECT_EQ(g->Cella(1, 1), " M01 ");
    EXPECT_EQ(g->Cella(1, 2), "45.5");
    EXPECT_EQ(g->Cella(1, 4), "l'acqua");
    EXPECT_EQ(g->Cella(2, 2), "12");
    EXPECT_EQ(g->Cella(2, 4), QString::fromUtf8("città €"));
    // An empty sheet row has no cells at all, unlike a blank line of a text file, which gives one
    // empty cell.
    EXPECT_TRUE(g->righe[3].isEmpty());
    EXPECT_EQ(g->Cella(4, 0), "0045");
    EXPECT_EQ(g->Cella(4, 2), "0.1");
    // A cell outside the sheet reads as empty text, so callers can ask for a column that a short
    // row lacks.
    EXPECT_EQ(g->Cella(9, 9), "");
    EXPECT_EQ(g->Colonne(), 5);
}

INSTANTIATE_TEST_SUITE_P(Formati, FoglioEnte, ::testing::Values("letture.xls", "letture.xlsx"));

TEST(FoglioEnteGuasto, AFileThatIsNoWorkbookIsRefusedWithItsReason)
{
    QTemporaryDir d;
    struct Caso {
        const char *nome;
        QByteArray byte; // empty: no file
    };
    // "vuoto.xls" holds one blank because an empty byte array already means that no file is
    // written.
    const Caso casi[] = {{"testo.xls", "CODICE;LAT\r\n1;2\r\n"}, {"mancante.xls", {}}, {"vuoto.xls", " "}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString p = c.byte.isEmpty() ? d.filePath(c.nome) : scrivi(d, c.nome, c.byte);
        // Declared anew for each case, so a reason left by the previous one cannot satisfy the
        // check below.
        QString errore;
        EXPECT_FALSE(CaricaFoglio(p, errore));
        EXPECT_FALSE(errore.isEmpty());
    }
}

TEST(TestoEnte, SemicolonFilesSplitAtEverySemicolonWithLinesAtAnyEnd)
{
    struct Caso {
        const char *nome;
        QByteArray byte;
        QList<QStringList> righe;
    };
    // Quotes are ordinary characters: ;"c;d" gives three cells, an empty one, "c and d". A line
    // end closes a row without opening another, so a final one adds no empty row. The byte E8
    // alone is not valid UTF-8 and is read as windows-1252, while C3 A8 is read as UTF-8; both
    // give è.
    const Caso casi[] = {
        {"crlf", "a;b\r\n;\"c;d\"\r\n", {{"a", "b"}, {"", "\"c", "d\""}}},
        {"cr", "a;b\rc\r", {{"a", "b"}, {"c"}}},
        {"ultima senza fine", "a\r\nb", {{"a"}, {"b"}}},
        {"riga vuota", "a\r\n\r\nb\r\n", {{"a"}, {""}, {"b"}}},
        {"windows-1252", "caf\xe8;\x80 5\r\n", {{QString::fromUtf8("cafè"), QString::fromUtf8("€ 5")}}},
        {"utf-8", "caf\xc3\xa8;x\r\n", {{QString::fromUtf8("cafè"), "x"}}},
    };
    QTemporaryDir d;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        QString errore;
        const auto g = CaricaTestoSeparato(scrivi(d, "f.csv", c.byte), errore);
        ASSERT_TRUE(g) << errore.toStdString();
        EXPECT_EQ(g->righe, c.righe);
    }
    // The reason must name the file that could not be read.
    QString errore;
    EXPECT_FALSE(CaricaTestoSeparato(d.filePath("nessuno.csv"), errore));
    EXPECT_TRUE(errore.contains("nessuno.csv"));
}

TEST(TestoEnte, FixedWidthFieldsByPositionFromOne)
{
    // The second number is a length, not an end: 4 and 9 take characters 4 to 12. A line that ends
    // early gives what is left of the field, or empty text if it stops before the start. Position
    // 0 is before the first character and gives empty text.
    const QString riga = "XXX000012345Nota della riga";
    EXPECT_EQ(CampoFisso(riga, 4, 9), "000012345");
    EXPECT_EQ(CampoFisso(riga, 13, 60), "Nota della riga");
    EXPECT_EQ(CampoFisso("XXX12", 4, 9), "12");
    EXPECT_EQ(CampoFisso("XXX12", 13, 60), "");
    EXPECT_EQ(CampoFisso(riga, 0, 3), "");
}

TEST(IntestazioneEnte, ColumnsFoundByNameByWordOrInPlace)
{
    const QStringList h{"pdr", "Matricola", " NOTA", "PDR", "matricola correttore", "Nota"};
    EXPECT_EQ(ColonnaPerNome(h, "PDR"), 3);       // the rightmost of two
    EXPECT_EQ(ColonnaPerNome(h, "MATRICOLA"), 1); // case aside
    EXPECT_EQ(ColonnaPerNome(h, "NOTA"), 5);      // " NOTA" is not "NOTA"
    EXPECT_EQ(ColonnaPerNome(h, "LOCALITA"), -1);
    // Columns 1 and 4 both hold the word, and the rightmost wins as it does for whole names.
    EXPECT_EQ(ColonnaPerParola(h, "MATRICOLA"), 4);
    EXPECT_EQ(ColonnaPerParola(h, "CORRETTORE"), 4);
    EXPECT_EQ(ColonnaPerParola(h, "GPS"), -1);
    // The last argument decides whether blanks around the heading are set aside: " NOTA" passes
    // with it and fails without. A position past the last column is a plain no.
    EXPECT_TRUE(IntestazioneFissa(h, 2, "NOTA", true));
    EXPECT_FALSE(IntestazioneFissa(h, 2, "NOTA", false));
    EXPECT_FALSE(IntestazioneFissa(h, 9, "NOTA", true));
}

TEST(CodiciEnte, CodesMatchAsWholeNumbersAndEmptyOrZeroMatchNothing)
{
    struct Caso {
        const char *testo;
        std::optional<quint64> codice;
    };
    // A decimal part is accepted only if it is zero, so "123,0" is 123 but "12,5" is no code. Dots
    // grouping thousands are refused. 18446744073709551615 is the largest value of 64 bits; a
    // larger number gives no code instead of wrapping round to another one.
    const Caso casi[] = {
        {"123", 123},
        {"000123", 123},
        {" 42 ", 42},
        {"123,0", 123},
        {"1.0", 1},
        {"", {}},
        {"  ", {}},
        {"0", {}},
        {"000", {}},
        {"-5", {}},
        {"12,5", {}},
        {"12a", {}},
        {"PDR", {}},
        {"1.234.567", {}},
        {"18446744073709551615", 18446744073709551615ull},
        {"99999999999999999999", {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(CodiceNumerico(c.testo), c.codice);
    }
}

TEST(SceltaEnte, TheFileChecksOfTheDialogInTheirOrder)
{
    QTemporaryDir d;
    const QString xls = scrivi(d, "foglio.xls", "x");
    const QString maiuscolo = scrivi(d, "FOGLIO.XLS", "x");
    struct Caso {
        QString nome;
        bool esatta;
        bool ok;
    };
    // The flag asks for the extension in the exact case, so FOGLIO.XLS passes only without it. The
    // last name, foglio.xlsx, neither exists nor ends in .xls.
    const Caso casi[] = {
        {xls, false, true},        {maiuscolo, false, true},
        {maiuscolo, true, false},  {d.filePath("altro.xls"), false, false},
        {xls + "x", false, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome.toStdString());
        const esiti::Esito e = FileCorretto(c.nome, "xls", c.esatta, "Non hai selezionato il file corretto");
        EXPECT_EQ(e.ok, c.ok);
        if (!c.ok) {
            EXPECT_EQ(e.titolo + "|" + e.testo, "Processo interrotto|Non hai selezionato il file corretto");
        }
    }
    EXPECT_FALSE(NomeScelto("   ").ok);
    EXPECT_EQ(NomeScelto("").titolo + "|" + NomeScelto("").testo, "File non selezionato|Azione annullata");
    EXPECT_TRUE(NomeScelto(xls).ok);

    // Text that is not a number counts as no work order, like an empty one or zero.
    for (const char *numero : {"", "0", "abc"}) {
        const esiti::Esito e = LavorazioneAperta(numero, "Prego selezionare");
        EXPECT_FALSE(e.ok) << numero;
        EXPECT_EQ(e.titolo, "Lavorazione non selezionata");
    }
    EXPECT_TRUE(LavorazioneAperta("12", "x").ok);
    // Both kinds of separator are understood, whatever platform the test runs on.
    EXPECT_EQ(NomeFile("C:\\DULM\\a.csv"), "a.csv");
    EXPECT_EQ(NomeFile("/home/u/IN/b.xls"), "b.xls");
}

TEST(SceltaEnte, TheDialogStartsInTheImportFolderAndCancelGivesNothing)
{
    QTemporaryDir d;
    // DirIN is global to the program, so it is emptied again at the end of the test.
    main_prg::DirIN = d.path() + "/";
    zt::ScriptedPort port;
    // The answers are used in order: the first dialog gets the file, the second is cancelled.
    port.answerFile(d.filePath("a.xls")).cancel();
    EXPECT_EQ(ScegliFile({"File date", "*.xls", {}}), d.filePath("a.xls"));
    ASSERT_EQ(port.requests.size(), 1);
    EXPECT_EQ(port.requests[0].title, "File date");
    EXPECT_EQ(port.requests[0].value, d.path() + "/");
    // The upper case twin of the pattern is added by ScegliFile, so files named .XLS are listed
    // where case counts.
    EXPECT_EQ(port.requests[0].filter, "*.xls *.XLS");
    EXPECT_EQ(ScegliFile({"File date", "*.csv", {}}), "");
    main_prg::DirIN.clear();
}

TEST(ArchivioEnte, EntriesStayInsideTheirFolderOrNothingIsExtracted)
{
    QString errore;
    {
        ArchivioEstratto a;
        EXPECT_FALSE(a.Estrai(zt::testDataPath("platform/fixtures/evil.zip"), errore));
        EXPECT_FALSE(errore.isEmpty());
        EXPECT_TRUE(a.File().isEmpty());
    }
    {
        ArchivioEstratto a;
        errore.clear();
        EXPECT_FALSE(a.Estrai(zt::testDataPath("platform/fixtures/unsafe-names.zip"), errore));
        EXPECT_TRUE(a.File().isEmpty());
    }
    ArchivioEstratto a;
    EXPECT_FALSE(a.Estrai(zt::testDataPath("import/file_ente/nessuno.zip"), errore));
    // Kept outside the block so that the folder can still be looked for once its owner is
    // destroyed.
    QString cartella;
    {
        ArchivioEstratto buono;
        ASSERT_TRUE(buono.Estrai(zt::testDataPath("import/file_ente/fogli/stati.zip"), errore)) << errore.toStdString();
        cartella = buono.Cartella();
        // The pattern ignores case and reaches into subfolders: B.CSV in "sotto" is found. The
        // third file of the archive is left out.
        const QStringList csv = buono.File("*.csv");
        ASSERT_EQ(csv.size(), 2);
        EXPECT_TRUE(csv[0].endsWith("sotto/B.CSV"));
        EXPECT_TRUE(csv[1].endsWith("uno.csv"));
        EXPECT_EQ(buono.File().size(), 3);
        EXPECT_TRUE(QDir(cartella).exists());
    }
    EXPECT_FALSE(QDir(cartella).exists()); // removed with the object
}

// Work order number 12, id 7, has readings 1, 2, 3 and 5. Reading 4 belongs to number 13, id 8,
// but repeats the code, PDR and serial of reading 1, so a search that strayed outside the loaded
// work order would show it.
class LettureEnte : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        exec(siteDb(), "alter table letture add column if not exists lavorazione_id int(10) unsigned default 0");
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "drop trigger if exists guasto");
        // id, work order number and id, customer code, PDR, serial, note
        exec(siteDb(),
             "insert into letture (id, progressivo, lavorazione_id, codice_utente, pdr, matricola, note) values "
             "(1, 12, 7, 123, 880001, 'M01', 'a'), (2, 12, 7, 123, 0, 'm01', NULL),"
             "(3, 12, 7, 0, 880003, 'M01 ', 'c'), (4, 13, 8, 123, 880001, 'M01', 'd'),"
             "(5, 12, 7, 45, 45, '', 'e')");
    }
    // The trigger is dropped here as well as in SetUp, or it would go on failing updates of
    // reading 5 in later tests.
    void TearDown() override
    {
        exec(siteDb(), "drop trigger if exists guasto");
        zt::ProgramDbTest::TearDown();
    }
    // Notes of all the readings in id order. group_concat skips NULL, so it is turned into a word
    // to keep its place in the list.
    QString note() { return scalar(siteDb(), "select group_concat(ifnull(note, 'NULL') order by id) from letture"); }
};

TEST_F(LettureEnte, CodesFindTheirReadingsAsNumbersAndSerialsAsText)
{
    LettureLavorazione l;
    ASSERT_TRUE(l.Carica(Per::Numero, "12", {"codice_utente", "pdr", "matricola", "note"}, "prova"));
    ASSERT_EQ(l.Numero(), 4);
    EXPECT_EQ(l.Id(0), 1);
    // Searches return positions among the loaded readings, not ids: position 3 is reading 5, as
    // reading 4 was not loaded.
    const auto ids = [&](const QList<int> &indici) {
        QStringList s;
        for (int i : indici)
            s << QString::number(l.Id(i));
        return s.join(",");
    };
    EXPECT_EQ(ids(l.PerNumero("codice_utente", *CodiceNumerico("000123"))), "1,2");
    EXPECT_EQ(ids(l.PerNumero("pdr", 880003)), "3");
    EXPECT_EQ(ids(l.PerNumero("pdr", 0)), "");             // readings without a PDR match nothing
    EXPECT_EQ(ids(l.PerTesto("matricola", "M01")), "1,2"); // case aside, the trailing blank counts
    EXPECT_EQ(ids(l.PerTesto("matricola", "M01 ")), "3");
    EXPECT_EQ(ids(l.PerTesto("matricola", "")), "");
    // Testo gives empty text for NULL, so Nullo is what tells a missing note from an empty one.
    EXPECT_TRUE(l.Nullo(1, "note"));
    EXPECT_EQ(l.Testo(1, "note"), "");

    LettureLavorazione perId;
    ASSERT_TRUE(perId.Carica(Per::Id, "8", {"matricola"}, "prova"));
    ASSERT_EQ(perId.Numero(), 1);
    EXPECT_EQ(perId.Id(0), 4);
    // A key that is more than a number makes the load fail.
    EXPECT_FALSE(perId.Carica(Per::Id, "8 or 1=1", {"matricola"}, "prova"));
}

TEST_F(LettureEnte, ChangesMadeInFileOrderAreWrittenByIdAndTheMapsFollowThem)
{
    MySql::Transazione t(1);
    LettureLavorazione l;
    ASSERT_TRUE(l.Carica(Per::Numero, "12", {"matricola", "note"}, "prova"));
    // A to B, then B to C: the reading of A ends with C.
    for (int i : l.PerTesto("matricola", "M01"))
        l.Imposta(i, "matricola", "B");
    EXPECT_TRUE(l.PerTesto("matricola", "M01").isEmpty());
    // The search sees the change not yet written, and ignores case. The quote in the new value
    // must reach the database as text.
    for (int i : l.PerTesto("matricola", "b"))
        l.Imposta(i, "matricola", "C'");
    l.Imposta(3, "note", QVariant());
    l.Imposta(0, "note", "l'acqua");
    // Readings are counted, not changes: position 0 had its serial set twice and its note once,
    // yet counts as one with positions 1 and 3.
    EXPECT_EQ(l.Cambiate(), 3);
    ASSERT_TRUE(l.Scrivi("prova"));
    ASSERT_TRUE(t.Commit());
    // The list ends with a comma because reading 5 has an empty serial.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(matricola order by id) from letture"), "C',C',M01 ,M01,");
    EXPECT_EQ(note(), "l'acqua,NULL,c,d,NULL");
}

TEST_F(LettureEnte, AFailedWriteLeavesEveryReadingAsItWas)
{
    // The failure comes at reading 5, the last of the work order, when the others have a change to
    // lose too.
    exec(siteDb(), "create trigger guasto before update on letture for each row begin if new.id = 5 then signal "
                   "sqlstate '45000' set message_text = 'guasto'; end if; end");
    {
        // Never committed: leaving the block destroys the transaction and undoes what was written,
        // so the notes are read after it.
        MySql::Transazione t(1);
        LettureLavorazione l;
        ASSERT_TRUE(l.Carica(Per::Numero, "12", {"note"}, "prova"));
        for (int i = 0; i < l.Numero(); ++i)
            l.Imposta(i, "note", "x");
        EXPECT_FALSE(l.Scrivi("prova"));
    }
    EXPECT_EQ(note(), "a,NULL,c,d,e");
}

TEST_F(LettureEnte, ManyReadingsAreWrittenAFewHundredAStatement)
{
    exec(siteDb(), "delete from letture");
    QList<QVariantList> righe;
    // Two full blocks and a short one of 7, so both the passage between statements and the
    // incomplete last one are tried.
    const int n = 2 * LettureLavorazione::Blocco + 7;
    for (int i = 1; i <= n; ++i)
        righe << QVariantList{i, 20, 1000 + i, QString("M%1").arg(i)};
    ASSERT_TRUE(InserisciRighe(1, "letture", {"id", "progressivo", "codice_utente", "matricola"}, righe, "prova"));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where progressivo = 20"), QString::number(n));

    MySql::Transazione t(1);
    LettureLavorazione l;
    ASSERT_TRUE(l.Carica(Per::Numero, "20", {"codice_utente", "note"}, "prova"));
    // Each note is built from its own reading's code, so a value written to the wrong row would
    // lower the count below.
    for (int i = 0; i < l.Numero(); ++i)
        l.Imposta(i, "note", "n" + l.Testo(i, "codice_utente"));
    ASSERT_TRUE(l.Scrivi("prova"));
    ASSERT_TRUE(t.Commit());
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where note = concat('n', codice_utente)"),
              QString::number(n));
}

TEST_F(LettureEnte, TheClientOfAWorkOrderComesFromItsFirstReading)
{
    // The client table is shared by the whole program; the entry is cleared at the end so that
    // other tests do not find this name.
    Fuzioni::TabellaEnti[5].ente_nome = "Kinu";
    exec(siteDb(), "update letture set codice_ente = 5");
    const EnteLavorazione e = EnteDaLetture("7");
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.codice, 5);
    EXPECT_EQ(e.nome, "KINU");
    EXPECT_EQ(EnteDaNumero("13").nome, "KINU");
    // A work order without readings has no client, which is a failure. A client code without a
    // name, as 400 below, is not: the result is good and the name empty.
    EXPECT_FALSE(EnteDaLetture("99").ok);
    exec(siteDb(), "update letture set codice_ente = 400");
    EXPECT_TRUE(EnteDaLetture("7").ok);
    EXPECT_EQ(EnteDaLetture("7").nome, "");
    Fuzioni::TabellaEnti[5] = {};
}
