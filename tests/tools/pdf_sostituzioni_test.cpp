// The meter-replacement reports: the readings a check mark picks, the signature and photos from a
// loopback back end (only those the reading flags), the page's photo column and its barcode read
// back from the rendered PDF, the folders and names that client data give the files, and what stops
// the run with its phase.

#include "import/FixtureLettore.h"
#include "support/LocalServer.h"
#include "support/PaginePdf.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/gui/Stampa_Pdf.h"
#include "shared/print/Stampa_Sostituzione.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/main_prg_Globali.h"
#include "tools/pdf/Pdf_Batch.h"
#include "tools/pdf/Pdf_Sostituzioni.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pdf_batch;

namespace {

// Readings are seeded in a test database and turned into PDF reports, which are then checked
// through their files, rendered pixels, barcode and error texts. The fixture owns a temporary
// folder that serves as both data folder and report root, and sets the program-wide globals the
// batch reads, so its tear-down has to clear them. A test seeds the readings, starts a local web
// server, points ftp_host at it and only then runs the batch, directly or through the console. The
// smaller pieces, such as units, file names and catalogue lookups, are checked on their own.
void creaImmagine(const QString &percorso, QColor colore, QSize dim = {400, 300})
{
    QImage img(dim, QImage::Format_RGB32);
    img.fill(colore);
    ASSERT_TRUE(img.save(percorso, "JPG"));
}

// A client record with the replaced meter's diameter at 62, the tap point at 157, the delivery point
// at 164, the intervention at 168, the registry code at 178 and the brand code at 188.
QString extra(const QString &intervento, const QString &marca)
{
    // Offsets here count from 0, so 61 is position 62 of the record. Each replacement has the
    // length of what it overwrites, which keeps the text at 200 characters. The intervention has
    // room for 10 characters, 167 to 176: a longer one would lose its tail to the registry code
    // written after it.
    QString e(200, ' ');
    e.replace(61, 4, "DN15");
    e.replace(156, 7, "PRE0042");
    e.replace(163, 4, "PE07");
    e.replace(167, intervento.size(), intervento);
    e.replace(177, 10, "ANA0000123");
    e.replace(187, marca.size(), marca);
    return e;
}

QStringList richieste(const zt::LocalServer &web)
{
    platform::HttpClient c;
    QStringList out;
    // Sections 4 to 6 are the reading's id, "photos" and the picture's name, since section 0 is
    // the empty text before the leading slash. The token follows after a blank, giving for
    // instance "601/photos/F tok-5". The server's order is kept, so callers can check the sequence
    // of the requests too.
    for (const QJsonValue &v : QJsonDocument::fromJson(c.get(web.url("/requests")).body).array())
        out << v["path"].toString().section('/', 4, 6) + " " + v["auth"].toString();
    return out;
}

// A page rendered at 200 dots per inch and read by the barcode reader.
QString codiceLetto(const QString &pdf, const QString &cartella)
{
    QProcess p;
    // With -singlefile the page is written to exactly barre.png, without a page number in the
    // name, which is the name the reader opens next. A later call in the same folder overwrites
    // it.
    p.start("pdftoppm", {"-r", "200", "-png", "-singlefile", pdf, cartella + "/barre"});
    EXPECT_TRUE(p.waitForFinished(60000));
    QProcess z;
    z.start("zbarimg", {"--quiet", "--raw", cartella + "/barre.png"});
    EXPECT_TRUE(z.waitForFinished(60000));
    // With --raw the reader prints the bare code without its symbology prefix, and trimming takes
    // off the final line break. A barcode that can't be read gives an empty text, so the caller's
    // comparison fails.
    return QString::fromLatin1(z.readAllStandardOutput()).trimmed();
}

} // namespace

