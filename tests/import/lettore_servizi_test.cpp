// Services of the record reader on the test database: supply-point codes, decoding side files, the
// two destinations of the staged rows, and the statement text routines.

#include "import/FixtureLettore.h"
#include "import/reader/Lettore_Decodifica.h"
#include "import/reader/Lettore_Destinazione.h"
#include "import/reader/Lettore_Istruzione.h"
#include "import/reader/Lettore_NuoviPdr.h"
#include "import/run/Copia_Letture.h"
#include "platform/WriteProbe.h"
#include "shared/files/TestoAnsi.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "support/PassiAvanzamento.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>

using namespace importazione;

// Checks the reader's helpers by their effect on a live MySQL site database and on the messages
// the fixture's port records. The staging tests follow one protocol: InizioFile opens a client
// file, Riga, RigaCampi or Istruzione add to it in order, and ConfermaFile or AnnullaFile ends it;
// after a failure the same writer must take the next file. Awkward texts are read back as hex, so
// that stored bytes are compared and not their display. The tests share tables and global batch
// sizes, so what one of them changes is cleared or put back.
class ServiziLettore : public zt::LettoreDbTest {};

TEST_F(ServiziLettore, TheSameSupplyTextAlwaysGetsTheSameCode)
{
    exec(siteDb(), "delete from nuovi_pdr");
    NuoviPdr n;
    const QString a = n.Ritorna_NuovoPdr("", " IT001E ", "");
    const QString b = n.Ritorna_NuovoPdr("", "IT002E", "");
    ASSERT_FALSE(a.isEmpty());
    EXPECT_GT(b.toLongLong(), a.toLongLong());                   // a cluster steps the counter by its number of nodes
    EXPECT_EQ(NuoviPdr().Ritorna_NuovoPdr("", "IT001E", ""), a); // another workstation, same code
    EXPECT_EQ(scalar(siteDb(), "select count(*) from nuovi_pdr"), "2");
    EXPECT_EQ(scalar(siteDb(), "select pod from nuovi_pdr where id_nuovo_pdr=" + a), "IT001E");
    // The key is stored exactly, quotes and backslashes included.
    const QString q = n.Ritorna_NuovoPdr("", "D'AMICO\\1", "");
    EXPECT_EQ(scalar(siteDb(), "select pod from nuovi_pdr where id_nuovo_pdr=" + q), "D'AMICO\\1");
    EXPECT_EQ(port.count("#"), 0);
}

TEST_F(ServiziLettore, InstallationsBuildTheirKeys)
{
    // Each row gives company, raw supply point and meter number, then the key expected and whether
    // it was refused. BRUK appends a number in range: " P1 " with 2 gives P12, while 4, 0 and x
    // give no key and set vuota. MULVO's 3 adds 2C, and its 5 adds nothing yet is not refused.
    // VELMUDA's apostrophe becomes a caret, and with no company the 9 is ignored.
    struct Caso {
        const char *azienda, *pod, *prog, *chiave;
        bool vuota;
    } casi[] = {
        {"BRUK", " P1 ", "2", "P12", false},
        {"BRUK", "P1", "4", "", true},
        {"BRUK", "P1", "0", "", true},
        {"BRUK", "P1", "x", "", true},
        {"MULVO", "P1", "3", "P12C", false},
        {"MULVO", "P1", "5", "P1", false},
        {"VELMUDA", "L'ORTO", "", "L^ORTO", false},
        {"", " P1 ", "9", "P1", false},
    };
    for (const Caso &c : casi) {
        // Chiave reports a refusal through this reference; a fresh false for each case keeps the
        // answer of the case before from passing the check.
        bool vuota = false;
        EXPECT_EQ(NuoviPdr::Chiave(c.azienda, c.pod, c.prog, vuota), c.chiave) << c.azienda << c.prog;
        EXPECT_EQ(vuota, c.vuota) << c.azienda << c.prog;
    }
    EXPECT_EQ(NuoviPdr::ChiavePirvu(" 4711 ", "05 ", " X"), "4711_05_X");
    NuoviPdr n;
    // A refused key comes back as an empty code, in silence: it is the reader that reports the
    // inconsistent field, once per file.
    EXPECT_EQ(n.Ritorna_NuovoPdr("BRUK", "P1", "4"), "");
    EXPECT_EQ(port.count("#"), 0); // no look-up and no message
}

