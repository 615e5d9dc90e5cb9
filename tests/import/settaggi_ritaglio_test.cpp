// The recognition settings window's crop of the receipt: a crop that cannot be saved is told once
// and leaves the window as it was (no picture, no barcode read, the same tab).

#include "import/replycards/frm_SettaggiScansioni.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

class RitaglioRicevuta : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        dirPrima_ = main_prg::DirPrg;
        main_prg::DirPrg = cartella_.path() + "/prg/";
    }
    void TearDown() override
    {
        main_prg::DirPrg = dirPrima_;
        zt::ProgramDbTest::TearDown();
    }
    QTemporaryDir cartella_;
    QString dirPrima_;
};

} // namespace

TEST_F(RitaglioRicevuta, UnRitaglioNonSalvatoLasciaLaFinestraComEra)
{
    const struct {
        const char *file, *testo;
        bool ricevuta; // the receipt's crop shown
    } casi[] = {
        {"tmpricevuta.jpg", "Impossibile salvare il ritaglio della ricevuta", false},
        {"tmpbarcode.jpg", "Impossibile salvare il ritaglio del barcode", true},
    };
    QImage campione(300, 200, QImage::Format_RGB32);
    campione.fill(Qt::white);
    const QString file = cartella_.filePath("cartolina.png");
    ASSERT_TRUE(campione.save(file));
    for (const auto &c : casi) {
        SCOPED_TRACE(c.file);
        frmSettaggiScansioni w;
        port.answerFile(file);
        w.cmdSelImg_Click();
        for (QLineEdit *e : {w.tRic_X1, w.tRic_Y1, w.tBar_X1, w.tBar_Y1})
            e->setText("10");
        for (QLineEdit *e : {w.tRic_X2, w.tRic_Y2, w.tBar_X2, w.tBar_Y2})
            e->setText("100");
        // A folder where the crop goes: it cannot be saved.
        const QString cartellaAlPosto = main_prg::DirPrg + "temp/" + c.file;
        ASSERT_TRUE(QDir().mkpath(cartellaAlPosto));
        port.clear();
        w.cmdRitagliaLeggi_Click();
        QDir(cartellaAlPosto).removeRecursively();
        EXPECT_EQ(port.messages().size(), 1) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("#", c.testo)) << port.dump().toStdString();
        EXPECT_EQ(!w.picRicevuta->pixmap().isNull(), c.ricevuta);
        EXPECT_TRUE(w.imgBarcode->pixmap().isNull());
        EXPECT_TRUE(w.tbarcode->text().isEmpty());
    }
}
