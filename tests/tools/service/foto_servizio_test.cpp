// The console's photo jobs: new names and their running count (never over a taken name), the OCR
// page called for checked readings with the list written, the photo index, and a stamped photo.

#include "platform/Http.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"
#include "tools/service/Foto_Servizio.h"
#include "tools/service/gui/Foto_Timbro.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

using namespace servizio;

// Checks the console's photo jobs, from the pure name and address helpers up to runs on folders,
// on the site database, against a local server and on real images. leggi and scrivi move file
// contents in and out: a file often holds its own first name, or its bytes are kept aside, so that
// a photo overwritten by another is seen. A missing file reads as a marker text, which differs
// from an empty one. The fixtures set main_prg globals and clear them in TearDown, since later
// tests share them.
QByteArray leggi(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<assente>");
}

// A failed ASSERT leaves this helper but not the test that called it. The file is closed on
// return, so its content can be read at once.
void scrivi(const QString &percorso, const QByteArray &dati)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
}

TEST(NomiFoto, IlConteggioRipartePerOgniNumero)
{
    // The order of the cases matters, as each starts from the number and count left by the one
    // before. 4711 counts 1 and 2, 4712 starts again from 1, and so does 4711 when it comes back.
    // Names that do not fit give nothing and leave the count alone. The number is padded to 14
    // digits, and dashes and underscores are dropped from what follows the count.
    struct Caso {
        const char *nome, *nuovo;
    } casi[] = {
        {"4711_02_9_2015-01-02_10-20.jpg", "00000000004711_02_1_201501021020.jpg"},
        {"4711_02_3_2015-01-02_10-25.jpg", "00000000004711_02_2_201501021025.jpg"},
        {"scheda.jpg", ""},
        {"4711_02_x.jpg", ""},
        {"4712_01_1_2015-01-02_11-00.jpg", "00000000004712_01_1_201501021100.jpg"},
        {"ab_01_1_2.jpg", ""},
        {"4711_05_1_x.jpg", "00000000004711_05_1_x.jpg"},
    };
    qint64 precedente = 0;
    int conteggio = 0;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(NuovoNomeFoto(c.nome, precedente, conteggio).value_or(""), c.nuovo);
    }
}

TEST(NomiFoto, LaCartellaNonPerdeFoto)
{
    // 4712 is there twice, once already under its new name. That one needs no change and is
    // counted neither as renamed nor as skipped; the other would take the same name and must stay.
    QTemporaryDir d;
    for (const char *n : {"4711_02_1_2015-01-02_10-20.jpg", "4711_02_3_2015-01-02_10-25.JPG",
                          "00000000004712_01_1_20150102.jpg", "4712_01_1_2015-01-02.jpg", "nota.txt"})
        scrivi(d.filePath(n), n);
    zt::ScriptedPort port;
    EsitoNomiFoto e;
    {
        // A console procedure is a run: a name already taken is listed, not a failed step.
        main_prg::CorsaUnMessaggio corsa;
        e = ElaboraNomiFoto(d.path());
        EXPECT_FALSE(corsa.Fallita()) << corsa.Guasto().toStdString();
    }
    EXPECT_EQ(e.rinominate, 2);
    EXPECT_EQ(e.saltate, QStringList{"4712_01_1_2015-01-02.jpg -> 00000000004712_01_1_20150102.jpg"});
    EXPECT_TRUE(port.saw("", "00000000004712_01_1_20150102.jpg"));
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files, QDir::Name),
              QStringList({"00000000004711_02_1_201501021020.jpg", "00000000004711_02_2_201501021025.JPG",
                           "00000000004712_01_1_20150102.jpg", "4712_01_1_2015-01-02.jpg", "nota.txt"}));
    // The file still holds its own name, so the second 4712 was not written over it.
    EXPECT_EQ(leggi(d.filePath("00000000004712_01_1_20150102.jpg")), "00000000004712_01_1_20150102.jpg");
    port.clear();
    ElaboraNomiFoto(d.filePath("manca"));
    EXPECT_TRUE(port.saw("#", "non esiste"));
    // "fatto" titles the closing of a done run, never an error.
    ASSERT_EQ(port.messages().size(), 1);
    EXPECT_EQ(port.messages()[0].title, "Elabora Nomi Foto");
}

