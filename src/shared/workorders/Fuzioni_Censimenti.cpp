/*
 * Locates single items in the survey request string and tests their value, looking in group 1 and
 * then in the group of the supply kind.
 */
#include "shared/workorders/Fuzioni_Censimenti.h"

namespace Fuzioni {

int PosizioneCensimento(int gruppo, int voce)
{
    // Group 3, item 5 is character (3 - 1) * 20 + 5 = 45, counted from 1.
    return (gruppo - 1) * VociCensimenti + voce;
}

int GruppoCensimentiFornitura(const QString &fornitura)
{
    static const QString kinds = QStringLiteral("GEAT");
    if (fornitura.size() != 1)
        return 0;
    const qsizetype i = kinds.indexOf(fornitura[0]);
    return i < 0 ? 0 : int(i) + 2;
}

bool IsCampoRichiestoPerFornitura(const QString &maschera, const QString &fornitura, int posizione,
                                  const QString &valore)
{
    if (posizione < 1 || posizione > VociCensimenti)
        return false;
    // Exactly 100 characters from here on: a short string reads as blanks, and a blank does not
    // match a `valore` of "0".
    const QString m = maschera.leftJustified(LunghezzaCensimenti, ' ', true);
    if (m.mid(PosizioneCensimento(1, posizione) - 1, 1) == valore)
        return true;
    const int g = GruppoCensimentiFornitura(fornitura);
    return g > 0 && m.mid(PosizioneCensimento(g, posizione) - 1, 1) == valore;
}

} // namespace Fuzioni
