#include "shared/workorders/Sequenze_Lavorazione.h"

#include "startup/MySql.h"
#include "startup/MySql_Blocchi.h"

namespace sequenze {

QString BloccoSequenze(qint32 progressivo)
{
    return "sequenze_lavorazione_" + QString::number(progressivo);
}

qint32 UltimaSequenza(qint32 progressivo, const QString &contesto)
{
    // A locking read: it sees what the writer this one waited for committed, also when the transaction
    // read letture before (its snapshot is older).
    MySql::Recordset rs;
    if (!MySql::PrendiBlocco(1, BloccoSequenze(progressivo)) ||
        !MySql::Esegui(1, rs,
                       "select sequenza from letture where progressivo=? order by sequenza desc limit 1 lock in "
                       "share mode",
                       {progressivo}, contesto))
        return -1;
    const qint32 ultima = rs.Eof() ? 0 : rs.TxtNum("sequenza").toInt();
    if (SequenzaLetta)
        SequenzaLetta(progressivo, ultima);
    return ultima;
}

} // namespace sequenze
