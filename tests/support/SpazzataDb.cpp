#include "support/SpazzataDb.h"

#include "platform/Odbc.h"
#include "support/TestDb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace zt::spazzata {

namespace {

QString nomeSql(const QString &nome)
{
    return '`' + QString(nome).replace('`', "``") + '`';
}

QString testoSql(const QString &testo)
{
    return '\'' + QString(testo).replace('\\', "\\\\").replace('\'', "''") + '\'';
}

const QChar Separatore(0x1f);

} // namespace

Database::Database(const QString &nome, const QString &connessione) : nome_(nome), connessione_(connessione) {}

Database::~Database()
{
    if (QSqlDatabase::contains(connessione_)) {
        {
            QSqlDatabase d = QSqlDatabase::database(connessione_, false);
            d.close();
        }
        QSqlDatabase::removeDatabase(connessione_);
    }
}

QSqlDatabase Database::db()
{
    if (QSqlDatabase::contains(connessione_)) {
        QSqlDatabase d = QSqlDatabase::database(connessione_);
        if (d.isOpen())
            return d;
    }
    QString errore;
    platform::odbc::open(connessione_, testParams(nome_), &errore);
    QSqlDatabase d = QSqlDatabase::database(connessione_);
    // The copies keep what the program wrote, whatever the server's strict modes would refuse.
    for (const char *s : {"set session sql_mode='NO_AUTO_VALUE_ON_ZERO'", "set session foreign_key_checks=0",
                          "set session group_concat_max_len=16777216"})
        QSqlQuery(d).exec(QString::fromLatin1(s));
    // On a cluster the sweep reads what the program's node committed.
    QSqlQuery(d).exec("set session wsrep_sync_wait=15");
    return d;
}

bool Database::esegui(const QString &sql, QString *errore)
{
    QSqlQuery q(db());
    if (q.exec(sql))
        return true;
    if (errore)
        *errore = sql.left(300) + ": " + q.lastError().text();
    return false;
}

QStringList Database::colonna(const QString &sql)
{
    QStringList out;
    QSqlQuery q(db());
    q.setForwardOnly(true);
    if (!q.exec(sql))
        return {"<errore> " + q.lastError().text()};
    while (q.next())
        out << q.value(0).toString();
    return out;
}

Tabelle Database::tabelle()
{
    Tabelle t;
    const QString s = testoSql(nome_);
    QSqlQuery q(db());
    q.setForwardOnly(true);
    q.exec("select table_name, table_type, ifnull(auto_increment, '') from information_schema.tables where "
           "table_schema=" +
           s);
    while (q.next()) {
        Tabella &x = t[q.value(0).toString()];
        x.tipo = q.value(1).toString();
        x.contatore = q.value(2).toString();
    }
    q.exec("select table_name, group_concat(concat_ws(' ', column_name, column_type, ifnull(column_default, '-'), "
           "is_nullable, extra, ifnull(collation_name, '-')) order by ordinal_position separator ','), "
           "ifnull(group_concat(if(extra like '%GENERATED%', column_name, null) separator ','), '') from "
           "information_schema.columns where table_schema=" +
           s + " group by table_name");
    while (q.next()) {
        Tabella &x = t[q.value(0).toString()];
        x.colonne = q.value(1).toString();
        x.generate = q.value(2).toString().split(',', Qt::SkipEmptyParts);
    }
    q.exec("select table_name, group_concat(concat_ws(' ', index_name, seq_in_index, column_name, non_unique) order "
           "by index_name, seq_in_index separator ',') from information_schema.statistics where table_schema=" +
           s + " group by table_name");
    while (q.next())
        t[q.value(0).toString()].colonne += " | " + q.value(1).toString();
    QStringList base;
    for (auto i = t.cbegin(); i != t.cend(); ++i)
        if (i->tipo == u"BASE TABLE")
            base << nomeSql(nome_) + '.' + nomeSql(i.key());
    if (!base.isEmpty() && q.exec("checksum table " + base.join(','))) {
        while (q.next()) {
            const QString nome = q.value(0).toString().section('.', 1);
            if (t.contains(nome))
                t[nome].checksum = q.value(1).toString();
        }
    }
    return t;
}

Righe Database::righe(const QString &tabella)
{
    QSqlQuery k(db());
    k.exec("select column_name from information_schema.statistics where table_schema=" + testoSql(nome_) +
           " and table_name=" + testoSql(tabella) + " and index_name='PRIMARY' order by seq_in_index");
    QStringList chiave;
    while (k.next())
        chiave << nomeSql(k.value(0).toString());
    QSqlQuery q(db());
    q.setForwardOnly(true);
    QString sql = "select * from " + nomeSql(nome_) + '.' + nomeSql(tabella);
    if (!q.exec(sql + " limit 0"))
        return {"<errore> " + q.lastError().text()};
    const int n = q.record().count();
    if (chiave.isEmpty())
        for (int i = 1; i <= n; ++i)
            chiave << QString::number(i);
    Righe out;
    QStringList nomi;
    for (int i = 0; i < n; ++i)
        nomi << q.record().fieldName(i);
    out << nomi.join(Separatore);
    if (!q.exec(sql + " order by " + chiave.join(',')))
        return {"<errore> " + q.lastError().text()};
    while (q.next()) {
        QStringList v;
        for (int i = 0; i < n; ++i)
            v << (q.isNull(i) ? QStringLiteral("\\N") : q.value(i).toString());
        out << v.join(Separatore);
    }
    return out;
}

Coppia::Coppia(const QString &modello, const QString &lavoro, const QString &etichetta)
    : modello_(modello, "zt_spazzata_modello_" + etichetta), lavoro_(lavoro, "zt_spazzata_lavoro_" + etichetta)
{}

