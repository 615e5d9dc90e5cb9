/*
 * Does the database work behind three small settings windows. Each method turns what the window
 * holds into a bound statement or a set of connection values, and hands it to the MySql or
 * configurazione routines. The methods share no state of their own and return a bool for success;
 * results come back through the recordset or the optional `lista`.
 */
#include "mainwindow/settings/Finestre_Servizio.h"

#include "mainwindow/settings/Configurazione.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Scelte_Dati.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Messaggi.h"

#include "platform/UiPort.h"

namespace main_prg {

bool LeggiMessaggiLetturisti(const QStringList &numeri, MySql::Recordset &rs)
{
    const QList<int> n = scelte::NumeriInteri(numeri);
    // An empty list would make the clause "in ()", which MySQL rejects, so the recordset is
    // emptied by hand and the call still succeeds.
    if (n.isEmpty()) {
        rs.Riempi({}, {});
        return true;
    }
    // The placeholders and the bound values both come from `n`, so their numbers always match.
    return MySql::ApriRecordset(
        0, rs,
        "select a.letturista_numero, l.flag_letto, m.utilizzatore_id, m.data_ora, m.titolo, m.contenuto "
        "from letturista_messaggi l inner join messaggi m on l.messaggio_id = m.id "
        "inner join letturista a on l.letturista_id = a.letturista_id where a.letturista_numero in (" +
            scelte::Segnaposti(n.size()) + ") order by data_ora desc",
        scelte::Valori(n));
}

bool TestaMySqlMain(const AccountMySqlMain &account)
{
    configurazione::Valori v;
    v.dsnMain = account.dsnMain;
    v.server = account.server;
    v.dbMain = account.dbMain;
    v.login = account.login;
    v.password = account.password;
    // The panel has no port field: the port in memory is stored again.
    v.port = MySql::Port;
    // The driver is passed as its position in VociDriver; a text that is not in that list gives
    // -1.
    v.driver = int(configurazione::VociDriver.indexOf(account.driver));
    return configurazione::Testa(v, ". Verificare che il driver ODBC di MariaDB sia installato (elenco dei "
                                    "driver: odbcinst -q -d) e che i dati di connessione siano corretti");
}

bool SalvaLarghezzeSchema(const QList<int> &larghezze, const QString &schemaId, QString *lista)
{
    QStringList testi;
    for (int l : larghezze)
        testi << QString::number(l);
    const QString unite = testi.join(',');
    // `lista` is filled before the id is checked, so widths 80, 120 and 60 reach the caller as
    // "80,120,60" even when nothing is stored.
    if (lista)
        *lista = unite;
    if (!Fuzioni::IsIntero(schemaId))
        return false;
    return MySql::EseguiQuery(0, "update custom_schema set lista_larghezze=? where id=?",
                              {unite, schemaId.trimmed().toLongLong()});
}

} // namespace main_prg
