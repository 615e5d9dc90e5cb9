#include "shared/Sequenze_Lavorazione.h"

#include "startup/MySql.h"
#include "startup/MySql_Blocchi.h"

namespace sequenze {

QString BloccoSequenze(qint32 progressivo)
{
    return "sequenze_lavorazione_" + QString::number(progressivo);
}

qint32 UltimaSequenza(qint32 progressivo, const QString &contesto)
{
    // The row is written before letture is read: the transaction's snapshot then begins after the other
    // writer's commit, on one server as on each node of a cluster.
    MySql::Recordset rs;
    if (!MySql::PrendiBlocco(1, BloccoSequenze(progressivo)) ||
        !MySql::Esegui(1, rs, "select coalesce(max(sequenza),0) as ultima from letture where progressivo=?",
                       {progressivo}, contesto) ||
        rs.Eof())
        return -1;
    const qint32 ultima = rs.TxtNum("ultima").toInt();
    if (SequenzaLetta)
        SequenzaLetta(progressivo, ultima);
    return ultima;
}

} // namespace sequenze
