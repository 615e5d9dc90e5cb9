/*
 * Paints the pages of a Documento into an A4 PDF. ScriviPdf opens a QSaveFile, puts a QPdfWriter
 * on it and, page by page, draws the background first and then the elements in list order, so that
 * later ones cover earlier ones. disegna picks the drawing function by the element's kind, and all
 * of them take positions in dots of 1/1440 inch. The target file is replaced only by the commit at
 * the end, after the writer is gone.
 */
#include "shared/gui/Stampa_Pdf.h"

#include "platform/Paths.h"

#include "shared/print/Stampa_Code128.h"
#include "startup/main_prg_Log.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace stampa {

namespace {

QImage immagine(const QString &percorso)
{
    // QImage reports an unreadable file as a null image, not as an error; it is logged here once
    // for both backgrounds and pictures, and callers test isNull() before drawing.
    QImage img(percorso);
    if (img.isNull())
        main_prg::ScriviLog("### Immagine non leggibile per la scheda: " + percorso);
    return img;
}

void disegnaTesto(QPainter &p, const Elemento &e)
{
    QFont font(QStringLiteral("Arial"));
    // The size is in points, which Qt scales by the writer's resolution: 12 points become 12 / 72
    // * 1440 = 240 dots.
    font.setPointSizeF(e.punti);
    font.setBold(e.grassetto);
    font.setItalic(e.corsivo);
    p.setFont(font);
    p.save();
    // The origin moves to the box's corner before the turn, so the text rotates about that corner
    // and is then drawn from (0, 0). The save and restore around it keep the turn from reaching
    // the next element.
    p.translate(e.box.left, e.box.top);
    // The page's angles count counter-clockwise; the painter's turn clockwise.
    p.rotate(-e.angolo);
    const int a = e.aCapo ? Qt::TextWordWrap : Qt::TextSingleLine;
    // TextDontClip lets a text longer than its box run past the edge instead of being cut.
    p.drawText(QRect(0, 0, e.box.width, e.box.height), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | a, e.valore);
    p.restore();
}

// A photo keeps its proportions inside its box, from the box's top-left corner; a picture with a
// scale takes its own size.
void disegnaImmagine(QPainter &p, const Elemento &e)
{
    const QImage img = immagine(e.valore);
    if (img.isNull())
        return;
    // A scale above 0 gives dots per pixel: 400 x 200 pixels at 5 cover 2000 x 1000 dots, whatever
    // the box's size. Otherwise the same picture in a 1000 x 1000 box becomes 1000 x 500.
    const QSize dentro = e.scala > 0 ? QSize(qRound(img.width() * e.scala), qRound(img.height() * e.scala))
                                     : img.size().scaled(e.box.width, e.box.height, Qt::KeepAspectRatio);
    p.drawImage(QRect(QPoint(e.box.left, e.box.top), dentro), img);
}

void disegnaLinea(QPainter &p, const Elemento &e)
{
    p.save();
    p.setPen(QPen(Qt::black, 12));
    // The box's width and height are the distance to the line's end, so a height of 0 gives a
    // horizontal line. The pen is 12 dots thick, 1/120 of an inch.
    p.drawLine(QPoint(e.box.left, e.box.top), QPoint(e.box.left + e.box.width, e.box.top + e.box.height));
    p.restore();
}

// The bars across the box, each module the same width.
void disegnaBarre(QPainter &p, const Elemento &e)
{
    const QList<bool> barre = BarreCode128(e.valore);
    // An empty list means that the value has no bars to draw; leaving here also keeps the division
    // below from dividing by zero.
    if (barre.isEmpty()) {
        main_prg::ScriviLog("### Codice a barre non codificabile: " + e.valore);
        return;
    }
    // The module width stays fractional so that the code fills its box: 68 modules over 1000 dots
    // are about 14.7 each, where whole dots of 14 would end 48 short.
    const double modulo = double(e.box.width) / double(barre.size());
    for (qsizetype i = 0; i < barre.size(); ++i)
        if (barre[i])
            p.fillRect(QRectF(e.box.left + double(i) * modulo, e.box.top, modulo, e.box.height), Qt::black);
}

void disegna(QPainter &p, const Elemento &e)
{
    switch (e.tipo) {
    case Elemento::Tipo::Testo:
        return disegnaTesto(p, e);
    case Elemento::Tipo::Immagine:
        return disegnaImmagine(p, e);
    case Elemento::Tipo::Linea:
        return disegnaLinea(p, e);
    case Elemento::Tipo::Barre:
        return disegnaBarre(p, e);
    }
}

} // namespace

bool ScriviPdf(const Documento &doc, const QString &percorso, QString &errore)
{
    // QSaveFile writes to a temporary file, so an existing PDF at percorso stays as it is when any
    // later step fails.
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly)) {
        errore = file.errorString();
        return false;
    }
    {
        // The writer lives in a block of its own so that it is destroyed, and done with the file,
        // before the commit below. Resolution, page size and margins are set before the painter
        // begins, as they shape the first page.
        QPdfWriter pdf(&file);
        pdf.setResolution(1440);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setCreator(QStringLiteral("Zux 4"));
        QPainter p;
        if (!p.begin(&pdf)) {
            errore = QStringLiteral("documento PDF non avviato");
            file.cancelWriting();
            return false;
        }
        p.setPen(Qt::black);
        bool prima = true;
        for (const Pagina &pagina : doc.Pagine()) {
            // The writer starts with its first page already open, so a new one is asked for only
            // from the second on: three pages take two calls.
            if (!prima)
                pdf.newPage();
            prima = false;
            if (!pagina.sfondo.isEmpty()) {
                // The background is stretched to the fixed width and the page's own height,
                // without keeping its proportions.
                const QImage sfondo = immagine(pagina.sfondo);
                if (!sfondo.isNull())
                    p.drawImage(QRect(0, 0, LarghezzaSfondo, pagina.altezzaSfondo), sfondo);
            }
            for (const Elemento &e : pagina.elementi)
                disegna(p, e);
        }
        // Ending the painter completes the PDF's contents; it has to happen while pdf still
        // exists.
        p.end();
    }
    if (!platform::paths::commitSaveFile(file, "ScriviPdf", &errore))
        return false;
    return true;
}

} // namespace stampa
