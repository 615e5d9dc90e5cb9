/*
 * Reports a loop's progress and runs pending events, at every call or at timed intervals.
 */
#include "shared/windows/Fuzioni_Avanzamento.h"

#include "platform/UiPort.h"

#include <QCoreApplication>

namespace Fuzioni {

void AggiornaAvanzamento(Avanzamento *avanzamento, int corrente, int totale)
{
    if (avanzamento)
        avanzamento->Aggiorna(corrente, totale);
    QCoreApplication::processEvents();
}

void AvanzamentoCadenzato::Aggiorna(int corrente, int totale)
{
    // With 100 ms, a middle step 40 ms after the last report returns here without running events.
    if (corrente > 1 && corrente < totale && orologio_.isValid() && orologio_.elapsed() < ms_)
        return;
    orologio_.start();
    AggiornaAvanzamento(avanzamento_, corrente, totale);
}

void CursoreAttesa(bool fine)
{
    ui::busy(!fine);
}

} // namespace Fuzioni
