#include "shared/Fuzioni_Tabelle.h"

#include "shared/Fuzioni_Numeri.h"

namespace Fuzioni {

const RecordSede *SedeDaId(const QString &sedeId)
{
    if (!IsIntero(sedeId))
        return nullptr;
    bool ok = false;
    int id = sedeId.trimmed().toInt(&ok);
    if (!ok || id < 0 || id > 20)
        return nullptr;
    return &TabellaSedi[size_t(id)];
}

} // namespace Fuzioni
