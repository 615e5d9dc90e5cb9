#include "shared/workorders/Carichi_Numeri.h"

#include "startup/MySql.h"
#include "startup/MySql_Blocchi.h"

namespace carichi {

namespace {

// The counter is read live, not from the transaction's snapshot: it already counts the loads that
// another creator committed while this one waited, and those being inserted without the lock.
qint64 primoLibero(const QString &contesto)
{
    MySql::Recordset rs;
    if (!MySql::PrendiBlocco(1, BloccoNumeri) ||
        !MySql::Esegui(1, rs,
                       "select greatest(ifnull((select max(caricoterminali_id) from caricoterminali), 0) + 1, "
                       "ifnull((select auto_increment from information_schema.tables where "
                       "table_schema=database() and table_name='caricoterminali'), 1)) as primo",
                       {}, contesto))
        return 0;
    return rs.TxtNum("primo").toLongLong();
}

} // namespace

bool ConNumeriCarichi(const std::function<bool(qint64 primo)> &corpo, const QString &contesto)
{
    const auto numera = [&] {
        const qint64 primo = primoLibero(contesto);
        if (primo <= 0)
            return false;
        if (NumeroPreso)
            NumeroPreso(primo);
        return corpo(primo);
    };
    // Inside the caller's transaction the caller's guard decides: a failure dooms it, as for any
    // statement of it, unless the caller expects it (MySql::ErroreAtteso).
    if (MySql::TransazioneAperta(1))
        return numera();
    return MySql::InTransazione(1, numera);
}

qint64 InserisciCarico(const QStringList &colonne, const QVariantList &valori, const QString &contesto)
{
    const QString sql = "insert into caricoterminali (caricoterminali_id, " + colonne.join(", ") + ") values (?" +
                        QString(", ?").repeated(colonne.size()) + ")";
    qint64 numero = 0;
    if (!ConNumeriCarichi(
            [&](qint64 primo) {
                numero = primo;
                return MySql::Esegui(1, sql, QVariantList{primo} + valori, contesto);
            },
            contesto))
        return 0;
    // An insert with its own id leaves the server's last insert id as it was.
    MySql::UltimoIdInserito = QString::number(numero);
    return numero;
}

} // namespace carichi
