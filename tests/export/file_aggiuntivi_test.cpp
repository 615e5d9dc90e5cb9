// The extra files some clients receive with a delivery, made once after the last file exported.

#include "export/ReportProva.h"

#include <QRegularExpression>

namespace {

// Every test starts with both activity tables empty and with the import root set below cartella,
// so the files and rows a test sees are those it puts there itself.
class FileAggiuntivi : public zt::ReportDbTest {
protected:
    void SetUp() override
    {
        // This override replaces the base set-up, and the test framework will not run that one by
        // itself.
        ReportDbTest::SetUp();
        // The closing slash is needed: the tests append "VENDRUSA/ACQUA/..." straight to DirIN.
        main_prg::DirIN = cartella.path() + "/IN/";
        exec(siteDb(), "delete from letture_attivita");
        exec(siteDb(), "delete from letture_dettaglio");
    }
    // Missing folders are made first and an existing file is truncated. The destructor of f closes
    // the file, so its bytes are on disk on return. A failed ASSERT_TRUE leaves only this helper;
    // the calling test goes on.
    void scrivi(const QString &percorso, const QByteArray &testo)
    {
        QDir().mkpath(QFileInfo(percorso).path());
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    }
    // Sorted by name, so a whole list can be compared. Subfolders are left out, and a missing
    // folder gives an empty list.
    QStringList file(const QString &dir) { return QDir(dir).entryList(QDir::Files, QDir::Name); }
};

// Empty companions complete the set, an existing one is left as it is, and the client's own "P"
// and "O" files of the import are copied again over any earlier copy.
TEST_F(FileAggiuntivi, VendrusaCompagniECopieDallImportazione)
{
    const esportazione::FileReport f = report("VENDRUSA", "PCS1234.TXT");
    scrivi(f.percorso, "risultato\r\n");
    scrivi(f.cartella + "NTPL1234.TXT", "note\r\n");
    scrivi(f.cartella + "PTPL1234.TXT", "copia vecchia\r\n");
    // The import files keep the result's own name behind the letter, while the copies swap "PCS"
    // for "TPL": PPCS1234.TXT arrives as PTPL1234.TXT.
    scrivi(main_prg::DirIN + "VENDRUSA/ACQUA/PPCS1234.TXT", "P del cliente\r\n");
    scrivi(main_prg::DirIN + "VENDRUSA/ACQUA/OPCS1234.TXT", "O del cliente\r\n");
    esportazione::GENERA_EVENTUALI_FILE_AGGIUNTIVI(g, f, {f.percorso});
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    // PCS1234.TXT is the result, NTPL was there before, PTPL and OTPL come from the import; ATPL,
    // CTPL, MTPL and NRTPL are the newly made companions.
    EXPECT_EQ(file(f.cartella), (QStringList{"ATPL1234.TXT", "CTPL1234.TXT", "MTPL1234.TXT", "NRTPL1234.TXT",
                                             "NTPL1234.TXT", "OTPL1234.TXT", "PCS1234.TXT", "PTPL1234.TXT"}));
    EXPECT_EQ(leggi(f.cartella + "NTPL1234.TXT"), "note\r\n");
    EXPECT_EQ(leggi(f.cartella + "ATPL1234.TXT"), "");
    EXPECT_EQ(leggi(f.cartella + "PTPL1234.TXT"), "P del cliente\r\n");
    EXPECT_EQ(leggi(f.cartella + "OTPL1234.TXT"), "O del cliente\r\n");

    // Without the client's "O" file the procedure stops with its error, after the "P" copy.
    QFile::remove(main_prg::DirIN + "VENDRUSA/ACQUA/OPCS1234.TXT");
    // The copy left by the first run has to go too, or the last check would find it and prove
    // nothing.
    QFile::remove(f.cartella + "OTPL1234.TXT");
    esportazione::GENERA_EVENTUALI_FILE_AGGIUNTIVI(g, f, {f.percorso});
    EXPECT_TRUE(port.saw("#", "Errore nella funzione GENERA_EVENTUALE_FILE_AGGIUNTIVI [ "))
        << port.dump().toStdString();
    EXPECT_FALSE(QFile::exists(f.cartella + "OTPL1234.TXT"));
}

TEST_F(FileAggiuntivi, TelbuDescrittoreDallaLocalitaDelFile)
{
    exec(siteDb(), "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, "
                   "caricofile_localita) values (7, 58, 'F', 'CITTA - ZONA - 3')");
    const esportazione::FileReport f = report("TELBU_MURZEL", "lettermx_58.txt");
    esportazione::GENERA_EVENTUALI_FILE_AGGIUNTIVI(g, f, {f.percorso});
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    // The locality is cut before its last hyphen and the blank ahead of it stays: "CITTA - ZONA -
    // 3" gives "CITTA - ZONA ".
    EXPECT_EQ(leggi(f.cartella + "tiposch_58.txt"), "CITTA - ZONA \r\n");

    // A result whose name has nothing to replace keeps its content: no descriptor over it.
    const esportazione::FileReport altro = report("TELBU", "LETTERMX.txt");
    // The capitals matter: "LETTERMX" does not match "lettermx", so the descriptor's name would
    // come out equal to the result's.
    scrivi(altro.percorso, "risultato\r\n");
    esportazione::GENERA_EVENTUALI_FILE_AGGIUNTIVI(g, altro, {altro.percorso});
    EXPECT_TRUE(port.saw("#", "non contiene \"lettermx\"")) << port.dump().toStdString();
    EXPECT_EQ(leggi(altro.percorso), "risultato\r\n");
}

// The result files of the export joined in their order, once; one file alone is not joined.
TEST_F(FileAggiuntivi, DulmUnioneDeiFileDellEsportazione)
{
    const esportazione::FileReport f = report("DULM_SOSTITUZIONI", "B_11_1.csv");
    scrivi(f.cartella + "A_10_2.csv", "a;1\r\n");
    scrivi(f.percorso, "b;2\r\n");
    esportazione::GENERA_EVENTUALI_FILE_AGGIUNTIVI(g, f, {f.percorso});
    // A_10_2.csv lies in the folder but is not in the list passed, so it does not count towards a
    // join.
    EXPECT_EQ(file(f.cartella).size(), 2);
    esportazione::GENERA_EVENTUALI_FILE_AGGIUNTIVI(g, f, {f.cartella + "A_10_2.csv", f.percorso});
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    // The name ends in a 14-digit stamp that changes with each run, so the file is found by
    // pattern.
    const QStringList unione = QDir(f.cartella).entryList({"unione_lav_58_*.csv"}, QDir::Files);
    ASSERT_EQ(unione.size(), 1) << file(f.cartella).join(',').toStdString();
    EXPECT_TRUE(QRegularExpression("^unione_lav_58_\\d{14}\\.csv$").match(unione[0]).hasMatch());
    EXPECT_EQ(leggi(f.cartella + unione[0]), "a;1\r\nb;2\r\n");
}

// New tap points and delivery points found by the readers, each file only when there are some.
TEST_F(FileAggiuntivi, DulmNuovePreseEPuntiDiErogazione)
{
    fileConLetture(3, "F", {"id", "sequenza", "codice_utente", "segn1"},
                   {{"501", "1", "100", "07"}, {"502", "2", "101", ""}});
    // Only PDE1 and PDE2 may come out. The other rows fail on one point each: an empty value,
    // progressivo 59 instead of 58, and the name "presa".
    exec(siteDb(), "insert into letture_attivita (progressivo, id_lettura, act_type, act_name, act_value, "
                   "act_description) values (58, 501, '', 'erogazione_nuova', 'PDE1', ''), (58, 502, '', "
                   "'erogazione_nuova', 'PDE2', ''), (58, 502, '', 'erogazione_nuova', '', ''), (59, 501, '', "
                   "'erogazione_nuova', 'ALTRA', ''), (58, 501, '', 'presa', 'X', '')");
    // Reading 502 gets no detail row on purpose: it must still give a line, with that field empty.
    exec(siteDb(), "insert into letture_dettaglio (progressivo, id_lettura, col3, col4) values (58, 501, 'c3', 'c4')");
    const esportazione::FileReport f = report("DULM_WUQ", "F.csv");
    scrivi(f.cartella + "nuove_prese.csv", "di prima\r\n");
    esportazione::GENERA_EVENTUALI_FILE_AGGIUNTIVI(g, f, {f.percorso});
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    EXPECT_EQ(leggi(f.cartella + "nuove_prese.csv"), "di prima\r\n");
    // The fields are codice_utente, act_value, col4 and segn1, so 501 gives "100;PDE1;c4;07".
    EXPECT_EQ(leggi(f.cartella + "nuovi_punti_erogazione.csv"), "100;PDE1;c4;07\r\n101;PDE2;;\r\n");

    exec(siteDb(), "insert into letture_attivita (progressivo, id_lettura, act_type, act_name, act_value, "
                   "act_description) values (58, 502, '', 'presa_nuova', 'PR9', '')");
    esportazione::GENERA_EVENTUALI_FILE_AGGIUNTIVI(g, f, {f.percorso});
    // With a new tap point present the earlier content is replaced, not extended.
    EXPECT_EQ(leggi(f.cartella + "nuove_prese.csv"), "101;PR9;;\r\n");
}

TEST_F(FileAggiuntivi, AltriClientiNienteDaFare)
{
    const esportazione::FileReport f = report("ENTE_QUALSIASI", "F.TXT");
    esportazione::GENERA_EVENTUALI_FILE_AGGIUNTIVI(g, f, {f.percorso});
    // The test writes no result file, so the folder must stay wholly empty.
    EXPECT_TRUE(file(f.cartella).isEmpty());
    EXPECT_TRUE(port.messages().isEmpty());
}

} // namespace
