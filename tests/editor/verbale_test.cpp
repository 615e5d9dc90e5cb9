// The meter-replacement sheet is a real PDF whose barcode a reader decodes.

#include "editor/gui/Verbale_Sostituzione.h"
#include "shared/print/Stampa_Code128.h"
#include "shared/print/Stampa_Sostituzione.h"
#include "support/PaginePdf.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Each digit of a symbol's pattern is a width in modules, so the digits must add up to 11 or the
// symbol comes out too wide or too narrow.
TEST(Verbale, OgniSimboloCode128HaUndiciModuli)
{
    // The loop ends before 106 because that pattern has seven digits and adds up to 2+3+3+1+1+1+2
    // = 13; it is compared as text below.
    for (int v = 0; v < 106; ++v) {
        int somma = 0;
        for (QChar c : stampa::ModuliCode128(v))
            somma += c.digitValue();
        EXPECT_EQ(somma, 11) << v;
    }
    EXPECT_EQ(stampa::ModuliCode128(106), "2331112");
    // Empty text must give no bars at all, not a bare frame of start, check and stop symbols.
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
    // Five empty entries stand between the third heading line and the last, so the sheet is also
    // written with gaps there.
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
    // With -singlefile the output is exactly pagina.png, without a page number in the name, which
    // is what the path below relies on.
    p.start("pdftoppm", {"-png", "-r", "150", "-singlefile", pdf, dir.path() + "/pagina"});
    // This is also false when the program could not start, so a machine without pdftoppm fails
    // here.
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString png = dir.path() + "/pagina.png";
    ASSERT_TRUE(QFile::exists(png));
    // The temporary directory is deleted when the test ends; setting this variable keeps a copy of
    // the page to look at.
    if (qEnvironmentVariableIsSet("ZUX_SCREENSHOT_DIR"))
        QFile::copy(png, qEnvironmentVariable("ZUX_SCREENSHOT_DIR") + "/verbale_sostituzione.png");
    QProcess z;
    // --raw leaves out the barcode type before the data, and trimmed() drops the final newline. If
    // nothing is decoded the output is empty and the comparison fails.
    z.start("zbarimg", {"--quiet", "--raw", png});
    ASSERT_TRUE(z.waitForFinished(60000));
    EXPECT_EQ(QString::fromLatin1(z.readAllStandardOutput()).trimmed(), d.codiceUtente);
}

// The editor's sheet where it stands on the page: no diameter row under the new meter pushing the
// rows below it, and the customer's signature line also when no signature came.
TEST(Verbale, RigheDelFoglioDellEditorAlLoroPosto)
{
    // Note, brand, old serial number and photos stay unset here, yet their labels are still
    // expected in place.
    QTemporaryDir dir;
    verbale::Dati d;
    d.dataLettura = "05/03/2025";
    d.utente = "ROSSI";
    d.codiceUtente = "4567890123";
    d.matricolaNuova = "NEW-77";
    d.extra = QString(200, '0');
    const QString pdf = dir.path() + "/verbale.pdf";
    QString errore;
    ASSERT_TRUE(verbale::ScriviPdf(d, pdf, &errore)) << errore.toStdString();
    const QList<zt::ParolaPdf> parole = zt::ParolePdf(pdf);
    // Words as pix of the layout, left and top.
    const auto pix = [](int twip) { return (twip - stampa::Pix(0)) / stampa::TwipPerPix; };
    const auto conta = [&](const QString &testo) {
        return std::count_if(parole.begin(), parole.end(), [&](const zt::ParolaPdf &p) { return p.testo == testo; });
    };
    // Used only in failure messages: every position where the word was found.
    const auto dove = [&](const QString &testo) {
        QStringList visti;
        for (const zt::ParolaPdf &p : parole)
            if (p.testo == testo)
                visti << QString("(%1, %2)").arg(pix(p.left), 0, 'f', 0).arg(pix(p.top), 0, 'f', 0);
        return visti.join(' ').toStdString();
    };
    const struct {
        const char *parola;
        double left, top; // left -1: not looked at
    } attese[] = {
        {"DATI", 500, 850},      {"NUOVO", 200, 2400},      {"Lettura:", 200, 2600},  {"CONTATORE", 200, 2750},
        {"Lettura:", 200, 2850}, {"Matricola:", 200, 2950}, {"Diametro:", 200, 3050}, {"Marca:", 200, 3150},
        {"Note:", 200, 3300},    {"addetto", -1, 3450},     {"Codice", 3580, 750},    {"4567890123", 3580, 1150},
    };
    // A word may occur more than once ("Lettura:" is expected at 2600 and at 2850), so one match
    // near the expected place is enough. Close rows are 100 apart, so a row pushed down by one
    // falls outside the 40 allowed.
    for (const auto &a : attese) {
        const QString parola = QString::fromUtf8(a.parola);
        const bool trovata = std::any_of(parole.begin(), parole.end(), [&](const zt::ParolaPdf &p) {
            return p.testo == parola && std::abs(pix(p.top) - a.top) < 40 &&
                   (a.left < 0 || std::abs(pix(p.left) - a.left) < 40);
        });
        EXPECT_TRUE(trovata) << a.parola << " at (" << a.left << ", " << a.top << "), found at " << dove(parola);
    }
    // The position check would still pass with a second diameter row elsewhere; the count excludes
    // it.
    EXPECT_EQ(conta("Diametro:"), 1);
    // "Firma utente" turned upright at X 1200 and its line from 6290 up to 5290.
    const auto utente =
        std::find_if(parole.begin(), parole.end(), [](const zt::ParolaPdf &p) { return p.testo == "utente"; });
    ASSERT_NE(utente, parole.end());
    EXPECT_NEAR(pix(utente->left), 1200, 120) << dove("utente");
    // Upright text has a box taller than it is wide.
    EXPECT_GT(utente->bottom - utente->top, utente->right - utente->left);
    const QList<QImage> pagine = zt::PaginePdf(pdf, dir.path() + "/pagine");
    ASSERT_EQ(pagine.size(), 1);
    // The strip is 80 wide, centred on X 1200, and runs from 5400 to 6200, inside the line's ends
    // at 5290 and 6290.
    const int x = stampa::Pix(1200) - 40;
    EXPECT_GT(zt::PuntiScuri(pagine[0], x, stampa::Pix(5400), 80, stampa::PixLunghezza(800)), 20);
}

TEST(Verbale, NomiDiFileDalServerSoloSemplici)
{
    EXPECT_TRUE(verbale::NomeFileSicuro("firma_000040_000001.jpg"));
    EXPECT_FALSE(verbale::NomeFileSicuro("../etc/passwd"));
    EXPECT_FALSE(verbale::NomeFileSicuro("cartella/firma.jpg"));
    // This name has no slash, so refusing path separators alone would not be enough.
    EXPECT_FALSE(verbale::NomeFileSicuro("<img src=x>"));
    EXPECT_FALSE(verbale::NomeFileSicuro(""));
}

} // namespace