TEST(FotoOcr, NomiEIndirizzi)
{
    // Work order and sequence are padded to six digits each. The page's folder is added to the
    // address when it is not already there.
    EXPECT_EQ(NomeFotoOcr("371", "45"), "000371_000045_1.jpg");
    EXPECT_EQ(PaginaFotoOcr("http://srv.it/"), "http://srv.it/ZUX_4/foto_ocr.php");
    EXPECT_EQ(PaginaFotoOcr("http://srv.it/ZUX_4/"), "http://srv.it/ZUX_4/foto_ocr.php");
    // The company's & is encoded, or it would start a new parameter in the address.
    EXPECT_EQ(IndirizzoFotoOcr("http://s/ZUX_4/foto_ocr.php", "371", "45", "AZ&1", "Nord Est"),
              "http://s/ZUX_4/foto_ocr.php?progressivo=371&sequenza=45&id_foto=1&azienda=AZ%261&sede=Nord%20Est&log=");
}

TEST(FotoWib, NomiERighe)
{
    // Nine digits of user code, the date turned to year first, the time, then the photo's number.
    EXPECT_EQ(NomeFotoWib("4711", "02/01/2015", "10:20:30", 1), "000004711201501021020301.jpg");
    // The first column comes from extra, past its first 40 characters and short of "resto", which
    // starts 31 characters later. It is trimmed and its semicolon becomes a blank, giving "CLI 99
    // 8".
    QHash<QString, QString> l{
        {"codice_utente", "4711"},   {"data_lettura", "02/01/2015"},
        {"ora_lettura", "10:20:30"}, {"extra", QString(40, 'x') + "  CLI 99;8  " + QString(19, ' ') + "resto"},
        {"utente", "ROSSI"},         {"comune", "MESTRE"},
        {"flag_foto_2", "1"},        {"latitudine", "45,1"},
        {"longitudine", "12,3"}};
    EXPECT_EQ(RigaFotoWib(l), QStringList({"CLI 99 8", "ROSSI", "MESTRE", "02/01/2015", "",
                                           "000004711201501021020302.jpg", "", "45,1", "12,3"}));
    // A latitude of -1 empties the longitude too, although that one still holds 12,3.
    l["latitudine"] = "-1";
    l["flag_foto_1"] = "1";
    const QStringList r = RigaFotoWib(l);
    EXPECT_EQ(r.mid(4), QStringList({"000004711201501021020301.jpg", "000004711201501021020302.jpg", "", "", ""}));
}

class FotoServizioDb : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        ASSERT_TRUE(d.isValid());
        exec(siteDb(), "delete from letture");
        main_prg::Azienda = "AZ";
        main_prg::Sede_Nome = "Nord Est";
    }
    void TearDown() override
    {
        main_prg::Azienda.clear();
        main_prg::Sede_Nome.clear();
        ProgramDbTest::TearDown();
    }
    QTemporaryDir d;
};

TEST_F(FotoServizioDb, LaPaginaOcrPerLeLettureControllate)
{
    zt::LocalServer server{zt::testDataPath("tools/service/upload_zip_stub.py")};
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    // Two readings qualify. The others each miss one condition: an empty reading, state LET, flag
    // 1, and work order 400, which the default parameters do not cover.
    exec(siteDb(), "insert into letture (progressivo, sequenza, stato, lettura, flag_controllata) values "
                   "(372, 45, 'SPE', '123', '3'), (371, 99, 'SPE', '9', '3'), (371, 7, 'SPE', '', '3'), "
                   "(371, 8, 'LET', '5', '3'), (371, 9, 'SPE', '5', '1'), (400, 1, 'SPE', '5', '3')");
    ParametriFotoOcr p;
    p.pagina = server.url("/ZUX_4/foto_ocr.php");
    p.fileElenco = d.filePath("_foto_ocr.log");
    // A no must come before any call: the server's list of requests, read further on, holds the
    // two calls of the second run alone.
    port.answerNo();
    EXPECT_FALSE(FotoPerOcr(p).eseguito);
    EXPECT_TRUE(port.saw("?", "2 letture"));
    EXPECT_FALSE(QFile::exists(p.fileElenco));

    port.clear();
    port.answerYes();
    const EsitoFotoOcr e = FotoPerOcr(p);
    // One refused photo is enough for the run not to count as done, yet the accepted one is still
    // written to the list.
    EXPECT_FALSE(e.eseguito);
    EXPECT_EQ(e.chiamate, 2);
    EXPECT_EQ(e.accettate, QStringList{"000372_000045_1.jpg"});
    EXPECT_EQ(e.fallite, QStringList{"000371_000099_1.jpg [HTTP 500]"});
    // The photo the page refused is told and left out of the list, under no FINITO.
    EXPECT_TRUE(port.saw("#", "000371_000099_1.jpg [HTTP 500]")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "FINITO"));
    EXPECT_EQ(leggi(p.fileElenco), "000372_000045_1.jpg;123;A\r\n");
    platform::HttpClient http;
    const QJsonArray r = QJsonDocument::fromJson(http.get(server.url("/requests")).body).array();
    ASSERT_EQ(r.size(), 2);
    // The second call is for 372, although its row was inserted first: the readings are asked in
    // order of work order.
    const QUrlQuery q(QUrl(r[1].toObject()["path"].toString()).query());
    EXPECT_EQ(q.queryItemValue("progressivo"), "372");
    EXPECT_EQ(q.queryItemValue("sede", QUrl::FullyDecoded), "Nord Est");
    EXPECT_EQ(q.queryItemValue("id_foto"), "1");

    port.clear();
    p.lavorazioni = "371) or (1=1";
    EXPECT_FALSE(FotoPerOcr(p).eseguito);
    EXPECT_TRUE(port.saw("!", "Dato Errato"));
}

