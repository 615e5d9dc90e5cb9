// The mileage count: the journey of each day, the hops and their coefficients, the allowance, the
// period, the files left for the pay office and the report, rendered and looked at.

#include "platform/gui/FlexGrid.h"
#include "readers/FixtureLetturisti.h"
#include "readers/frmReport_km.h"
#include "readers/frm_Letturisti.h"
#include "readers/pay/Conteggio_Km.h"
#include "readers/reports/Report_Km.h"
#include "shared/text/Fuzioni_Gps.h"

#include "support/ConnessioniLette.h"
#include "support/LetturaInterrotta.h"
#include "support/PaginePdf.h"
#include "support/StampaQt.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using letturisti::RigaPercorso;

// Coordinates are kept as text, as CalcoloDistanze takes them. Only a stop gets a locality; a home
// row has none. The report tests pass empty coordinates and fill in the metres themselves.
RigaPercorso punto(const QString &lat, const QString &lon, bool casa)
{
    RigaPercorso r;
    r.latitudine = lat;
    r.longitudine = lon;
    r.casa = casa;
    r.localita = casa ? QString() : QStringLiteral("TORINO");
    return r;
}

TEST(ConteggioKm, EsempioDistanzeEFranchigia)
{
    // Home, four stops and home again. The coordinates mix decimal points and commas, which must
    // read alike, and the fourth row has no position.
    QList<RigaPercorso> righe{punto("45.0700", "7.6800", true),  punto("45.0702", "7.6802", false),
                              punto("45,0712", "7,6812", false), punto("", "", false),
                              punto("45.0912", "7.7012", false), punto("45.0700", "7.6800", true)};
    letturisti::CalcoloDistanze(righe);
    // A dash marks a row that ends no hop. The row without position is skipped, not counted as
    // zero: 2718 is measured from the third row to the fifth.
    const QStringList lineari{"-", "27", "136", "-", "2718", "2881"};
    const QStringList coeff{"-", "1,7", "1,2", "-", "1,1", "1,1"};
    // Linear metres times the coefficient, rounded to the nearest metre: 27 x 1.7 = 45.9 gives 46,
    // and 136 x 1.2 = 163.2 gives 163.
    const QStringList reali{"-", "46", "163", "-", "2990", "3169"};
    for (int i = 0; i < righe.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(righe[i].mtlineari, lineari[i]);
        EXPECT_EQ(righe[i].coeff, coeff[i]);
        EXPECT_EQ(righe[i].mtreali, reali[i]);
    }
    // Rewrites mtreali in place from real metres to paid metres, so it has to follow
    // CalcoloDistanze, and the real metres had to be checked before this call.
    letturisti::TogliFranchigia(righe, 1000);
    // The allowance is taken from each hop, not from the day: 2990 pays 1990 and excludes 1000,
    // while 46 is below the allowance, pays nothing and is excluded whole. Nothing to pay is
    // written as empty text, but nothing excluded as 0.
    const QStringList pagati{"", "", "", "", "1990", "2169"};
    const QStringList esclusi{"0", "46", "163", "0", "1000", "1000"};
    for (int i = 0; i < righe.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(righe[i].mtreali, pagati[i]);
        EXPECT_EQ(righe[i].mtesclusi, esclusi[i]);
    }
}