// Richiedi files a key and returns its index, Risolvi looks up or inserts the whole batch, and
// Risultato then gives the code for an index. The indices belong to that batch; Svuota starts
// another.
TEST_F(ServiziLettore, ManyKeysAreResolvedTogether)
{
    exec(siteDb(), "delete from nuovi_pdr");
    // The seeded rows make the batch mix keys to be found with keys to be inserted. The second is
    // longer than the key asked for below: the GranBrolt variant must accept 0000045678ABCD for
    // 0000045678 rather than add a row.
    exec(siteDb(), "insert into nuovi_pdr (pod) values ('K7'), ('0000045678ABCD')");
    NuoviPdr n;
    QVector<int> indici;
    for (int i = 0; i < 450; ++i)
        indici << n.Richiedi("K" + QString::number(i));
    indici << n.Richiedi("k7"); // the server compares without regard to case
    const int granBrolt = n.Richiedi("0000045678", NuoviPdr::Variante::GranBrolt);
    const int lunga = n.Richiedi(QString(61, 'X'));
    const int fuoriCodice = n.Richiedi(QString::fromUtf8("ŁODZ 1")); // "?ODZ 1" would be shared
    const int accentata = n.Richiedi(QString::fromUtf8("CITTÀ €"));  // the code page holds these
    ASSERT_TRUE(n.Risolvi());
    EXPECT_EQ(n.Risultato(indici[7]), scalar(siteDb(), "select id_nuovo_pdr from nuovi_pdr where pod='K7'"));
    EXPECT_EQ(n.Risultato(indici.last()), n.Risultato(indici[7]));
    EXPECT_EQ(n.Risultato(granBrolt),
              scalar(siteDb(), "select id_nuovo_pdr from nuovi_pdr where pod='0000045678ABCD'"));
    QSet<QString> codici;
    for (int i = 0; i < 450; ++i)
        codici.insert(n.Risultato(indici[i]));
    // Distinct codes alone are no proof: one key without a code would add an empty string, and the
    // set would still hold 450 entries. Hence the separate check for the empty entry.
    EXPECT_EQ(codici.size(), 450);
    EXPECT_FALSE(codici.contains(QString()));
    // A key longer than the column would be cut and shared: it gets no code.
    EXPECT_EQ(n.Risultato(lunga), "");
    EXPECT_EQ(n.Risultato(fuoriCodice), "");
    EXPECT_EQ(scalar(siteDb(), "select pod from nuovi_pdr where id_nuovo_pdr=" + n.Risultato(accentata)),
              QString::fromUtf8("CITTÀ €"));
    // Two seeded rows, 449 of the 450 K keys because K7 was already there, and CITTÀ €: 2 + 449 +
    // 1 = 452. k7, the GranBrolt key and the two refused keys add nothing.
    EXPECT_EQ(scalar(siteDb(), "select count(*) from nuovi_pdr"), "452");
    EXPECT_EQ(port.count("#"), 1);
    EXPECT_TRUE(port.saw("#", "Tabella nuovi_pdr: nuovo pdr inconsistente"));
    // Svuota drops the requests but not the memory that the message was shown, so the key of 70
    // characters below is refused without a second message.
    n.Svuota();
    n.Richiedi(QString(70, 'Y'));
    ASSERT_TRUE(n.Risolvi());
    EXPECT_EQ(port.count("#"), 1); // once per file
}

// The side files are named after the client file: the first L of L0012.TXT becomes F, K or R, and
// f0012.txt shows that case does not matter. Lines are cut by position: a code of four characters
// in F, three in K and two in R, with the rest as description.
TEST_F(ServiziLettore, SideFilesMergeCodesIntoTheTables)
{
    const QString dir = cartella.path();
    ASSERT_TRUE(zt::writeFile(dir + "/L0012.TXT", "x\r\n"));
    // Covers a padded description, a quote with a backslash, a line shorter than its code and an
    // empty line. The last two still make rows: 07 without a description, and one with neither
    // code nor description.
    ASSERT_TRUE(zt::writeFile(dir + "/f0012.txt", "0001MAKER UNO           \r\n0002D'ORO\\SRL\r\n07\r\n\r\n"));
    ASSERT_TRUE(zt::writeFile(dir + "/K0012.TXT", "A01CANTINA\r\n"));
    ASSERT_TRUE(zt::writeFile(dir + "/R0012.TXT", "N1NOTA \xE8\r\n"));
    carica_dati_decodifica(dir, "L0012.TXT", 7);
    EXPECT_EQ(righe("select codice, Descrizione, ente_id, Nome_Campo from cataloghi order by codice"),
              (QStringList{"||7|fabbricante", "0001|MAKER UNO|7|fabbricante", "0002|D'ORO\\SRL|7|fabbricante",
                           "07||7|fabbricante"}));
    EXPECT_EQ(righe("select codice, Descrizione, ente_id, posizione from locazioni"), QStringList{"A01|CANTINA|7|*"});
    EXPECT_EQ(righe("select CodiceFile, Codice, Descrizione from tabella_decodifica"), QStringList{"R|N1|NOTA è"});
    // Kept to tell an update from a delete and insert: after the second load the same id must
    // carry NUOVO NOME. The three codes no longer in the file stay, so the count is still 4.
    const QString id = scalar(siteDb(), "select id from cataloghi where codice='0001'");
    ASSERT_TRUE(zt::writeFile(dir + "/f0012.txt", "0001NUOVO NOME\r\n"));
    carica_dati_decodifica(dir, "L0012.TXT", 7);
    EXPECT_EQ(scalar(siteDb(), "select concat(id, Descrizione) from cataloghi where codice='0001'"), id + "NUOVO NOME");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from cataloghi"), "4");
    // Only the first "L" is replaced; a name without "L" has no side files.
    ASSERT_TRUE(zt::writeFile(dir + "/FL12.TXT", "0099ALTRO\r\n"));
    carica_dati_decodifica(dir, "LL12.TXT", 7);
    carica_dati_decodifica(dir, "lett01.txt", 7);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from cataloghi"), "5");
    EXPECT_EQ(port.count("#"), 0);
    exec(siteDb(), "delete from cataloghi");
    exec(siteDb(), "delete from locazioni");
    exec(siteDb(), "delete from tabella_decodifica");
}

