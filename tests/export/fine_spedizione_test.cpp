// The run's end and its single result: MELBUR's files of one run make one result file with one
// header (the later files added only when complete, a failure leaving the earlier file whole and
// no reading of the failed file shipped); JUX's workbook leaves zipped at the end of the run, not
// file by file; a spreadsheet result gets its client's formats before it is saved.

#include "export/FixtureFineSpedizione.h"
#include "export/delivery/Ftp_Scambio.h"
#include "export/grids/Didascalie_Griglia_Xls.h"
#include "export/output/Fine_Spedizione.h"
#include "export/output/Uscita_Griglia.h"
#include "export/preparation/Preparazione_Xlsx.h"
#include "platform/Spreadsheet.h"
#include "platform/Zip.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "support/LimiteFile.h"
#include "support/TestFiles.h"

#include <QRegularExpression>

namespace {

using esportazione::EsitoRun;
using zt::FineSpedizione;

// A result that cannot be published (disk full).
class FileCheNonSiPubblica : public esportazione::FileUscitaDisco {
public:
    // Gives up the file with Annulla and answers false, so the run meets the failure at the
    // publishing step, after the readings were written. The base class does the rest of the work.
    bool Pubblica(const QString &) override
    {
        Annulla();
        return false;
    }
    QString Errore() const override { return "disco pieno"; }
};

// Gives the whole text of each match in document order, so a position in the list can serve as the
// index the workbook's XML uses. The dot also crosses line breaks here, which it does not in
// catturato.
QStringList tutti(const QString &testo, const QString &espressione)
{
    QStringList l;
    for (auto i = QRegularExpression(espressione, QRegularExpression::DotMatchesEverythingOption).globalMatch(testo);
         i.hasNext();)
        l << i.next().captured(0);
    return l;
}

// Gives the first group of the first match, or an empty string when nothing matches; toInt then
// makes that 0, the index of the first style, font or fill.
QString catturato(const QString &testo, const QString &espressione)
{
    return QRegularExpression(espressione).match(testo).captured(1);
}

// How a cell of a workbook's first sheet looks, read from its styles: "grassetto" when bold, the
// font's colour and the background's, "|" between.
QString formatoCella(const QString &file, const QString &cella)
{
    platform::ZipReader zip(file);
    const QString foglio = QString::fromUtf8(zip.read("xl/worksheets/sheet1.xml").value_or(""));
    const QString stili = QString::fromUtf8(zip.read("xl/styles.xml").value_or(""));
    // The cell's "s" attribute is an index into the cellXfs list, not a format in itself. A cell
    // that is absent or has no "s" falls back to index 0.
    const QString s = catturato(foglio, "<c r=\"" + cella + "\"[^>]* s=\"(\\d+)\"");
    // The search is narrowed to cellXfs first, because a stylesheet can hold other xf elements (in
    // cellStyleXfs) that would shift the count. An index beyond the list gives an empty string,
    // not a crash.
    const QString xf = tutti(catturato(stili, "(<cellXfs.*</cellXfs>)"), "<xf [^>]*>").value(s.toInt());
    // The lazy match keeps each font an element of its own, so that fontId picks the right one; a
    // greedy match would join them all into one entry.
    const QString font = tutti(catturato(stili, "(<fonts.*</fonts>)"), "<font>.*?</font>")
                             .value(catturato(xf, "fontId=\"(\\d+)\"").toInt());
    const QString fill = tutti(catturato(stili, "(<fills.*</fills>)"), "<fill>.*?</fill>")
                             .value(catturato(xf, "fillId=\"(\\d+)\"").toInt());
    // Colours are read only when written as rgb, with the alpha first: bold red on yellow reads
    // "grassetto|FFFF0000|FFFFFF00", while a cell with none of the three reads "||".
    return QString(font.contains("<b/>") ? "grassetto" : "") + "|" + catturato(font, "<color rgb=\"(\\w+)\"") + "|" +
           catturato(fill, "<fgColor rgb=\"(\\w+)\"");
}

// The supply is given here as a small "m" and in the next test as "M"; both must join the files
// into one result.
TEST_F(FineSpedizione, MelburMonthlyFilesOfOneRunMakeOneResultWithOneHeader)
{
    melbur("m");
    port.answerYes();
    const EsitoRun e =
        esportazione::ESPORTA_LETTURE({riga(12, "XA_B_C_D_1.csv"), riga8(12, "XA_B_C_D_2.csv")}, parametri(), f);
    ASSERT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    // Both header lines come once, then the two readings of file 7 and the one of file 8, in the
    // order in which the files were passed.
    EXPECT_EQ(leggi(uscitaMelbur()), QByteArray("TESTA1\r\nTESTA2\r\n100;5\r\n101;6\r\n200;9\r\n"));
    // Two imported files were exported but the path is listed once, since the second only extended
    // the first one's result.
    EXPECT_EQ(e.fileScritti, QStringList{uscitaMelbur()});
    // One state for each reading: two for file 7, one for file 8.
    EXPECT_EQ(statiDelFile(7), (QStringList{"SPE", "SPE"}));
    EXPECT_EQ(statiDelFile(8), QStringList{"SPE"});
    // The run's own first version is part of the result: nothing of it goes to the backup folder.
    EXPECT_TRUE(QDir(main_prg::DirOUT + "MELBUR/ACQUA/backup").entryList(QDir::Files).isEmpty());
}

TEST_F(FineSpedizione, AFailedLaterMelburFileLeavesTheEarlierOneWholeAndShipsNothingOfItsOwn)
{
    melbur("M");
    // Counts the outputs the run opens. The lambda holds it by reference, so it must live until
    // the run is over.
    int aperti = 0;
    f.nuovoFile = [&aperti]() -> std::unique_ptr<esportazione::FileUscita> {
        // The first output, for file 7, publishes normally; the second, opened when file 8 is
        // added, is the one that fails.
        if (++aperti == 2)
            return std::make_unique<FileCheNonSiPubblica>();
        return std::make_unique<esportazione::FileUscitaDisco>();
    };
    port.answerYes();
    const EsitoRun e =
        esportazione::ESPORTA_LETTURE({riga(12, "XA_B_C_D_1.csv"), riga8(12, "XA_B_C_D_2.csv")}, parametri(), f);
    EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Interrotto));
    // The text comes from the failing output's Errore, which shows that the cause of the failure
    // reaches the user.
    EXPECT_TRUE(port.saw("#", "disco pieno")) << port.dump().toStdString();
    // The result still ends at 101;6: the reading 200;9 of file 8 must not appear, not even as a
    // partly added line.
    EXPECT_EQ(leggi(uscitaMelbur()), QByteArray("TESTA1\r\nTESTA2\r\n100;5\r\n101;6\r\n"));
    // File 7 was already published when the failure came, so its readings stay sent; those of file
    // 8 must not be marked so.
    EXPECT_EQ(statiDelFile(7), (QStringList{"SPE", "SPE"}));
    EXPECT_NE(statiDelFile(8), QStringList{"SPE"});
    EXPECT_TRUE(QDir(main_prg::DirOUT + "MELBUR/ACQUA").entryList({"*.partial"}, QDir::Files).isEmpty());
}

