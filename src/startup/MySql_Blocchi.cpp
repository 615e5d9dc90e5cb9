#include "startup/MySql_Blocchi.h"

#include "startup/MySql.h"
#include "startup/MySql_Atteso.h"
#include "startup/MySql_Prova.h"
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
        ok = q.exec(prova::Invia("create table if not exists " + TabellaBlocchi +
                                     " (nome varchar(190) not null primary key, volte bigint unsigned not null "
                                     "default 0) engine=InnoDB",
                                 "Blocchi"));
        if (!ok)
            errore = q.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    if (!ok)
        main_prg::ScriviLog("### Errore nel creare la tabella " + TabellaBlocchi + " [ " + errore + " ]");
    return ok;
}

QString chiave(int target)
{
    return QString::number(target) + "/" + NomeDatabase(target);
}

// 1 when the table is there, 0 when it is not, -1 when that could not be read.
int tabellaPresente(int target)
{
    Recordset rs;
    if (!ApriRecordset(target, rs,
                       "select count(*) as n from information_schema.tables where table_schema=database() and "
                       "table_name=?",
                       {TabellaBlocchi}))
        return -1;
    return rs.TxtNum("n") == u"0" ? 0 : 1;
}

bool tabellaPronta(int target)
{
    if (tabellePronte().contains(chiave(target)))
        return true;
    const int presente = tabellaPresente(target);
    if (presente < 0 || (presente == 0 && !creaTabella(target)))
        return false;
    tabellePronte().insert(chiave(target));
    return true;
}

bool scrivi(int target, const QString &nome)
{
    return Esegui(
        target, "insert into " + TabellaBlocchi + " (nome, volte) values (?, 1) on duplicate key update volte=volte+1",
        {nome}, "nel prendere il blocco " + nome);
}

} // namespace

bool PrendiBlocco(int target, const QString &nome)
{
    if (!tabellaPronta(target))
        return false;
    // Its failure is read below: a table gone since is made again, any other failure ends it.
    {
        const ErroreAtteso atteso(target);
        if (scrivi(target, nome))
            return true;
    }
    // The table seen earlier may be gone since (its database made again while the program ran): it
    // is made again and written once more, but only when it is truly missing. Any other failure, a
    // conflict that rolled the caller's transaction back above all, ends it here.
    if (tabellaPresente(target) != 0)
        return false;
    tabellePronte().remove(chiave(target));
    return tabellaPronta(target) && scrivi(target, nome);
}

} // namespace MySql