// A side file that cannot be read is told and marks the import under way.
TEST_F(ServiziLettore, ASideFileNotReadMarksTheImport)
{
    const QString dir = cartella.path();
    ASSERT_TRUE(zt::writeFile(dir + "/L0012.TXT", "x\r\n"));
    // A file that opens and then fails to read, as a disk that fails does.
    ASSERT_TRUE(QFile::link("/proc/self/mem", dir + "/K0012.TXT"));
    // Must exist before the load, because the failure is noted in the run under way and read back
    // from this object. The message to the operator is a separate thing and is checked separately.
    const main_prg::CorsaUnMessaggio corsa;
    carica_dati_decodifica(dir, "L0012.TXT", 7);
    EXPECT_TRUE(port.saw("#", "ERRORE caricamento dati di decodifica")) << port.dump().toStdString();
    EXPECT_TRUE(corsa.Guasto().contains("file di decodifica K0012.TXT non letto")) << corsa.Guasto().toStdString();
}

namespace {
// The stored bytes of a text (the driver's reading of a text stops at a NUL).
QString esadecimale(const QString &t)
{
    return QString::fromLatin1(AdAnsi(t).toHex().toUpper());
}
// Holds what a way of writing could spoil: quotes, backslashes, a semicolon, CR LF, a lone CR,
// letters outside ASCII, and a NUL with text after it. The NUL is added as a QChar because
// fromUtf8 stops reading a literal at its first zero byte.
const QString valoreDifficile = QString::fromUtf8("O'Neil \\ fine\\ ; \"x\" \r\n riga\rè €") + QChar(0) + "z";
} // namespace

TEST_F(ServiziLettore, TheQueriesFileKeepsOnlyTheFilesThatWereRead)
{
    exec(siteDb(), "delete from importazione_letture");
    const QString percorso = cartella.filePath("LAV_1.SQL");
    FileQueries f;
    ASSERT_TRUE(f.Apri(percorso));
    const QString testa = "insert into importazione_letture (utente,progressivo,sequenza) values ";
    ASSERT_TRUE(f.InizioFile());
    ASSERT_TRUE(f.Riga(testa, "(" + LetteraleStaging(valoreDifficile) + ",9,1)"));
    ASSERT_TRUE(f.Riga(testa, "('due',9,2)"));
    ASSERT_TRUE(f.Istruzione("update importazione_letture set chiave_univoca='' where indice_file=0"));
    ASSERT_TRUE(f.ConfermaFile());
    ASSERT_TRUE(f.InizioFile());
    ASSERT_TRUE(f.Riga(testa, "('fallito',9,3)"));
    f.AnnullaFile();
    ASSERT_TRUE(f.InizioFile());
    ASSERT_TRUE(f.Riga(testa, "('tre',9,4)"));
    ASSERT_TRUE(f.ConfermaFile());
    f.AnnullaFile(); // nothing confirmed is cut again
    ASSERT_TRUE(f.Chiudi());
    const QByteArray dati = zt::readFile(percorso);
    // The four line ends match the pieces kept: two rows, the update and the row of the third
    // file. The CR LF inside valoreDifficile is written as escapes, otherwise it would raise the
    // count.
    EXPECT_EQ(dati.count("\r\n"), 4);
    EXPECT_FALSE(dati.contains("fallito"));
    EXPECT_TRUE(dati.contains("\xE8 \x80")); // the client's code page
    EXPECT_TRUE(dati.endsWith(";\r\n"));
    eseguiFileQueries(percorso);
    EXPECT_EQ(righe("select hex(utente) from importazione_letture order by sequenza"),
              (QStringList{esadecimale(valoreDifficile), esadecimale("due"), esadecimale("tre")}));
    exec(siteDb(), "delete from importazione_letture");
}

// AggiungiLetterale appends to a text that already has content, while LetteraleStaging returns a
// new one. Both must quote alike, and no raw CR or LF may remain, or a value would break a line of
// the queries file.
TEST(LetteraliStaging, OneQuotingWithOrWithoutEscapes)
{
    for (const QString &v : {QString(), QString("abc"), QString("D'AMICO"), QString("a\\b"), QString("r\rn\n"),
                             valoreDifficile, QString("è €")}) {
        QString s = "x";
        AggiungiLetterale(s, v);
        EXPECT_EQ(s, "x" + LetteraleStaging(v)) << v.toStdString();
        EXPECT_FALSE(LetteraleStaging(v).contains('\r') || LetteraleStaging(v).contains('\n'));
    }
    EXPECT_EQ(LetteraleStaging("a'b\\c\r\n"), "'a''b\\\\c\\r\\n'");
}

