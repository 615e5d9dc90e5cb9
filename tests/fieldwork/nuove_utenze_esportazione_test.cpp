// The new and extra customers export on the test databases, its photo pages served by a loopback
// stub: the photo cells of each installation, the client's Excel 97 workbook, a cancelled save and
// the zip of the month's photos.

#include "fieldwork/CensimentiDiProva.h"
#include "fieldwork/frm_VisualizzaCensimenti.h"
#include "fieldwork/surveys/Nuove_Utenze_Esportazione.h"
#include "platform/Http.h"
#include "platform/Spreadsheet.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "support/CasiGolden.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"
#include "support/StampaQt.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

namespace {

// Stub answers, keyed by page and query. The keys carry the meter number without its dot or blank
// ("A58.Q7" is asked as "A58Q7"), the date as yyyymmdd and the time as hhmmss; a time that cannot
// be read stays as it is ("bad"). The one key that keeps the blank, "B 9_20240316_", is what finds
// the third photo of the second customer.
const char *const Risposte = R"({
  "esiste_foto.php?A58Q7_20240315_143005_": "101",
  "esiste_foto.php?B9_20240316_bad_": "1",
  "esiste_foto_android.php?A58Q7_20240315_": "A58Q7_20240315_143005_2.JPG",
  "esiste_foto_android.php?B9_2_": "<b>pagina non trovata</b>",
  "esiste_foto_android.php?B 9_20240316_": "B9_x_3.jpg",
  "esiste_foto_kinu.php?A58Q7_20240315_143005_": "011"
})";

class EsportazioneNuoveUtenze : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        zt::ImpostaNomiMesi();
        // The answers must be on disk before the stub starts, because their path is its argument.
        QFile f(cartella.filePath("risposte.json"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Risposte);
        f.close();
        web = std::make_unique<zt::LocalServer>(zt::testDataPath("fieldwork/foto_stub.py"),
                                                QStringList{cartella.filePath("risposte.json")});
        ASSERT_TRUE(web->ok()) << web->error().toStdString();
        // The stub's address is known only once it runs, so the program's globals are set after
        // the start and not before.
        main_prg::ftp_dir = web->url("/");
        main_prg::ftp_host = web->url("/");
        main_prg::Sede_id = "1";
        main_prg::Sede_Nome = "Verona";
        // Index 1 goes with Sede_id "1". The branch name in this table decides whether there is a
        // photo page to ask, as the PADOVA test shows.
        Fuzioni::TabellaSedi[1].sede_nome = "KINU";
        exec(siteDb(), "delete from nuove_utenze");
        // Only the first two rows belong to the March export, though their progressivo differs (40
        // and 41): the month selects, not the work order. Row 3 is in the month but carries the
        // flag 'I', and row 4 is dated February. Row 2 has a meter number with a blank, an
        // unreadable time and no coordinates, to take the edge cases through the whole export.
        exec(siteDb(),
             "insert into nuove_utenze (id, progressivo, matricola, classe, extra, lettura, localita, indirizzo, "
             "civico, terminale, nota, data_lettura, ora_lettura, latitudine, longitudine, flag_controllata) values "
             "(1, 40, 'A58.Q7', 4, 'MENS|ISOL', '1234', 'VERONA', 'VIA ROMA', '3', 12, 'ok', '15/03/2024', "
             "'14:30:05', '45.4064', '10.99', 'N'), "
             "(2, 41, 'B 9', 0, '', '77', 'BUSSOLENGO', 'VIA PO', '1', 7, '', '16/03/2024', 'bad', '', '', 'N'), "
             "(3, 40, 'CENS', 0, '', '', '', '', '', 12, '', '15/03/2024', '10:00:00', '', '', 'I'), "
             "(4, 40, 'FEBB', 0, '', '', '', '', '', 12, '', '15/02/2024', '10:00:00', '', '', 'N')");
    }
    // These globals outlive the fixture, so what SetUp and the tests put in them is emptied here
    // for the tests that follow in the same process.
    void TearDown() override
    {
        main_prg::Azienda.clear();
        main_prg::ftp_dir.clear();
        main_prg::ftp_host.clear();
        Fuzioni::TabellaSedi[1] = {};
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }
    // Builds the March rows for one installation. The installation goes through the global because
    // the environment is taken from the program's current state at the call. The check is an
    // EXPECT since an ASSERT cannot be used in a function that returns a value.
    campo::RigheNuoveUtenze costruisci(const QString &azienda)
    {
        main_prg::Azienda = azienda;
        campo::FiltroEsportazioneNuoveUtenze f{"03", "2024", "    MARZO 2024", {}, {}};
        campo::RigheNuoveUtenze r;
        QString errore;
        EXPECT_TRUE(campo::CostruisciNuoveUtenze(f, campo::AmbienteNuoveUtenzeCorrente(), r, errore))
            << errore.toStdString();
        return r;
    }
    // The calls the stub has received so far, oldest first. Asking for the list is not itself
    // recorded, and the tests rely on it when they compare two counts. A body that is not a JSON
    // array gives an empty list.
    QJsonArray richieste()
    {
        platform::HttpClient client;
        const platform::HttpResult r = client.get(web->url("/requests"));
        return QJsonDocument::fromJson(r.body).array();
    }
    // The photo cells of the two customers, "|" between cells, the stub's address as "{web}".
    QStringList foto(const campo::RigheNuoveUtenze &r, const QList<int> &colonne)
    {
        QStringList t;
        // The customers are the last two rows, whatever title or header rows an installation puts
        // above them. At least two rows are needed.
        for (int i = r.righe.size() - 2; i < r.righe.size(); ++i) {
            QStringList celle;
            for (int c : colonne)
                celle << QString(r.righe[i].value(c)).replace(web->url("/"), "{web}");
            t << celle.join('|');
        }
        return t;
    }
    QTemporaryDir cartella;
    // Held by pointer because the server can be made only after the answers file is written.
    // Declared after the folder, it is destroyed before it.
    std::unique_ptr<zt::LocalServer> web;
};

} // namespace