// With supply "A" each file gets a result named after its own elements, and only the first of the
// run carries the header.
TEST_F(FineSpedizione, MelburOtherSupplyWritesTheHeaderOnlyWithTheFirstFile)
{
    melbur("A");
    // The name in the table is changed to match the one passed in the run's second row. Its fourth
    // element is still D, as in the first file, so the country check lets both through.
    exec(siteDb(), "update caricofile set caricofile_nome='XE_F_G_D_2.csv' where caricofile_id=8");
    port.answerYes();
    const EsitoRun e =
        esportazione::ESPORTA_LETTURE({riga(12, "XA_B_C_D_1.csv"), riga8(12, "XE_F_G_D_2.csv")}, parametri(), f);
    ASSERT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    EXPECT_EQ(leggi(uscitaMelbur()), QByteArray("TESTA1\r\nTESTA2\r\n100;5\r\n101;6\r\n"));
    // The second result holds its reading alone, without TESTA1 and TESTA2, although it is a new
    // file.
    EXPECT_EQ(leggi(main_prg::DirOUT + "MELBUR/ACQUA/E_F_G_D.csv"), QByteArray("200;9\r\n"));
}

// MELBUR's files of one run are of one country (the fourth element of the name): files of two
// countries stop the run before any of them is prepared, whatever the supply.
TEST_F(FineSpedizione, MelburFilesOfTwoCountriesStopTheRunBeforeAnyFile)
{
    for (const char *fornitura : {"A", "M"}) {
        SCOPED_TRACE(fornitura);
        melbur(fornitura);
        // XA_B_C_D_1 gives country D and XE_F_G_H_2 gives H. The first file sets the expected
        // code, so the message names file 8 and code D.
        exec(siteDb(), "update caricofile set caricofile_nome='XE_F_G_H_2.csv' where caricofile_id=8");
        port.answerYes();
        const EsitoRun e =
            esportazione::ESPORTA_LETTURE({riga(12, "XA_B_C_D_1.csv"), riga8(12, "XE_F_G_H_2.csv")}, parametri(), f);
        EXPECT_NE(int(e.stato), int(EsitoRun::Stato::Concluso));
        EXPECT_TRUE(port.saw("!", "Il file: 8 non appartiene al paese codice D")) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("!", "Prego selezionare file con lo stesso codice paese (4° elemento del nome file)"));
        EXPECT_FALSE(port.saw("", "Spedizione conclusa con successo"));
        // File 7 is valid on its own, yet it must leave neither a result nor a changed state: the
        // countries are compared before any export starts.
        EXPECT_TRUE(QDir(main_prg::DirOUT + "MELBUR/ACQUA").entryList(QDir::Files).isEmpty());
        EXPECT_EQ(statiDelFile(7), (QStringList{"LET", "LET"}));
        EXPECT_EQ(statiDelFile(8), QStringList{"LET"});
        // The next supply calls melbur again, so the rows of this turn go first. The messages are
        // cleared too, or the checks of the second turn could be met by those of the first.
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        port.clear();
    }
}

