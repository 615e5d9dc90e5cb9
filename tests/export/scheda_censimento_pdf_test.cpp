// The self-certification sheet of the census of users as a PDF: pages over their form images,
// texts in their boxes, the signature picture; checked by rendering the pages.

#include "export/census/Censimento_Utenti.h"
#include "shared/gui/Stampa_Pdf.h"
#include "startup/main_prg_Globali.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

namespace cu = esportazione::censimento;

// A form image with a frame, so that the page shows where its background lies.
void modulo(const QString &percorso, const QString &titolo)
{
    QImage img(1186, 1630, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(QColor(40, 90, 160), 6));
    p.drawRect(20, 20, 1146, 1590);
    p.setFont(QFont("Arial", 28));
    p.drawText(QRect(40, 40, 1100, 80), Qt::AlignCenter, titolo);
    // The painter has to let go of the image before it is saved.
    p.end();
    // A fatal assertion needs a function returning void, and it leaves only this helper: the
    // calling test goes on.
    ASSERT_TRUE(img.save(percorso));
}

// Takes the number from the "Pages:" line printed by pdfinfo. If the tool does not start or prints
// no such line the result is -1, which cannot match an expected count.
int pagine(const QString &pdf)
{
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(60000);
    for (const QString &r : QString::fromLatin1(p.readAllStandardOutput()).split('\n'))
        if (r.startsWith("Pages:"))
            return r.mid(6).trimmed().toInt();
    return -1;
}

TEST(SchedaCensimentoPdf, PagineTestiEFirma)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString dati = dir.path() + "/";
    // The forms are looked up in the program folder, so it must point to the temporary one, with
    // its closing slash, before the sheet is composed.
    main_prg::DirPrg = dati;
    for (const char *n : {"modulo_t_pag1", "modulo_t_pag2", "modulo_t_pag3", "modulo_autocertificazione"})
        modulo(dati + n + ".jpg", n);
    const QString cartella = dati + "PDF/58/5/";
    // The folder must exist before the signature is saved in it and the PDF written there.
    ASSERT_TRUE(QDir().mkpath(cartella));
    QImage firma(300, 100, QImage::Format_RGB32);
    firma.fill(QColor(200, 30, 30));
    ASSERT_TRUE(firma.save(cartella + "firma.jpg"));

    MySql::Recordset rs;
    rs.Riempi({"codice_utente", "utente", "indirizzo", "civico", "barrato", "localita", "matricola", "data_lettura"},
              {{"12005", "ROSSI MARIO", "VIA ROMA", "12", "A", "PAESE", "M77", "05/03/2024"}});
    esportazione::RecordLettura l;
    l.Leggi(rs);
    cu::RisposteCensimento r;
    r.testi = {{"qualifica", "Intestatario di bolletta"},
               {"denominazione", "Rossi Mario"},
               {"codice_fiscale_piva", "RSSMRA70A01H501U"},
               {"nominativo_delegato", "Bianchi Anna"}};
    // The totals are given by hand and must agree with these counts: 2 residential units and 1 for
    // public use make 3.
    r.conteggi = {{"unita_immobiliari_1_residente", 2}, {"unita_immobiliari_uso_pubblico", 1}};
    r.totale_residenti = 2;
    r.totale_non_domestiche = 1;
    r.totale_unita = 3;
    r.firma = true;
    stampa::Documento d;
    cu::ComponiScheda(d, r, l, cartella + "firma.jpg");
    // A missing form or signature would make this check worthless, so the sheet must be composed
    // with no warnings at all.
    EXPECT_TRUE(d.avvisi.isEmpty());
    QString errore;
    ASSERT_TRUE(stampa::ScriviPdf(d, cartella + "12005.pdf", errore)) << errore.toStdString();
    ASSERT_TRUE(QFile::exists(cartella + "12005.pdf"));
    // One page for each of the four form images.
    EXPECT_EQ(pagine(cartella + "12005.pdf"), 4);

    QProcess p;
    // At 40 dots per inch an A4 page is about 331 by 468 pixels, enough to check colours and
    // positions.
    p.start("pdftoppm", {"-png", "-r", "40", cartella + "12005.pdf", dir.path() + "/pag"});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QImage uno(dir.path() + "/pag-1.png");
    ASSERT_FALSE(uno.isNull());
    // The form's frame is drawn over the whole page.
    EXPECT_LT(qBlue(uno.pixel(int(uno.width() * 0.5), 3)), 255);
    const QImage tre(dir.path() + "/pag-3.png");
    ASSERT_FALSE(tre.isNull());
    // The signature at (7200, 8600) twips, 3000 x 1000: red in its middle.
    const QRgb m = tre.pixel(int(tre.width() * 8700.0 / 11906), int(tre.height() * 9100.0 / 16838));
    // The limits are wide because JPEG compression and rendering shift the original 200, 30, 30
    // slightly.
    EXPECT_GT(qRed(m), 150);
    EXPECT_LT(qGreen(m), 100);
    // The pages vanish with the temporary folder, so they are copied out only on request;
    // QFile::copy does not replace a picture already there.
    if (qEnvironmentVariableIsSet("ZUX_SCREENSHOT_DIR"))
        for (const char *n : {"pag-1.png", "pag-2.png", "pag-3.png", "pag-4.png"})
            QFile::copy(dir.path() + "/" + n, qEnvironmentVariable("ZUX_SCREENSHOT_DIR") + "/censimento_" + n);
}

} // namespace