namespace {

const QString testaStaging = "insert into importazione_letture (utente,progressivo,sequenza) values ";

// A file of 100 rows and a statement over them.
void centoRighe(ScritturaDiretta &d)
{
    ASSERT_TRUE(d.InizioFile());
    for (int i = 1; i <= 100; ++i)
        ASSERT_TRUE(d.Riga(testaStaging, "(" + LetteraleStaging(valoreDifficile + QString::number(i)) + ",7," +
                                             QString::number(i) + ")"));
    // The update comes last, so 100 rows marked x prove that the inserts ran before it, however
    // they were split into statements.
    ASSERT_TRUE(d.Istruzione("update importazione_letture set chiave_univoca='x' where progressivo=7"));
}

// A file with a statement the server refuses.
void fileRifiutato(ScritturaDiretta &d)
{
    // A good row goes first: if the refusal did not undo it, the callers' row counts would rise.
    // After ConfermaFile has returned false, AnnullaFile closes the failed file before the writer
    // is used again.
    ASSERT_TRUE(d.InizioFile());
    ASSERT_TRUE(d.Riga(testaStaging, "('prima',7,102)"));
    ASSERT_TRUE(d.Istruzione("insert into tabella_che_non_esiste values (1)"));
    EXPECT_FALSE(d.ConfermaFile());
    EXPECT_FALSE(d.Errore().isEmpty());
    d.AnnullaFile();
}

} // namespace

TEST_F(ServiziLettore, DirectWritingRunsAFileInOneTransaction)
{
    exec(siteDb(), "delete from importazione_letture");
    // Small statements and little memory, so that the file's statements also wait on disk.
    ScritturaDiretta d(200, 1000);
    centoRighe(d);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from importazione_letture"), "0");
    zt::PassiAvanzamento barra;
    d.ImpostaAvanzamento(&barra);
    ASSERT_TRUE(d.ConfermaFile());
    // barra is declared after d and so is destroyed before it: d must not keep the pointer, and
    // the confirmations below must not add to visti.
    d.ImpostaAvanzamento(nullptr);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from importazione_letture where chiave_univoca='x'"), "100");
    // The statements' progress, from memory and from disk: the first and the last reported.
    ASSERT_FALSE(barra.visti.isEmpty());
    // Steps are recorded as done/total, so in a last step of 12/12 the part after the slash is the
    // total. More than ten statements must come out of the 100 rows, or the small limits given to
    // d would not have split them.
    const QString totale = barra.visti.last().section('/', 1);
    EXPECT_GT(totale.toInt(), 10);
    EXPECT_EQ(barra.visti.first(), "1/" + totale);
    EXPECT_EQ(barra.visti.last(), totale + "/" + totale);
    EXPECT_EQ(righe("select hex(utente) from importazione_letture where sequenza=100"),
              QStringList{esadecimale(valoreDifficile + "100")});
    ASSERT_TRUE(d.InizioFile());
    ASSERT_TRUE(d.Riga(testaStaging, "('mai',7,101)"));
    d.AnnullaFile();
    ASSERT_TRUE(d.ConfermaFile());
    // A statement the server refuses rolls back the rows before it.
    fileRifiutato(d);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from importazione_letture"), "100");
    exec(siteDb(), "delete from importazione_letture");
}

TEST_F(ServiziLettore, ParallelWritingSendsAFileWhileItIsReadAndUndoesAFailedOne)
{
    exec(siteDb(), "delete from importazione_letture");
    ScritturaDiretta d(200, 1000);
    // Chosen before the first InizioFile. Statements now reach the server while rows are still
    // being added, so giving a file up means undoing work already done there, not just dropping a
    // queue.
    ASSERT_TRUE(d.ScriviInParallelo());
    centoRighe(d);
    ASSERT_TRUE(d.ConfermaFile());
    EXPECT_EQ(scalar(siteDb(), "select count(*) from importazione_letture where chiave_univoca='x'"), "100");
    EXPECT_EQ(righe("select hex(utente) from importazione_letture where sequenza=100"),
              QStringList{esadecimale(valoreDifficile + "100")});
    // A file given up, and a file with a statement the server refuses: neither leaves a row.
    ASSERT_TRUE(d.InizioFile());
    ASSERT_TRUE(d.Riga(testaStaging, "('mai',7,101)"));
    ASSERT_TRUE(d.Istruzione("select 1"));
    d.AnnullaFile();
    fileRifiutato(d);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from importazione_letture"), "100");
    // The next file is written again.
    ASSERT_TRUE(d.InizioFile());
    ASSERT_TRUE(d.Riga(testaStaging, "('dopo',7,103)"));
    ASSERT_TRUE(d.ConfermaFile());
    EXPECT_EQ(scalar(siteDb(), "select count(*) from importazione_letture"), "101");
    exec(siteDb(), "delete from importazione_letture");
}

// The statement is parsed and written out again, so the separators gain a blank even around
// untouched values. The comma and the doubled quote inside 'A, B''C' must not end that value. The
// field name is trimmed and matched without regard to case. The last argument chooses a bare value
// or one in double quotes with the inner ones doubled: U"9_1C becomes "U""9_1C".
TEST(IstruzioneLettore, OneValueIsRewrittenInsideAnInsert)
{
    const QString q = "insert into importazione_letture (pdr,matricola,utente,sequenza) values (5,'M1','A, B''C',41)";
    EXPECT_EQ(reimposta_valore_campo_in_query(q, " PDR ", "77", true),
              "insert into importazione_letture (pdr, matricola, utente, sequenza) values (77, 'M1', 'A, B''C', 41)");
    EXPECT_EQ(
        reimposta_valore_campo_in_query(q, "matricola", "U\"9_1C", false),
        "insert into importazione_letture (pdr, matricola, utente, sequenza) values (5, \"U\"\"9_1C\", 'A, B''C', "
        "41)");
    EXPECT_EQ(reimposta_valore_campo_in_query(q, "sequenza", "42", true).right(5), ", 42)");
    // An unknown column changes no value, and the statement still comes back; a text that is not
    // an insert gives an empty string.
    EXPECT_EQ(reimposta_valore_campo_in_query(q, "nessuna", "1", true),
              "insert into importazione_letture (pdr, matricola, utente, sequenza) values (5, 'M1', 'A, B''C', 41)");
    EXPECT_EQ(reimposta_valore_campo_in_query("non una query", "x", "1", true), "");
}

