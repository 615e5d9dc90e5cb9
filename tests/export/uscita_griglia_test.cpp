// Spreadsheet and XML results through the export run: the client's archived workbook receives each
// record's cells and becomes the result file (a record without a row of its own is named, never
// written over another customer's row); an XML client's grid holds the rows of one file only.

#include "export/FixtureEsportazione.h"
#include "export/output/Uscita_Griglia.h"
#include "export/run/Spedizione_InCorso.h"
#include "platform/Spreadsheet.h"
#include "support/TestFiles.h"

namespace {

using esportazione::EsitoRun;
using Righe = QList<QStringList>;

// Each test sets up its input, calls esporta() and then looks at the result file, the messages
// held by port and the states of the readings. The name F.xlsx ties the steps together:
// archivio(), fileConLetture(), esporta() and uscita() must all use it.
class UscitaGrigliaRun : public zt::EsportazioneDbTest {
protected:
    void SetUp() override
    {
        EsportazioneDbTest::SetUp();
        // The trailing slash matters, because archivio() appends the client's folder name
        // directly.
        main_prg::DirIN = cartella.path() + "/IN/";
        Fuzioni::RecordAppalto &a = contratto(12, "ENTE FOGLIO");
        a.file_tipo_out = 4;
        a.appalto_separatore_out = ";";
        // One heading row matches the first row the tests pass to archivio(), which must come out
        // unchanged.
        a.appalto_righe_di_intestazione_out = 1;
        a.riempire_da_colonna_per_file_tipo_4 = 1;
        QVector<zt::CampoOut> campi;
        const QStringList nomi = {"codice_utente", "utente",  "indirizzo",   "civico",
                                  "comune",        "lettura", "data_lettura"};
        // Both numbers of a field count from 1, so codice_utente gets 1 and data_lettura gets 7,
        // in the same order as the workbook's seven columns.
        for (int i = 0; i < nomi.size(); ++i)
            campi.append({i + 1, nomi[i], "", i + 1, 0, 20, "OUT", "", ""});
        salvaTracciatoOut(12, campi);
    }
    void archivio(const Righe &righe)
    {
        // The folder repeats the client name given to contratto(); if one changes, the other must
        // follow or the run finds no workbook.
        const QString cartellaArchivio = main_prg::DirIN + "ENTE FOGLIO/ARCHIVIO_EXCEL/";
        ASSERT_TRUE(QDir().mkpath(cartellaArchivio));
        platform::spreadsheet::SheetData s;
        s.rows = righe;
        QString errore;
        // ASSERT_TRUE leaves the enclosing function with a plain return, so this helper has to
        // return void.
        ASSERT_TRUE(platform::spreadsheet::writeXlsx(cartellaArchivio + "F.xlsx", {s}, &errore))
            << errore.toStdString();
    }
    EsitoRun esporta()
    {
        // The answer is set before the run starts, so a confirmation asked through port during the
        // export finds it ready.
        port.answerYes();
        return esportazione::ESPORTA_LETTURE({riga(12, "F.xlsx")}, parametri(), {});
    }
    QString uscita() { return main_prg::DirOUT + "ENTE FOGLIO/ACQUA/F.xlsx"; }
};

TEST_F(UscitaGrigliaRun, TheClientsWorkbookBecomesTheResultWithEachReadingInItsRow)
{
    // The customers stand in the order 100, 101, 102, while the readings below come as 101, 100,
    // 555. A run that filled rows by position would therefore fail the test.
    archivio({{"Codice", "Nome", "Via", "Civico", "Comune", "Lettura", "Data"},
              {"100", "ROSSI", "VIA ROMA", "1", "BERGAMO", "", ""},
              {"101", "BIANCHI", "VIA PO", "2", "BERGAMO", "", ""},
              {"102", "VERDI", "VIA PO", "4", "BERGAMO", "", ""}});
    fileConLetture(12, "F.xlsx",
                   {"sequenza", "stato", "extra", "codice_utente", "utente", "indirizzo", "civico", "comune", "lettura",
                    "data_lettura"},
                   {{"1", "LET", "X", "101", "BIANCHI", "VIA PO", "2", "BERGAMO", "4521", "01/03/2024"},
                    {"2", "LET", "X", "100", "ROSSI", "VIA ROMA", "1", "BERGAMO", "77", "02/03/2024"},
                    {"3", "LET", "X", "555", "NERI", "VIA NUOVA", "9", "BERGAMO", "12", "02/03/2024"}});
    const EsitoRun e = esporta();
    ASSERT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    QString errore;
    const auto foglio = platform::spreadsheet::readSheet(uscita(), "Sheet1", &errore);
    ASSERT_TRUE(foglio) << errore.toStdString();
    // Heading plus three customers: the reading of 555 has not been added as a fifth row.
    ASSERT_EQ(foglio->size(), 4);
    EXPECT_EQ((*foglio)[0], (QStringList{"Codice", "Nome", "Via", "Civico", "Comune", "Lettura", "Data"}));
    EXPECT_EQ((*foglio)[1], (QStringList{"100", "ROSSI", "VIA ROMA", "1", "BERGAMO", "77", "02/03/2024"}));
    EXPECT_EQ((*foglio)[2], (QStringList{"101", "BIANCHI", "VIA PO", "2", "BERGAMO", "4521", "01/03/2024"}));
    // The row was written with seven cells, the last two empty, and reads back with five.
    EXPECT_EQ((*foglio)[3], (QStringList{"102", "VERDI", "VIA PO", "4", "BERGAMO"})); // no reading: as it came
    // All three readings end as SPE, including that of 555, which found no row in the workbook.
    EXPECT_EQ(stati(), (QStringList{"SPE", "SPE", "SPE"}));
    // The reading without a row of its own is named in the last message.
    EXPECT_EQ(e.consegna.nonCollocati.size(), 1);
    EXPECT_TRUE(port.saw("!", "1 letture non sono state scritte nel foglio dell'ente:\r\nPDR 0 sequenza 3"))
        << port.dump().toStdString();
    // No working file with the ~prov_ prefix may stay beside the result.
    EXPECT_TRUE(QDir(main_prg::DirOUT + "ENTE FOGLIO/ACQUA").entryList({"~prov_*"}, QDir::Files).isEmpty());
}

// The commit fails after the workbook took the result's name: the workbook is withdrawn under a
// name that cannot be taken for the deliverable, and the message says so.
TEST_F(UscitaGrigliaRun, AWorkbookWhoseReadingsWereNotShippedIsWithdrawn)
{
    archivio({{"Codice", "Nome", "Via", "Civico", "Comune", "Lettura", "Data"},
              {"100", "ROSSI", "VIA ROMA", "1", "BERGAMO", "", ""}});
    fileConLetture(12, "F.xlsx", {"sequenza", "stato", "extra", "codice_utente", "lettura", "data_lettura"},
                   {{"1", "LET", "X", "100", "77", "01/03/2024"}});
    // The hook receives the name of each step it is called for and acts on "pubblicato" alone,
    // when the workbook already has its final name but the commit is still to come.
    esportazione::PassoSpedizione = [this](const char *passo) {
        if (QByteArray(passo) != "pubblicato")
            return;
        MySql::Recordset rs;
        // connection_id() gives the id of the session that asks, so the query has to run on
        // connection 1. The kill then goes through siteDb().
        ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select connection_id()"));
        exec(siteDb(), "kill connection " + rs.Txt(rs.FieldName(0)));
    };
    const EsitoRun e = esporta();
    // The hook lives outside the fixture and its lambda holds this test's pointer, so it is
    // emptied before a later test can call it.
    esportazione::PassoSpedizione = {};
    EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Interrotto));
    EXPECT_TRUE(port.saw("#", "è stato ritirato come")) << port.dump().toStdString();
    EXPECT_FALSE(QFile::exists(uscita()));
    EXPECT_TRUE(QFile::exists(main_prg::DirOUT + "ENTE FOGLIO/ACQUA/ERRORE_IN_SPEDIZIONE_F.xlsx"));
    // Connection 1 was killed by the hook and is opened again before the state is read back.
    ASSERT_TRUE(MySql::Connetti(1));
    EXPECT_EQ(stati(), QStringList{"LET"}); // let go
}

