/*
 * Passes progress to a bar, if there is one, and switches the busy cursor.
 */
#include "shared/Fuzioni_Avanzamento.h"

#include "platform/UiPort.h"

#include <QCoreApplication>

namespace Fuzioni {

void AggiornaAvanzamento(Avanzamento *avanzamento, int corrente, int totale)
{
    if (avanzamento)
        avanzamento->Aggiorna(corrente, totale);
    // Runs even without a bar, so the window keeps responding during long loops.
    QCoreApplication::processEvents();
}

void CursoreAttesa(bool fine)
{
    ui::busy(!fine);
}

} // namespace Fuzioni