// A contract whose result is text under an .xls name and is published by FTP, the combination that
// puts off delivery to the end of the run. Single tests then change the pattern, the size of the
// parts or the survey flags.
class FineSpedizioneJux : public FineSpedizione {
protected:
    void SetUp() override
    {
        FineSpedizione::SetUp();
        Fuzioni::RecordAppalto &a = contratto(13, "JUX", 91);
        a.file_tipo_out = 1;
        a.fornitura_tipo = "S";
        a.pubblica_file_out_su_ftp = true;
        a.appalto_pattern_out = "*.xls";
        // This table is global and outlives the test, so TearDown clears the name again before the
        // base class cleans up.
        Fuzioni::TabellaEnti[91].ente_nome = "jux";
        // The layout has a single column, which writes user code 100 as 000100; the expected
        // contents below rest on it.
        salvaTracciatoOut(13, {{1, "codice_utente", "", 1, 0, 6, "OUT", "N", ""}});
    }
    void TearDown() override
    {
        Fuzioni::TabellaEnti[91].ente_nome.clear();
        FineSpedizione::TearDown();
    }
    EsitoRun esporta(const esportazione::ParametriRun &p)
    {
        port.answerYes();
        return esportazione::ESPORTA_LETTURE({riga(13, "F.xls")}, p, f);
    }
    QString uscita() { return main_prg::DirOUT + "JUX/ACQUA/F_Invio_1.xls"; }
};