TEST(PdfSostituzioniPezzi, TheColumnOfPhotosAndTheUnits)
{
    // Thirty layout units make a millimetre and lengths come out in twips: 5100 units are 170 mm,
    // and 170 / 25.4 * 1440 rounds to 9638. A position also carries the page margin, so 0 lands at
    // 1134 twips, which is 20 mm.
    EXPECT_EQ(stampa::Pix(0), 1134);
    EXPECT_EQ(stampa::PixLunghezza(30 * 170), 9638); // 170 mm
    // The flags go in the order 2, 3, 4, 1, the order in which the photos fill the column, and -1
    // means not placed. Slots are 1100 units apart from 1400 down, so photos 2 and 4 alone get
    // 1400 and 2500. Photo 1 follows the others, but on its own it stays at 2500 and leaves the
    // first slot empty.
    struct Caso {
        bool f2, f3, f4, f1;
        int y2, y3, y4, y1;
    } casi[] = {
        {false, false, true, false, -1, -1, 1400, -1}, // the stand-in alone
        {false, false, true, true, -1, -1, 1400, 2500}, {true, true, true, true, 1400, 2500, 3600, 4700},
        {true, false, true, false, 1400, -1, 2500, -1}, {false, true, true, true, -1, 1400, 2500, 3600},
        {false, false, false, true, -1, -1, -1, 2500},
    };
    for (const Caso &c : casi) {
        const stampa::PostiFoto p = stampa::ColonnaFoto(c.f2, c.f3, c.f4, c.f1);
        EXPECT_EQ(std::tuple(p.foto2, p.foto3, p.foto4, p.foto1), std::tuple(c.y2, c.y3, c.y4, c.y1))
            << c.f2 << c.f3 << c.f4 << c.f1;
    }
    // The first argument picks the data folder's "PDF" over the configured folder. The configured
    // path is trimmed of blanks before use.
    EXPECT_EQ(CartellaBaseSostituzioni(true, "/dati/", "//server/verbali"), "/dati/PDF");
    EXPECT_EQ(CartellaBaseSostituzioni(false, "/dati/", " /mnt/verbali "), "/mnt/verbali");
    // The name is made of the year, the intervention and the user code. Blanks around the
    // intervention go, while slashes become underscores, so "../.." turns into ".._.." and can't
    // act as a path. With all three empty the two separators remain, hence "__.pdf".
    const std::tuple<QString, QString, QString, QString> nomi[] = {
        {"01/06/2024", "0042000123", "7001", "2024_0042000123_7001.pdf"},
        {"01/06/2024", " 12 ", "7001", "2024_12_7001.pdf"},
        {"01/06/2024", "../..", "x/y", "2024_.._.._x_y.pdf"},
        {"", "", "", "__.pdf"},
    };
    for (const auto &[data, intervento, codice, atteso] : nomi) {
        Riga l{{"data_lettura", data}, {"extra", extra(intervento, "")}, {"codice_utente", codice}};
        EXPECT_EQ(NomePdfSostituzione(l), atteso) << intervento.toStdString();
    }
}

