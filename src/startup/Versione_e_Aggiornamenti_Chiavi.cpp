// A primary key on every table and InnoDB under every table a cluster must replicate: a Galera
// cluster copies only InnoDB rows, and finds a row on the other nodes by its key.
#include "startup/Versione_e_Aggiornamenti.h"

#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

#include <QRegularExpression>

namespace Versione_e_Aggiornamenti {

namespace {

QString nome(const QString &n)
{
    return "`" + QString(n).replace('`', "``") + "`";
}

bool elenco(int target, const QString &sql, const QVariantList &parametri, QStringList &righe)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(target, rs, sql, parametri, "ChiaviEMotori"))
        return false;
    for (; !rs.Eof(); rs.MoveNext())
        righe << rs.Field(0).toString();
    return true;
}

bool tabelleSenzaChiave(int target, QStringList &tabelle)
{
    return elenco(target,
                  "select t.table_name from information_schema.tables t where t.table_schema = database() and "
                  "t.table_type = 'BASE TABLE' and not exists (select 1 from information_schema.table_constraints c "
                  "where c.table_schema = t.table_schema and c.table_name = t.table_name and c.constraint_type = "
                  "'PRIMARY KEY') order by t.table_name",
                  {}, tabelle);
}

// The columns of a unique index without NULLs: the table's natural key ("" when it has none).
bool chiaveNaturale(int target, const QString &tabella, QString &colonne)
{
    QStringList righe;
    if (!elenco(target,
                "select group_concat(concat('`', replace(column_name, '`', '``'), '`') order by seq_in_index) from "
                "information_schema.statistics where table_schema = database() and table_name = ? and non_unique = 0 "
                "group by index_name having sum(nullable = 'YES') = 0 order by index_name limit 1",
                {tabella}, righe))
        return false;
    colonne = righe.value(0);
    return true;
}

// The table's AUTO_INCREMENT column ("" when it has none).
bool colonnaAutomatica(int target, const QString &tabella, QString &colonna)
{
    QStringList righe;
    if (!elenco(target,
                "select column_name from information_schema.columns where table_schema = database() and table_name = ? "
                "and extra like '%auto_increment%'",
                {tabella}, righe))
        return false;
    colonna = righe.value(0);
    return true;
}

bool senzaDoppi(int target, const QString &tabella, const QString &colonna, bool &unici)
{
    QStringList righe;
    if (!elenco(target, "select count(*) = count(distinct " + nome(colonna) + ") from " + nome(tabella), {}, righe))
        return false;
    unici = righe.value(0) == "1";
    return true;
}

// The key a table without one gets: its natural key, else its counter, else a counter of its own that
// stays out of `select *` and of inserts without a column list, so that what peers read is unchanged.
bool aggiungiChiave(int target, const QString &tabella)
{
    QString colonne, contatore;
    if (!chiaveNaturale(target, tabella, colonne) || !colonnaAutomatica(target, tabella, contatore))
        return false;
    QString modifica;
    if (!colonne.isEmpty()) {
        modifica = "add primary key (" + colonne + ")";
    } else if (!contatore.isEmpty()) {
        bool unici = false;
        if (!senzaDoppi(target, tabella, contatore, unici))
            return false;
        if (!unici) {
            // A second counter is not allowed and this one cannot be the key: the table keeps
            // working without one; a cluster then compares whole rows.
            main_prg::ScriviLog("### Tabella " + tabella + " senza chiave primaria: la colonna " + contatore +
                                " ha valori ripetuti");
            return true;
        }
        modifica = "add primary key (" + nome(contatore) + ")";
    } else {
        modifica = "add column `riga_id` bigint unsigned not null auto_increment invisible, add primary key "
                   "(`riga_id`)";
    }
    return MySql::Esegui(target, "alter table " + nome(tabella) + " " + modifica, {}, "ChiaviEMotori");
}

// An import run's own table (importazione_letture_<branch>_<workstation>) stays out of the cluster on
// purpose: only its run reads it, on its own connection.
bool tabellaDellaCorsa(const QString &tabella)
{
    static const QRegularExpression corsa("^importazione_letture_\\d+_\\d+$");
    return corsa.match(tabella).hasMatch();
}

bool portaInInnoDb(int target)
{
    QStringList tabelle;
    if (!elenco(target,
                "select table_name from information_schema.tables where table_schema = database() and table_type = "
                "'BASE TABLE' and engine <> 'InnoDB' order by table_name",
                {}, tabelle))
        return false;
    for (const QString &t : tabelle)
        if (!tabellaDellaCorsa(t) &&
            !MySql::Esegui(target, "alter table " + nome(t) + " engine=InnoDB", {}, "ChiaviEMotori"))
            return false;
    return true;
}

} // namespace

bool ChiaviEMotori(int target)
{
    if (!portaInInnoDb(target))
        return false;
    QStringList tabelle;
    if (!tabelleSenzaChiave(target, tabelle))
        return false;
    for (const QString &t : tabelle)
        if (!tabellaDellaCorsa(t) && !aggiungiChiave(target, t))
            return false;
    return true;
}

} // namespace Versione_e_Aggiornamenti