TEST_F(FineSpedizioneJux, TheWorkbookLeavesZippedOnceAtTheEndOfTheRun)
{
    fileConLetture(
        13, "F.xls", {"sequenza", "stato", "extra", "codice_utente", "fornitura", "periodicita", "data_lettura"},
        {{"1", "LET", "X", "100", "G", "S", "01/03/2024"}, {"2", "LET", "X", "101", "G", "S", "01/03/2024"}});
    const EsitoRun e = esporta(parametri());
    ASSERT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    EXPECT_EQ(leggi(uscita()), QByteArray("000100\r\n000101\r\n"));
    // Published once, at the end, with the imported file's list of results.
    ASSERT_EQ(viste.size(), 1);
    // The three values are the result's path, the imported file's number and the list of results,
    // whose entry is the path, "@", the bare name and a closing "|".
    EXPECT_EQ(viste[0], (QStringList{uscita(), "7", uscita() + "@F_Invio_1.xls|"}));
    // One pair of labels means a single compression, even though the file held two readings.
    EXPECT_EQ(etichette, (QStringList{"compressione file letture in corso....", "compressione file terminata"}));
    // The archive stands beside the workbook under the same base name, with .zip in place of .xls.
    platform::ZipReader zip(main_prg::DirOUT + "JUX/ACQUA/F_Invio_1.zip");
    ASSERT_TRUE(zip.open()) << zip.errorString().toStdString();
    const QList<platform::ZipEntry> voci = zip.entries();
    ASSERT_EQ(voci.size(), 1);
    EXPECT_EQ(voci[0].name, "F_Invio_1.xls"); // no folder names
    EXPECT_EQ(zip.read("F_Invio_1.xls").value_or(QByteArray()), leggi(uscita()));
    EXPECT_TRUE(port.saw("", "Spedizione conclusa con successo")) << port.dump().toStdString();
}

TEST_F(FineSpedizioneJux, AWorkbookFlaggedDoNotSendIsNeitherZippedNorSent)
{
    fileConLetture(13, "F.xls",
                   {"sequenza", "stato", "extra", "codice_utente", "fornitura", "pdr", "acc", "data_lettura"},
                   {{"1", "LET", "X", "100", "A", "11", "", "01/03/2024"}});
    esportazione::ParametriRun p = parametri();
    // A hundred flags with only the first one set. Together with a reading of supply "A" whose
    // "acc" is empty, this raises the survey warning that marks the result as not to be sent.
    p.censimenti = "1" + QString(99, '0');
    const EsitoRun e = esporta(p);
    EXPECT_TRUE(viste.isEmpty());
    // The workbook is still written and listed as held back; only the archive and the publication
    // are left out.
    EXPECT_EQ(e.consegna.trattenuti, QStringList{uscita()});
    EXPECT_FALSE(QFile::exists(main_prg::DirOUT + "JUX/ACQUA/F_Invio_1.zip"));
}

// One imported file answered by two workbooks in one run (a series): the results leave together at
// the end, and are held back when any part must not be sent, not only the last.
TEST_F(FineSpedizioneJux, TwoPartsOfOneFileAreHeldBackWhenTheFirstMustNotBeSent)
{
    // One record for each file, so the two readings become two workbooks of the same imported
    // file.
    Fuzioni::TabellaAppalti[13].max_invio_record_per_file = 1;
    fileConLetture(
        13, "F.xls", {"sequenza", "stato", "extra", "codice_utente", "fornitura", "pdr", "acc", "data_lettura"},
        {{"1", "LET", "X", "100", "A", "11", "", "01/03/2024"}, {"2", "LET", "X", "101", "A", "12", "", "01/03/2024"}});
    esportazione::ParametriRun p = parametri();
    p.censimenti = "1" + QString(99, '0'); // the survey warning is given once, for the first reading
    p.trance = "2";
    const EsitoRun e = esporta(p);
    // The limit sits in the global table, so it is put back right after the run and before any
    // check.
    Fuzioni::TabellaAppalti[13].max_invio_record_per_file = 0;
    EXPECT_EQ(e.fileScritti.size(), 2) << port.dump().toStdString();
    // Only the first part is flagged. The second has no warning of its own, and would go out if
    // the last part alone decided.
    EXPECT_EQ(e.nonInviare.size(), 1);
    EXPECT_TRUE(viste.isEmpty());
    EXPECT_EQ(e.consegna.trattenuti.size(), 1);
    EXPECT_TRUE(QDir(main_prg::DirOUT + "JUX/ACQUA").entryList({"*.zip"}, QDir::Files).isEmpty());
}