// Gives each test fresh readings, a catalogue, the pictures the page needs and two contracts. The
// folder is a member, so it lives until the test object is destroyed, after TearDown has cleared
// the globals that point into it.
class PdfSostituzioniDb : public zt::LettoreDbTest {
protected:
    void SetUp() override
    {
        zt::LettoreDbTest::SetUp();
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from cataloghi");
        // The rows are chosen for the lookups. Codes '13' and '0013' are the same number with
        // different brands, code '14' belongs to client 3 and entry 81 to client 5, so that
        // ambiguous and foreign entries can be told from a good match.
        exec(siteDb(), "insert into cataloghi (id, ente_id, nome_campo, codice, descrizione) values "
                       "(71, 2, 'marca', '0012', 'SENSUS'), (72, 2, 'marca', '13', 'ITRON'), "
                       "(73, 2, 'marca', '0013', 'ITRON BIS'), (74, 3, 'marca', '14', 'ALTRO ENTE'), "
                       "(80, 2, 'classe', 'DN20', 'DN 20 MM'), (81, 5, 'classe', 'DN25', 'NON DEL CLIENTE')");
        main_prg::DirPrg = cartella.path() + "/";
        main_prg::TokenApi = "tok-5";
        QDir().mkpath(cartella.filePath("PDF"));
        creaImmagine(cartella.filePath(LogoSostituzioni), QColor(30, 30, 30), {300, 120});
        creaImmagine(cartella.filePath(FotoUtenteAssente), QColor(60, 60, 60));
        creaImmagine(cartella.filePath("foto.jpg"), QColor(20, 20, 20));
        imp.pausaMs = 0;
        imp.intestazione = {"ACQUE DEL FIUME S.P.A.", "Capitale sociale", "", "", "", "", "", "", "www"};
        imp.cellulare = "333 1234567";
        imp.email = "clienti@acque.it";
        // Reading 601 is under contract 7 and 602 under contract 8. The client name found here
        // decides whether the page gets the customer-service block, which is why the two pages are
        // checked at different heights.
        Fuzioni::TabellaAppalti[7].ente_nome = "ati_bofu_sontrevi";
        Fuzioni::TabellaAppalti[8].ente_nome = "DULM_SOSTITUZIONI";
    }
    void TearDown() override
    {
        funzioni_speciali::ConsoleAperta = {};
        main_prg::DirPrg.clear();
        main_prg::TokenApi.clear();
        main_prg::ftp_host.clear();
        main_prg::AppaltoCorrente.clear();
        main_prg::LavorazioneCorrente.clear();
        main_prg::IdLavorazioneCorrente.clear();
        main_prg::Debug = false;
        Fuzioni::TabellaAppalti[7] = {};
        Fuzioni::TabellaAppalti[8] = {};
        zt::LettoreDbTest::TearDown();
    }
    // 601 photos 1 and 4 with a signature, of the customer-service client; 602 no photo and no
    // signature; 603 in another state, 604 another mark, 605 another work order: no report.
    void semina()
    {
        // Readings 601 and 602 differ in state, LET and SPE, and both are reported. Each of the
        // other three misses one condition, so a report too many points to the condition that was
        // dropped. The record text is joined into the statement as it is, so it must hold no
        // quotes.
        exec(siteDb(),
             "insert into letture (id, progressivo, sequenza, stato, flag_controllata, appalto_id, codice_utente, "
             "utente, indirizzo, civico, comune, data_lettura, ora_lettura, matricola_nuova, lettura_nuova, "
             "classe_nuova, matricola, lettura, nota, flag_foto_1, flag_foto_2, flag_foto_3, flag_foto_4, extra) "
             "values (601, 58, 1, 'LET', 'X', 7, '4567890123', 'ROSSI MARIO', 'VIA ROMA', '12', 'BERGAMO', "
             "'01/06/2024', '09:15', 'NEW-77', '3', '80', 'OLD-11', '1520', 'in nicchia', 1, 0, 0, 1, '" +
                 extra("0042000123", "0012") +
                 "'), (602, 58, 2, 'SPE', 'X', 8, '7002', 'BIANCHI', NULL, NULL, 'LOVERE', '02/06/2024', '10:00', "
                 "'N2', '0', 0, 'O2', '77', NULL, 0, 0, 0, 0, '" +
                 extra("0042000124", "0013") +
                 "'), (603, 58, 3, 'NUL', 'X', 8, '7003', '', '', '', 'LOVERE', '02/06/2024', '', '', '', 0, '', '', "
                 "'', "
                 "0, 0, 0, 0, ''), (604, 58, 4, 'LET', 'S', 8, '7004', '', '', '', 'LOVERE', '02/06/2024', '', '', '', "
                 "0, '', '', '', 0, 0, 0, 0, ''), (605, 59, 1, 'LET', 'X', 8, '7005', '', '', '', 'LOVERE', "
                 "'02/06/2024', '', '', '', 0, '', '', '', 0, 0, 0, 0, '')");
    }
    // Runs work order 58 with the real PDF writer and the real HTTP access. The readings must be
    // seeded and ftp_host set before the call, or there is nothing to report or no server to ask.
    EsitoSostituzioni crea(const QString &contrassegno = "X")
    {
        return CreaPdfSostituzioni("58", contrassegno, cartella.path(), cartella.filePath("PDF"), imp,
                                   &stampa::ScriviPdf, ReteHttp());
    }
    QString pdf(const QString &percorso) const { return cartella.filePath("PDF/" + percorso); }
    ImpostazioniSostituzioni imp;
    QTemporaryDir cartella;
};

// A brand is looked up by code as a number: "12  " finds '0012', while "13" matches two entries
// and gives an empty brand. A diameter is looked up by the entry's id, so "80" gives "DN 20 MM",
// and "8x" isn't cut down to a number. Entries of other clients give empty texts in both lookups.
TEST_F(PdfSostituzioniDb, BrandAndNewDiameterFromTheClientsCatalogue)
{
    const std::pair<const char *, const char *> marche[] = {
        {"0012", "SENSUS"}, {"12  ", "SENSUS"}, {"13", ""}, {"14", ""}, {"99", ""}, {"AB", ""}, {"", ""}};
    for (const auto &[codice, marca] : marche)
        EXPECT_EQ(MarcaSostituito(codice), marca) << codice;
    const std::pair<const char *, const char *> diametri[] = {{"80", "DN 20 MM"}, {"81", ""}, {"", ""}, {"8x", ""}};
    for (const auto &[classe, diametro] : diametri)
        EXPECT_EQ(DiametroNuovo(classe), diametro) << classe;
}

