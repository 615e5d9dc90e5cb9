/*
 * Database work behind three service windows: reading the messages sent to readers, trying and
 * storing the main MySQL connection, and storing the column widths of a list layout. The functions
 * are independent of each other, but TestaMySqlMain changes the connection settings held in memory
 * by MySql.
 */
#include "shared/Finestre_Servizio.h"

#include "shared/Fuzioni_Numeri.h"
#include "shared/Fuzioni_Testo.h"
#include "shared/Scelte_Dati.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Messaggi.h"

#include "platform/UiPort.h"

namespace main_prg {

bool LeggiMessaggiLetturisti(const QStringList &numeri, MySql::Recordset &rs)
{
    const QList<int> n = Scelte::NumeriInteri(numeri);
    // No usable number would give "in ()", which MySQL rejects; an empty recordset and success are
    // returned instead.
    if (n.isEmpty()) {
        rs.assign({}, {});
        return true;
    }
    // One placeholder is written per number, so the list and the bound values must come from the
    // same n.
    return MySql::ApriRecordset(
        0, rs,
        "select a.letturista_numero, l.flag_letto, m.utilizzatore_id, m.data_ora, m.titolo, m.contenuto "
        "from letturista_messaggi l inner join messaggi m on l.messaggio_id = m.id "
        "inner join letturista a on l.letturista_id = a.letturista_id where a.letturista_numero in (" +
            Scelte::Segnaposti(n.size()) + ") order by data_ora desc",
        Scelte::Valori(n));
}

// Puts the trimmed panel values into the shared MySql settings, stores them and then opens
// connection 0 with them. Storing comes before the attempt, so the values remain stored when the
// connection fails.
bool TestaMySqlMain(const AccountMySqlMain &account)
{
    MySql::DSNMain = Fuzioni::Trim(account.dsnMain);
    MySql::Server = Fuzioni::Trim(account.server);
    MySql::DBMain = Fuzioni::Trim(account.dbMain);
    MySql::Login = Fuzioni::Trim(account.login);
    MySql::Pwd = Fuzioni::Trim(account.password);
    // Driver and option change together as a pair. With another driver value both keep what memory
    // already holds, and that is what gets stored.
    if (account.driver == "3.5") {
        MySql::Driver = "{MySQL ODBC 3.51 Driver}";
        MySql::Option = "16387";
    } else if (account.driver == "5.1") {
        MySql::Driver = "{MySQL ODBC 5.1 Driver}";
        MySql::Option = "3";
    }
    // The panel has no port field: the port in memory is stored again.
    const std::pair<const char *, QString> valori[] = {
        {"Driver", MySql::Driver}, {"Login", MySql::Login}, {"DBMain", MySql::DBMain}, {"DSNMain", MySql::DSNMain},
        {"Option", MySql::Option}, {"Pwd", MySql::Pwd},     {"Port", MySql::Port},     {"Server", MySql::Server},
    };
    for (const auto &[chiave, valore] : valori)
        SalvaImpostazione(AppImpostazioni, "MYSQL", QLatin1String(chiave), valore);
    const bool ok = MySql::ApriConnessione(0);
    // The busy state ends before either message box opens.
    ui::busy(false);
    if (ok)
        MostraMessaggio("Info", "Connessione Avvenuta", "Connessione al database MySql avvenuta con successo");
    else
        MostraMessaggio("!", "Connessione NON Avvenuta",
                        "Connessione al database MySql non riuscita. Verificare che il driver ODBC di MariaDB sia "
                        "installato (elenco dei driver: odbcinst -q -d) e che i dati di connessione siano corretti");
    return ok;
}

// Joins the widths with commas, so 120, 80 and 60 become "120,80,60", and writes them to the
// layout's row.
bool SalvaLarghezzeSchema(const QList<int> &larghezze, const QString &schemaId, QString *lista)
{
    QStringList testi;
    for (int l : larghezze)
        testi << QString::number(l);
    const QString unite = testi.join(',');
    // Handed over before the id is checked, so the caller gets the text even when nothing is
    // stored.
    if (lista)
        *lista = unite;
    if (!Fuzioni::IsIntero(schemaId))
        return false;
    return MySql::EseguiQuery(0, "update custom_schema set lista_larghezze=? where id=?",
                              {unite, schemaId.trimmed().toLongLong()});
}

} // namespace main_prg
