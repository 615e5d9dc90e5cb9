#include "shared/database/MySql_Conteggio.h"

#include "startup/MySql.h"

namespace MySql {

Conteggio Conta(const QString &sql, const QVariantList &parametri, int target, LuogoChiamata luogo)
{
    Recordset rs;
    if (!ApriRecordset(target, rs, sql, parametri, Origine::Sessione, luogo) || rs.Eof())
        return Conteggio::NonLetto();
    bool ok = false;
    const qint64 n = rs.Intero(0, &ok);
    return ok ? Conteggio::Di(n) : Conteggio::NonLetto();
}

} // namespace MySql
