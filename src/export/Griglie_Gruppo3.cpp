/*
 * The branch list of group 3 is empty and built once, on first call.
 */
#include "export/Griglie_Segnalazioni.h"

namespace esportazione {

const std::vector<RamoGriglie> &RamiGruppo3()
{
    static const std::vector<RamoGriglie> rami = {};
    return rami;
}

} // namespace esportazione
