// The side files made from the report grids once a result file is complete: which client gets
// which files under which names, in which shape, and what a failure leaves behind.

#include "export/reports/Report_Run.h"
#include "platform/Spreadsheet.h"
#include "shared/files/TestoAnsi.h"
#include "support/ScriptedPort.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace esportazione;

struct Banco {
    QTemporaryDir dir;
    zt::ScriptedPort port;
    StatoGriglie g;
    Fuzioni::RecordAppalto a;
    FileReport f;

    explicit Banco(const QString &chiave, const QString &nomeOut = QStringLiteral("ABC.txt"),
                   const QString &azienda = QStringLiteral("PROVA"))
    {
        a.ente_nome = chiave;
        f.appalto = &a;
        f.appaltoId = 5;
        f.chiave = chiave;
        f.azienda = azienda;
        f.cartella = dir.path() + "/";
        f.nomeOut = nomeOut;
        f.percorso = f.cartella + nomeOut;
    }
    // Rows into grid n: one text each, TAB between cells.
    void righe(int n, int colonne, const QStringList &testi)
    {
        g.g(n).SetCols(colonne);
        for (const QString &t : testi)
            g.g(n).AddItem(t);
    }
    void genera() { GENERA_EVENTUALE_FILE_SEGNALAZIONI(g, f); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
    QByteArray leggi(const QString &nome) const
    {
        QFile file(dir.path() + "/" + nome);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<manca>");
    }
    QList<QStringList> foglio(const QString &nome) const
    {
        QString errore;
        const auto s = platform::spreadsheet::readSheet(dir.path() + "/" + nome, 0, &errore);
        EXPECT_TRUE(s.has_value()) << errore.toStdString();
        return s.value_or(QList<QStringList>{});
    }
};

// Text side files: the client, its grids, the file names and their bytes.
struct CasoTesto {
    const char *chiave;
    const char *nomeOut;
    int griglia, colonne;
    QStringList righe;
    QStringList nomi; // expected file names (besides nothing else)
    QList<QByteArray> contenuti;
};

TEST(FileSegnalazioni, FileDiTestoPerCliente)
{
    const QList<CasoTesto> casi = {
        // TAB text: every cell of every row.
        {"UFE", "ABC.txt", 1, 3, {"a\tb\tc", "d\t\tf"}, {"ABC_note.txt"}, {"a\tb\tc\r\nd\t\tf\r\n"}},
        {"SINISTRA_TRESK", "ABC.txt", 1, 2, {"x\ty"}, {"ABCn.odb"}, {"x\ty\r\n"}},
        {"TELBU", "lettermx01.txt", 1, 2, {"1\t2"}, {"volumif01.txt"}, {"1\t2\r\n"}},
        // Grid 2 without rows still gets its file.
        {"ACQUE_SORVANTI", "S.TXT", 1, 1, {"r"}, {"S_con_lettura.txt", "S_senza_lettura.txt"}, {"r\r\n", ""}},
        // Column 0 of each row, the ready-made ";" lines, in the code page.
        {"SCARVELO_RETI", "ABC.txt", 1, 3, {"a;b;c", "città;è"}, {"ABC.csv"}, {"a;b;c\r\ncitt\xe0;\xe8\r\n"}},
        {"ACQUE_DUSMAROBA", "ABC.txt", 1, 1, {"n;1"}, {"NOTE_ATTACCO_E_COORDINATE_ABC.csv"}, {"n;1\r\n"}},
        // A line break inside a cell is a blank: the row stays one line.
        {"UFE", "ABC.txt", 1, 2, {"via\r\npo\tb"}, {"ABC_note.txt"}, {"via  po\tb\r\n"}},
        {"SCARVELO_RETI", "ABC.txt", 1, 1, {"a;b\nc"}, {"ABC.csv"}, {"a;b c\r\n"}},
    };
    for (const CasoTesto &c : casi) {
        SCOPED_TRACE(c.chiave);
        Banco b(c.chiave, c.nomeOut);
        b.righe(c.griglia, c.colonne, c.righe);
        b.genera();
        EXPECT_EQ(b.files(), c.nomi);
        for (int i = 0; i < c.nomi.size(); ++i)
            EXPECT_EQ(b.leggi(c.nomi[i]), c.contenuti[i]);
        EXPECT_EQ(b.port.count("#"), 0) << b.port.dump().toStdString();
    }
}

TEST(FileSegnalazioni, VendrusaTreFileDalNomeDelRisultato)
{
    Banco b("VENDRUSA", "PCSXY07.TXT");
    b.righe(1, 2, {"n\t1"});
    b.righe(2, 1, {"m"});
    b.g.g(3).SetCols(1); // grid 3 without rows still gets its file, empty
    b.genera();
    EXPECT_EQ(b.files(), (QStringList{"ETPLXY07.TXT", "MTPLXY07.TXT", "NTPLXY07.TXT"}));
    EXPECT_EQ(b.leggi("NTPLXY07.TXT"), "n\t1\r\n");
    EXPECT_EQ(b.leggi("MTPLXY07.TXT"), "m\r\n");
    EXPECT_EQ(b.leggi("ETPLXY07.TXT"), "");
}

// SOMBREL: grid 1 gives exactly columns 0 to 12; a grid without rows gives no file.
TEST(FileSegnalazioni, SombrelSoloGriglieConRighe)
{
    Banco b("SOMBREL");
    QStringList quattordici;
    for (int i = 0; i < 14; ++i)
        quattordici << QString::number(i);
    b.righe(1, 14, {quattordici.join('\t')});
    b.g.g(2).SetCols(3);
    b.righe(3, 2, {"e;1\tf\n"}); // a ";" or a line break of a cell would move the columns
    b.genera();
    const QStringList f = b.files();
    ASSERT_EQ(f.size(), 2) << f.join(',').toStdString();
    const QRegularExpression timbro("^\\d{8}-\\d{6}\\.CSV$");
    EXPECT_TRUE(f[0].startsWith("REPORT_NOTE_SOMBREL_") && timbro.match(f[0].mid(20)).hasMatch()) << f[0].toStdString();
    EXPECT_TRUE(f[1].startsWith("REPORT_SOMBREL_ESITO_TENTATIVI_")) << f[1].toStdString();
    EXPECT_EQ(b.leggi(f[0]), "0;1;2;3;4;5;6;7;8;9;10;11;12\r\n");
    EXPECT_EQ(b.leggi(f[1]), "e 1;f \r\n");
}

// AZIENDA_A's name: the result's name upper-cased, NUOVELETTURE spelled out, a minute stamp.
TEST(FileSegnalazioni, AziendaANomeConTimbro)
{
    Banco b("AZIENDA_A", "nuoveletture_05.txt");
    b.righe(1, 5, {"CODICE UTENTE;NOME UTENTE", "1;ROSSI;"});
    b.genera();
    const QStringList f = b.files();
    ASSERT_EQ(f.size(), 1);
    EXPECT_TRUE(QRegularExpression("^letture NUOVELETTURE_05_\\d{12}\\.csv$").match(f[0]).hasMatch())
        << f[0].toStdString();
    EXPECT_EQ(b.leggi(f[0]), "CODICE UTENTE;NOME UTENTE\r\n1;ROSSI;\r\n");
}

// SORMELVINATA's report goes under the name the naming step chose, made a full path for the
// coordinate conversion that follows.
TEST(FileSegnalazioni, SormelvinataNelNomeDelReport)
{
    Banco b("SORMELVINATA");
    b.g.nomeFileSegnalazioni = "REPORT_COORDINATE_ABC.csv";
    b.righe(1, 10, {"CODICE UTENTE;LATITUDINE", "7;45.1"});
    b.genera();
    EXPECT_EQ(b.files(), QStringList{"REPORT_COORDINATE_ABC.csv"});
    EXPECT_EQ(b.leggi("REPORT_COORDINATE_ABC.csv"), "CODICE UTENTE;LATITUDINE\r\n7;45.1\r\n");
    EXPECT_EQ(b.g.nomeFileSegnalazioni, b.f.cartella + "REPORT_COORDINATE_ABC.csv");
}

// An earlier file of the same name is replaced, never appended to.
TEST(FileSegnalazioni, FileEsistenteSostituito)
{
    Banco b("UFE");
    {
        QFile vecchio(b.dir.path() + "/ABC_note.txt");
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
        vecchio.write("righe di un invio precedente\r\nancora\r\n");
    }
    b.righe(1, 1, {"nuova"});
    b.genera();
    EXPECT_EQ(b.leggi("ABC_note.txt"), "nuova\r\n");
}

// Clients that get nothing: no branch, an installation or a contract that does not call for it, a
// grid without rows where the file needs one.
TEST(FileSegnalazioni, NessunFile)
{
    struct Caso {
        const char *chiave, *azienda, *fornituraTipo;
        int griglia;
    };
    const Caso casi[] = {
        {"ZEQ", "PROVA", "A", 1},   {"ALTRO", "PROVA", "A", 1},      {"FELSORBI", "PROVA", "A", 1},
        {"FELSORBI", "xz", "A", 1}, {"TUZMA_RETI", "PROVA", "Y", 1}, {"JUZ", "PROVA", "A", 2},
        {"VOBY", "PROVA", "A", 3},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.chiave) + " " + c.azienda);
        Banco b(c.chiave, "ABC.txt", c.azienda);
        b.a.fornitura_tipo = c.fornituraTipo;
        b.g.nomeFileSegnalazioni = "CARTOLINE_ABC.txt";
        b.g.nomeFileSegnalazioni2 = "NON_LETTI_ABC.txt";
        b.righe(c.griglia, 2, {"a\tb"});
        b.genera();
        EXPECT_EQ(b.files(), QStringList{});
        EXPECT_EQ(b.port.count("#"), 0) << b.port.dump().toStdString();
    }
}