// The archive of the results cannot be made (a full disk): nothing is sent, not the older archive of
// the same name either, and the result is named as not delivered.
TEST_F(FineSpedizioneJux, AnArchiveNotMadeSendsNothing)
{
    const QString cartellaJux = main_prg::DirOUT + "JUX/ACQUA/";
    ASSERT_TRUE(QDir().mkpath(cartellaJux));
    ASSERT_TRUE(zt::writeFile(uscita(), "000100\r\n"));
    ASSERT_TRUE(zt::writeFile(cartellaJux + "F_Invio_1.zip", "ARCHIVIO DI IERI"));
    // The delivery step is called directly with a hand-made last output, so no export runs here
    // and both files it could find are the ones written above.
    const esportazione::UltimaUscita u{"JUX",
                                       main_prg::Azienda,
                                       uscita(),
                                       cartellaJux,
                                       "F_Invio_1.xls",
                                       13,
                                       7,
                                       esportazione::VoceListaFtp(uscita(), "F_Invio_1.xls"),
                                       false};
    esportazione::EsitoConsegnaRun esito;
    {
        // Set only after the workbook and the old archive are on disk, and lifted at the end of
        // the block so that later writes are not limited. The zip headers for one 13-letter name
        // already take 30+13+46+13+22 = 124 bytes, so even this 8-byte workbook cannot be archived
        // within 64.
        zt::LimiteFile limite(64);
        ASSERT_TRUE(limite.ok());
        esportazione::ConsegnaFineRun(u, parametri().adesso, f.etichetta, f.pubblica, esito);
    }
    EXPECT_TRUE(viste.isEmpty());
    // The entry carries the reason after the path, and nothing may count as delivered at the same
    // time.
    EXPECT_EQ(esito.nonConsegnati, QStringList{uscita() + " (archivio zip non creato)"});
    EXPECT_TRUE(esito.consegnati.isEmpty());
}

TEST_F(FineSpedizioneJux, AnotherPatternIsPublishedFileByFileAsBefore)
{
    // With a single file there is one publication either way; the missing labels and the missing
    // archive are what show that the end-of-run path was not taken.
    Fuzioni::TabellaAppalti[13].appalto_pattern_out = "*.txt";
    fileConLetture(13, "F.xls",
                   {"sequenza", "stato", "extra", "codice_utente", "fornitura", "periodicita", "data_lettura"},
                   {{"1", "LET", "X", "100", "G", "S", "01/03/2024"}});
    esporta(parametri());
    ASSERT_EQ(viste.size(), 1);
    EXPECT_TRUE(etichette.isEmpty());
    EXPECT_FALSE(QFile::exists(main_prg::DirOUT + "JUX/ACQUA/F_Invio_1.zip"));
}

