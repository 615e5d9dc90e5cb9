/*
 * Tries the exact integer reading of a text before the double one.
 */
#include "import/Valori_Numerici.h"

#include "shared/text/Fuzioni_Numeri.h"

namespace Fuzioni {

QVariant ParametroNumerico(const QString &testo)
{
    const QString t = testo.trimmed();
    if (IsIntero(t)) {
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (ok)
            return n;
    }
    // An integer beyond qint64's range falls through to here as well.
    bool ok = false;
    const double d = ValoreNumerico(t, &ok);
    return ok ? QVariant(d) : QVariant();
}

} // namespace Fuzioni