TEST(ConteggioKm, BandeEPuntiSenzaPosizione)
{
    // Each pair of values sits on the two sides of a limit: a band starts at its lower limit, so
    // 49 metres still take 1.7 and 50 already take 1.5. From 200 upwards the coefficient stays at
    // 1.1.
    const struct {
        qint64 metri;
        double c;
    } bande[] = {{0, 1.7}, {49, 1.7}, {50, 1.5}, {99, 1.5}, {100, 1.2}, {199, 1.2}, {200, 1.1}, {5000, 1.1}};
    for (const auto &b : bande)
        EXPECT_DOUBLE_EQ(letturisti::CoefficienteTratta(b.metri), b.c) << b.metri;
    // Equal points, 0 and -1 end no hop; a negative point ends one but never becomes the previous.
    QList<RigaPercorso> r{punto("45.07", "7.68", false),   punto("45.07", "7.68", false),
                          punto("0", "7.7", false),        punto("-1", "7.7", false),
                          punto("45.0701", "7.68", false), punto("-45.1", "7.68", false),
                          punto("45.0702", "7.68", false)};
    // The fifth row shows which point counts as the previous one: 0.0001 degrees of latitude are
    // about 11 metres, measured from 45.07 because the rows with 0 and -1 were passed over.
    letturisti::CalcoloDistanze(r);
    EXPECT_EQ(r[0].mtlineari, "-");
    EXPECT_EQ(r[1].mtlineari, "-");
    EXPECT_EQ(r[2].mtlineari, "-");
    EXPECT_EQ(r[3].mtlineari, "-");
    EXPECT_EQ(r[4].mtlineari, "11");
    EXPECT_NE(r[5].mtlineari, "-");
    EXPECT_EQ(r[6].mtlineari, "11"); // measured from 45.0701, not from the negative point
    // A latitude beyond 90 degrees or too long for a number is no position either.
    QList<RigaPercorso> f{punto("45.07", "7.68", false), punto("95", "7.68", false), punto("45.0701", "7.68", false),
                          punto(QString(400, '9'), "7.68", false), punto("45.0702", "7.68", false)};
    // Four hundred nines exceed what a double can hold. Both bad rows are passed over, so the
    // third row is measured from the first and the fifth from the third, 11 metres each.
    letturisti::CalcoloDistanze(f);
    EXPECT_EQ(f[1].mtlineari, "-");
    EXPECT_EQ(f[2].mtlineari, "11");
    EXPECT_EQ(f[3].mtlineari, "-");
    EXPECT_EQ(f[4].mtlineari, "11");
    // An allowance equal to the hop pays nothing; an allowance of 0 pays it all.
    QList<RigaPercorso> a{punto("", "", true), punto("", "", false), punto("", "", false)};
    // Metres are set by hand and the positions left empty, because TogliFranchigia works on
    // mtreali alone.
    a[1].mtreali = "500";
    a[2].mtreali = "0";
    letturisti::TogliFranchigia(a, 500);
    EXPECT_EQ(a[1].mtreali, "");
    EXPECT_EQ(a[1].mtesclusi, "500");
    // The first call replaced the 500 with empty text, so the hop is restored before trying the
    // other allowance. The last row is left as it is and goes through both calls: a hop of no
    // metres ends with empty pay even when the allowance is 0.
    a[1].mtreali = "500";
    a[1].mtesclusi.clear();
    letturisti::TogliFranchigia(a, 0);
    EXPECT_EQ(a[1].mtreali, "500");
    EXPECT_EQ(a[1].mtesclusi, "0");
    EXPECT_EQ(a[2].mtreali, "");
    EXPECT_EQ(a[2].mtesclusi, "0");
}

