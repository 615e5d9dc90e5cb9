#include "support/SpazzataCucitura.h"

namespace zt::spazzata::cucitura {

void Avvia(Tipo, int) {}

QList<Istruzione> Ferma(Tipo, bool *scattato)
{
    if (scattato)
        *scattato = false;
    return {};
}

} // namespace zt::spazzata::cucitura
