/*
 * The branch list of group 1 is empty and built once, on first call.
 */
#include "export/Griglie_Segnalazioni.h"

namespace esportazione {

const std::vector<RamoGriglie> &RamiGruppo1()
{
    static const std::vector<RamoGriglie> rami = {};
    return rami;
}

} // namespace esportazione
