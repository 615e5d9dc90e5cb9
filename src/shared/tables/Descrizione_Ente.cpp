/*
 * Reads the whole client table and compares the ids here in code, so a lookup costs one full
 * query.
 */
#include "shared/tables/Descrizione_Ente.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"

namespace Fuzioni {

QString getdescrizioneEnte(qint16 id_ente)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, "select * from ente order by ente_nome asc", {}, "getdescrizioneEnte"))
        return {};
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString id = rs.Txt("ente_id");
        // A non-numeric id counts as 0 and matches only id_ente 0.
        const double valore = IsNumeric(id) ? ValoreNumerico(id) : 0;
        if (valore == id_ente)
            return rs.Txt("ente_nome");
    }
    return {};
}

} // namespace Fuzioni