// A catalogue that cannot be read is no "no entry": the report is not made with a blank brand.
TEST_F(PdfSostituzioniDb, ACatalogueNotReadStopsTheReport)
{
    semina();
    zt::LocalServer web(zt::testDataPath("export/schede_server.py"), {"601/4=200:foto"});
    ASSERT_TRUE(web.ok());
    main_prg::ftp_host = web.url("");
    exec(siteDb(), "rename table cataloghi to cataloghi_via");
    // The missing table gives nullopt, whereas an entry not found gives an empty text. The batch
    // relies on that difference to stop here but go on with a blank brand elsewhere.
    EXPECT_EQ(MarcaSostituito("0012"), std::nullopt);
    EXPECT_EQ(DiametroNuovo("80"), std::nullopt);
    const EsitoSostituzioni e = crea();
    // The table gets its name back before the outcome is checked, so that the tests that follow
    // find the catalogue.
    exec(siteDb(), "rename table cataloghi_via to cataloghi");
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.testo.startsWith("Errore nel creare il PDF del codice servizio 4567890123 alla fase [ 3 ] [ "
                                   "catalogo dei verbali non letto: "))
        << e.testo.toStdString();
    EXPECT_EQ(e.pdf, 0);
    EXPECT_FALSE(QFile::exists(pdf("2024/BERGAMO/2024_0042000123_4567890123.pdf")));
}

