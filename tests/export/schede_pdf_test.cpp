// The job sheets as PDF files: painted over their forms, rendered back to pictures with pdftoppm
// and looked at; and the program's own printer behind the client rules' hook.

#include "export/FixtureEsportazione.h"
#include "export/sheets/Schede.h"
#include "import/FixtureLettore.h"
#include "shared/gui/Stampa_Pdf.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "support/PaginePdf.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using namespace stampa;

// A scanned form: a frame and a grey band at the top.
void creaModulo(const QString &percorso)
{
    QImage img(593, 815, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 3));
    p.drawRect(20, 20, 553, 775);
    p.fillRect(20, 20, 553, 40, QColor(200, 200, 200));
    p.end();
    ASSERT_TRUE(img.save(percorso, "JPG"));
}

void creaFoto(const QString &percorso, QColor colore)
{
    QImage img(300, 200, QImage::Format_RGB32);
    img.fill(colore);
    ASSERT_TRUE(img.save(percorso, "JPG"));
}

QList<QImage> pagine(const QString &pdf, const QString &cartella)
{
    return zt::PaginePdf(pdf, cartella);
}

int scuri(const QImage &img, int left, int top, int width, int height)
{
    return zt::PuntiScuri(img, left, top, width, height);
}

TEST(SchedePdf, TestiFotoESfondoAlloroPosto)
{
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    creaModulo(d.path() + "/modulo.jpg");
    creaFoto(d.path() + "/1.jpg", QColor(20, 40, 200));
    QFile rotta(d.path() + "/2.jpg");
    ASSERT_TRUE(rotta.open(QIODevice::WriteOnly));
    rotta.write("non è una foto");
    rotta.close();

    Documento doc;
    doc.NuovaPagina();
    doc.Sfondo(d.path() + "/modulo.jpg");
    doc.Carattere(14);
    doc.Testo("SOSTITUZIONE MASSIVA CONTATORI", 3000, 2200, 10000);
    doc.Carattere(9);
    doc.Grassetto(false);
    doc.Testo("Città di prova, un testo lungo che va a capo dentro il suo riquadro stretto", 1000, 5000, 2000);
    doc.Segno(925, 2200);
    doc.NuovaPagina();
    doc.Sfondo(d.path() + "/modulo.jpg");
    doc.Immagine(d.path() + "/1.jpg", 1000, 1800, 4000, 4000);
    doc.Immagine(d.path() + "/2.jpg", 6000, 1800, 4000, 4000); // unreadable: left out
    QString errore;
    ASSERT_TRUE(ScriviPdf(doc, d.path() + "/scheda.pdf", errore)) << errore.toStdString();

    const QList<QImage> p = pagine(d.path() + "/scheda.pdf", d.path());
    ASSERT_EQ(p.size(), 2);
    EXPECT_NEAR(p[0].width(), 11906 / 20, 2); // A4 portrait
    EXPECT_NEAR(p[0].height(), 16838 / 20, 2);
    EXPECT_GT(scuri(p[0], 3000, 2200, 6000, 400), 20);  // the title
    EXPECT_GT(scuri(p[0], 925, 2200, 300, 400), 3);     // the mark
    EXPECT_GT(scuri(p[0], 1000, 5400, 2000, 800), 5);   // the wrapped lines below the first
    EXPECT_EQ(scuri(p[0], 5000, 9000, 4000, 3000), 0);  // the form's blank middle
    EXPECT_GT(scuri(p[0], 350, 1500, 150, 12000), 200); // the form's frame (the background)
    // The photo keeps its proportions from the top-left corner of its box: 4000 wide, 2667 high.
    const QRgb blu = p[1].pixel(3000 / 20, 2500 / 20);
    EXPECT_GT(qBlue(blu), 150);
    EXPECT_LT(qRed(blu), 80);
    EXPECT_EQ(qGray(p[1].pixel(3000 / 20, 5000 / 20)), 255);
    EXPECT_EQ(scuri(p[1], 6000, 1800, 4000, 4000), 0);
    // Kept for looking at the pages.
    p[0].save(QDir::tempPath() + "/schede_pdf_pagina1.png");
    p[1].save(QDir::tempPath() + "/schede_pdf_pagina2.png");
}

