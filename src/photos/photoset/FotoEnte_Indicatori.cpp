#include "photos/photoset/FotoEnte_Indicatori.h"

#include <algorithm>

namespace foto {

std::optional<Indicatori> IndicatoriAvanzamento(int fatte, int totale)
{
    if (totale <= 0)
        return std::nullopt;
    const int percento = int(double(fatte) / double(totale) * 100.0);
    // More photos than counted (flags changed meanwhile) keep the gauge full, not beyond its frame.
    const int pieno = std::min(percento, 100) * AltezzaIndicatore / 100;
    if (pieno <= 0)
        return std::nullopt;
    Indicatori i;
    i.altezza1 = std::max(0, AltezzaIndicatore - pieno);
    i.alto1 = AltezzaIndicatore - i.altezza1;
    i.altezza2 = pieno;
    i.alto2 = AltezzaIndicatore - i.altezza2;
    return i;
}

} // namespace foto