// Two reports filed by year and town; the back end asked for the signature and photos 2, 3, 4, 1 of
// each reading, a photo taken only where its flag is on; no picture left behind, no other file
// touched; the page's photo column and barcode as the layout places them.
TEST_F(PdfSostituzioniDb, TheReportsOfTheMarkedReadings)
{
    // Photo 2 of 601 is served as a good picture although its flag is off: if it were used, it
    // would take the slot at 1400 and push photo 4 to 2500 and photo 1 to 3600. For 602 a
    // signature answered with status 200 and a "NOT FOUND" text counts as no signature, not as an
    // error.
    zt::LocalServer web(zt::testDataPath("export/schede_server.py"), {"601/F=200:file/" + cartella.filePath("foto.jpg"),
                                                                      "601/1=200:file/" + cartella.filePath("foto.jpg"),
                                                                      "601/2=200:file/" + cartella.filePath("foto.jpg"),
                                                                      "601/4=200:file/" + cartella.filePath("foto.jpg"),
                                                                      "602/F=200:Photo NOT FOUND", "602/2=200:vuota"});
    ASSERT_TRUE(web.ok()) << web.error().toStdString();
    main_prg::ftp_host = web.url("/");
    semina();
    QDir().mkpath(pdf("2024/BERGAMO"));
    // A picture already in the report's folder, under a name a downloaded photo might take. The
    // listing below must still show it beside the report, and nothing else.
    creaImmagine(pdf("2024/BERGAMO/1.jpg"), Qt::red);

    const EsitoSostituzioni e = crea();
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(e.pdf, 2);
    EXPECT_EQ(QDir(pdf("2024/BERGAMO")).entryList(QDir::Files, QDir::Name),
              (QStringList{"1.jpg", "2024_0042000123_4567890123.pdf"}));
    EXPECT_EQ(QDir(pdf("2024/LOVERE")).entryList(QDir::Files), QStringList{"2024_0042000124_7002.pdf"});
    QStringList attese;
    for (const char *id : {"601", "602"})
        for (const char *n : {"F", "2", "3", "4", "1"})
            attese << QString("%1/photos/%2 tok-5").arg(id, n);
    EXPECT_EQ(richieste(web), attese);

    using stampa::Pix;
    using stampa::PixLunghezza;
    const QList<QImage> p1 = zt::PaginePdf(pdf("2024/BERGAMO/2024_0042000123_4567890123.pdf"), cartella.filePath("p1"));
    ASSERT_EQ(p1.size(), 1);
    // A box all dark: at 72 dots per inch one dot is 20 twips.
    const int w = PixLunghezza(1000), h = PixLunghezza(700), pieno = (w / 20) * (h / 20) * 9 / 10;
    EXPECT_GT(zt::PuntiScuri(p1[0], Pix(2600), Pix(1450), w, h), pieno) << "photo 4 at 1400";
    EXPECT_GT(zt::PuntiScuri(p1[0], Pix(2600), Pix(2550), w, h), pieno) << "photo 1 at 2500";
    EXPECT_EQ(zt::PuntiScuri(p1[0], Pix(2600), Pix(3650), w, h), 0);
    EXPECT_GT(zt::PuntiScuri(p1[0], Pix(20), Pix(20), PixLunghezza(250), PixLunghezza(90)), 150) << "logo";
    // Text covers few dots, so a handful is enough to show that something was printed there; the
    // pictures are held to a much higher count.
    EXPECT_GT(zt::PuntiScuri(p1[0], Pix(500), Pix(1450), PixLunghezza(600), PixLunghezza(80)), 3) << "customer";
    // The customer-service block moves the letterhead and signature down by 450.
    EXPECT_GT(zt::PuntiScuri(p1[0], Pix(200), Pix(4300), PixLunghezza(800), PixLunghezza(80)), 3);
    EXPECT_EQ(codiceLetto(pdf("2024/BERGAMO/2024_0042000123_4567890123.pdf"), cartella.path()), "4567890123");

    const QList<QImage> p2 = zt::PaginePdf(pdf("2024/LOVERE/2024_0042000124_7002.pdf"), cartella.filePath("p2"));
    ASSERT_EQ(p2.size(), 1);
    // With no flagged photo the absent-customer picture takes photo 4's place in the column, which
    // on its own is the first slot.
    EXPECT_GT(zt::PuntiScuri(p2[0], Pix(2600), Pix(1450), w, h), pieno) << "the stand-in at 1400";
    EXPECT_EQ(zt::PuntiScuri(p2[0], Pix(2600), Pix(2550), w, h), 0);
    EXPECT_EQ(codiceLetto(pdf("2024/LOVERE/2024_0042000124_7002.pdf"), cartella.path()), "7002");
    // Without the block the letterhead starts right below the fitter's line.
    EXPECT_GT(zt::PuntiScuri(p2[0], Pix(200), Pix(3850), PixLunghezza(800), PixLunghezza(80)), 3);
    EXPECT_EQ(zt::PuntiScuri(p2[0], Pix(200), Pix(4300), PixLunghezza(800), PixLunghezza(80)), 0);
    // The rendered pages are saved for viewing only when this variable names a folder; a normal
    // run writes nothing outside the temporary one.
    const QString dir = qEnvironmentVariable("ZUX_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        p1[0].save(dir + "/pdf_sostituzione_firma_foto.png");
        p2[0].save(dir + "/pdf_sostituzione_senza_foto.png");
    }

    // Annulla in the picker: the readings without a mark.
    exec(siteDb(), "update letture set flag_controllata = '' where id = 602");
    // An empty mark selects readings whose mark is empty, not all of them: 602 has just lost its
    // mark and is reported, while 601 still has its X and is left out.
    const EsitoSostituzioni vuoto = crea("");
    ASSERT_TRUE(vuoto.ok) << vuoto.testo.toStdString();
    EXPECT_EQ(vuoto.pdf, 1);
}

// A town or a code that would leave the folder only names a folder and a file inside it.
TEST_F(PdfSostituzioniDb, ClientDataNameOnlyFoldersInside)
{
    zt::LocalServer web(zt::testDataPath("export/schede_server.py"));
    ASSERT_TRUE(web.ok());
    main_prg::ftp_host = web.url("");
    semina();
    exec(siteDb(),
         "update letture set comune = '../../fuori', extra = '" + extra("../..", "0013") + "' where id = 602");
    // Another mark on 601 leaves 602 as the only reading picked, so the folder and file checked
    // below come from the hostile names alone.
    exec(siteDb(), "update letture set flag_controllata = 'Z' where id = 601");
    ASSERT_TRUE(crea().ok);
    EXPECT_EQ(QDir(pdf("2024/.._.._fuori")).entryList(QDir::Files), QStringList{"2024_.._.._7002.pdf"});
    // Used as it is, the town would lead from PDF/2024 two levels up, to "fuori" beside the PDF
    // folder. That is the place that has to stay empty.
    EXPECT_FALSE(QDir(cartella.filePath("fuori")).exists());
}

