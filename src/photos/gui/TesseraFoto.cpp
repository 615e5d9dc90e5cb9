/*
 * Keeps the photo at full size beside the scaled copy on show, so that each resize scales again
 * from the original and loses no sharpness. Mostra replaces both the answer and the image, and
 * adatta does nothing while no image is held.
 */
#include "photos/gui/TesseraFoto.h"

#include <QResizeEvent>

TesseraFoto::TesseraFoto(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setMinimumSize(120, 90);
    setStyleSheet("background-color: rgb(64, 64, 64); color: white;");
}

bool TesseraFoto::Mostra(const foto::Contenuto &contenuto)
{
    contenuto_ = contenuto;
    originale_ = QPixmap();
    if (!contenuto.immagine.isEmpty())
        originale_.loadFromData(contenuto.immagine);
    if (originale_.isNull()) {
        setPixmap(QPixmap());
        setText(contenuto.testo.isEmpty() ? QStringLiteral("Foto non leggibile") : contenuto.testo);
        return false;
    }
    // A label holds either text or a pixmap, so the text is cleared before adatta sets the image.
    setText({});
    adatta();
    return true;
}

void TesseraFoto::Svuota()
{
    contenuto_ = {};
    originale_ = QPixmap();
    setPixmap(QPixmap());
    setText({});
}

void TesseraFoto::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    adatta();
}

void TesseraFoto::adatta()
{
    if (!originale_.isNull())
        setPixmap(originale_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
