#include "import/recovery/Recupero_Regole.h"

#include "shared/Funzioni_Speciali_Procedure.h"

namespace recupero::regole {

namespace {
EsitoChiave assente(const Contesto &c)
{
    funzioni_speciali::NonDisponibile(c.chiave);
    return EsitoChiave::Rifiuto({}, {}, {});
}
} // namespace

EsitoChiave LibroPagina(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave StatiPeriodicita(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave RecuperoEsiti(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave ValoriPrese(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave CoordinateLibere(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave CoordinateENote(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave CoordinateSempre(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave VariazioneMatricole(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave MatricoleSostituite(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave ModificaPrese(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave CaricaPrese(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave ContattiPreavviso(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave MarchePreavviso(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave TelefoniEPadri(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave PreavvisiConTerminale(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave PreavvisiPerPdr(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave VisiteVicine(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave RecapitiPreavviso(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave Messaggi(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave RecapitiDettaglio(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave Appuntamenti(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave CodiciMancanti(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave CodiciPerPdr(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave MatricolePadre(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave AnagraficaUtenti(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave NotePerPdr(const Contesto &c, Contatori &)
{
    return assente(c);
}

EsitoChiave Bollette(const Contesto &c, Contatori &)
{
    return assente(c);
}

} // namespace recupero::regole