// What stops the run, with the phase it was in; the reports before stay.
TEST_F(PdfSostituzioniDb, WhatStopsTheRun)
{
    // Each case gives the extra server answers, the file or folder moved away during the run and
    // the expected message, where %1 stands for the full path of what was moved.
    struct Caso {
        const char *nome;
        QStringList risposte;
        QString togli;
        QString testo;
    } casi[] = {
        {"status",
         {"601/1=500:html"},
         {},
         "Errore nel creare il PDF del codice servizio 4567890123 alla fase [ 11 ] [ foto 1 non scaricata: HTTP 500 ]"},
        {"firma",
         {"602/F=200:html"},
         {},
         "Errore nel creare il PDF del codice servizio 7002 alla fase [ 7 ] [ foto F: la risposta del server non è in "
         "base64 ]"},
        {"logo",
         {},
         LogoSostituzioni,
         "Errore nel creare il PDF del codice servizio 4567890123 alla fase [ 6 ] [ file mancante: %1 ]"},
        {"assente",
         {},
         FotoUtenteAssente,
         "Errore nel creare il PDF del codice servizio 7002 alla fase [ 13 ] [ file mancante: %1 ]"},
        {"cartella",
         {},
         "PDF",
         "Errore nel creare il PDF del codice servizio 4567890123 alla fase [ 7 ] [ cartella non raggiungibile: %1 ]"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(siteDb(), "delete from letture");
        semina();
        // Reports of the previous case have to go, or the existence checks below would find them
        // and hide a run that stopped too early.
        QDir(pdf("2024")).removeRecursively();
        zt::LocalServer web(zt::testDataPath("export/schede_server.py"), QStringList{"601/4=200:foto"} + c.risposte);
        ASSERT_TRUE(web.ok());
        main_prg::ftp_host = web.url("");
        const QString via = cartella.filePath(c.togli), salvato = cartella.filePath("via");
        if (!c.togli.isEmpty()) {
            ASSERT_TRUE(QFile::rename(via, salvato));
        }
        const EsitoSostituzioni e = crea();
        // What was moved is put back before the checks, since the next cases need it in place.
        if (!c.togli.isEmpty())
            QFile::rename(salvato, via);
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.tipo, "#");
        EXPECT_EQ(e.titolo, "Crea PDF");
        EXPECT_EQ(e.testo, c.testo.contains("%1") ? c.testo.arg(c.togli == "PDF" ? pdf("").chopped(1) : via) : c.testo);
        // The first report exists only when the run stops at 602, in the "firma" and "assente"
        // cases. In the other three the error hits 601 itself, so neither report is there.
        EXPECT_EQ(QFile::exists(pdf("2024/BERGAMO/2024_0042000123_4567890123.pdf")),
                  c.togli != LogoSostituzioni && c.togli != "PDF" && QString(c.nome) != "status");
        EXPECT_FALSE(QFile::exists(pdf("2024/LOVERE/2024_0042000124_7002.pdf")));
    }
    EXPECT_EQ(crea("6").testo, "Non sono stati trovati record");
}

// "Crea PDF" on a replacement client's work order: the mark asked, the reports, "FINITO!"; in debug
// mode the reports go to the data folder's "PDF".
TEST_F(PdfSostituzioniDb, TheConsoleReachesTheBatch)
{
    // The console has no argument for the PDF writer and takes it from this global, unlike crea(),
    // which passes it in.
    pdf_batch::ScrittorePdf = &stampa::ScriviPdf;
    zt::LocalServer web(zt::testDataPath("export/schede_server.py"));
    ASSERT_TRUE(web.ok());
    main_prg::ftp_host = web.url("/");
    semina();
    main_prg::Debug = true;
    main_prg::AppaltoCorrente = "8";
    // The readings are picked by work order, not by the current contract: 601 belongs to contract
    // 7 and is reported all the same while contract 8 is current.
    main_prg::LavorazioneCorrente = "58";
    main_prg::IdLavorazioneCorrente = "3";
    port.answerChoiceText("X");
    EXPECT_TRUE(funzioni_speciali::Chiama("CREA_PDF"));
    EXPECT_EQ(port.lastMessageText(), "FINITO!") << port.dump().toStdString();
    EXPECT_TRUE(QFile::exists(pdf("2024/BERGAMO/2024_0042000123_4567890123.pdf")));
    EXPECT_TRUE(QFile::exists(pdf("2024/LOVERE/2024_0042000124_7002.pdf")));
}