TEST(ConteggioKm, PercorsoEPeriodo)
{
    const letturisti::CasaLetturista casa{"45,07", "7,68", "VIA CASA 1"};
    QList<letturisti::LetturaKm> l;
    // The address is made from the time, so that a row of the journey can be traced back to its
    // reading.
    auto lettura = [&](const QString &reale, const QString &data, const QString &ora, const QString &lat) {
        letturisti::LetturaKm x;
        x.dataReale = reale;
        x.data = data;
        x.ora = ora;
        x.indirizzo = "VIA " + ora;
        x.localita = "TORINO";
        x.latitudine = lat;
        x.longitudine = "7,7";
        l << x;
    };
    // The real date decides the day only when it is a date; otherwise the recorded one does. The
    // third reading therefore moves from the 2nd to the 4th and opens a second day. The dot in
    // 08.10 must come out as a colon.
    lettura("", "01/03/2024", "08.10", "45,1");
    lettura("xx", "01/03/2024", "09:00", "41,899999380111"); // a real date that is no date; the dummy position
    lettura("04/03/2024", "02/03/2024", "10:00", "45,2");
    // Each day is closed between two home rows, at 05:00:00 and 23:59:59, so three readings over
    // two days make seven rows. The fixed times keep home first and last among the stops of its
    // day.
    const QList<RigaPercorso> p = letturisti::CostruisciPercorso(l, casa);
    QStringList forma;
    for (const RigaPercorso &r : p)
        forma << (r.casa ? "casa " : "") + r.data + " " + r.ora;
    EXPECT_EQ(forma, QStringList({"casa 01/03/2024 05:00:00", "01/03/2024 08:10", "01/03/2024 09:00",
                                  "casa 01/03/2024 23:59:59", "casa 04/03/2024 05:00:00", "04/03/2024 10:00",
                                  "casa 04/03/2024 23:59:59"}));
    // The dummy position is blanked, so CalcoloDistanze will find no position there, but the stop
    // itself stays in the journey with its address.
    EXPECT_EQ(p[2].latitudine, "");
    EXPECT_EQ(p[2].indirizzo, "VIA 09:00");
    EXPECT_EQ(p[0].indirizzo, "VIA CASA 1");

    // CalcolaPeriodo returns the text of the refusal, or an empty text when k has been filled. The
    // same k serves all the calls, so it is checked only right after a successful one.
    letturisti::PeriodoKm k;
    // Month 1 is February, which ends on the 29th in 2024. The limits are written year first, so
    // that comparing them as text follows the calendar.
    EXPECT_EQ(letturisti::CalcolaPeriodo("", "", 1, "2024", "2026", k), "");
    EXPECT_EQ(k.da + "-" + k.a + " " + k.testo, "20240201-20240229 02/2024");
    // With a month and no year, the year passed as current is used, here 2026.
    EXPECT_EQ(letturisti::CalcolaPeriodo("", "", 2, "", "2026", k), "");
    EXPECT_EQ(k.testo, "03/2026");
    EXPECT_EQ(letturisti::CalcolaPeriodo("", "05/03/2024", -1, "", "2026", k), "");
    EXPECT_EQ(k.da + "-" + k.a + " " + k.testo, "20240305-20240305 05/03/2024 - 05/03/2024");
    EXPECT_EQ(letturisti::CalcolaPeriodo("", "", -1, "", "2026", k), "Prego selezionare un giorno oppure un mese");
    // A year alone is refused here, unlike in the category counts, which accept a whole year.
    EXPECT_EQ(letturisti::CalcolaPeriodo("", "", -1, "2024", "2026", k), "Prego selezionare un giorno oppure un mese");
    // The name is trimmed before it goes into the message. A latitude of 0 counts as no position,
    // and an address of blanks only as no address.
    EXPECT_EQ(letturisti::VerificaLetturistaKm(" ANNA ", {"0", "7", "x"}),
              "Attenzione! Il letturista ANNA non è georeferenziato. Procedere inserendo le coordinate del letturista");
    EXPECT_EQ(letturisti::VerificaLetturistaKm("ANNA", {"45,1", "7", " "}),
              "Attenzione! Il letturista ANNA non ha un indirizzo. Procedere inserendolo.");
}

TEST(ConteggioKm, FileConNomeSicuroEVersioniPrecedenti)
{
    QTemporaryDir dir;
    letturisti::FileKm f;
    // Blanks and slashes, in the name and in the period, become underscores. The result is a
    // single file name inside PAGHE/STAMPE, even though the reader's name contains a dot-dot and a
    // slash.
    ASSERT_TRUE(letturisti::PreparaFileKm(dir.path(), "MARIO ../ROSSI", "03/2024", f));
    EXPECT_EQ(QFileInfo(f.xlsx).fileName(), "MARIO_.._ROSSI_03_2024.xlsx");
    EXPECT_EQ(QFileInfo(f.xlsx).dir().path(), QDir(dir.path()).filePath("PAGHE/STAMPE"));
    // A file has to exist under that name, otherwise the second call would have nothing to move
    // aside.
    ASSERT_TRUE(letturisti::SalvaPercorsoXlsx(f.xlsx, {punto("45", "7", true)}));
    // Preparing the same name again frees it by renaming the earlier file with a prefix, so
    // PreparaFileKm has to run before each new writing for the old version to be kept.
    ASSERT_TRUE(letturisti::PreparaFileKm(dir.path(), "MARIO ../ROSSI", "03/2024", f));
    EXPECT_FALSE(QFileInfo::exists(f.xlsx));
    // The pattern wants something and an underscore before the name, so it matches the renamed
    // file and not one under the plain name.
    const QStringList vecchi = QDir(QFileInfo(f.xlsx).dir()).entryList({"*_MARIO_.._ROSSI_03_2024.xlsx"});
    EXPECT_EQ(vecchi.size(), 1);
}

