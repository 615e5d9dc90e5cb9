/*
 * Paints the editor's pictures in code, on transparent pixmaps with antialiasing. Class images
 * share one tile painter, which lays the coloured ground and sets the white pen before handing
 * over to a small function that draws the sign. Visit icons are larger, have no tile and set their
 * own pens and brushes.
 */
#include "editor/gui/Icone_Editor.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <functional>

namespace icone_editor {

namespace {

// Side of a class tile in pixels. The signs use fixed coordinates centred on 11, half of it, so a
// new size means redrawing them too.
constexpr int Lato = 22;

// A rounded tile of the class colour with a white sign drawn on it.
QPixmap tessera(const QColor &fondo, const std::function<void(QPainter &)> &segno)
{
    QPixmap p(Lato, Lato);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(fondo.darker(150), 1));
    g.setBrush(fondo);
    // The half pixel inset puts the one pixel outline wholly inside the pixmap: the edges run from
    // 0.5 to 21.5, so the stroke covers 0 to 22.
    g.drawRoundedRect(QRectF(0.5, 0.5, Lato - 1, Lato - 1), 4, 4);
    g.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Signs are outlines; with the tile's brush left on, the circle of class 5 would be filled
    // with the ground colour.
    g.setBrush(Qt::NoBrush);
    segno(g);
    return p;
}

void freccia(QPainter &g, bool su, bool corta)
{
    // Heights grow downwards. A long arrow spans 5 to 17 and a short one 8 to 14, so both stay
    // centred on 11.
    const double alto = corta ? 8 : 5, basso = corta ? 14 : 17;
    const double punta = su ? alto : basso, coda = su ? basso : alto;
    g.drawLine(QPointF(11, coda), QPointF(11, punta));
    // The wings end 4 pixels back from the tip towards the tail: a long down arrow has its tip at
    // 17 and its wings at 13, an up arrow has 5 and 9.
    const double ali = su ? punta + 4 : punta - 4;
    g.drawLine(QPointF(11, punta), QPointF(7, ali));
    g.drawLine(QPointF(11, punta), QPointF(15, ali));
}

} // namespace

QPixmap ImmagineClasse(int indice)
{
    switch (indice) {
    case 0: // lower than the previous reading
        return tessera(QColor(220, 60, 60), [](QPainter &g) { freccia(g, false, false); });
    case 1: // equal to the previous reading
        return tessera(QColor(230, 190, 40), [](QPainter &g) {
            g.drawLine(QPointF(6, 9), QPointF(16, 9));
            g.drawLine(QPointF(6, 14), QPointF(16, 14));
        });
    case 2: // below the minimum
        return tessera(QColor(60, 130, 220), [](QPainter &g) { freccia(g, false, true); });
    case 3: // regular, with a reading
        return tessera(QColor(60, 170, 80), [](QPainter &g) {
            g.drawPolyline(QPolygonF({QPointF(6, 11.5), QPointF(9.5, 15), QPointF(16, 7)}));
        });
    case 4: // above the maximum
        return tessera(QColor(240, 140, 40), [](QPainter &g) { freccia(g, true, false); });
    case 5: // regular class, no reading typed
        return tessera(QColor(150, 150, 150), [](QPainter &g) { g.drawEllipse(QPointF(11, 11), 4.5, 4.5); });
    default:
        // An index outside 0 to 5 gives a null pixmap, which shows as no image.
        return {};
    }
}

QPixmap IconaVisita(Visita visita)
{
    QPixmap p(26, 26);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor arancio(255, 192, 128);
    g.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (visita) {
    case Visita::Lettura: // a meter's dial with its pointer
        g.setBrush(arancio);
        g.drawEllipse(QPointF(13, 13), 10, 10);
        g.drawLine(QPointF(13, 13), QPointF(18, 8));
        g.setBrush(Qt::white);
        g.drawEllipse(QPointF(13, 13), 1.5, 1.5);
        break;
    case Visita::Controllo: // a magnifying glass
        g.setBrush(arancio);
        g.drawEllipse(QPointF(11, 11), 7, 7);
        g.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
        // The handle starts just outside the lens: on the diagonal, a radius of 7 from 11 ends
        // near 15.95.
        g.drawLine(QPointF(16.5, 16.5), QPointF(23, 23));
        break;
    case Visita::Sostituzione: { // two arrows that swap places
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(arancio, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawLine(QPointF(4, 9), QPointF(21, 9));
        g.drawPolyline(QPolygonF({QPointF(17, 5), QPointF(21, 9), QPointF(17, 13)}));
        // The pen changes between the arrows, so the one to the right is orange and the one to the
        // left white.
        g.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.drawLine(QPointF(22, 18), QPointF(5, 18));
        g.drawPolyline(QPolygonF({QPointF(9, 14), QPointF(5, 18), QPointF(9, 22)}));
        break;
    }
    case Visita::Multiorarie: // a clock face split into bands
        g.setBrush(arancio);
        g.drawEllipse(QPointF(13, 13), 10, 10);
        g.drawLine(QPointF(13, 13), QPointF(13, 6));
        g.drawLine(QPointF(13, 13), QPointF(18, 16));
        g.setPen(QPen(Qt::white, 1.2));
        for (int i = 0; i < 3; ++i) {
            // Three ticks 120 degrees apart, clockwise from twelve o'clock, which is why sine
            // gives x and minus cosine gives y. The first runs from (13, 5) to (13, 3), the second
            // from about (19.9, 17) to (21.7, 18).
            const double a = i * 2.0 * 3.14159265 / 3.0;
            g.drawLine(QPointF(13 + 8 * std::sin(a), 13 - 8 * std::cos(a)),
                       QPointF(13 + 10 * std::sin(a), 13 - 10 * std::cos(a)));
        }
        break;
    }
    return p;
}

} // namespace icone_editor
