#include "shared/Fuzioni_Postazione.h"

#include "platform/Rete.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/main_prg_Globali.h"

namespace Fuzioni {

QString TitoloMain()
{
    using namespace main_prg;
    // A part not set (a firm without an installation code) is left out, not shown as an empty gap.
    QStringList parti;
    for (const QString &p : {Azienda, Sede_Alias, DescrizioneComputer, Ambiente})
        if (!p.trimmed().isEmpty())
            parti << p;
    return " ZUX 4 - " + parti.join(" - ");
}

QString GetIndirizzoIP()
{
    const QStringList indirizzi = platform::IndirizziIPv4();
    return indirizzi.isEmpty() ? QString() : indirizzi.last();
}

} // namespace Fuzioni