TEST(SchedePdf, CartellaInesistenteNessunFileEUnErrore)
{
    QTemporaryDir d;
    Documento doc;
    doc.Testo("x", 0, 0);
    QString errore;
    EXPECT_FALSE(ScriviPdf(doc, d.path() + "/manca/scheda.pdf", errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_FALSE(QFile::exists(d.path() + "/manca/scheda.pdf"));
}

// The program sets the client rules' printer at start-up: a TESK sheet through it, with the back
// end unreachable, still comes out, and the missing photos are told.
class SchedaDelProgramma : public zt::LettoreDbTest {};

TEST_F(SchedaDelProgramma, StampaSchedaDelProgrammaScriveIlPdf)
{
    ASSERT_TRUE(esportazione::regole::StampaScheda);
    QTemporaryDir d;
    main_prg::DirPrg = d.path();
    main_prg::LavorazioneCorrente = "58";
    main_prg::ftp_host = "http://127.0.0.1:9";
    main_prg::TokenApi = "t";
    creaModulo(d.path() + "/tesk.jpg");
    creaModulo(d.path() + "/oblunda-2.jpg");
    exec(siteDb(), "delete from letture_attivita");
    MySql::Recordset rs;
    rs.Riempi({"id", "pdr", "data_lettura", "ora_lettura", "ordine_utenti", "matricola", "lettura", "fabbricante",
               "flag_foto_1"},
              {{501, "00987", "17/05/2024", "10:11:12", 42, "VECCHIO1", "1234", 0, 1}});
    esportazione::RecordLettura l;
    l.Leggi(rs);
    QStringList avvisi;
    const esportazione::regole::SchedaLavoro s{"sostituzioni_tesk", {}, 3, 3, "TESK_SOSTITUZIONI", &avvisi};
    ASSERT_TRUE(esportazione::regole::StampaScheda(s, l));
    const QString pdf = d.path() + "/PDF/58/3/987_17052024_Odl42_verbale intervento.pdf";
    ASSERT_TRUE(QFile::exists(pdf));
    // Only the photo the terminal took is asked for.
    EXPECT_EQ(avvisi, QStringList{"Foto della lettura id=501 non scaricate (1) [ " + avvisi.value(0).section("[ ", 1)});
    const QList<QImage> p = pagine(pdf, d.path());
    ASSERT_EQ(p.size(), 2);
    EXPECT_GT(scuri(p[0], 3600, 4350, 3000, 400), 20); // the old meter's number
    p[0].save(QDir::tempPath() + "/schede_pdf_tesk.png");
}

// An export run of a replacement client leaves the result file and one sheet per reading in the
// shipment's sheet folder.
class SchedeInSpedizione : public zt::EsportazioneDbTest {};

TEST_F(SchedeInSpedizione, OgniLetturaSpeditaHaLaSuaScheda)
{
    QTemporaryDir d;
    main_prg::DirPrg = d.path() + "/";
    main_prg::ftp_host = "http://127.0.0.1:9";
    creaModulo(d.path() + "/gortel-1.jpg");
    creaModulo(d.path() + "/gortel-2.jpg");
    Fuzioni::RecordAppalto &a = contratto(12, "GORTEL");
    a.file_tipo_out = 2;
    a.appalto_separatore_out = ";";
    salvaTracciatoOut(12, {{1, "pdr", "", 1, 0, 14, "OUT", "SD", ""}, {2, "lettura", "", 2, 0, 10, "OUT", "SD", ""}});
    const QString job = QString(10, ' ') + "2024/0133/";
    fileConLetture(
        12, "sostituzioni.csv", {"sequenza", "stato", "extra", "pdr", "lettura", "data_lettura"},
        {{"1", "LET", job + "A", "123", "456", "05/03/2024"}, {"2", "LET", job + "B", "124", "789", "05/03/2024"}});
    port.answerYes();
    const esportazione::EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "sostituzioni.csv")}, parametri(), {});
    ASSERT_EQ(int(e.stato), int(esportazione::EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    EXPECT_EQ(QDir(d.path() + "/PDF/58/1/").entryList(QDir::Files),
              QStringList({"2024-0133-A.pdf", "2024-0133-B.pdf"}));
    EXPECT_EQ(stati(), QStringList({"SPE", "SPE"}));
    const QList<QImage> p = pagine(d.path() + "/PDF/58/1/2024-0133-A.pdf", d.path());
    ASSERT_EQ(p.size(), 2);
    EXPECT_GT(scuri(p[0], 4700, 1500, 2000, 300), 20); // the supply point, zero-filled
    p[0].save(QDir::tempPath() + "/schede_pdf_gortel.png");
    // What the back end did not give is told once, at the end of the run: the signature (no photo
    // was taken, none was asked for).
    EXPECT_TRUE(port.dump().contains("non scaricate (F)")) << port.dump().toStdString();
}

} // namespace