TEST(ReportKm, TotaliPerGiornoEPerPeriodo)
{
    letturisti::DatiReportKm d{"ANNA", "VIA CASA 1", "03/2024", {}, false, {}};
    // Appends one row to d. Home rows have neither house number nor locality, so the joined form
    // with number and town can only come from a stop.
    auto riga = [&](const QString &giorno, bool casa, const QString &metri) {
        RigaPercorso r = punto("", "", casa);
        r.data = giorno;
        r.indirizzo = casa ? "VIA CASA 1" : "VIA ROMA";
        r.civico = casa ? "" : "3";
        r.mtreali = metri;
        d.righe << r;
    };
    // Each day has five stops of 1000 metres and a return of 2169, 7169 in all. The return home
    // adds metres but is no access, hence 15 accesses and 21507 metres over the three days.
    for (const char *g : {"01/03/2024", "02/03/2024", "03/03/2024"}) {
        riga(g, true, "");
        for (int i = 0; i < 5; ++i)
            riga(g, false, "1000");
        riga(g, true, "2169");
    }
    letturisti::TotaliReportKm t;
    // The totals are gathered while the pages are laid out, and only if a pointer is given. With
    // three days the breaks make at least seven pages: the first, two for the later day headers,
    // three for the day totals and one for the closing totals.
    const QList<letturisti::PaginaReport> pagine = letturisti::ImpaginaReportKm(d, &t);
    EXPECT_EQ(t.giorni, 3);
    EXPECT_EQ(t.accessi, 15);
    EXPECT_DOUBLE_EQ(t.metri, 3 * 7169.0);
    // The texts are collected from all pages, so the checks do not depend on where a field is
    // placed or on which page it falls.
    QStringList testi;
    for (const auto &p : pagine)
        for (const auto &c : p.campi)
            testi << c.testo;
    // Counted rather than just searched for, since a day's totals must not be printed twice.
    EXPECT_EQ(testi.count("Totali del giorno: 01/03/2024"), 1);
    EXPECT_EQ(testi.count("Totali del giorno: 03/03/2024"), 1);
    EXPECT_TRUE(testi.contains("VIA ROMA, 3 - TORINO"));
    EXPECT_TRUE(testi.contains("7.169"));
    EXPECT_TRUE(testi.contains("21.507"));
    EXPECT_TRUE(testi.contains("Pag. 1 di " + QString::number(pagine.size())));
    // Day headers from the second day on, the day totals and the closing totals start pages.
    EXPECT_GE(pagine.size(), 7);
}

TEST(ReportKm, PdfScrittoELetto)
{
    QTemporaryDir dir;
    letturisti::DatiReportKm d{"MARIO_ROSSI", "VIA CASA 1", "01/03/2024 - 02/03/2024", {}, false, {}};
    // Two days of four rows each, where the first and last are home and the two between are stops
    // with numbers 11 and 12.
    for (const char *g : {"01/03/2024", "02/03/2024"})
        for (int i = 0; i < 4; ++i) {
            RigaPercorso r = punto("", "", i == 0 || i == 3);
            r.data = g;
            r.indirizzo = r.casa ? "VIA CASA 1" : "VIA GARIBALDI";
            r.civico = r.casa ? "" : QString::number(10 + i);
            r.mtreali = r.casa ? "" : "350";
            r.mtesclusi = "120";
            d.righe << r;
        }
    const QString pdf = dir.filePath("km.pdf");
    ASSERT_TRUE(frmReport_km::ScriviPdf(pdf, letturisti::ImpaginaReportKm(d), false));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    QProcess p;
    // Rendering the first page with the external pdftoppm proves more than the file signature
    // does: the document must open and draw. The tool numbers its files with as many digits as the
    // page count has, so the name pag-1.png holds only below ten pages.
    p.start("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", pdf, dir.filePath("pag")});
    // Also false when the program cannot be started, so a machine without pdftoppm fails here
    // instead of skipping the check.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QImage img(dir.filePath("pag-1.png"));
    ASSERT_FALSE(img.isNull());
    EXPECT_LT(img.width(), img.height()); // portrait
    // Keeps the rendered page for viewing when the variable names a folder. QFile::copy does not
    // overwrite, so an earlier picture has to be removed first.
    if (!qEnvironmentVariableIsEmpty("ZUX_SCHERMATE"))
        QFile::copy(dir.filePath("pag-1.png"), qEnvironmentVariable("ZUX_SCHERMATE") + "/report_km.png");
}

