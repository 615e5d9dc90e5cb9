// The card viewer: a rectangle dragged on the scan, confirmed, becomes the saved cut.

#include "import/replycards/frmVisualizzaImmagine.h"
#include "support/ScriptedPort.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks the mapping from panel to scan coordinates on plain numbers, then drives a real dialog
// with mouse drags, while the scripted port supplies the operator's answers.
TEST(VisualizzaImmagine, RettangoloDalRiquadroAllaScansione)
{
    // The arguments are the rectangle, panel size and scan size; 400/200 and 300/150 both double
    // each coordinate.
    EXPECT_EQ(frmVisualizzaImmagine::SuScansione({10, 10, 50, 30}, {200, 150}, {400, 300}), QRect(20, 20, 100, 60));
    // Doubling gives 200x200 at (300, 200), which is clipped at the scan's 400x300 edge to
    // 100x100.
    EXPECT_EQ(frmVisualizzaImmagine::SuScansione({150, 100, 100, 100}, {200, 150}, {400, 300}),
              QRect(300, 200, 100, 100));
    // An empty panel gives no usable scale, so the result is a null rectangle.
    EXPECT_EQ(frmVisualizzaImmagine::SuScansione({0, 0, 10, 10}, {0, 0}, {400, 300}), QRect());
}

TEST(VisualizzaImmagine, TrascinaConfermaESalvaIlRitaglio)
{
    QTemporaryDir dir;
    QImage scan(400, 300, QImage::Format_RGB32);
    scan.fill(Qt::white);
    // This marker proves the cut's position as well as its size: with the cut starting at (20,
    // 20), it lands at (10, 10).
    scan.setPixelColor(30, 30, Qt::black);
    ASSERT_TRUE(scan.save(dir.filePath("scan.png")));
    const QString uscita = dir.filePath("ritaglio.png");
    zt::ScriptedPort port;
    frmVisualizzaImmagine w(dir.filePath("scan.png"), uscita);
    w.show();
    // Half the scan's size, so the 50x30 drag must save 100x60 pixels.
    w.Immagine->setFixedSize(200, 150);
    QCoreApplication::processEvents();
    // The right button draws nothing; a cut refused changes nothing.
    QTest::mousePress(w.Immagine, Qt::RightButton, {}, {10, 10});
    QTest::mouseRelease(w.Immagine, Qt::RightButton, {}, {60, 40});
    EXPECT_TRUE(port.requests.isEmpty());
    // Queued before the drag, as the checks right after the release expect the question already
    // settled.
    port.answerNo();
    QTest::mousePress(w.Immagine, Qt::LeftButton, {}, {60, 40});
    QTest::mouseRelease(w.Immagine, Qt::LeftButton, {}, {10, 10});
    EXPECT_TRUE(w.percorsoRitaglioParteImmagine.isEmpty());
    EXPECT_FALSE(QFile::exists(uscita));
    // Dragged right to left, it is still the same rectangle.
    port.answerYes();
    QTest::mousePress(w.Immagine, Qt::LeftButton, {}, {60, 40});
    QTest::mouseRelease(w.Immagine, Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(w.percorsoRitaglioParteImmagine, uscita);
    const QImage cut(uscita);
    EXPECT_EQ(cut.size(), QSize(100, 60));
    EXPECT_EQ(cut.pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
}

} // namespace