TEST_F(FotoServizioDb, LIndiceDelleFotoDellEnte)
{
    // Reading 1 alone qualifies; the others differ by state LET, by client 9 and by work order
    // 500.
    exec(siteDb(), "insert into letture (id, progressivo, codice_ente, stato, codice_utente, utente, comune, "
                   "data_lettura, ora_lettura, flag_foto_1, flag_foto_2, flag_foto_3, latitudine, longitudine, extra) "
                   "values (1, 413, 8, 'SPE', 4711, 'ROSSI', 'MESTRE', '02/01/2015', '10:20:30', 1, 0, 1, '45,1', "
                   "'-1', concat(repeat('x', 40), ' C1 ')), "
                   "(2, 413, 8, 'LET', 1, 'NO', '', '', '', 1, 1, 1, '', '', ''), "
                   "(3, 413, 9, 'SPE', 1, 'NO', '', '', '', 1, 1, 1, '', '', ''), "
                   "(4, 500, 8, 'SPE', 1, 'NO', '', '', '', 1, 1, 1, '', '', '')");
    ParametriFotoWib p;
    p.file = d.filePath("foto_wib_xz.csv");
    // The count takes in the header: one heading line and one reading.
    EXPECT_EQ(FotoWib(p), 2);
    EXPECT_TRUE(port.saw("", "FINITO"));
    const QByteArray scritto = leggi(p.file);
    port.clear();
    ParametriFotoWib errato = p;
    errato.ente = "8 or 1=1";
    EXPECT_EQ(FotoWib(errato), -1);
    EXPECT_TRUE(port.saw("!", "Dato Errato"));
    // A refused client id must leave the index of the earlier run untouched.
    EXPECT_EQ(leggi(p.file), scritto);
    // Lines end with a lone carriage return. The second photo's flag is 0, so its column stays
    // empty, and the longitude of -1 empties both coordinates.
    EXPECT_EQ(leggi(p.file), "CODICE_UTENTE;UTENTE;COMUNE;DATA;FOTO1;FOTO2;FOTO3;LATITUDINE;LONGITUDINE\r"
                             "C1;ROSSI;MESTRE;02/01/2015;000004711201501021020301.jpg;;000004711201501021020303.jpg;;"
                             "\r");
}

class Timbro : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(d.isValid());
        // The image to stamp and the photo it will replace stand in two folders under the same
        // name. The second sits inside DirFOTO, so that its path below it can be repeated under
        // radice.
        QDir(d.path()).mkpath("bmp");
        QDir(d.path()).mkpath("foto/000000/40000");
        QImage img(320, 240, QImage::Format_RGB32);
        img.fill(Qt::white);
        ASSERT_TRUE(img.save(d.filePath("bmp/a.JPG"), "JPG"));
        ASSERT_TRUE(img.save(d.filePath("foto/000000/40000/a.JPG"), "JPG"));
        radice = d.filePath("fotobis/az_nord");
        main_prg::DirFOTO = d.filePath("foto") + "/";
    }
    void TearDown() override { main_prg::DirFOTO.clear(); }
    bool timbra(const QString &allinea = "DESTRA", int dimensione = 0)
    {
        return ScriviTestoBmpEConvertiInJpg(d.filePath("bmp"), d.filePath("foto/000000/40000"), "a.JPG", "LETTURA 123",
                                            allinea, dimensione, radice, "MULVO");
    }
    QTemporaryDir d;
    QString radice;
};

