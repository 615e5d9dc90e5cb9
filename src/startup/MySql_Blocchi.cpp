#include "startup/MySql_Blocchi.h"

#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace MySql {

namespace {

QSet<QString> &tabellePronte()
{
    static QSet<QString> s;
    return s;
}

// Made on a connection of its own: a table made on the transaction's connection would commit it.
bool creaTabella(int target)
{
    const QString nome = "zux_blocchi_" + QString::number(target);
    QString errore;
    bool ok = ConnettiAParte(target, nome, errore);
    if (ok) {
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        QSqlQuery q(db);
        ok = q.exec("create table if not exists " + TabellaBlocchi +
                    " (nome varchar(190) not null primary key, volte bigint unsigned not null default 0) "
                    "engine=InnoDB");
        if (!ok)
            errore = q.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    if (!ok)
        main_prg::ScriviLog("### Errore nel creare la tabella " + TabellaBlocchi + " [ " + errore + " ]");
    return ok;
}

bool tabellaPronta(int target)
{
    const QString chiave = QString::number(target) + "/" + NomeDatabase(target);
    if (tabellePronte().contains(chiave))
        return true;
    Recordset rs;
    if (!ApriRecordset(target, rs,
                       "select count(*) as n from information_schema.tables where table_schema=database() and "
                       "table_name=?",
                       {TabellaBlocchi}))
        return false;
    if (rs.TxtNum("n") == u"0" && !creaTabella(target))
        return false;
    tabellePronte().insert(chiave);
    return true;
}

} // namespace

bool PrendiBlocco(int target, const QString &nome)
{
    return tabellaPronta(target) && Esegui(target,
                                           "insert into " + TabellaBlocchi +
                                               " (nome, volte) values (?, 1) on duplicate key update volte=volte+1",
                                           {nome}, "nel prendere il blocco " + nome);
}

} // namespace MySql