// The client's formats reach the workbook saved for its result.
TEST_F(FineSpedizione, TheSpreadsheetResultGetsItsClientsFormatsBeforeItIsSaved)
{
    // Prepara is given only a file name and finds the workbook in the client's archive folder
    // under this root, so the root must point into the test's folder before the call.
    main_prg::DirIN = cartella.path() + "/IN/";
    Fuzioni::RecordAppalto &a = contratto(14, "TURVANELO");
    a.file_tipo_out = 4;
    const QString archivio = main_prg::DirIN + "TURVANELO/ARCHIVIO_EXCEL/";
    ASSERT_TRUE(QDir().mkpath(archivio));
    platform::spreadsheet::SheetData s;
    // The sheet has just two columns; the captions expected in columns 12 and 16 can therefore
    // come only from the client's formats.
    s.rows = {{"Codice", "Nome"}, {"100", "ROSSI"}};
    QString errore;
    ASSERT_TRUE(platform::spreadsheet::writeXlsx(archivio + "F.xlsx", {s}, &errore)) << errore.toStdString();
    esportazione::UscitaGriglia g(a, 14, 1, "PROVA");
    ASSERT_TRUE(g.Prepara(main_prg::DirIN, "F.xlsx"));
    const QString salvato = cartella.path() + "/salvato.xlsx";
    ASSERT_TRUE(g.SalvaCartella(salvato, errore)) << errore.toStdString();
    // The workbook is read back from disk, which proves that the formats were applied before the
    // save and not only in memory.
    const auto foglio = platform::spreadsheet::readSheet(salvato, "Sheet1", &errore);
    ASSERT_TRUE(foglio) << errore.toStdString();
    ASSERT_FALSE(foglio->isEmpty());
    EXPECT_EQ((*foglio)[0].value(12), "Lettura attuale");
    EXPECT_EQ((*foglio)[0].value(16), "Nuove cifre");
    // The captions in bold red on yellow, the data as they were.
    for (const char *cella : {"A1", "M1", "Q1"})
        EXPECT_EQ(formatoCella(salvato, cella), "grassetto|FFFF0000|FFFFFF00") << cella;
    EXPECT_EQ(formatoCella(salvato, "B2"), "||");
    EXPECT_EQ(formatoCella(salvato, "R1"), "||");
}

} // namespace

namespace {

// The captions over the reading's columns, and the column count the workbook keeps.
TEST(DidascalieGriglia, CaptionsAndColumnsByClientAndInstallation)
{
    // Installation WUZ has a narrower layout: "Matricola nuova" moves from column 24 to 22,
    // "Segnalazione" from 34 to 31, and 33 columns are kept instead of 35. An expected "c25" or
    // "c18" means the original caption was left alone.
    const struct {
        const char *cliente, *azienda;
        int colonne;
        std::vector<std::pair<int, const char *>> attese;
    } casi[] = {
        {"EXCEL GENERICO", "PROVA", 35, {{24, "Matricola nuova"}, {28, "Ora lettura"}, {34, "Segnalazione"}}},
        {"PIRVU", "PROVA", 35, {{26, "Accessibilità nuova"}, {33, "Longitudine"}}},
        {"EXCEL GENERICO", "WUZ", 33, {{22, "Matricola nuova"}, {26, "Data lettura"}, {31, "Segnalazione"}}},
        {"COMUNE_BASTUVEA", "PROVA", 40, {{18, "Lettura rilevata"}, {24, "Massimo di lettura"}, {25, "c25"}}},
        {"ALTRO", "PROVA", 40, {{18, "c18"}, {24, "c24"}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.cliente) + " / " + c.azienda);
        esportazione::GrigliaXls g;
        QStringList intestazione, dati;
        // Each grid starts with 40 columns, so a count of 40 means nothing was cut and a smaller
        // one shows where the cut fell.
        for (int k = 0; k < 40; ++k) {
            intestazione << "c" + QString::number(k);
            dati << QString::number(k);
        }
        g.AggiungiRiga(intestazione);
        g.AggiungiRiga(dati);
        esportazione::DidascalieGrigliaXls(g, c.cliente, c.azienda);
        EXPECT_EQ(g.Cols(), c.colonne);
        for (const auto &[colonna, testo] : c.attese)
            EXPECT_EQ(g.TextMatrix(0, colonna).toStdString(), testo) << "colonna " << colonna;
        EXPECT_EQ(g.TextMatrix(1, 20), "20"); // the readings' rows are not touched
    }
    // A grid without rows must still get its captions, so the caption row has to come into being
    // when they are written.
    esportazione::GrigliaXls vuota;
    esportazione::DidascalieGrigliaXls(vuota, "EXCEL GENERICO", "WUZ");
    EXPECT_EQ(vuota.TextMatrix(0, 31), "Segnalazione");
}

// A sheet edit that fails says which and asks not to send the file; the run goes on.
TEST_F(FineSpedizione, AFailedSheetEditIsToldWithTheWarningNotToSend)
{
    const struct {
        const char *cliente;
        int appalto;
        const char *titolo, *testo;
    } casi[] = {
        {"OBLUNDA_SOSTITUZIONI_2022", 3, "ERRORE DURANTE LA RIMOZIONE DELLE PRIME 5 COLONNE DEL FOGLIO EXCEL!",
         "ATTENZIONE! Non è stato possibile modificare il foglio Excel!"},
        {"TUMBRA", 67, "ERRORE DURANTE LA RINOMINA DEL FOGLIO EXCEL!",
         "ATTENZIONE! Non è stato possibile rinominare il foglio Excel da Sheet1 a TOBU!"},
        {"NORB_CHIUSURE", 3, "ERRORE DURANTE LA RINOMINA DEL FOGLIO EXCEL!",
         "ATTENZIONE! Non è stato possibile rinominare il foglio Excel da Sheet1 a <Ordini Intervento Acqua>"},
        {"POLVEK", 3, "ERRORE DURANTE LA RINOMINA DEL FOGLIO EXCEL!",
         "ATTENZIONE! Non è stato possibile rinominare il foglio Excel da Sheet1 a Ordini di Lettura!"},
        {"ILVO CAVURDIANO", 3, "", "ATTENZIONE! Non è stato possibile rimuovere le righe vuote del foglio Excel!"},
    };
    // This workbook is never created, so each client's edit fails as soon as it needs the file.
    const QString manca = cartella.path() + "/manca.xlsx";
    for (const auto &c : casi) {
        SCOPED_TRACE(c.cliente);
        // Three of the clients share the same title, so a message left from the turn before could
        // satisfy the check wrongly.
        port.clear();
        Fuzioni::RecordAppalto a;
        a.ente_nome = c.cliente;
        EXPECT_FALSE(esportazione::PreparaCartellaCliente(manca, a, c.appalto, 5));
        EXPECT_TRUE(port.saw("#", QString::fromUtf8(c.testo) +
                                      "\r\nOra la spedizione andrà a termine, ma è STRETTAMENTE necessario NON "
                                      "inviare il file all'ente ed avvisare l'assistenza"))
            << port.dump().toStdString();
        // The last client's failure is told with the warning alone, so an empty title means there
        // is none to look for.
        if (*c.titolo) {
            EXPECT_TRUE(port.saw("#", QString::fromUtf8(c.titolo))) << port.dump().toStdString();
        }
    }
    Fuzioni::RecordAppalto altro;
    altro.ente_nome = "ALTRO";
    // A client with no sheet edit succeeds even though the file is missing, because nothing tries
    // to open it.
    EXPECT_TRUE(esportazione::PreparaCartellaCliente(manca, altro, 3, 5));
}

} // namespace

