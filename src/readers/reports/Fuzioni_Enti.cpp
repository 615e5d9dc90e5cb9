/*
 * Fills a hash of client names with one query, so that later lookups need no database.
 */
#include "readers/reports/Fuzioni_Enti.h"

#include "startup/MySql.h"

namespace Fuzioni {

bool NomiEnti::Carica()
{
    nomi_.clear();
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, "select ente_id, ente_nome from ente order by ente_nome asc", {}, "NomiEnti"))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 id = rs.TxtNum("ente_id").toLongLong();
        // For an id met twice, the name first in order stays.
        if (!nomi_.contains(id))
            nomi_.insert(id, rs.Txt("ente_nome"));
    }
    return true;
}

} // namespace Fuzioni