// The column count comes from the widest row, here 3, and shorter rows are filled up to it: x
// becomes x;;. A semicolon inside a cell would shift the fields after it, so the soloXLS form
// turns it into a bar, while the other form keeps it. Both drop CR LF inside a cell, and a row
// past the end gives an empty string.
TEST(IstruzioneLettore, ASpreadsheetRowBecomesOneLine)
{
    const QVector<QStringList> g = {{"a;b", "", "c\r\nd"}, {"x"}};
    const int colonne = ColonneGriglia(g);
    EXPECT_EQ(colonne, 3);
    EXPECT_EQ(GetRigaCsvDaGrigliaXls_soloXLS(g, 0, colonne), "a|b;;cd");
    EXPECT_EQ(GetRigaCsvDaGrigliaXls(g, 0, colonne), "a;b;;cd");
    EXPECT_EQ(GetRigaCsvDaGrigliaXls_soloXLS(g, 1, colonne), "x;;");
    EXPECT_EQ(GetRigaCsvDaGrigliaXls_soloXLS(g, 2, colonne), "");
}

// One CampiRiga is rendered twice: by Tupla as SQL for an insert, and by AggiungiRigaFile as a
// UTF-8 line with tabs between fields. A tab is therefore escaped in the line but not in the
// tuple, and a quote is doubled in the tuple but not in the line. The text \N has its backslash
// doubled, because a bare \N in a file read by LOAD DATA means NULL.
TEST(CampiRigaStaging, OneRowAsAStatementsValuesOrAsALineOfTheFileLoaded)
{
    struct Caso {
        QString valore;
        bool numero;
        QString tupla;
        QByteArray riga;
    } casi[] = {
        {"abc", false, "('abc')", "abc\n"},
        {"", false, "('')", "\n"},
        {"-12.5", true, "(-12.5)", "-12.5\n"},
        {"D'AMICO", false, "('D''AMICO')", "D'AMICO\n"},
        {"a\\b", false, "('a\\\\b')", "a\\\\b\n"},
        {"\\N", false, "('\\\\N')", "\\\\N\n"},
        {"t\tt", false, "('t\tt')", "t\\tt\n"},
        {"r\rn\n", false, "('r\\rn\\n')", "r\\rn\\n\n"},
        {QString("z") + QChar(0), false, "('z\\0')", QByteArray("z\\0\n")},
        {QString::fromUtf8("è €"), false, QString::fromUtf8("('è €')"), "\xC3\xA8 \xE2\x82\xAC\n"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.valore.toStdString());
        CampiRiga r;
        c.numero ? r.Numero(c.valore) : r.Testo(c.valore);
        EXPECT_EQ(r.Tupla(), c.tupla);
        QByteArray riga;
        r.AggiungiRigaFile(riga);
        EXPECT_EQ(riga, c.riga);
    }
    CampiRiga r;
    r.Testo("a");
    r.Numero("7");
    r.Testo("b'");
    EXPECT_EQ(r.Tupla(), "('a',7,'b''')");
    QByteArray riga;
    r.AggiungiRigaFile(riga);
    EXPECT_EQ(riga, "a\t7\tb'\n");
    // The column list is returned as written, blanks included; a statement that is not an insert
    // is refused.
    QString tabella, colonne;
    EXPECT_TRUE(
        ColonneDellaTesta("insert into importazione_letture_1_2 (utente,pdr, extra ) values ", tabella, colonne));
    EXPECT_EQ(tabella + "|" + colonne, "importazione_letture_1_2|utente,pdr, extra ");
    EXPECT_FALSE(ColonneDellaTesta("update letture set stato='NUL' where 1", tabella, colonne));
}

