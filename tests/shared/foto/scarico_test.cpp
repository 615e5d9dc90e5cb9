// Copying a reading's photo to a folder: the newest FTP name, the local and network copies, and the
// download from a loopback FTP server.

#include "shared/foto/Foto_Modifica.h"
#include "shared/foto/Foto_Scarico.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/main_prg_Globali.h"
#include "support/LocalServer.h"
#include "support/LogCatturato.h"
#include "support/ScriptedPort.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(FotoScarico, NomeFtpPiuRecente)
{
    struct Caso {
        const char *nome;
        QStringList nomi;
        std::optional<QString> atteso;
    };
    // In the first case the times are 93000 and 101500. Compared as numbers the second is later,
    // while compared as text "9" would sort after "1" and the older photo would win. The date
    // decides first, and the time counts only between equal dates.
    const Caso casi[] = {
        {"ora di cinque cifre con zero davanti",
         {"000457_045678_2_20240105_93000_a.jpg", "000457_045678_2_20240105_101500_b.jpg"},
         "000457_045678_2_20240105_101500_b.jpg"},
        {"data più nuova vince",
         {"000457_045678_2_20240106_080000_a.jpg", "000457_045678_2_20240105_235959_b.jpg"},
         "000457_045678_2_20240106_080000_a.jpg"},
        {"pari: resta il primo",
         {"000457_045678_2_20240105_101500_a.jpg", "000457_045678_2_20240105_101500_b.jpg"},
         "000457_045678_2_20240105_101500_a.jpg"},
        {"altro numero", {"000457_045678_1_20240105_101500_a.jpg"}, std::nullopt},
        {"nome senza ora saltato",
         {"000457_045678_2_x.jpg", "000457_045678_2_20240105_101500_b.jpg"},
         "000457_045678_2_20240105_101500_b.jpg"},
        {"vuota", {}, std::nullopt},
    };
    // The prefix ends with the photo number, so names of number 1 do not match "000457_045678_2"
    // and the result is empty rather than the nearest name.
    for (const Caso &c : casi)
        EXPECT_EQ(foto::NomeFtpPiuRecente(c.nomi, "000457_045678_2"), c.atteso) << c.nome;
}

// radice is the tree that the FTP server or the network copy reads from, and dest receives the
// copies. The port records the messages shown to the user and answers the file dialog.
class FotoScaricoFtp : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Company and site name become one folder of the photo path in lower case: "ALTRA" and
        // "Nord" give altra_nord, which the tests must use when they lay out files.
        main_prg::Azienda = "ALTRA";
        main_prg::Sede_id = "";
        main_prg::Sede_Nome = "Nord";
        main_prg::FotoInLocale = false;
        main_prg::FotoSuBlob = false;
        // Each test uses its own server port, so a connection left from an earlier test must not
        // be used again.
        Fuzioni::ChiudiFtpFoto();
    }
    void TearDown() override { main_prg::TokenApi.clear(); }
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on without
    // the file.
    void file(const QString &percorso, const QByteArray &byte)
    {
        QDir().mkpath(QFileInfo(percorso).path());
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(byte);
    }
    QByteArray leggi(const QString &percorso)
    {
        QFile f(percorso);
        // The marker tells a missing file from an empty one, which would both read as no bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
    }
    QTemporaryDir radice, dest;
    zt::ScriptedPort port;
};

TEST_F(FotoScaricoFtp, DalServerLaPiuRecenteDelNumero)
{
    zt::LocalServer s(zt::testDataPath("platform/ftp_server.py"), {"utente", "segreta-77", radice.path()});
    ASSERT_TRUE(s.ok()) << s.error().toStdString();
    main_prg::ftp_host = "127.0.0.1:" + QString::number(s.port());
    main_prg::ftp_user = "utente";
    main_prg::ftp_password = "segreta-77";
    // The work order is padded to six digits, and 45678 is split by place value: 000000, 40000,
    // 5000, 600. The last two digits, 78, appear only in the file name.
    const QString cartella = radice.path() + "/foto/altra_nord/lav_000457/000000/40000/5000/600/";
    file(cartella + "000457_045678_2_20240105_93000_a.jpg", "vecchia");
    file(cartella + "000457_045678_2_20240105_101500_b.jpg", "nuova");
    // This file is a year newer but belongs to number 1, so the download of number 2 goes wrong if
    // the date is compared before the number is matched.
    file(cartella + "000457_045678_1_20250105_101500_b.jpg", "altra");
    zt::LogCatturato log;
    const QString uscita = dest.path() + "/sotto/cartella";
    EXPECT_TRUE(Fuzioni::DOWNLOAD_FOTO_FTP("457", "45678", "2", uscita, "copia.jpg"));
    EXPECT_EQ(leggi(uscita + "/copia.jpg"), "nuova");
    EXPECT_TRUE(log.contiene("DOWNLOAD FTP OK: foto/altra_nord/lav_000457/000000/40000/5000/600/000457_045678_2_"
                             "20240105_101500_b.jpg"))
        << log.testo().toStdString();
    EXPECT_FALSE(log.testo().contains("segreta-77"));
    // No name of the number, and a reading without files: said, nothing written.
    EXPECT_FALSE(Fuzioni::DOWNLOAD_FOTO_FTP("457", "45678", "3", uscita, "tre.jpg"));
    EXPECT_FALSE(QFile::exists(uscita + "/tre.jpg"));
    EXPECT_TRUE(port.saw("!", "Errore, foto non trovata"));
    // A name from outside data stays inside the folder.
    EXPECT_TRUE(Fuzioni::DOWNLOAD_FOTO_FTP("457", "45678", "1", uscita, "../fuori.jpg"));
    // "../fuori.jpg" is written as ".fuori.jpg" in the requested folder. Followed as a path, it
    // would have landed one level up, in sotto, which the next check rules out.
    EXPECT_EQ(leggi(uscita + "/.fuori.jpg"), "altra");
    EXPECT_FALSE(QFile::exists(dest.path() + "/sotto/fuori.jpg"));
}

