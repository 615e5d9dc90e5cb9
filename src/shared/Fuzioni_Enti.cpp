#include "shared/Fuzioni_Enti.h"

#include "startup/MySql.h"

namespace Fuzioni {

QString getdescrizioneEnte(qint64 ente)
{
    MySql::Recordset rs;
    // Ids are the table's key: one row at most, read by name order as the lists show them.
    if (!MySql::Esegui(0, rs, "select ente_nome from ente where ente_id=? order by ente_nome asc limit 1", {ente},
                       "getdescrizioneEnte") ||
        rs.Eof())
        return {};
    return rs.Txt("ente_nome");
}

bool NomiEnti::Carica()
{
    nomi_.clear();
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, "select ente_id, ente_nome from ente order by ente_nome asc", {}, "NomiEnti"))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint64 id = rs.TxtNum("ente_id").toLongLong();
        if (!nomi_.contains(id))
            nomi_.insert(id, rs.Txt("ente_nome"));
    }
    return true;
}

} // namespace Fuzioni