TEST_F(EsportazioneNuoveUtenze, LeCelleDelleFotoDiOgniInstallazione)
{
    // The columns count from zero and change with the layout. For MULVO the flags "101" fill cells
    // 1 and 3 of the first customer and the look-up adds the photo ending in _2; for the second,
    // "1" fills cell 1 and B9_x_3.jpg goes to cell 3 by the digit in its name. XZ uses the flags
    // alone, so its middle cell stays empty. MORZ_ACQUE has its own page, whose "011" gives photos
    // 2 and 3.
    struct Caso {
        const char *azienda;
        QList<int> colonne;
        QStringList celle;
    } casi[] = {
        // Flags first, then the terminal's look-up; an error page or a photo of another number is no photo.
        {"MULVO",
         {12, 13, 14},
         {"{web}foto/mulvo_verona/NEW/A58Q7_20240315_143005_1.JPG|{web}foto/mulvo_verona/NEW/"
          "A58Q7_20240315_143005_2.JPG|{web}foto/mulvo_verona/NEW/A58Q7_20240315_143005_3.JPG",
          "{web}foto/mulvo_verona/NEW/B9_20240316_bad_1.JPG||{web}foto/mulvo_verona/NEW/B9_x_3.jpg"}},
        {"DULM_PROD",
         {16, 17, 18},
         {"Z:\\ZUX_4\\FOTO\\dulm_fenzola\\NEW\\A58Q7_20240315_143005_1.JPG|Z:\\ZUX_4\\FOTO\\dulm_fenzola\\NEW\\"
          "A58Q7_20240315_143005_2.JPG|Z:\\ZUX_4\\FOTO\\dulm_fenzola\\NEW\\A58Q7_20240315_143005_3.JPG",
          "Z:\\ZUX_4\\FOTO\\dulm_fenzola\\NEW\\B9_20240316_bad_1.JPG||Z:\\ZUX_4\\FOTO\\dulm_fenzola\\NEW\\B9_x_3.jpg"}},
        {"MORZ_ACQUE",
         {16, 17, 18},
         {"|file://Z:/foto/morz_acque_kinu/New/A58Q7_20240315_143005_2.jpg|file://Z:/foto/morz_acque_kinu/New/"
          "A58Q7_20240315_143005_3.jpg",
          "||"}},
        {"XZ",
         {11, 12, 13},
         {"{web}foto/xz_verona/NEW/A58Q7_20240315_143005_1.JPG||{web}foto/xz_verona/NEW/A58Q7_20240315_143005_3.JPG",
          "{web}foto/xz_verona/NEW/B9_20240316_bad_1.JPG||"}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.azienda);
        EXPECT_EQ(foto(costruisci(c.azienda), c.colonne), c.celle);
    }
}

