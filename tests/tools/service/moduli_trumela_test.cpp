// The TRUMELA forms: where each field of a row lands on the page, the rows left out, file names
// that cannot leave the PDF folder, and the pages rendered back from the PDF files and looked at.

#include "shared/gui/Stampa_Pdf.h"
#include "support/PaginePdf.h"
#include "support/ScriptedPort.h"
#include "tools/service/Moduli_Trumela.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace servizio;

QStringList campiRiga(const QString &tipo, const QString &campo13)
{
    QStringList c;
    for (int i = 0; i < CampiModulo; ++i)
        c << "F" + QString::number(i);
    c[0] = tipo;
    c[7] = "ALFA BETA GAMMA";
    c[9] = "230 VOLT";
    c[12] = "400 VOLT TRIFASE";
    c[13] = campo13;
    return c;
}

// The texts of the page as "text@left,top[,width]" in the order they are printed.
QStringList posti(const stampa::Documento &d)
{
    QStringList out;
    for (const stampa::Elemento &e : d.Pagine().value(0).elementi) {
        QString p = e.valore + "@" + QString::number(e.box.left) + "," + QString::number(e.box.top);
        if (e.box.width != 5000)
            p += "," + QString::number(e.box.width);
        out << p;
    }
    return out;
}

TEST(ModuliTrumela, OgniCampoAlSuoPosto)
{
    const stampa::Documento pieno = PaginaModulo(campiRiga("DS2G", "F13"), "modulo.jpg");
    EXPECT_EQ(pieno.Pagine().size(), 1);
    EXPECT_EQ(pieno.Pagine()[0].sfondo, QString()); // the file does not exist here
    const QStringList testa = {"F4@3900,2700", "F5@3900,3250,7000", "F6@10000,3250",
                               "F3@1000,3700", "X@3900,4300",       "ALFA BETA GAMMA@1000,5350",
                               "F8@8000,5350", "230V@1000,5900",    "BETA@8000,5900"};
    const QStringList coda = {"F23@2250,10100", "F23@3400,10100", "F23@4600,10100",         "F23@5800,10100",
                              "F23@2250,10500", "F23@3400,10500", "F23@4600,10500",         "F23@5800,10500",
                              "F11@1000,8600",  "F10@8000,8600",  "400V TRIFASE@1000,9150", "BETA@8000,9150",
                              "F21@600,11500"};
    const QStringList griglia13 = {"F13@2250,6900", "F14@3400,6900", "F15@4600,6900", "F16@5800,6900",
                                   "F17@2250,7300", "F18@3400,7300", "F19@4600,7300", "F20@5800,7300"};
    EXPECT_EQ(posti(pieno), testa + griglia13 + coda);
    for (const stampa::Elemento &e : pieno.Pagine()[0].elementi) {
        EXPECT_EQ(e.punti, 10);
        EXPECT_TRUE(e.grassetto);
        EXPECT_EQ(e.box.height, 2000);
    }

    QStringList griglia22;
    for (int top : {6900, 7300, 7700})
        for (int left : {2250, 3400, 4600, 5800})
            griglia22 << "F22@" + QString::number(left) + "," + QString::number(top);
    QStringList testaMinuscola = testa;
    testaMinuscola[4] = "X@9700,4300";
    EXPECT_EQ(posti(PaginaModulo(campiRiga("ds2g", "  "), "modulo.jpg")), testaMinuscola + griglia22 + coda);

    QStringList unaParola = campiRiga("DS2G", "F13");
    unaParola[7] = "ALFA";
    EXPECT_FALSE(posti(PaginaModulo(unaParola, "")).join(";").contains("@8000,5900"));
    unaParola[7] = "ALFA BETA";
    EXPECT_TRUE(posti(PaginaModulo(unaParola, "")).contains("BETA@8000,5900"));
}

class ModuliSuFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        p.fileCsv = dir.filePath("FILE.csv");
        p.immagine = dir.filePath("0001.jpg");
        p.cartellaPdf = dir.filePath("PDF");
        QImage img(593, 815, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter pt(&img);
        pt.setPen(QPen(Qt::black, 3));
        pt.drawRect(20, 20, 553, 775);
        pt.end();
        ASSERT_TRUE(img.save(p.immagine, "JPG"));
    }
    void scriviCsv(const QStringList &righe)
    {
        QFile f(p.fileCsv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((righe.join("\r\n") + "\r\n").toLatin1());
    }
    QTemporaryDir dir;
    ParametriTrumela p;
    zt::ScriptedPort port;
};