namespace {

TEST(NomeRisultatoCartella, SpreadsheetResultsTakeTheWorkbookExtension)
{
    // For UFE the input type decides: type 2 turns consegna.csv into CONSEGNA.XLS, the whole name
    // in capitals, while type 4 leaves it as it is.
    const struct {
        const char *cliente;
        int tipoOut, tipoIn;
        const char *nome, *atteso;
    } casi[] = {
        {"TUMBRA", 4, 1, "LAV_1   FILE_7.OUT", "LAV_1   FILE_7.XLS"},
        {"TUMBRA", 4, 1, "lettere.out", "lettere.out"}, // the replacement keeps the case it matches
        {"UFE", 4, 2, "consegna.csv", "CONSEGNA.XLS"},
        {"UFE", 4, 4, "consegna.csv", "consegna.csv"},
        {"TUMBRA", 1, 1, "LAV_1.OUT", "LAV_1.OUT"}, // a text result keeps its name
    };
    for (const auto &c : casi) {
        Fuzioni::RecordAppalto a;
        a.ente_nome = c.cliente;
        a.file_tipo_out = quint8(c.tipoOut);
        a.file_tipo = quint8(c.tipoIn);
        EXPECT_EQ(esportazione::NomeRisultatoCartella(a, c.nome).toStdString(), c.atteso) << c.cliente << " " << c.nome;
    }
}

} // namespace
