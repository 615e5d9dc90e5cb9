/*
 * Turns the client table into fixed-width text entries and reads the client id back from them.
 */
#include "tools/service/Enti_Console.h"

#include "startup/MySql.h"

namespace servizio {

QString VoceEnte(const QString &enteId, const QString &enteNome)
{
    const QString id = enteId.trimmed();
    return (id.size() > 5 ? id.right(5) : id.rightJustified(5, ' ')) + " - " + enteNome;
}

bool VociEnti(QStringList &voci)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, "select * from ente order by ente_nome asc", {}, "CaricaEnti"))
        return false;
    for (; !rs.Eof(); rs.MoveNext())
        voci << VoceEnte(rs.Txt("ente_id"), rs.Txt("ente_nome"));
    return true;
}

QString IdEnteDaVoce(const QString &voce)
{
    // Five id characters plus the blank before the dash: "   12 " gives "12".
    return voce.left(6).remove(' ');
}

} // namespace servizio
