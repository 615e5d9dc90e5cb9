/*
 * The branch list of group 4 is empty and built once, on first call.
 */
#include "export/Griglie_Segnalazioni.h"

namespace esportazione {

const std::vector<RamoGriglie> &RamiGruppo4()
{
    static const std::vector<RamoGriglie> rami = {};
    return rami;
}

} // namespace esportazione
