// Names and places of the photos of a reading, and showing one from the photo table.

#include "shared/foto/Foto_Indirizzi.h"
#include "shared/foto/Foto_Nomi.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Each digit gives a folder of its place value: 045678 gives 000000, 40000, 5000, 600. The last
// two digits are left out, so up to a hundred sequences share a folder. Shorter numbers are padded
// to six digits first, and text that is no number gives an empty path.
TEST(FotoNomi, PercorsoDaSequenza)
{
    EXPECT_EQ(Fuzioni::GetPercorsoDaSequenza("045678"), "000000/40000/5000/600/");
    EXPECT_EQ(Fuzioni::GetPercorsoDaSequenza("45678"), "000000/40000/5000/600/");
    EXPECT_EQ(Fuzioni::GetPercorsoDaSequenza("abc"), "");
    EXPECT_EQ(foto::Prefisso("457", "45678", "2"), "000457_045678_2");
}

TEST(FotoNomi, ArchivioLocaleTrovaLaFotoDelNumero)
{
    QTemporaryDir dir;
    main_prg::DirFOTO = dir.path() + '/';
    const QString cartella = dir.path() + "/lav_000457/000000/40000/5000/600/";
    ASSERT_TRUE(QDir().mkpath(cartella));
    // The file stays empty; the search goes by name and never needs the content.
    QFile f(cartella + "000457_045678_2_20250101_101010.jpg");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(Fuzioni::generanomefotozux4("", "457", "45678", "2"), f.fileName());
    // The folder exists but holds only photo 2, so asking for photo 3 gives an empty name.
    EXPECT_EQ(Fuzioni::generanomefotozux4("", "457", "45678", "3"), "");
    // A sequence of seven digits: five folder levels, the name with its last six digits only.
    const QString sette = dir.path() + "/lav_000457/3000000/400000/50000/6000/700/";
    ASSERT_TRUE(QDir().mkpath(sette));
    // Both spellings are on disk, the full seven digits and the last six. Only the second may be
    // returned, so a search accepting either would show.
    for (const char *nome : {"000457_3456789_1_20250101_101010.jpg", "000457_456789_1_20250101_101010.jpg"}) {
        QFile g(sette + nome);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(Fuzioni::generanomefotozux4("", "457", "3456789", "1"), sette + "000457_456789_1_20250101_101010.jpg");
}

// Besides returning the full path, the search leaves the folder and the bare name in two globals,
// which are checked after a hit and after a miss.
TEST(FotoNomi, LaCartellaLocaleDellaFotoTrovata)
{
    QTemporaryDir dir;
    main_prg::DirFOTO = dir.path() + '/';
    const QString cartella = dir.path() + "/lav_000457/000000/40000/5000/600/";
    ASSERT_TRUE(QDir().mkpath(cartella));
    for (const char *nome : {"000457_045678_1.zip", "000457_045678_2_20250101_101010.jpg"}) {
        QFile f(cartella + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(Fuzioni::generanomefotozux4("", "457", "45678", "2"), cartella + "000457_045678_2_20250101_101010.jpg");
    EXPECT_EQ(Fuzioni::PathFotoLocale, cartella);
    EXPECT_EQ(Fuzioni::NomeFotoLocale, "000457_045678_2_20250101_101010.jpg");
    // Photo 1 has only its zip archive: no photo, the folder still named.
    EXPECT_EQ(Fuzioni::generanomefotozux4("", "457", "45678", "1"), "");
    EXPECT_EQ(Fuzioni::PathFotoLocale, cartella);
    // The name found by the call above must be cleared. If it stayed, a reader of the global would
    // take photo 2 for photo 1.
    EXPECT_EQ(Fuzioni::NomeFotoLocale, "");
}

// The newest-file search: zip archives are never candidates, whatever their place in the folder,
// and the key chooses among the others.
TEST(FotoNomi, FilePiuRecenteSenzaArchiviZip)
{
    struct Caso {
        const char *nome;
        QList<std::pair<const char *, int>> file; // name and size in bytes
        const char *chiave, *atteso;
        int candidati;
    } casi[] = {
        {"solo lo zip", {{"000457_045678_1.zip", 10}}, "data", "", 0},
        {"zip maiuscolo dopo la foto",
         {{"000457_045678_1_a.jpg", 5}, {"000457_045678_1.ZIP", 90}},
         "size",
         "000457_045678_1_a.jpg",
         1},
        {"zip prima della foto",
         {{"000457_045678_1.zip", 90}, {"000457_045678_1_b.jpg", 5}},
         "nome",
         "000457_045678_1_b.jpg",
         1},
        {"la più grande",
         {{"000457_045678_1_a.jpg", 900}, {"000457_045678_1_b.jpg", 10000}},
         "size",
         "000457_045678_1_b.jpg",
         2},
        {"il nome maggiore",
         {{"000457_045678_1_b.jpg", 9}, {"000457_045678_1_a.jpg", 9}},
         "nome",
         "000457_045678_1_b.jpg",
         2},
    };
    // The sizes 900 and 10000 are chosen on purpose: compared as text "900" would win, so the size
    // must be compared as a number. The upper-case .ZIP checks that the extension is recognised in
    // either case.
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        for (const auto &[nome, byte] : c.file) {
            QFile f(dir.path() + '/' + nome);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(byte, 'x'));
        }
        // The list starts with a stale entry, and the count below shows that the search empties it
        // before adding its own candidates.
        QList<Fuzioni::FileCandidato> griglia{{"vecchio", "", ""}};
        EXPECT_EQ(Fuzioni::GetFilePiuRecente(dir.path(), "000457_045678_1*", c.chiave, griglia), c.atteso);
        EXPECT_EQ(griglia.size(), c.candidati);
        // Year first and zero-padded, dates in this form sort in time order even when compared as
        // text.
        for (const Fuzioni::FileCandidato &f : griglia)
            EXPECT_TRUE(QDateTime::fromString(f.data, "yyyy-MM-dd HH:mm:ss").isValid()) << f.data.toStdString();
        // This function wants the folder with its closing slash, unlike the one above, and must
        // choose the same file.
        EXPECT_EQ(Fuzioni::GetFotoPiuRecente(dir.path() + '/', "000457_045678_1*", c.chiave), c.atteso);
    }
    QList<Fuzioni::FileCandidato> griglia;
    // A folder that does not exist gives an empty name and an empty list, not an error.
    EXPECT_EQ(Fuzioni::GetFilePiuRecente("/nessuna/cartella", "*", "data", griglia), "");
    EXPECT_TRUE(griglia.isEmpty());
}

TEST(FotoNomi, PaginaFtpPerInstallazione)
{
    main_prg::ftp_host = "http://ftp.esempio.it";
    main_prg::orientamento_foto = "0";
    main_prg::Sede_Nome = "Nord Est";
    main_prg::Sede_id = "";
    main_prg::Azienda = "NORB";
    EXPECT_EQ(foto::IndirizzoFotoFtp({}, 12, 34, "1", 1),
              "http://www.esempio.it/zux_4_norb/get_foto_ftp.php?progressivo=12&sequenza=34&id_foto=1&w=266&h=355"
              "&azienda=NORB&sede=Nord%20Est&cartellafoto=");
    main_prg::Azienda = "ALTRA";
    main_prg::orientamento_foto = "1";
    EXPECT_EQ(foto::IndirizzoFotoFtp("KQ", 12, 34, "F", 1),
              "http://ftp.esempio.it/ZUX_4/get_foto_ftp_kq.php?progressivo=12&sequenza=34&id_foto=F&w=370&h=277"
              "&azienda=ALTRA&sede=Nord%20Est&cartellafoto=KQ");
    EXPECT_EQ(foto::IndirizzoFotoLetturaWeb(99, "3", 1),
              "http://ftp.esempio.it/api/legacy/letture/99/photos/3?width=370&height=277");
    // The first argument together with a token gives REST. Without it the second one gives the
    // table, token or not, and with neither the FTP page is left.
    EXPECT_EQ(foto::ArchivioFoto(false, true, "tok"), foto::Archivio::Tabella);
    EXPECT_EQ(foto::ArchivioFoto(true, true, "tok"), foto::Archivio::Rest);
    EXPECT_EQ(foto::ArchivioFoto(false, false, ""), foto::Archivio::PaginaFtp);
}

// The plain program database is enough here, since only the photo table is used and not the added
// columns of `letture`.
class FotoTabella : public zt::ProgramDbTest {};

TEST_F(FotoTabella, LaFotoDellaLetturaDallaTabella)
{
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray jpg;
    QBuffer b(&jpg);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    QSqlQuery q(siteDb());
    // The second row has the same sequence and slot under another work order, so the lookup must
    // filter on the work order as well.
    q.prepare("insert into foto (lavorazione_id, sequenza, id_foto, Foto) values (400, 5, 2, ?), (401, 5, 2, 'altra')");
    q.addBindValue(jpg);
    ASSERT_TRUE(q.exec());
    const foto::Contenuto c = foto::DaTabella(400, 5, 2);
    // The stored bytes come back unchanged, whatever the image format; the test stores a PNG.
    EXPECT_EQ(c.immagine, jpg);
    // An empty slot is told by an empty image together with a text to show in its place.
    EXPECT_TRUE(foto::DaTabella(400, 5, 3).immagine.isEmpty());
    EXPECT_EQ(foto::DaTabella(400, 5, 3).testo, "Nessuna foto");
}

} // namespace
