#include "shared/tables/Cartelle_Appalti.h"

#include "shared/files/Fuzioni_File.h"
#include "shared/tables/Fuzioni_Appalti.h"

namespace Fuzioni {

QString CartellaAppalto(const QString &base, const QString &ente, const QString &fornitura)
{
    return PercorsoSicuro(base, {ente, fornitura}) + '/';
}

QString AppaltoConStessaCartella(const QString &ente, const QString &fornitura)
{
    const QString cartella = CartellaAppalto({}, ente, fornitura);
    for (size_t i = 1; i < TabellaAppalti.size(); ++i) {
        const RecordAppalto &a = TabellaAppalti[i];
        if (a.ente_nome.isEmpty() || (a.ente_nome == ente && a.fornitura_descrizione == fornitura))
            continue;
        if (CartellaAppalto({}, a.ente_nome, a.fornitura_descrizione) == cartella)
            return a.ente_nome + " / " + a.fornitura_descrizione;
    }
    return {};
}

} // namespace Fuzioni
