#include "shared/Fuzioni_Postazione.h"

#include "platform/Rete.h"
#include "shared/Fuzioni_Sistema.h"
#include "startup/main_prg_Globali.h"

namespace Fuzioni {

QString TitoloMain()
{
    using namespace main_prg;
    return " ZUX 4 - " + Azienda + " - " + Sede_Alias + " - " + DescrizioneComputer + " - " + Ambiente;
}

QString GetIndirizzoIP()
{
    const QStringList indirizzi = platform::IndirizziIPv4();
    return indirizzi.isEmpty() ? QString() : indirizzi.last();
}

} // namespace Fuzioni
