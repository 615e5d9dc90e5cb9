// The quick photo window: the photo from the table or "NO FOTO", the orientation switch, closing.

#include "photos/Foto_Rapida.h"
#include "photos/frm_QuickFoto.h"
#include "platform/WriteProbe.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QSqlQuery>
#include <QStackedLayout>
#include <QToolButton>

namespace {

// Checks the quick photo window and the lookup that turns a letture id into the key of a photo.
// MostraLettura() takes that key and shows either the image stored in the foto table or the "NO
// FOTO" page. The global orientamento_foto decides which switch button is visible, so the window
// tests set it before constructing a window, and the buttons write it back.
class QuickFoto : public zt::ProgramDbTest {};

TEST_F(QuickFoto, FotoDallaTabellaONoFotoEOrientamento)
{
    exec(siteDb(), "delete from foto");
    main_prg::FotoSuBlob = true;
    main_prg::FotoInLocale = false;
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    QSqlQuery q(siteDb());
    // progressivo is left to its default while the reading below says 12, so the photo must be
    // found without that column.
    q.prepare("insert into foto (lavorazione_id, sequenza, id_foto, Foto) values (400, 5, 1, ?)");
    // Bound as a parameter because raw PNG bytes cannot be placed in the SQL text as they are.
    q.addBindValue(png);
    ASSERT_TRUE(q.exec());

    struct Caso {
        const char *orientamento;
        qint64 sequenza;
        bool foto, orr, ver;
    };
    // "0" offers btFotoOrr, "1" offers btFotoVer, and an unexpected "7" offers neither. Sequenza 6
    // has no row in foto, which gives the case without a photo.
    const Caso casi[] = {{"0", 5, true, true, false}, {"1", 6, false, false, true}, {"7", 5, true, false, false}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.orientamento);
        main_prg::orientamento_foto = c.orientamento;
        frm_QuickFoto w;
        foto::LetturaFoto l;
        l.idLavorazione = 400;
        l.progressivo = 12;
        l.sequenza = c.sequenza;
        w.MostraLettura(l);
        w.show();
        auto *immagine = w.findChild<QLabel *>("WebFotoMaxi_1");
        // The photo label and the "NO FOTO" page share a stacked layout, so the current widget
        // tells which one is shown.
        auto *pila = static_cast<QStackedLayout *>(immagine->parentWidget()->layout());
        EXPECT_EQ(pila->currentWidget() == immagine, c.foto);
        EXPECT_EQ(w.findChild<QToolButton *>("btFotoOrr")->isVisible(), c.orr);
        EXPECT_EQ(w.findChild<QToolButton *>("btFotoVer")->isVisible(), c.ver);
        if (c.sequenza == 5 && QString(c.orientamento) == "0") {
            w.grab().save(QString::fromUtf8(qgetenv("ZUX_SCREENSHOT_DIR")).isEmpty()
                              ? "/tmp/quickfoto.png"
                              : qgetenv("ZUX_SCREENSHOT_DIR") + "/quickfoto.png");
            // The click moves the setting from "0" to "1" and exchanges the buttons; the direct
            // call then brings it back to "0".
            w.findChild<QToolButton *>("btFotoOrr")->click();
            EXPECT_EQ(main_prg::orientamento_foto, "1");
            EXPECT_TRUE(w.findChild<QToolButton *>("btFotoVer")->isVisible());
            w.btFotoVer_Click();
            EXPECT_EQ(main_prg::orientamento_foto, "0");
        }
        // A key on the photo closes the window.
        QKeyEvent tasto(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        // sendEvent delivers at once, so the closed state can be checked on the next line. The
        // target is the label, not the window itself.
        QApplication::sendEvent(immagine, &tasto);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
}

// A switch whose setting could not be written keeps the photos and their buttons as they were.
TEST_F(QuickFoto, OrientamentoNonSalvatoNonCambia)
{
    main_prg::orientamento_foto = "0";
    frm_QuickFoto w;
    w.show();
    // Set up after the window is shown, so that write number 1 is the one made by the switch.
    platform::writeprobe::Watch guasto;
    guasto.failAt(1);
    w.btFotoOrr_Click();
    EXPECT_EQ(guasto.failed().number, 1);
    EXPECT_EQ(main_prg::orientamento_foto, "0");
    EXPECT_TRUE(w.findChild<QToolButton *>("btFotoOrr")->isVisible());
    EXPECT_FALSE(w.findChild<QToolButton *>("btFotoVer")->isVisible());
    EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
}

TEST_F(QuickFoto, LetturaDaId)
{
    exec(siteDb(), "alter table letture add column if not exists lavorazione_id int(10) unsigned DEFAULT 0");
    exec(siteDb(), "insert into letture (lavorazione_id, progressivo, sequenza, pdr) values (400, 12, 5, 987)");
    // The database assigns the id, so the newest row is found through the maximum.
    const qint64 id = scalar(siteDb(), "select max(id) from letture").toLongLong();
    const std::optional<foto::LetturaFoto> l = foto::LetturaDaId(id);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->idLavorazione, 400);
    EXPECT_EQ(l->progressivo, 12);
    EXPECT_EQ(l->sequenza, 5);
    EXPECT_EQ(l->pdr, "987");
    // An id beyond the maximum has no row and must give an empty optional.
    EXPECT_FALSE(foto::LetturaDaId(id + 1000));
}

} // namespace
