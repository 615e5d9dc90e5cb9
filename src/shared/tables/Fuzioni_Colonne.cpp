/*
 * Turns database values and texts into range-checked whole numbers, flags and null-safe texts for
 * the column templates of the header.
 */
#include "shared/tables/Fuzioni_Colonne.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"

#include <cmath>

namespace Fuzioni::colonne {

bool Intero(const QString &testo, qint64 minimo, qint64 massimo, qint64 &valore, QString *errore)
{
    bool ok = false;
    const double d = ValoreNumerico(testo, &ok);
    if (!ok) {
        if (errore)
            *errore = ErroreTipo;
        return false;
    }
    const double r = std::nearbyint(d); // the default rounding mode rounds half to even
    // The range is checked after rounding and before the cast: for a maximum of 255, 255.4 becomes
    // 255 and passes, while 255.5 becomes 256 and overflows. On failure `valore` keeps its old
    // content.
    if (r < double(minimo) || r > double(massimo)) {
        if (errore)
            *errore = ErroreOverflow;
        return false;
    }
    valore = qint64(r);
    return true;
}

bool Numero(const QVariant &v, qint64 minimo, qint64 massimo, qint64 &valore, QString *errore)
{
    return Intero(TXTNUM(v), minimo, massimo, valore, errore);
}

bool Flag(const QVariant &v)
{
    bool ok = false;
    return ValoreNumerico(TXTNUM(v), &ok) == 1 && ok;
}

namespace detail {
QString testo(const QVariant &v)
{
    return TXT(v);
}
} // namespace detail

} // namespace Fuzioni::colonne