bool Coppia::fissaModello(QString &errore)
{
    tabelleModello_ = modello_.tabelle();
    righeModello_.clear();
    for (auto i = tabelleModello_.cbegin(); i != tabelleModello_.cend(); ++i) {
        // A copy by table cannot carry what hangs on a table from elsewhere: the sweep refuses it.
        if (i->tipo != u"BASE TABLE" && i->tipo != u"VIEW") {
            errore = "tabella di tipo sconosciuto " + i.key() + " (" + i->tipo + ")";
            return false;
        }
    }
    for (const char *oggetto :
         {"triggers where trigger_schema=", "routines where routine_schema=", "events where event_schema="}) {
        const QStringList n =
            modello_.colonna(QString("select count(*) from information_schema.") + oggetto + testoSql(modello_.nome()));
        if (n.value(0) != u"0") {
            errore = QString("il modello ha oggetti che la copia non riporta (") + oggetto + ")";
            return false;
        }
    }
    return true;
}

Righe Coppia::righeModello(const QString &tabella)
{
    auto i = righeModello_.find(tabella);
    if (i == righeModello_.end())
        i = righeModello_.insert(tabella,
                                 tabelleModello_.contains(tabella) ? modello_.righe(tabella) : Righe{"<assente>"});
    return *i;
}

bool Coppia::copiaTabella(const QString &nome, const Tabella &m, bool ricrea, QString &errore)
{
    const QString dove = nomeSql(lavoro_.nome()) + '.' + nomeSql(nome);
    const QString da = nomeSql(modello_.nome()) + '.' + nomeSql(nome);
    if (ricrea) {
        if (!lavoro_.esegui("drop table if exists " + dove, &errore) ||
            !lavoro_.esegui("create table " + dove + " like " + da, &errore))
            return false;
    } else if (!lavoro_.esegui("delete from " + dove, &errore)) {
        return false;
    }
    QString colonne = "*";
    if (!m.generate.isEmpty()) {
        QStringList c;
        for (const QString &x : modello_.colonna("select column_name from information_schema.columns where "
                                                 "table_schema=" +
                                                 testoSql(modello_.nome()) + " and table_name=" + testoSql(nome) +
                                                 " order by ordinal_position"))
            if (!m.generate.contains(x))
                c << nomeSql(x);
        colonne = c.join(',');
    }
    const QString elenco = colonne == u"*" ? QString() : " (" + colonne + ")";
    if (!lavoro_.esegui("insert into " + dove + elenco + " select " + colonne + " from " + da, &errore))
        return false;
    return m.contatore.isEmpty() || lavoro_.esegui("alter table " + dove + " auto_increment=" + m.contatore, &errore);
}

bool Coppia::copiaVista(const QString &nome, QString &errore)
{
    QSqlQuery q(modello_.db());
    if (!q.exec("show create view " + nomeSql(modello_.nome()) + '.' + nomeSql(nome)) || !q.next()) {
        errore = "vista " + nome + ": " + q.lastError().text();
        return false;
    }
    QString testo = q.value(1).toString();
    testo.replace(nomeSql(modello_.nome()) + '.', nomeSql(lavoro_.nome()) + '.');
    const qsizetype inizio = testo.indexOf("VIEW ");
    if (inizio < 0) {
        errore = "vista " + nome + " illeggibile";
        return false;
    }
    return lavoro_.esegui("drop view if exists " + nomeSql(lavoro_.nome()) + '.' + nomeSql(nome), &errore) &&
           lavoro_.esegui("create " + testo.mid(inizio), &errore);
}

bool Coppia::ripristina(QString &errore)
{
    const Tabelle ora = lavoro_.tabelle();
    for (auto i = ora.cbegin(); i != ora.cend(); ++i)
        if (!tabelleModello_.contains(i.key()) &&
            !lavoro_.esegui(QString(i->tipo == u"VIEW" ? "drop view " : "drop table ") + nomeSql(lavoro_.nome()) + '.' +
                                nomeSql(i.key()),
                            &errore))
            return false;
    // Tables first: a view may read them.
    for (auto i = tabelleModello_.cbegin(); i != tabelleModello_.cend(); ++i) {
        if (i->tipo != u"BASE TABLE")
            continue;
        const auto w = ora.constFind(i.key());
        const bool manca = w == ora.cend() || w->tipo != i->tipo;
        const bool forma = !manca && w->colonne != i->colonne;
        if (manca || forma || w->checksum != i->checksum || w->contatore != i->contatore) {
            if (!copiaTabella(i.key(), *i, manca || forma, errore))
                return false;
        }
    }
    for (auto i = tabelleModello_.cbegin(); i != tabelleModello_.cend(); ++i) {
        if (i->tipo != u"VIEW")
            continue;
        const auto w = ora.constFind(i.key());
        if ((w == ora.cend() || w->colonne != i->colonne) && !copiaVista(i.key(), errore))
            return false;
    }
    return true;
}

Contenuto Coppia::contenuto()
{
    Contenuto c;
    const Tabelle ora = lavoro_.tabelle();
    for (auto i = ora.cbegin(); i != ora.cend(); ++i) {
        const auto m = tabelleModello_.constFind(i.key());
        if (m != tabelleModello_.cend() && m->tipo == i->tipo && m->colonne == i->colonne && m->checksum == i->checksum)
            continue;
        if (i->tipo != u"BASE TABLE" && m != tabelleModello_.cend())
            continue; // a view shows its tables' rows
        c.cambiate.insert(i.key(), lavoro_.righe(i.key()));
    }
    for (auto m = tabelleModello_.cbegin(); m != tabelleModello_.cend(); ++m)
        if (!ora.contains(m.key()))
            c.cambiate.insert(m.key(), Righe{"<assente>"});
    return c;
}

} // namespace zt::spazzata