// A failure shows the error box and ends the procedure; files written before it stay; the result
// file is never overwritten by a side file.
TEST(FileSegnalazioni, ErroreMostratoFileGiaScrittiRestano)
{
    Banco b("VOBY");
    b.g.nomeFileSegnalazioni = "CARTOLINE_ABC.txt";
    b.g.nomeFileSegnalazioni2 = "manca/NON_LETTI_ABC.txt";
    b.righe(1, 1, {"cartolina"});
    b.righe(2, 1, {"non letto"});
    b.genera();
    EXPECT_EQ(b.files(), QStringList{"CARTOLINE_ABC.txt"});
    EXPECT_TRUE(b.port.saw("#", "Errore nella funzione GENERA_EVENTUALE_FILE_SEGNALAZIONI [ impossibile scrivere"))
        << b.port.dump().toStdString();

    Banco t("TELBU", "RISULTATO.txt"); // no "lettermx" in the name: the side file would be the result
    {
        QFile risultato(t.f.percorso);
        ASSERT_TRUE(risultato.open(QIODevice::WriteOnly));
        risultato.write("risultato\r\n");
    }
    t.righe(1, 1, {"volumi"});
    t.genera();
    EXPECT_EQ(t.leggi("RISULTATO.txt"), "risultato\r\n");
    EXPECT_TRUE(t.port.saw("#", "avrebbe il nome del file di uscita")) << t.port.dump().toStdString();
}

