// The two lines of text drawn on a photo of a set, in process: the photo is set aside under a
// temporary name, drawn into its own name, and put back as it was when drawing fails.

#include "photos/photoset/frm_GeneraFotoPerEnte.h"

#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTime>

namespace {

// A line in a dark band across the top or the bottom of the picture.
void riga(QPainter &p, const QImage &img, const QString &testo, bool sopra)
{
    if (testo.isEmpty())
        return;
    QFont f("DejaVu Sans");
    f.setPixelSize(qMax(12, img.height() / 24));
    f.setBold(true);
    p.setFont(f);
    const int alto = p.fontMetrics().height() + 8;
    const QRect banda(0, sopra ? 0 : img.height() - alto, img.width(), alto);
    p.fillRect(banda, QColor(0, 0, 0, 150));
    p.setPen(Qt::yellow);
    p.drawText(banda.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, testo);
}

bool disegna(const QString &da, const QString &a, const QString &sopra, const QString &sotto)
{
    QImage img(da);
    if (img.isNull())
        return false;
    img = img.convertToFormat(QImage::Format_RGB32);
    {
        QPainter p(&img);
        riga(p, img, sopra, true);
        riga(p, img, sotto, false);
    }
    return img.save(a, "JPG", 92);
}

} // namespace

void frm_GeneraFotoPerEnte::SOVRAIMPRESSIONE_FOTO(const QString &cartella, const QString &foto)
{
    const QString originale = cartella + foto;
    const QString temporanea = cartella + QTime::currentTime().toString("HHmmss") + "_" + foto;
    if (!QFileInfo::exists(originale)) {
        ADD_ERRORE("SOVRAIMPRESSIONE_NOFOTO: " + cartella + foto);
        return;
    }
    if (QFileInfo::exists(temporanea) || !platform::paths::renameFile(originale, temporanea)) {
        ADD_ERRORE("SOVRAIMPRESSIONE_ERRORE: " + cartella + foto);
        return;
    }
    if (disegna(temporanea, originale, stato.text_up, stato.text_down) && QFileInfo::exists(originale)) {
        QFile::remove(temporanea);
        return;
    }
    QFile::remove(originale); // a half-written picture never takes the photo's place
    (void)platform::paths::renameFile(temporanea, originale);
    ADD_ERRORE("SOVRAIMPRESSIONE_ERRORE: " + cartella + foto);
}