TEST_F(ModuliSuFile, UnPdfPerRigaDentroLaCartella)
{
    QStringList fuori = campiRiga("DS2G", "F13");
    fuori[10] = "../fuori";
    scriviCsv({"intestazione;che;si;salta", campiRiga("DS2G", "F13").join(';'), campiRiga("AB", "").join(';'),
               "corta;riga", fuori.join(';'), ""});
    p.cartellaPdf = dir.filePath("PDF/nuova");
    const EsitoUnaTantum e = ModuliTrumela(p, stampa::ScriviPdf);
    EXPECT_TRUE(e.eseguito);
    EXPECT_EQ(e.righe, 3);
    EXPECT_TRUE(port.saw("", "FINITO"));
    EXPECT_TRUE(port.saw("", "riga 4: meno di 24 campi")) << port.dump().toStdString();
    EXPECT_EQ(QDir(p.cartellaPdf).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"F10.pdf", "_fuori.pdf"}));
    EXPECT_FALSE(QFile::exists(dir.filePath("PDF/fuori.pdf")));

    // The second row (same field 10) replaced the first: its X stands on the right.
    const QList<QImage> pagine = zt::PaginePdf(QDir(p.cartellaPdf).filePath("F10.pdf"), dir.filePath("png"));
    ASSERT_EQ(pagine.size(), 1);
    if (const QByteArray schermate = qgetenv("ZUX_GRAB_DIR"); !schermate.isEmpty())
        pagine[0].save(QString::fromLocal8Bit(schermate) + "/modulo_trumela.png");
    EXPECT_GT(zt::PuntiScuri(pagine[0], 20, 20, 600, 600), 40);      // the form's frame
    EXPECT_GT(zt::PuntiScuri(pagine[0], 3900, 2700, 1500, 260), 20); // field 4
    EXPECT_GT(zt::PuntiScuri(pagine[0], 9700, 4300, 400, 260), 5);   // the X of a row that is not DS2G
    EXPECT_EQ(zt::PuntiScuri(pagine[0], 3900, 4300, 400, 260), 0);
    EXPECT_GT(zt::PuntiScuri(pagine[0], 2250, 7700, 800, 260), 5); // field 22 fills the third grid row
}

TEST_F(ModuliSuFile, SenzaFileOModuloNonScriveNulla)
{
    scriviCsv({"h", campiRiga("DS2G", "F13").join(';')});
    ParametriTrumela senza = p;
    senza.immagine = dir.filePath("manca.jpg");
    EXPECT_FALSE(ModuliTrumela(senza, stampa::ScriviPdf).eseguito);
    EXPECT_TRUE(port.saw("#", "Immagine del modulo non trovata"));
    senza = p;
    senza.fileCsv = dir.filePath("manca.csv");
    EXPECT_FALSE(ModuliTrumela(senza, stampa::ScriviPdf).eseguito);
    EXPECT_TRUE(port.saw("#", "Impossibile leggere il file"));
    EXPECT_FALSE(QDir(p.cartellaPdf).exists());
}

} // namespace

namespace {

// A page that cannot be written, first or last: the folder as it was, the page of an earlier batch
// kept, and no "FINITO".
TEST_F(ModuliSuFile, UnaPaginaNonScrittaLasciaLaCartellaComEra)
{
    scriviCsv({"h", campiRiga("DS2G", "F13").join(';'), [] {
                   QStringList c = campiRiga("AB", "");
                   c[10] = "G10";
                   return c.join(';');
               }()});
    ASSERT_TRUE(QDir().mkpath(p.cartellaPdf));
    QFile prima(QDir(p.cartellaPdf).filePath("F10.pdf"));
    ASSERT_TRUE(prima.open(QIODevice::WriteOnly) && prima.write("di prima") == 8);
    prima.close();
    for (int fallita : {1, 2}) {
        SCOPED_TRACE(fallita);
        port.clear();
        int n = 0;
        const stampa::ScrittorePdf pdf = [&](const stampa::Documento &d, const QString &percorso,
                                             QString &errore) -> platform::Outcome {
            if (++n == fallita) {
                errore = "disco pieno";
                return false;
            }
            return stampa::ScriviPdf(d, percorso, errore);
        };
        EXPECT_FALSE(ModuliTrumela(p, pdf).eseguito);
        EXPECT_TRUE(port.saw("#", "Nessun modulo è stato salvato")) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "FINITO"));
        EXPECT_EQ(QDir(p.cartellaPdf).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"F10.pdf"});
        QFile f(QDir(p.cartellaPdf).filePath("F10.pdf"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "di prima");
    }
}

} // namespace