// Workbooks: the grid's cells, row 0 included; .xls names are real Excel 97 files.
TEST(FileSegnalazioni, CartelleDiLavoro)
{
    Banco b("FULBASENEDA");
    b.righe(1, 3, {"COD\tNOME\tNOTA", "00123\tROSSI\t"});
    b.genera();
    ASSERT_EQ(b.files(), QStringList{"ABC.xls"});
    EXPECT_TRUE(b.leggi("ABC.xls").startsWith("\xD0\xCF\x11\xE0")); // BIFF in an OLE container
    EXPECT_EQ(b.foglio("ABC.xls"), (QList<QStringList>{{"COD", "NOME", "NOTA"}, {"00123", "ROSSI"}}));

    Banco j("JUZ"); // the workbook that takes the result file's place at the end of the export
    j.righe(1, 2, {"A\tB", "1\t2"});
    j.genera();
    ASSERT_EQ(j.files(), QStringList{"ABC.txt.temp"});
    EXPECT_EQ(j.foglio("ABC.txt.temp"), (QList<QStringList>{{"A", "B"}, {"1", "2"}}));
}

// XEV: the anomaly workbook of grid 1 and the summary of grid 2 with the file's counts; "Ritirati"
// and "Contatori non a ruolo" always 0; the summary's name carries two time stamps.
TEST(FileSegnalazioni, XevAnomalieERiepilogo)
{
    Banco b("XEV", "servps01.txt");
    b.g.nomeFileSegnalazioni2 = "LAV ROSSI";
    b.righe(1, 21, {"MATRICOLA\tUTENTE\t", "M1\tROSSI\t"});
    GrigliaReport &r = b.g.g(2);
    r.SetRows(3);
    r.SetCols(3);
    r.SetTextMatrix(0, 0, "Riepilogo conteggi per le letture della lavorazione: LAV ROSSI");
    for (const char *c : {"Letture assegnate", "Eseguite", "Assenti", "Illeggibili", "Inacessibili", "Ritirati",
                          "Non letti", "Contatori non a ruolo"}) {
        r.AddItem(QString(c) + "\tn.\t");
        r.AddItem("");
    }
    b.g.contatore_assegnate = 1234;
    b.g.contatore_eseguite = 5;
    b.g.contatore_assenti = 1;
    b.g.contatore_illeggibili = 2;
    b.g.contatore_inaccessibili = 3;
    b.g.contatore_non_letti = 4;
    b.genera();
    const QStringList f = b.files();
    ASSERT_EQ(f.size(), 2) << f.join(',').toStdString() << b.port.dump().toStdString();
    EXPECT_TRUE(QRegularExpression("^Riepilogo_LAV ROSSI01_\\d{8}-\\d{6}_\\d{8}-\\d{6}\\.xls$").match(f[0]).hasMatch())
        << f[0].toStdString();
    EXPECT_TRUE(QRegularExpression("^Segnalazioni_servps01_\\d{8}-\\d{6}\\.xls$").match(f[1]).hasMatch())
        << f[1].toStdString();
    EXPECT_EQ(b.foglio(f[1]), (QList<QStringList>{{"MATRICOLA", "UTENTE"}, {"M1", "ROSSI"}}));
    const QList<QStringList> riepilogo = b.foglio(f[0]);
    ASSERT_GE(riepilogo.size(), 18);
    QStringList conteggi;
    for (int riga = 3; riga <= 17; riga += 2)
        conteggi << riepilogo[riga].value(2);
    EXPECT_EQ(conteggi, (QStringList{"1234", "5", "1", "2", "3", "0", "4", "0"})); // numbers, shown "#,##0"
    EXPECT_EQ(riepilogo[13].value(0), "Ritirati");
}

