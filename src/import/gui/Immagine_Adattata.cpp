/*
 * Keeps the full-size picture and derives the shown pixmap from it again at each resize, so
 * repeated scaling never degrades it.
 */
#include "import/gui/Immagine_Adattata.h"

#include <QPixmap>
#include <QResizeEvent>

void ImmagineAdattata::Mostra(const QImage &immagine)
{
    originale_ = immagine;
    updateGeometry();
    adatta();
}

QSize ImmagineAdattata::sizeHint() const
{
    return originale_.isNull() ? QLabel::sizeHint() : originale_.size();
}

QSize ImmagineAdattata::minimumSizeHint() const
{
    return {1, 1};
}

void ImmagineAdattata::resizeEvent(QResizeEvent *e)
{
    QLabel::resizeEvent(e);
    adatta();
}

void ImmagineAdattata::adatta()
{
    if (originale_.isNull()) {
        clear();
        return;
    }
    const QSize spazio = contentsRect().size();
    const bool entra = originale_.width() <= spazio.width() && originale_.height() <= spazio.height();
    // An 800x400 picture in 400x300 of room becomes 400x200; with no room yet, the original is set
    // unscaled.
    setPixmap(QPixmap::fromImage(entra || spazio.isEmpty()
                                     ? originale_
                                     : originale_.scaled(spazio, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}
