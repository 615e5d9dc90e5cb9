// The second group of client blocks, in the order the finishing step tries them.

#include "import/Regole_Clienti.h"

namespace regole {

QList<Blocco> SecondoGruppo()
{
    return {};
}

} // namespace regole