TEST_F(Timbro, SostituisceLaFotoConQuellaTimbrata)
{
    ASSERT_TRUE(timbra());
    const QString jpg = d.filePath("foto/000000/40000/a.jpg");
    // The stamped photo takes a lower-case extension and the old one goes. The two names differ by
    // case alone, so this needs a file system that tells them apart.
    EXPECT_FALSE(QFile::exists(d.filePath("foto/000000/40000/a.JPG")));
    const QImage img(jpg);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(320, 240));
    // The stamp's box ends left of the right margin: its trailing blanks are black, the margin and
    // the top left stay white.
    EXPECT_LT(qGray(img.pixel(215, 236)), 60);
    EXPECT_GT(qGray(img.pixel(305, 236)), 200);
    EXPECT_GT(qGray(img.pixel(5, 5)), 200);
    const QString bmp = radice + "/000000/40000/a.JPG";
    // The copy under radice keeps the .JPG name but holds a bitmap, so the format is given to the
    // reader.
    EXPECT_TRUE(QImage(bmp, "BMP").size() == QSize(320, 240)) << bmp.toStdString();
    EXPECT_FALSE(QImage(d.filePath("bmp/a.JPG")).isNull());
    // With this variable set, a copy of the stamped photo is kept for a look by eye, since the
    // temporary folder goes away with the test.
    if (const QString dir = qEnvironmentVariable("ZUX_GRAB_DIR"); !dir.isEmpty())
        QFile::copy(jpg, dir + "/foto_timbrata.jpg");
}

TEST_F(Timbro, INonCasiNonToccanoLaFoto)
{
    const QString foto = d.filePath("foto/000000/40000/a.JPG");
    const QByteArray prima = leggi(foto);
    // The name the stamped photo would take is already in use. It is removed after the check, so
    // that the next refusal has a cause of its own.
    scrivi(d.filePath("foto/000000/40000/a.jpg"), "altra");
    EXPECT_FALSE(timbra());
    EXPECT_EQ(leggi(foto), prima);
    QFile::remove(d.filePath("foto/000000/40000/a.jpg"));
    // This alignment with this size is refused, whereas the defaults of timbra() are accepted.
    EXPECT_FALSE(timbra("SINISTRA", 2));
    EXPECT_EQ(leggi(foto), prima);
    // A readable photo of exactly 65,535 bytes.
    QByteArray rotta = leggi(d.filePath("bmp/a.JPG"));
    ASSERT_LT(rotta.size(), 65535);
    // Zeros after the end of a JPEG leave it readable, so the refusal can come from the size alone
    // and not from a broken image.
    rotta.append(QByteArray(65535 - rotta.size(), '\0'));
    scrivi(d.filePath("bmp/a.JPG"), rotta);
    ASSERT_FALSE(QImage(d.filePath("bmp/a.JPG")).isNull());
    EXPECT_FALSE(timbra());
    EXPECT_EQ(leggi(foto), prima);
    // With no photo in the folder there is none to replace: the call still gives true, and the
    // folder under radice is there.
    QFile::remove(foto);
    EXPECT_TRUE(timbra());
    EXPECT_TRUE(QDir(radice).exists());
}

TEST(CartellaSpecchio, LaCartellaDellaFotoDentroLArchivio)
{
    // Company and site are put in lower case and joined by an underscore.
    main_prg::Azienda = "MULVO";
    main_prg::Sede_Nome = "Nord";
    EXPECT_TRUE(RadiceFotoBis().endsWith("/fotobis/mulvo_nord")) << RadiceFotoBis().toStdString();
    main_prg::Azienda.clear();
    main_prg::Sede_Nome.clear();
    // Below the archive the whole remaining path is kept. Outside it, or with no archive given,
    // just the last folder's name is used; "/foto/../x/" counts as outside because the path is
    // resolved first.
    EXPECT_EQ(CartellaSpecchio("/b/az_n", "/foto/", "/foto/lav_000001/000000/40000/"),
              "/b/az_n/lav_000001/000000/40000");
    EXPECT_EQ(CartellaSpecchio("/b/az_n", "/foto/", "/altrove/40000/"), "/b/az_n/40000");
    EXPECT_EQ(CartellaSpecchio("/b/az_n", "/foto/", "/foto/../x/"), "/b/az_n/x");
    EXPECT_EQ(CartellaSpecchio("/b/az_n", "", "/f/x"), "/b/az_n/x");
}

} // namespace