namespace {

// Columns of the run's table of every kind the reader writes, and values at their edges.
const QString testaProva = "insert into %1 (utente,note,zona,pdr,anno,progressivo,sequenza,extra) values ";

// Sends 15 rows, five values in three rounds, with an update after the tenth. At that moment
// sequenza 8, 9 and 10 are above 7, so three rows get chiave_univoca; rows 11 to 15 come later and
// stay without it. An update run too early or too late would give another count.
void righeProva(DestinazioneStaging &d, const QString &tabella)
{
    struct Riga {
        QString utente, note, zona, pdr, anno;
    };
    // Long text, huge and negative numbers, fractions and leading zeros leave the server something
    // to convert or cut. What it makes of them is not asserted here: the caller demands that the
    // three ways of writing agree.
    const Riga valori[] = {
        {valoreDifficile, "", "1", "1", "1"},
        {"\\N", "t\tt", "12.5", "0012", "2015"},
        {QString(300, 'x'), QString::fromUtf8("è €"), "-3", "99999999999999999999999", "-1"},
        {"", "a\r\nb", "0", "18446744073709551615", "70000"},
        {"D'AMICO", "x\\", "2147483648", "1.5", "0"},
    };
    ASSERT_TRUE(d.InizioFile());
    int sequenza = 0;
    for (int giro = 0; giro < 3; ++giro) {
        for (const Riga &v : valori) {
            CampiRiga r;
            r.Testo(v.utente);
            r.Testo(v.note);
            r.Numero(v.zona);
            r.Numero(v.pdr);
            r.Numero(v.anno);
            r.Numero("7");
            r.Numero(QString::number(++sequenza));
            r.Testo(valoreDifficile + v.note);
            ASSERT_TRUE(d.RigaCampi(testaProva.arg(tabella), r));
        }
        if (giro == 1) {
            ASSERT_TRUE(
                d.Istruzione("update " + tabella + " set chiave_univoca=concat('dopo ', sequenza) where sequenza>7"));
        }
    }
    ASSERT_TRUE(d.ConfermaFile());
}

// While it lives, the program makes its temporary files in a folder of its own: other test programs
// (and other runs on this computer) make and remove theirs in the shared one meanwhile.
class TemporaneiPropri {
public:
    // The folder is the first member declared, so it is created while TMPDIR still has its old
    // value. qgetenv returns an empty array both for an unset and for an empty variable, so cera_
    // records which it was and the destructor can remove the variable rather than set it to
    // nothing.
    TemporaneiPropri() : prima_(qgetenv("TMPDIR")), cera_(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(cartella_.path()));
    }
    ~TemporaneiPropri()
    {
        if (cera_)
            qputenv("TMPDIR", prima_);
        else
            qunsetenv("TMPDIR");
    }
    TemporaneiPropri(const TemporaneiPropri &) = delete;
    TemporaneiPropri &operator=(const TemporaneiPropri &) = delete;

    bool Pronti() const { return cartella_.isValid() && QDir::tempPath() == cartella_.path(); }
    QStringList File() const { return QDir(cartella_.path()).entryList(QDir::Files | QDir::Hidden); }

private:
    QTemporaryDir cartella_;
    const QByteArray prima_;
    const bool cera_;
};

} // namespace

// The same rows through each of the server's ways in: every value stored alike.
TEST_F(ServiziLettore, RowsLoadedFromFilesOrBlocksAreStoredAsTheirInsertsStoreThem)
{
    const QString inserite = "importazione_letture_prova_inserite", caricate = "importazione_letture_prova_caricate",
                  aBlocchi = "importazione_letture_prova_blocchi";
    for (const QString &t : {inserite, caricate, aBlocchi})
        ASSERT_TRUE(CreaTabellaDellaCorsa(t));
    // The batch sizes are globals, so they are saved here and restored once the writers are gone.
    // With 4, the ten rows before the update make two full batches and one of two rows: the
    // statement meets a batch that is not yet full.
    const qint64 normale = RighePerFileCaricato;
    const qsizetype normaleBlocco = RighePerBloccoParametri;
    // Several files and blocks, and a statement between two of them.
    RighePerFileCaricato = 4;
    RighePerBloccoParametri = 4;
    const TemporaneiPropri temporanei;
    ASSERT_TRUE(temporanei.Pronti());
    {
        ScritturaDiretta perInsert(200, 1000), perFile, perBlocchi;
        ASSERT_TRUE(perInsert.ScriviInParallelo());
        ASSERT_TRUE(perFile.ScriviInParallelo());
        ASSERT_TRUE(perFile.CaricaDaFile(caricate));
        ASSERT_TRUE(perBlocchi.ScriviInParallelo());
        ASSERT_TRUE(perBlocchi.ScriviABlocchi(aBlocchi));
        righeProva(perInsert, inserite);
        righeProva(perFile, caricate);
        righeProva(perBlocchi, aBlocchi);
    }
    RighePerFileCaricato = normale;
    RighePerBloccoParametri = normaleBlocco;
    // Hex lets the comparison reach past the NUL. stato, periodicita and codice_sblocco are not in
    // the insert's column list: a way of writing that filled missing columns differently would
    // show here.
    const QString colonne =
        "sequenza, hex(utente), hex(note), zona, pdr, anno, progressivo, hex(extra), chiave_univoca, "
        "stato, periodicita, codice_sblocco";
    const QStringList attese = righe("select " + colonne + " from " + inserite + " order by sequenza");
    ASSERT_EQ(attese.size(), 15);
    for (const QString &t : {caricate, aBlocchi}) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(righe("select " + colonne + " from " + t + " order by sequenza"), attese);
        EXPECT_EQ(scalar(siteDb(), "select count(*) from " + t + " where chiave_univoca like 'dopo %'"), "3");
    }
    // Each file goes once the server has read it.
    EXPECT_EQ(temporanei.File(), QStringList{});
    for (const QString &t : {inserite, caricate, aBlocchi})
        exec(siteDb(), "drop table " + t);
}