// "Salva" of the photo shown, on the photo pages' store: the file is the stored original from the
// server, not the reduced copy the page shows, also with an API token (the save never asks the
// REST interface); nothing written is not "Fatto".
TEST_F(FotoScaricoFtp, SalvaFotoScriveLOriginaleDelServer)
{
    main_prg::TokenApi = "tok-salva";
    zt::LocalServer s(zt::testDataPath("platform/ftp_server.py"), {"utente", "segreta-77", radice.path()});
    ASSERT_TRUE(s.ok()) << s.error().toStdString();
    main_prg::ftp_host = "127.0.0.1:" + QString::number(s.port());
    main_prg::ftp_user = "utente";
    main_prg::ftp_password = "segreta-77";
    // These bytes are not a decodable image, so a route that decoded and resized the photo could
    // not give them back unchanged.
    const QByteArray originale(200000, 'o');
    file(radice.path() + "/foto/altra_nord/lav_000457/000000/40000/5000/600/000457_045678_2_20240105_101500_b.jpg",
         originale);
    // The file is found through progressivo and sequenza, which give lav_000457 and 045678. The
    // two ids appear in no path here.
    foto::LetturaFoto l;
    l.idLettura = 9;
    l.idLavorazione = 400;
    l.progressivo = 457;
    l.sequenza = 45678;
    struct Caso {
        int n;
        bool salvata;
    } casi[] = {{2, true}, {3, false}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.n);
        // Without this, the "Fatto" of the first case would still be recorded when the second case
        // checks that there is none.
        port.clear();
        const QString dove = dest.filePath(QString("salvata_%1.jpg").arg(c.n));
        // The answer to the save dialog must be queued before SalvaFoto asks. Each case has its
        // own path, so the file saved for number 2 cannot count for number 3.
        port.answerFile(dove);
        EXPECT_EQ(foto::SalvaFoto(l, c.n, "x"), c.salvata) << port.dump().toStdString();
        EXPECT_EQ(port.saw("i", "Fatto"), c.salvata);
        EXPECT_EQ(QFile::exists(dove), c.salvata);
        if (c.salvata) {
            EXPECT_EQ(leggi(dove), originale);
        }
    }
}

TEST_F(FotoScaricoFtp, CopiaLocaleEReteSenzaServer)
{
    // Nothing listens on this port, so a copy that succeeds below cannot have come from a server.
    main_prg::ftp_host = "127.0.0.1:" + QString::number(zt::unusedPort());
    const QString sorgente = radice.path() + "/locale.jpg";
    file(sorgente, "locale");
    // The last argument is a full path to an existing file, which is copied directly.
    EXPECT_TRUE(Fuzioni::DOWNLOAD_FOTO_FTP("457", "45678", "2", dest.path(), "a.jpg", {}, {}, {}, sorgente));
    EXPECT_EQ(leggi(dest.path() + "/a.jpg"), "locale");
    // VOBY: the network tree, or "not found" without asking the server.
    main_prg::Azienda = "VOBY";
    main_prg::ftp_dir = radice.path() + '/';
    file(radice.path() + "/foto/voby_nord/lav_000457/000000/40000/5000/600/x.jpg", "rete");
    // Here the last argument is a bare name, looked up below ftp_dir in the folder built from 457
    // and 45678. The name need not carry the number or a date, as x.jpg shows.
    EXPECT_TRUE(Fuzioni::DOWNLOAD_FOTO_FTP("457", "45678", "2", dest.path(), "b.jpg", {}, {}, {}, "x.jpg"));
    EXPECT_EQ(leggi(dest.path() + "/b.jpg"), "rete");
    EXPECT_FALSE(Fuzioni::DOWNLOAD_FOTO_FTP("457", "45678", "2", dest.path(), "c.jpg", {}, {}, {}, "y.jpg"));
    EXPECT_TRUE(port.saw("!", "Errore, foto non trovata"));
    // A server that is not there: an error, no file.
    main_prg::Azienda = "ALTRA";
    // With no local name given and a company other than VOBY, the server is the source left, and
    // its failure must come back as false.
    EXPECT_FALSE(Fuzioni::DOWNLOAD_FOTO_FTP("457", "45678", "2", dest.path(), "d.jpg"));
    EXPECT_FALSE(QFile::exists(dest.path() + "/d.jpg"));
}

} // namespace