// The formatted workbooks: custom formatting cleared, yellow captions over the client's columns,
// black Arial, columns sized; XEV's borders, font size, alignments, widths and text columns.
TEST(FileSegnalazioni, FormatoDelleCartelle)
{
    Banco b("ACQUE_DEL_DORSEDO");
    b.righe(1, 17, {"COD. UTENTE\tNOMINATIVO\t", "1\tROSSI MARIO"});
    b.g.g(1).SetSfondo({1, 0, 1, 3}, 0x00FF00);
    b.genera();
    const QStringList f = b.files();
    ASSERT_EQ(f.size(), 1);
    EXPECT_TRUE(QRegularExpression("^ABC_segnalazioni_\\d{12}\\.xls$").match(f[0]).hasMatch()) << f[0].toStdString();
    auto s = b.g.g(1).Foglio({});
    ASSERT_EQ(s.fills.size(), 1);
    EXPECT_EQ(s.fills[0].lastRow, 0);
    EXPECT_EQ(s.fills[0].lastColumn, 16);
    EXPECT_EQ(s.fills[0].rgb, 0xFFFF00u);
    EXPECT_EQ(s.fontName, "Arial");
    ASSERT_EQ(s.columnWidths.size(), 17);
    EXPECT_EQ(QSet<double>(s.columnWidths.begin(), s.columnWidths.end()).size(), 1); // one equal width
    EXPECT_EQ(s.columnWidths[0], 11.0 + 1 + 2);

    Banco x("XEV_2021", "F.txt");
    x.righe(1, 21, {"MATRICOLA\tUTENTE\t"});
    x.righe(2, 3, {});
    x.g.g(2).SetRows(19);
    x.genera();
    EXPECT_EQ(x.port.count("#"), 0) << x.port.dump().toStdString();
    s = x.g.g(1).Foglio({});
    EXPECT_TRUE(s.borders);
    EXPECT_EQ(s.fontSize, 8);
    EXPECT_EQ(s.fills[0].lastColumn, 20);
    EXPECT_EQ(s.columnAlign.value(0), platform::spreadsheet::SheetData::Align::Centre);
    EXPECT_EQ(s.columnAlign.value(8), platform::spreadsheet::SheetData::Align::Left);
    EXPECT_EQ(s.textColumns, (QSet<int>{0, 4, 6, 7}));
    EXPECT_NEAR(s.columnWidths[2], 2500 / 105.0, 1e-9);
    QStringList nomi = x.files();
    ASSERT_EQ(nomi.size(), 2);
    EXPECT_TRUE(QRegularExpression("^F_Riepilogo_\\d{8}-\\d{6}\\.xls$").match(nomi[0]).hasMatch())
        << nomi[0].toStdString();
    EXPECT_TRUE(QRegularExpression("^F_Segnalazioni_\\d{8}-\\d{6}\\.xls$").match(nomi[1]).hasMatch())
        << nomi[1].toStdString();
}

} // namespace