// archivio() is not called here, and that absence is the condition under test.
TEST_F(UscitaGrigliaRun, AMissingArchivedWorkbookSkipsTheFileAndShipsNothing)
{
    fileConLetture(12, "F.xlsx", {"sequenza", "stato", "extra", "codice_utente", "lettura", "data_lettura"},
                   {{"1", "LET", "X", "101", "4521", "01/03/2024"}});
    esporta();
    EXPECT_TRUE(port.saw("#", "Il file Excel in archivio non esiste. La procedura continuerà con gli altri file, ma è "
                              "opportuno contattare l'assistenza"))
        << port.dump().toStdString();
    EXPECT_FALSE(QFile::exists(uscita()));
    // Only SPE is ruled out; the test leaves open which other state the reading has.
    EXPECT_NE(stati(), QStringList{"SPE"});
}

// The work-order document of a client that gets XML: each file's own rows, each row's own time.
TEST(UscitaGrigliaXml, EachFileHasItsOwnRowsAndEachRowItsOwnTime)
{
    QTemporaryDir dir;
    Fuzioni::RecordAppalto a;
    a.ente_nome = "JEB";
    a.file_tipo_out = 6;
    a.appalto_pattern_out = "*.xml";
    esportazione::UscitaGriglia g(a, 3, 1, "WUZ");
    ASSERT_EQ(int(g.Uso()), int(esportazione::UsoGriglia::Xml));
    // Builds a record whose first field is the order number followed by 40 blanks, the space
    // XmlOdl fills with two 20-character codes. The pipes separate the grid columns: register
    // fields, date, reading cause.
    auto record = [](const QString &id, const QString &data) {
        QStringList f(28);
        f[0] = id + QString(40, ' ');
        return f.join(';') + "|" + data + "|07|||||||";
    };
    // The time travels in the reading and not in the record text, so the grid has to keep one time
    // for each row it takes.
    auto lettura = [](const QString &ora) {
        esportazione::RecordLettura l;
        l.Imposta("ora_lettura", ora);
        return l;
    };
    const QString out1 = dir.filePath("RISULTATI_OUT_0001.xml"), out2 = dir.filePath("RISULTATI_OUT_0002.xml");
    ASSERT_TRUE(g.Prepara({}, "a.xml"));
    g.Record(record("4500000001", "20240315"), lettura("09:41:00"), "|");
    g.Record(record("4500000002", "20240315"), lettura("11:05:00"), "|");
    ASSERT_TRUE(g.ScriviXml(out1, {}));
    // The second Prepara() on the same object must drop the two rows and two times of the first
    // file.
    ASSERT_TRUE(g.Prepara({}, "b.xml"));
    g.Record(record("4500000003", "20240316"), lettura("08:00:00"), "|");
    ASSERT_TRUE(g.ScriviXml(out2, {}));
    // ScriviXml() was given a name with OUT, but the document is found under the same name with
    // IN.
    const QString primo = QString::fromUtf8(zt::readFile(dir.filePath("RISULTATI_IN_0001.xml")));
    const QString secondo = QString::fromUtf8(zt::readFile(dir.filePath("RISULTATI_IN_0002.xml")));
    // Date 20240315 and time 09:41:00 join as 202403150941, without the seconds.
    EXPECT_TRUE(primo.contains("<data_lettura>202403150941</data_lettura>")) << primo.toStdString();
    EXPECT_TRUE(primo.contains("<data_lettura>202403151105</data_lettura>")) << primo.toStdString();
    EXPECT_EQ(secondo.count("<odl>"), 1) << secondo.toStdString();
    // Had the times of the first file stayed behind, this row could have picked up 0941 in place
    // of 0800.
    EXPECT_TRUE(secondo.contains("<idOdl>4500000003</idOdl><data_lettura>202403160800</data_lettura>"))
        << secondo.toStdString();
}

} // namespace
