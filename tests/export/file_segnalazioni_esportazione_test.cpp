// The side files through a whole export run: the client's branch fills the grid reading by
// reading, and once the result file is written its text side file lies beside it.

#include "export/FixtureEsportazione.h"

namespace {

using esportazione::EsitoRun;

class FileSegnalazioniEsportazione : public zt::EsportazioneDbTest {};

TEST_F(FileSegnalazioniEsportazione, NoteDelLetturistaAccantoAlRisultato)
{
    Fuzioni::RecordAppalto &a = contratto(12, "Ufe");
    a.file_tipo_out = 1;
    salvaTracciatoOut(12, {{1, "codice_utente", "", 1, 0, 6, "OUT", "N", ""}});
    fileConLetture(12, "F.TXT", {"sequenza", "stato", "extra", "codice_utente", "pdr", "data_lettura", "Nota"},
                   {{"1", "LET", "X", "100", "501", "01/03/2024", "porta chiusa"},
                    {"2", "LET", "X", "101", "502", "02/03/2024", ""},
                    {"3", "LET", "X", "102", "503", "03/03/2024", "città"}});
    // A note file of an earlier export under the same name is replaced.
    const QString uscite = main_prg::DirOUT + "Ufe/ACQUA/";
    ASSERT_TRUE(QDir().mkpath(uscite));
    {
        QFile vecchio(uscite + "F_note.txt");
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
        vecchio.write("vecchio\r\n");
    }
    port.answerYes();
    esportazione::StatoGriglie stato;
    esportazione::Finestra f;
    f.griglie = &stato;
    const EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, parametri(), f);
    ASSERT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    EXPECT_EQ(leggi(uscite + "F.TXT"), "000100\r\n000101\r\n000102\r\n");
    EXPECT_EQ(leggi(uscite + "F_note.txt"), "01/03/2024 - 501 - porta chiusa\r\n03/03/2024 - 503 - citt\xe0\r\n");
    EXPECT_EQ(stato.g(1).Rows(), 0);
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
}

// The side file cannot be put in place beside the result file: the shipment is withdrawn whole, the
// result file under the name that says so, the side file gone, and the readings stay to be shipped.
TEST_F(FileSegnalazioniEsportazione, UnFileAccantoNonScrittoNonEUnSuccesso)
{
    Fuzioni::RecordAppalto &a = contratto(12, "Ufe");
    a.file_tipo_out = 1;
    salvaTracciatoOut(12, {{1, "codice_utente", "", 1, 0, 6, "OUT", "N", ""}});
    fileConLetture(12, "F.TXT", {"sequenza", "stato", "extra", "codice_utente", "pdr", "data_lettura", "Nota"},
                   {{"1", "LET", "X", "100", "501", "01/03/2024", "porta chiusa"}});
    const QString uscite = main_prg::DirOUT + "Ufe/ACQUA/";
    ASSERT_TRUE(QDir().mkpath(uscite + "F_note.txt")); // a folder where the side file goes
    port.answerYes();
    esportazione::StatoGriglie stato;
    esportazione::Finestra f;
    f.griglie = &stato;
    const EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, parametri(), f);
    EXPECT_TRUE(port.saw("#", "impossibile mettere al suo posto il file " + uscite + "F_note.txt"))
        << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "(F_note.txt) non sono stati consegnati: sono stati tolti con la spedizione"))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
    EXPECT_FALSE(QFileInfo::exists(uscite + "F.TXT"));
    EXPECT_EQ(leggi(uscite + "ERRORE_IN_SPEDIZIONE_F.TXT"), "000100\r\n");
    EXPECT_TRUE(QFileInfo(uscite + "F_note.txt").isDir());
    EXPECT_EQ(righeQuery("select stato from letture"), QStringList{"LET"});
    (void)e;
}

} // namespace