// The route map after the closing totals: asked only on screen and only when its picture is in the
// program's temp folder; drawn in its field, in proportion.
TEST(ReportKm, MappaDelPercorsoDopoITotali)
{
    QTemporaryDir dir;
    // The window looks for the map under this folder. Its path is later compared with mappa as
    // text, so both must be composed alike, slashes included.
    main_prg::DirPrg = dir.path() + "/";
    const QString mappa = dir.path() + "/temp/ultimamappa.bmp";
    frmReport_km w;
    w.Letturista = "MARIO_ROSSI";
    for (int i = 0; i < 3; ++i) {
        RigaPercorso r = punto("", "", i != 1);
        r.data = "01/03/2024";
        r.indirizzo = "VIA GARIBALDI";
        r.mtreali = "350";
        w.righe << r;
    }
    // The order matters: the picture is written by the second case and stays on disk, so the case
    // without a file has to come first. The third finds the same file and must still leave the map
    // out, because percorsoPDF is filled.
    const struct {
        const char *nome;
        bool file;
        const char *percorsoPDF;
        bool mappaAttesa;
    } casi[] = {{"nessun file", false, "", false},
                {"a schermo col file", true, "", true},
                {"automatico col file", true, "/x/r.pdf", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // The picture is all black and twice as wide as high, which lets the pixel checks below
        // tell a drawing in proportion from a stretched one. The folder is made first, since
        // QImage::save does not create it.
        if (c.file) {
            QImage img(400, 200, QImage::Format_RGB32);
            img.fill(Qt::black);
            ASSERT_TRUE(QDir().mkpath(dir.path() + "/temp"));
            ASSERT_TRUE(img.save(mappa, "BMP"));
        }
        w.percorsoPDF = QString::fromLatin1(c.percorsoPDF);
        const letturisti::DatiReportKm d = w.dati();
        EXPECT_EQ(d.mappa, c.mappaAttesa ? mappa : QString());
        const QList<letturisti::PaginaReport> pagine = letturisti::ImpaginaReportKm(d);
        // These point into pagine, so they are valid only while that list lives and stays
        // unchanged, that is, within this turn of the loop.
        const letturisti::CampoReport *titolo = nullptr, *immagine = nullptr;
        for (const auto &p : pagine)
            for (const auto &f : p.campi) {
                if (f.testo == "Percorso effettuato dal dipendente :")
                    titolo = &f;
                if (f.tipo == letturisti::CampoReport::Immagine)
                    immagine = &f;
            }
        // These must stop the test rather than just report, because both pointers are used below.
        ASSERT_EQ(titolo != nullptr, c.mappaAttesa);
        ASSERT_EQ(immagine != nullptr, c.mappaAttesa);
        if (!c.mappaAttesa)
            continue;
        const int w0 = letturisti::LarghezzaLayout(false);
        EXPECT_EQ(titolo->left, letturisti::MargineSinistro + 100);
        EXPECT_EQ(titolo->width, w0);
        EXPECT_EQ(titolo->height, 500);
        EXPECT_TRUE(titolo->grassetto);
        EXPECT_EQ(titolo->punti, 10);
        EXPECT_EQ(immagine->left, letturisti::MargineSinistro + 600);
        EXPECT_EQ(immagine->width, w0 - 200);
        EXPECT_EQ(immagine->height, 8000);
        EXPECT_EQ(immagine->testo, mappa);
        // On the page: the black picture fills the top of its field, the rest of the field stays white.
        const QString pdf = dir.filePath("km.pdf");
        ASSERT_TRUE(frmReport_km::ScriviPdf(pdf, pagine, false));
        const QList<QImage> viste = zt::PaginePdf(pdf, dir.filePath("pagine"));
        // Also guarantees that there is a last page, the one where the map is looked for.
        ASSERT_EQ(viste.size(), pagine.size());
        const QImage &ultima = viste.last();
        // Height the picture takes when it fills the width of its field, less than the 8000 the
        // field allows.
        const int altezza = (w0 - 200) / 2; // the picture is twice as wide as high
        // The sample is inset by 100 to stay clear of the edges. The second one starts 200 below
        // the expected end of the picture; a picture stretched over the whole field would darken
        // it.
        EXPECT_GT(zt::PuntiScuri(ultima, immagine->left + 100, immagine->top + 100, 1000, altezza - 200), 1000);
        EXPECT_EQ(zt::PuntiScuri(ultima, immagine->left + 100, immagine->top + altezza + 200, 1000, 1000), 0);
    }
}

class FinestraKmTest : public zt::LetturistiDbTest {};

// The reader's readings of the period, every work order's, done or shipped, by day (the real one
// when it is there) and time, each field as the database holds it.
TEST_F(FinestraKmTest, LeLettureDelPeriodoCampoPerCampo)
{
    // Inserted out of order, so the sorting has to come from LettureKm. The second row is recorded
    // on the 10th but really read on the 3rd, and must come out first. The row in state RIS, the
    // one of terminal 6 and the one of April must stay out.
    exec(siteDb(), "insert into letture (progressivo, terminale, stato, data_lettura, ora_lettura, data_reale_lettura, "
                   "indirizzo, civico, localita, cap, provincia, latitudine, longitudine) values "
                   "(1, 5, 'LET', '04/03/2024', '09:10', '', 'VIA\r\nNUOVA', '1/B', 'CITTÀ', NULL, 'TO', '45,07', "
                   "'7,68'), "
                   "(2, 5, 'SPE', '10/03/2024', '18:00', '03/03/2024', 'PIAZZA €URO', '', 'TO', '10100', '', '', ''), "
                   "(1, 5, 'LET', '04/03/2024', '08:05', NULL, 'VIA A', '2', 'TO', '10100', 'TO', '45,1', '7,7'), "
                   "(1, 5, 'RIS', '04/03/2024', '07:00', '', 'VIA RISERVATA', '', '', '', '', '', ''), "
                   "(1, 6, 'LET', '04/03/2024', '07:00', '', 'ALTRO LETTURISTA', '', '', '', '', '', ''), "
                   "(3, 5, 'LET', '01/04/2024', '10:00', '', 'APRILE', '', '', '', '', '', '')");
    letturisti::PeriodoKm periodo{"20240301", "20240331", "03/2024"};
    // Starts with one blank reading, to show that the list is replaced and not added to.
    QList<letturisti::LetturaKm> letture{{}};
    // In place before the read, so that the connection used by Conteggio_Km.cpp can be asked for
    // afterwards; the list must hold a single entry.
    MySql::prova::Osservatore o;
    // The blanks around the terminal must not keep it from being found.
    ASSERT_TRUE(letturisti::LettureKm(" 5 ", periodo, letture)) << MySql::UltimoErrore.toStdString();
    EXPECT_EQ(zt::ConnessioniLette(o, "Conteggio_Km.cpp"), QStringList{"propria"});
    // Ten fields in a fixed order. A NULL and an empty text look the same here, as with the
    // missing cap of the third reading, while the line break inside the address must survive.
    QStringList viste;
    for (const letturisti::LetturaKm &l : letture)
        viste << QStringList{l.dataReale, l.data,     l.ora,       l.indirizzo,  l.civico,
                             l.cap,       l.localita, l.provincia, l.latitudine, l.longitudine}
                     .join('|');
    EXPECT_EQ(viste, (QStringList{"03/03/2024|10/03/2024|18:00|PIAZZA €URO||10100|TO|||",
                                  "|04/03/2024|08:05|VIA A|2|10100|TO|TO|45,1|7,7",
                                  "|04/03/2024|09:10|VIA\r\nNUOVA|1/B||CITTÀ|TO|45,07|7,68"}));

    // A period without readings is a success with an empty list, and the readings of the previous
    // call must be gone.
    periodo = {"20240501", "20240531", "05/2024"};
    EXPECT_TRUE(letturisti::LettureKm("5", periodo, letture));
    EXPECT_TRUE(letture.isEmpty());

    // A read cut off after its first blocks is no answer: no reading of it is handed back.
    exec(siteDb(),
         "insert into letture (progressivo, terminale, stato, data_lettura, ora_lettura, indirizzo) select 4, "
         "5, 'LET', '20/03/2024', '12:00', concat('VIA ', seq) from seq_1_to_3000");
    // Back to March, where the 3000 rows just added fall; that many are needed for the answer to
    // arrive in more than one block.
    periodo = {"20240301", "20240331", "03/2024"};
    // Created only now, so that the insert is not touched and the read below is the one cut off.
    zt::LetturaInterrotta interrotta;
    EXPECT_FALSE(letturisti::LettureKm("5", periodo, letture));
    // Proves that the failure came from the interruption and not from something else in the read.
    EXPECT_GE(interrotta.Interrotte(), 1);
    EXPECT_TRUE(letture.isEmpty());
}

TEST_F(FinestraKmTest, ConteggioDalleLettureAlPdf)
{
    // The program folder is a temporary one, so the files of the count end up under it and go away
    // with the test.
    QTemporaryDir dati;
    main_prg::DirPrg = dati.path() + "/";
    main_prg::Azienda = "XZ";
    letturista(5, "MARIO ROSSI");
    letturista(6, "SENZA LETTURE");
    // Without a condition, so both readers get a position and an address. Otherwise SENZA LETTURE
    // could be turned away by VerificaLetturistaKm before its missing readings are noticed.
    exec(mainDb(), "update letturista set latitudine_casa='45,07', longitudine_casa='7,68', indirizzo_casa='VIA CASA "
                   "1'");
    exec(siteDb(), "insert into letture (progressivo, terminale, stato, data_lettura, ora_lettura, indirizzo, civico, "
                   "localita, latitudine, longitudine) values (1, 5, 'LET', '04/03/2024', '09:10', 'VIA A', '1', 'TO', "
                   "'45,0702', '7,6802'), (1, 5, 'SPE', '04/03/2024', '08:00', 'VIA B', '2', 'TO', '45,0712', "
                   "'7,6812'), (2, 5, 'LET', '05/03/2024', '10:00', 'VIA C', '', 'TO', '45,0912', '7,7012'), (2, 5, "
                   "'RIS', '05/03/2024', '11:00', 'VIA D', '', 'TO', '45,1', '7,7'), (3, 5, 'LET', '01/04/2024', "
                   "'10:00', 'VIA E', '', 'TO', '45,2', '7,7')");
    frm_Letturisti w;
    // The opening steps are called by hand and in this order, before the grid and the lists are
    // used.
    w.Form_Load();
    w.timer_apertura_Timer();
    ASSERT_EQ(w.tfranchigia->text(), "1000");
    // FindRow numbers rows one ahead of the table widget, hence the - 1. The second row is added
    // with setRangeSelected so that both readers stay selected, which the test needs to see the
    // count move past the one without readings.
    w.Griglia_Letturisti->selectRow(w.Griglia_Letturisti->FindRow("SENZA LETTURE", 5) - 1);
    w.Griglia_Letturisti->setRangeSelected(
        QTableWidgetSelectionRange(w.Griglia_Letturisti->FindRow("MARIO ROSSI", 5) - 1, 0,
                                   w.Griglia_Letturisti->FindRow("MARIO ROSSI", 5) - 1, 1),
        true);
    // The list starts at January, so index 2 is March, the 03/2024 checked below.
    w.cMese->setCurrentIndex(2);
    w.cAnno->setCurrentIndex(w.cAnno->findText("2024"));
    w.Combo1->setCurrentIndex(w.Combo1->findText("Conteggio km letturista"));
    // Registered before the click, because Command4_Click opens the report window and needs an
    // answer to go on.
    port.onModal("frmReport_km", [](QObject *) { return 1; });
    w.Command4_Click();
    // The reader without readings is named and the count goes on with the next one.
    EXPECT_TRUE(port.saw("!", "Nessuna lettura trovata per il terminale : 6"));
    EXPECT_TRUE(port.saw("", "Report creati!")) << port.dump().toStdString();
    EXPECT_EQ(w.Periodo, "03/2024");
    // Two days make four home rows around three stops. The 08:00 reading precedes the 09:10 one
    // although it was inserted after it, and neither the RIS reading at 11:00 nor the April one
    // appears.
    QStringList ore;
    for (const RigaPercorso &r : w.percorso)
        ore << r.ora;
    EXPECT_EQ(ore, QStringList({"05:00:00", "08:00", "09:10", "23:59:59", "05:00:00", "10:00", "23:59:59"}));
    const QString cartella = dati.filePath("PAGHE/STAMPE/");
    EXPECT_TRUE(QFileInfo::exists(cartella + "MARIO_ROSSI_03_2024.xlsx"));
    EXPECT_TRUE(QFileInfo::exists(cartella + "MARIO_ROSSI_03_2024.pdf"));
}

} // namespace
