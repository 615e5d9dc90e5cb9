/*
 * Decides from the client key and the output type whether a client's rule writes the record, and
 * runs that rule through the shared dispatcher when it does.
 */
#include "export/records/Scrittura_Regola.h"

#include "export/Smistamento.h"

namespace esportazione {

QString RegolaDiScrittura(const QString &chiave, int fileTipoOut)
{
    static const VoceSmistamento scrittori[] = {
        {{"LOPU2018", "LOPU2014"}, "OPERAZIONI_SU_STRINGA_OUT_LOPU_2014_LOPU_2018"},
        {{"PRUV"}, "OPERAZIONI_SU_STRINGA_OUT_PRUV"},
    };
    // Tested before the table, so these output types keep the run's writing for the listed clients
    // too.
    if (fileTipoOut == 4 || fileTipoOut == 6 || fileTipoOut == 7 || fileTipoOut == 8)
        return {};
    for (const VoceSmistamento &v : scrittori)
        if (v.chiavi.contains(chiave))
            return v.bersaglio;
    return {};
}

bool ScrittoDallaRegola(ContestoRegola &ctx)
{
    const QString bersaglio = RegolaDiScrittura(ctx.chiave(), ctx.appalto.file_tipo_out);
    if (bersaglio.isEmpty())
        return false;
    EseguiBersaglio(ctx, bersaglio);
    return true;
}

} // namespace esportazione
