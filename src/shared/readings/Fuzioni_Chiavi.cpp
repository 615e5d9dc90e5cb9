#include "shared/readings/Fuzioni_Chiavi.h"

namespace Fuzioni {

QString ChiaveValida(const QString &espressione)
{
    // A number column reads as its digits, so 0 and '000' fall out alike; NULL gives no row either.
    return "trim(leading '0' from trim(" + espressione + "))<>''";
}

bool ChiaveAssente(const QString &valore)
{
    for (const QChar c : valore)
        if (c != u'0' && !c.isSpace())
            return false;
    return true;
}

} // namespace Fuzioni
