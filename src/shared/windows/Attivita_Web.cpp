/*
 * Drives the web activity window through the calls in AttivitaWeb, remembering whether this object
 * opened it, so that texts, progress and closing do nothing otherwise.
 */
#include "shared/windows/Attivita_Web.h"

namespace Fuzioni {

AttivitaSulWeb::AttivitaSulWeb(const QString &testo, bool conBarra) : conBarra_(conBarra)
{
    if (!AttivitaWeb.mostra)
        return;
    AttivitaWeb.mostra(testo, conBarra);
    aperta_ = true;
}

void AttivitaSulWeb::Testo(const QString &testo)
{
    if (aperta_)
        AttivitaWeb.mostra(testo, conBarra_);
}

void AttivitaSulWeb::Avanza(qint64 fatto, qint64 totale)
{
    if (aperta_ && conBarra_ && AttivitaWeb.avanza)
        AttivitaWeb.avanza(fatto, totale);
}

void AttivitaSulWeb::Chiudi()
{
    if (!aperta_)
        return;
    // Cleared before the call, so the destructor after an explicit Chiudi closes nothing twice.
    aperta_ = false;
    if (AttivitaWeb.chiudi)
        AttivitaWeb.chiudi();
}

} // namespace Fuzioni
