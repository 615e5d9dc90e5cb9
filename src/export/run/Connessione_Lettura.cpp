/*
 * Opens a separate connection for reads with the direct settings of database 1, and returns any
 * failure as text in errore.
 */
#include "export/run/Connessione_Lettura.h"

#include "startup/MySql_Diretta.h"

namespace esportazione {

bool ApriConnessioneLettura(platform::client::Connection &connessione, QString &errore)
{
    platform::client::Settings s;
    if (!MySql::ImpostazioniDirette(1, s, errore))
        return false;
    // Both session statements are added before open, which receives them with the settings.
    s.session << QStringLiteral("SET SESSION wsrep_sync_wait=1");
    s.session << "SET SESSION lock_wait_timeout=" + QString::number(AttesaMetadatiS);
    platform::odbc::Failure f;
    if (connessione.open(s, f))
        return true;
    errore = DescriviGuasto(f);
    return false;
}

QString DescriviGuasto(const platform::odbc::Failure &f)
{
    return "[" + f.nativeCode + "] " + f.text;
}

} // namespace esportazione
