/*
 * Collects pages and their elements in memory; painting is left to a ScrittorePdf. The placing
 * calls go through corrente(), so elements land on the last page in call order. Texts and pictures
 * copy the size, weight and slant in force at the call, so the setters must run first and have no
 * effect on what is already placed.
 */
#include "shared/print/Stampa_Documento.h"

#include <QFileInfo>

namespace stampa {

void Documento::NuovaPagina()
{
    pagine_.append(Pagina{});
}

// Opens the first page on demand. The reference points into pagine_, so don't keep it across
// NuovaPagina().
Pagina &Documento::corrente()
{
    if (pagine_.isEmpty())
        NuovaPagina();
    return pagine_.last();
}

void Documento::Sfondo(const QString &percorso, int altezza)
{
    Pagina &p = corrente();
    // Set before the file test, so a page without its picture still has the height.
    p.altezzaSfondo = altezza;
    if (QFileInfo(percorso).isFile()) {
        p.sfondo = percorso;
        return;
    }
    // The sheet still comes out: the data are the deliverable, the scanned form only their frame.
    avvisi << "Immagine di sfondo non trovata: " + percorso + " (scheda prodotta senza il modulo)";
}

void Documento::Testo(const QString &testo, int left, int top, int width, int height)
{
    if (testo.isEmpty())
        return;
    corrente().elementi.append(Elemento{Elemento::Tipo::Testo, testo, Riquadro{left, top, width, height}, punti_,
                                        grassetto_, corsivo_, angolo_});
}

void Documento::Immagine(const QString &percorso, int left, int top, int width, int height)
{
    corrente().elementi.append(Elemento{Elemento::Tipo::Immagine, percorso, Riquadro{left, top, width, height}, punti_,
                                        grassetto_, corsivo_, 0});
}

void Documento::TestoRiga(const QString &testo, int left, int top, int width, int height)
{
    // The flag below goes on the element Testo has just appended. An empty text appends nothing,
    // and last() would then be somebody else's element.
    Testo(testo, left, top, width, height);
    if (!testo.isEmpty())
        corrente().elementi.last().aCapo = false;
}

void Documento::ImmagineScalata(const QString &percorso, int left, int top, double twipPerPixel)
{
    // The 0 by 0 box is a placeholder: the size comes from scala.
    Immagine(percorso, left, top, 0, 0);
    corrente().elementi.last().scala = twipPerPixel;
}

void Documento::Linea(int x1, int y1, int x2, int y2)
{
    Elemento e;
    e.tipo = Elemento::Tipo::Linea;
    // From (100, 500) to (100, 200) the box has width 0 and height -300.
    e.box = Riquadro{x1, y1, x2 - x1, y2 - y1};
    corrente().elementi.append(e);
}

void Documento::Barre(const QString &testo, int left, int top, int width, int height)
{
    if (testo.isEmpty())
        return;
    Elemento e;
    e.tipo = Elemento::Tipo::Barre;
    e.valore = testo;
    e.box = Riquadro{left, top, width, height};
    corrente().elementi.append(e);
}

} // namespace stampa
