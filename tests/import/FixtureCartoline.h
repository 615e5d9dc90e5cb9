#pragma once
// Scanned reply cards made in the tests: an A5 page at 300 dpi with a real Data Matrix symbol
// (encoded by dmtxwrite) at a known place.

#include "platform/Process.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <gtest/gtest.h>

namespace zt {

// A5 at 300 dpi.
inline const QSize PaginaA5{1748, 2480};
// Where the code lands on the test cards.
inline const QRect RiquadroCodice{1300, 120, 300, 300};

// The statement of the main database that stores the setting "Cartolina A5": its code box is
// RiquadroCodice, zoom 25, every symbology.
inline QString SettaggioCartolinaA5()
{
    return "insert into settaggiscansioni (setNome, setBarX1, setBarY1, setBarX2, setBarY2, setZoom, setSimbologia) "
           "values ('Cartolina A5', " +
           QString("%1, %2, %3, %4")
               .arg(RiquadroCodice.left())
               .arg(RiquadroCodice.top())
               .arg(RiquadroCodice.right() + 1)
               .arg(RiquadroCodice.bottom() + 1) +
           ", 25, 'Tutte')";
}

// The symbol of `testo`, modules of 8 pixels.
inline QImage SimboloDatamatrix(const QString &testo)
{
    const platform::ProcessResult r =
        platform::ProcessRunner(20000).setInput(testo.toUtf8()).run("dmtxwrite", {"-d", "8", "-m", "16", "-f", "PNG"});
    EXPECT_TRUE(r.started) << "dmtxwrite";
    return QImage::fromData(r.out, "PNG");
}

// A card with the code in RiquadroCodice and some print elsewhere, written to `percorso` (TIFF).
inline bool ScriviCartolina(const QString &percorso, const QString &codice)
{
    QImage pagina(PaginaA5, QImage::Format_RGB32);
    pagina.fill(Qt::white);
    QPainter p(&pagina);
    p.setPen(Qt::black);
    p.setFont(QFont("DejaVu Sans", 40));
    p.drawText(QRect(100, 800, 1500, 200), Qt::AlignLeft, "LETTURA  12345");
    if (!codice.isEmpty()) {
        const QImage s = SimboloDatamatrix(codice);
        p.drawImage(RiquadroCodice.topLeft() + QPoint(10, 10), s);
    }
    p.end();
    return pagina.save(percorso, "TIFF");
}

} // namespace zt
