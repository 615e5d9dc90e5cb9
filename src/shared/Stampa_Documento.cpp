#include "shared/Stampa_Documento.h"

#include <QFileInfo>

namespace stampa {

void Documento::NuovaPagina()
{
    pagine_.append(Pagina{});
}

Pagina &Documento::corrente()
{
    if (pagine_.isEmpty())
        NuovaPagina();
    return pagine_.last();
}

void Documento::Sfondo(const QString &percorso, int altezza)
{
    Pagina &p = corrente();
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

} // namespace stampa