TEST_F(ServiziLettore, LoadingFromFilesFallsBackToInsertsAndAFailedFileLeavesNothing)
{
    exec(siteDb(), "delete from importazione_letture");
    // A table the server cannot load: the rows go as inserts.
    ScritturaDiretta d(200, 1000);
    ASSERT_TRUE(d.ScriviInParallelo());
    // The refusal does not spoil the writer: after false, the same object goes on and sends its
    // rows as inserts.
    EXPECT_FALSE(d.CaricaDaFile("tabella_che_non_esiste"));
    centoRighe(d);
    ASSERT_TRUE(d.ConfermaFile());
    EXPECT_EQ(scalar(siteDb(), "select count(*) from importazione_letture where chiave_univoca='x'"), "100");
    exec(siteDb(), "delete from importazione_letture");
    // Loaded from files, a file given up or refused is undone like its inserts.
    ScritturaDiretta f;
    ASSERT_TRUE(f.ScriviInParallelo());
    ASSERT_TRUE(f.CaricaDaFile("importazione_letture"));
    CampiRiga r;
    r.Testo("mai");
    r.Numero("7");
    r.Numero("1");
    const QString testa = "insert into importazione_letture (utente,progressivo,sequenza) values ";
    ASSERT_TRUE(f.InizioFile());
    ASSERT_TRUE(f.RigaCampi(testa, r));
    f.AnnullaFile();
    ASSERT_TRUE(f.InizioFile());
    ASSERT_TRUE(f.RigaCampi(testa, r));
    ASSERT_TRUE(f.Istruzione("insert into tabella_che_non_esiste values (1)"));
    EXPECT_FALSE(f.ConfermaFile());
    f.AnnullaFile();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from importazione_letture"), "0");
    ASSERT_TRUE(f.InizioFile());
    ASSERT_TRUE(f.RigaCampi(testa, r));
    ASSERT_TRUE(f.ConfermaFile());
    EXPECT_EQ(righe("select utente, sequenza from importazione_letture"), QStringList{"mai|1"});
    exec(siteDb(), "delete from importazione_letture");
}

TEST_F(ServiziLettore, BlocksOfParametersFallBackToInsertsAndAFailedFileLeavesNothing)
{
    exec(siteDb(), "delete from importazione_letture");
    // A table the server cannot prepare an insert for: the rows go as inserts.
    ScritturaDiretta d(200, 1000);
    ASSERT_TRUE(d.ScriviInParallelo());
    EXPECT_FALSE(d.ScriviABlocchi("tabella_che_non_esiste"));
    centoRighe(d);
    ASSERT_TRUE(d.ConfermaFile());
    EXPECT_EQ(scalar(siteDb(), "select count(*) from importazione_letture where chiave_univoca='x'"), "100");
    exec(siteDb(), "delete from importazione_letture");
    const qsizetype normale = RighePerBloccoParametri;
    RighePerBloccoParametri = 2;
    // As a run does where LOAD DATA LOCAL is refused: the blocks after the refused try.
    ScritturaDiretta b;
    ASSERT_TRUE(b.ScriviInParallelo());
    EXPECT_FALSE(b.CaricaDaFile("tabella_che_non_esiste"));
    ASSERT_TRUE(b.ScriviABlocchi("importazione_letture"));
    // The id is given explicitly, so that a case can repeat one and have the server refuse a block
    // for a duplicate key.
    const QString testa = "insert into importazione_letture (id,utente,progressivo,sequenza) values ";
    const auto riga = [](int id, const QString &utente, int sequenza) {
        CampiRiga r;
        r.Numero(QString::number(id));
        r.Testo(utente);
        r.Numero("7");
        r.Numero(QString::number(sequenza));
        return r;
    };
    // With blocks of two, three rows are one full block and one half filled when the refused
    // statement arrives. In the third case rows 3 and 4 form the second block and both carry id
    // 900003, after the first block has been written.
    struct Caso {
        const char *nome;
        std::function<void()> file;
    } casi[] = {{"given up",
                 [&] {
                     ASSERT_TRUE(b.RigaCampi(testa, riga(900001, "mai", 1)));
                     b.AnnullaFile();
                 }},
                {"a statement refused after a block",
                 [&] {
                     for (int i = 1; i <= 3; ++i)
                         ASSERT_TRUE(b.RigaCampi(testa, riga(900000 + i, "mai", i)));
                     ASSERT_TRUE(b.Istruzione("insert into tabella_che_non_esiste values (1)"));
                     EXPECT_FALSE(b.ConfermaFile());
                 }},
                {"a block the server refuses after one it wrote",
                 [&] {
                     for (int i = 1; i <= 3; ++i)
                         ASSERT_TRUE(b.RigaCampi(testa, riga(900000 + i, "mai", i)));
                     // The refusal may not be known yet when this call returns, as blocks are sent
                     // in parallel, so its answer is not checked. ConfermaFile is the call that
                     // must fail.
                     b.RigaCampi(testa, riga(900003, "doppia", 4));
                     EXPECT_FALSE(b.ConfermaFile());
                     EXPECT_FALSE(b.Errore().isEmpty());
                 }},
                {"a row of fewer values than its head", [&] {
                     CampiRiga corta;
                     corta.Testo("mai");
                     EXPECT_FALSE(b.RigaCampi(testa, corta));
                     EXPECT_TRUE(b.Errore().contains("1 valori per 4 colonne")) << b.Errore().toStdString();
                 }}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(b.InizioFile());
        c.file();
        // The first case has already given the file up, so a second AnnullaFile must do no harm.
        b.AnnullaFile();
        EXPECT_EQ(scalar(siteDb(), "select count(*) from importazione_letture"), "0");
    }
    // The next file is written whole, its blocks and the statement between them in their order.
    ASSERT_TRUE(b.InizioFile());
    // Three rows fill one block and half of another. That half must be sent before the update,
    // which then marks rows 1 to 3; row 4, added afterwards, keeps an empty chiave_univoca.
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(b.RigaCampi(testa, riga(900000 + i, "riga " + QString::number(i), i)));
    ASSERT_TRUE(b.Istruzione("update importazione_letture set chiave_univoca='prima' where progressivo=7"));
    ASSERT_TRUE(b.RigaCampi(testa, riga(900004, valoreDifficile, 4)));
    ASSERT_TRUE(b.ConfermaFile()) << b.Errore().toStdString();
    RighePerBloccoParametri = normale;
    EXPECT_EQ(righe("select sequenza, utente, chiave_univoca from importazione_letture where sequenza<4 order by "
                    "sequenza"),
              (QStringList{"1|riga 1|prima", "2|riga 2|prima", "3|riga 3|prima"}));
    EXPECT_EQ(righe("select hex(utente), chiave_univoca from importazione_letture where sequenza=4"),
              QStringList{esadecimale(valoreDifficile) + "|"});
    exec(siteDb(), "delete from importazione_letture");
}