TEST_F(EsportazioneNuoveUtenze, UnaSedeSenzaPaginaDelleFotoNonHaFoto)
{
    Fuzioni::TabellaSedi[1].sede_nome = "PADOVA";
    // Counted before the build, so that the comparison below shows the build itself asked nothing.
    // "||" is three empty cells.
    const int prima = int(richieste().size());
    EXPECT_EQ(foto(costruisci("BASE"), {16, 17, 18}), QStringList({"||", "||"}));
    EXPECT_EQ(richieste().size(), prima); // no page was asked
}

// The photo pages out of reach: no workbook is written with every photo taken as missing, and
// nothing is claimed saved.
TEST_F(EsportazioneNuoveUtenze, SenzaIlServerDelleFotoNessunFileSalvato)
{
    main_prg::Azienda = "MULVO";
    // Nothing listens on this port, so the request fails outright. That must stay distinct from a
    // page that answers "no photo", which leaves an empty cell and lets the export go on.
    main_prg::ftp_dir = main_prg::ftp_host = "http://127.0.0.1:" + QString::number(zt::unusedPort()) + "/";
    frm_VisualizzaCensimenti w;
    w.cMese->addItem("    MARZO 2024");
    w.cMese->setCurrentIndex(0);
    w.SPEDISCI_UTENTI_EXTRA();
    // The first customer's failure is the one told: the message names that meter number.
    EXPECT_TRUE(port.saw("#", "il server delle foto non ha risposto per la matricola A58.Q7"))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "salvato")) << port.dump().toStdString();
    EXPECT_TRUE(QDir(cartella.path()).entryList({"*.xls"}).isEmpty());
    EXPECT_TRUE(w.UrlZip->text().isEmpty());
}

TEST_F(EsportazioneNuoveUtenze, IlQuadernoDelClienteEUnAnnullo)
{
    zt::CasoGolden caso;
    // The case file gives the installation and the month, and atteso.txt beside it holds the
    // expected sheet, one tab-separated line for each row.
    ASSERT_TRUE(zt::LeggiCaso(zt::testDataPath("fieldwork/casi/nuove_utenze"), "caso.txt", caso));
    main_prg::Azienda = caso.valore("azienda");
    frm_VisualizzaCensimenti w;
    w.cMese->addItem(caso.valore("mese"));
    w.cMese->setCurrentIndex(0);
    // The doubled dot is deliberate: the name chosen in the dialog must come out with a single one
    // before the extension, "consegna.xls".
    const QString file = cartella.filePath("consegna..xls");
    port.answerFile(file);
    w.SPEDISCI_UTENTI_EXTRA();
    const QString scritto = cartella.filePath("consegna.xls");
    EXPECT_TRUE(port.saw("", "Report in formato Ms Excel salvato in: " + scritto + " !")) << port.dump().toStdString();
    QString errore;
    const auto righe = platform::spreadsheet::readSheet(scritto, 0, &errore);
    // An ASSERT, because the rows are dereferenced just below.
    ASSERT_TRUE(righe) << errore.toStdString();
    QStringList lette;
    for (const QStringList &r : *righe)
        lette << QString(r.join('\t')).replace(web->url("/"), "{web}");
    EXPECT_EQ(lette, zt::RigheDi(caso.percorso("atteso.txt")));
    // The zip of the month's photos: the meter numbers as stored, its address shown.
    EXPECT_EQ(w.UrlZip->text(), web->url("/") + "api/zip/zip_202403.zip");
    // The zip is the last call, made after the photo look-ups. Unlike the photo pages, it gets the
    // meter numbers with their dot and blank, joined by a comma.
    const QJsonObject zip = richieste().last().toObject();
    EXPECT_EQ(zip["path"].toString(), "api/zip/photos_extra.php");
    EXPECT_EQ(zip["params"].toObject()["matricole"].toString(), "A58.Q7,B 9");
    EXPECT_EQ(zip["params"].toObject()["sede_id"].toString(), "1");

    port.clear();
    w.UrlZip->clear();
    const int prima = int(richieste().size());
    // The second half: the same export with the save dialog cancelled. The unchanged count of
    // calls shows that the file is asked for before any photo page, so a cancel costs no look-up
    // and makes no zip.
    port.cancel();
    w.SPEDISCI_UTENTI_EXTRA();
    // A cancel must not turn into a save under this name in the home folder.
    EXPECT_FALSE(QFile::exists(QDir::home().filePath("Nuove_Utenze.xls")));
    EXPECT_EQ(port.messages().size(), 0) << port.dump().toStdString();
    EXPECT_EQ(richieste().size(), prima);
    EXPECT_TRUE(w.UrlZip->text().isEmpty());
}
