// The meter-replacement sheet is a real PDF whose barcode a reader decodes.

#include "editor/gui/Verbale_Sostituzione.h"
#include "shared/print/Stampa_Code128.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Verbale, OgniSimboloCode128HaUndiciModuli)
{
    for (int v = 0; v < 106; ++v) {
        int somma = 0;
        for (QChar c : stampa::ModuliCode128(v))
            somma += c.digitValue();
        EXPECT_EQ(somma, 11) << v;
    }
    EXPECT_EQ(stampa::ModuliCode128(106), "2331112");
    EXPECT_TRUE(stampa::BarreCode128("").isEmpty());
}

TEST(Verbale, IlPdfSiLeggeEIlCodiceABarreSiDecodifica)
{
    QTemporaryDir dir;
    verbale::Dati d;
    d.dataLettura = "05/03/2025";
    d.oraLettura = "09:15";
    d.utente = "ROSSI MARIO";
    d.indirizzo = "VIA ROMA";
    d.civico = "12";
    d.comune = "BERGAMO";
    d.codiceUtente = "4567890123";
    d.matricolaNuova = "NEW-77";
    d.letturaNuova = "3";
    d.lettura = "1520";
    d.matricola = "OLD-11";
    d.nota = "contatore sostituito in nicchia";
    d.marca = "SENSUS";
    d.extra = QString(200, '0');
    d.intestazione = {"ACQUE DEL SERIO S.P.A.", "Capitale sociale", "Sede legale", "", "", "", "", "", "Fine"};
    QImage foto(400, 300, QImage::Format_RGB32);
    foto.fill(QColor(90, 120, 160));
    d.foto[0] = d.foto[1] = d.foto[2] = foto;
    const QString pdf = dir.path() + "/verbale.pdf";
    QString errore;
    ASSERT_TRUE(verbale::ScriviPdf(d, pdf, &errore)) << errore.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    QProcess p;
    p.start("pdftoppm", {"-png", "-r", "150", "-singlefile", pdf, dir.path() + "/pagina"});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString png = dir.path() + "/pagina.png";
    ASSERT_TRUE(QFile::exists(png));
    if (qEnvironmentVariableIsSet("ZUX_SCREENSHOT_DIR"))
        QFile::copy(png, qEnvironmentVariable("ZUX_SCREENSHOT_DIR") + "/verbale_sostituzione.png");
    QProcess z;
    z.start("zbarimg", {"--quiet", "--raw", png});
    ASSERT_TRUE(z.waitForFinished(60000));
    EXPECT_EQ(QString::fromLatin1(z.readAllStandardOutput()).trimmed(), d.codiceUtente);
}

TEST(Verbale, NomiDiFileDalServerSoloSemplici)
{
    EXPECT_TRUE(verbale::NomeFileSicuro("firma_000040_000001.jpg"));
    EXPECT_FALSE(verbale::NomeFileSicuro("../etc/passwd"));
    EXPECT_FALSE(verbale::NomeFileSicuro("cartella/firma.jpg"));
    EXPECT_FALSE(verbale::NomeFileSicuro("<img src=x>"));
    EXPECT_FALSE(verbale::NomeFileSicuro(""));
}

} // namespace