// A file fails on the server, and leaves nothing; the next file is written. The server may undo
// the file's transaction under one of its statements (here a rollback sent among them): the rows
// before it are gone, and those after it would land in a transaction of their own.
TEST_F(ServiziLettore, AFileThatFailsOnTheServerLeavesNothing)
{
    // Writes two rows. The third argument of Accoda is the number of rows the statement should
    // write, checked against the number written: the same text passes with 2 and fails with 3 or
    // 1.
    const QString sql = "insert into importazione_letture (utente,progressivo) values ('a',7),('b',7)";
    struct Caso {
        const char *errore;
        std::function<void(ScritturaParallela &)> file;
    } casi[] = {
        {"righe scritte 2 su 3", [&](ScritturaParallela &p) { ASSERT_TRUE(p.Accoda(sql, nullptr, 3)); }},
        // More rows than the file's are no file written as it was read either.
        {"righe scritte 2 su 1", [&](ScritturaParallela &p) { ASSERT_TRUE(p.Accoda(sql, nullptr, 1)); }},
        {"transazione annullata dal server prima della conferma",
         [&](ScritturaParallela &p) {
             // Both inserts write the number of rows announced, 2 and 1, so the count check alone
             // would accept this file. The lost transaction itself has to be noticed.
             ASSERT_TRUE(p.Accoda(sql, nullptr, 2));
             ASSERT_TRUE(p.Accoda("rollback"));
             ASSERT_TRUE(p.Accoda("insert into importazione_letture (utente,progressivo) values ('c',7)", nullptr, 1));
         }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.errore);
        exec(siteDb(), "delete from importazione_letture");
        ScritturaParallela p;
        ASSERT_TRUE(p.Pronta());
        c.file(p);
        QString errore;
        EXPECT_FALSE(p.Conferma(errore));
        EXPECT_TRUE(errore.contains(c.errore)) << errore.toStdString();
        EXPECT_EQ(scalar(siteDb(), "select count(*) from importazione_letture"), "0");
        // The same object goes on after its failure: the old error must not stick to the next
        // file.
        ASSERT_TRUE(p.Accoda(sql, nullptr, 2));
        EXPECT_TRUE(p.Conferma(errore)) << errore.toStdString();
        EXPECT_EQ(scalar(siteDb(), "select count(*) from importazione_letture"), "2");
    }
    exec(siteDb(), "delete from importazione_letture");
}

// A file of rows written short is a failed file: none of its rows are loaded.
TEST_F(ServiziLettore, AFileOfRowsWrittenShortLoadsNothing)
{
    const QString t = "importazione_letture_prova_corta";
    ASSERT_TRUE(CreaTabellaDellaCorsa(t));
    const qint64 normale = RighePerFileCaricato;
    RighePerFileCaricato = 4;
    {
        ScritturaDiretta d;
        ASSERT_TRUE(d.ScriviInParallelo());
        ASSERT_TRUE(d.CaricaDaFile(t));
        platform::writeprobe::Watch w;
        w.shortAt(1);
        ASSERT_TRUE(d.InizioFile());
        // The short write may come to light when a row is added or not until the file is
        // confirmed. In the first case scritte stops the loop and the && below skips ConfermaFile;
        // either way there must be one refusal.
        bool scritte = true;
        for (int i = 1; i <= 10 && scritte; ++i) {
            CampiRiga r;
            r.Testo("ROSSI");
            r.Testo("");
            r.Numero("1");
            r.Numero("1");
            r.Numero("1");
            r.Numero("7");
            r.Numero(QString::number(i));
            r.Testo("x");
            scritte = d.RigaCampi(testaProva.arg(t), r);
        }
        EXPECT_FALSE(scritte && d.ConfermaFile());
        d.AnnullaFile();
    }
    RighePerFileCaricato = normale;
    EXPECT_EQ(scalar(siteDb(), "select count(*) from " + t), "0");
    exec(siteDb(), "drop table " + t);
}
