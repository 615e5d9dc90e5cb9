/*
 * Copies databases table by table and tells what a run changed, by comparing descriptions (shape,
 * checksum, counter) read from the server. Database reads those descriptions and the rows, Copia
 * brings one database to a given set of sources, and Coppia keeps for each table whether its start
 * lies in the base or in the model. The order is inizia, the run's preparation, fissaModello, then
 * for each run contenuto to read the result and ripristina to go back. The sources hold pointers
 * to Coppia's own databases, so they are valid only as long as it lives.
 */
#include "support/SpazzataDb.h"

#include "platform/Odbc.h"
#include "support/TestDb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace zt::spazzata {

namespace {

// A backtick inside the name is doubled, so a`b becomes `a``b` and cannot end the quoting early.
QString nomeSql(const QString &nome)
{
    return '`' + QString(nome).replace('`', "``") + '`';
}

// Backslashes are doubled too, because the sql_mode set in db() leaves them as escape characters:
// it's becomes 'it''s'.
QString testoSql(const QString &testo)
{
    return '\'' + QString(testo).replace('\\', "\\\\").replace('\'', "''") + '\'';
}

// Keeps the column borders in a joined row: without it the values "ab", "c" and "a", "bc" would
// compare equal.
const QChar Separatore(0x1f);

} // namespace

Database::Database(const QString &nome, const QString &connessione) : nome_(nome), connessione_(connessione) {}

Database::~Database()
{
    if (QSqlDatabase::contains(connessione_)) {
        {
            // The handle lives in an inner block because Qt wants no QSqlDatabase copy left when
            // the connection is removed. The false keeps a closed connection from being opened
            // just to be closed.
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
    // A new session starts from the server's defaults, so the settings are sent at every opening.
    // Without them a 0 in an AUTO_INCREMENT column would be copied as the next number, foreign
    // keys would block dropping and refilling tables in name order, and group_concat would cut
    // long column lists, hiding differences past the cut.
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
    // A failure comes back as a single "<errore>" entry instead of an empty list, so a caller that
    // expects a value such as "0" sees a mismatch.
    if (!q.exec(sql))
        return {"<errore> " + q.lastError().text()};
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// The queries are merged by table name into one map: type and counter first, then columns, indexes
// and checksums.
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
    // The column list is one string in ordinal order, so a changed type, default, collation or
    // position shows as a plain string difference. Views have rows here as well, which gives them
    // a shape to compare.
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
    // Index entries are appended to the same string, so an index added or dropped counts as a
    // change of shape and makes the copy recreate the table.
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
            // The server answers with database.table; for "zt_x.letture" the part after the first
            // dot, "letture", is the map's key.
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
    // The rows are sorted by the primary key in its own column order, so that two reads of equal
    // tables give equal lists.
    k.exec("select column_name from information_schema.statistics where table_schema=" + testoSql(nome_) +
           " and table_name=" + testoSql(tabella) + " and index_name='PRIMARY' order by seq_in_index");
    QStringList chiave;
    while (k.next())
        chiave << nomeSql(k.value(0).toString());
    QSqlQuery q(db());
    q.setForwardOnly(true);
    QString sql = "select * from " + nomeSql(nome_) + '.' + nomeSql(tabella);
    // Reading no rows is enough to learn the column count and names, and a missing or broken table
    // is found here.
    if (!q.exec(sql + " limit 0"))
        return {"<errore> " + q.lastError().text()};
    const int n = q.record().count();
    // Without a primary key the sort uses every column by position: three columns give "order by
    // 1,2,3".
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
        // NULL gets its own mark because toString() would make it the same as an empty string.
        for (int i = 0; i < n; ++i)
            v << (q.isNull(i) ? QStringLiteral("\\N") : q.value(i).toString());
        out << v.join(Separatore);
    }
    return out;
}

namespace {

// With ricrea the table is dropped and made again like the source; otherwise only its rows are
// replaced. Neither way settles the AUTO_INCREMENT counter, which Copia corrects afterwards.
bool copiaTabella(Database &da, Database &a, const QString &nome, const Tabella &m, bool ricrea, QString &errore)
{
    const QString dove = nomeSql(a.nome()) + '.' + nomeSql(nome);
    const QString sorgente = nomeSql(da.nome()) + '.' + nomeSql(nome);
    if (ricrea) {
        if (!a.esegui("drop table if exists " + dove, &errore) ||
            !a.esegui("create table " + dove + " like " + sorgente, &errore))
            return false;
    } else if (!a.esegui("delete from " + dove, &errore)) {
        return false;
    }
    QString colonne = "*";
    // The server refuses values for generated columns, so they are left out on both sides. With
    // id, a and a generated b, the insert names `id`,`a` and selects the same two, and the server
    // computes b.
    if (!m.generate.isEmpty()) {
        QStringList c;
        for (const QString &x :
             da.colonna("select column_name from information_schema.columns where table_schema=" + testoSql(da.nome()) +
                        " and table_name=" + testoSql(nome) + " order by ordinal_position"))
            if (!m.generate.contains(x))
                c << nomeSql(x);
        colonne = c.join(',');
    }
    const QString elenco = colonne == u"*" ? QString() : " (" + colonne + ")";
    // An empty table's checksum is 0: nothing to copy.
    return m.checksum == u"0" ||
           a.esegui("insert into " + dove + elenco + " select " + colonne + " from " + sorgente, &errore);
}

// Rebuilds a view from the text the server gives for it, since "create table like" does not work
// on views.
bool copiaVista(Database &da, Database &a, const QString &nome, QString &errore)
{
    QSqlQuery q(da.db());
    if (!q.exec("show create view " + nomeSql(da.nome()) + '.' + nomeSql(nome)) || !q.next()) {
        errore = "vista " + nome + ": " + q.lastError().text();
        return false;
    }
    QString testo = q.value(1).toString();
    // Every mention of the source database is turned to the destination, or the copied view would
    // go on reading the source's tables.
    testo.replace(nomeSql(da.nome()) + '.', nomeSql(a.nome()) + '.');
    // Cutting at the word VIEW drops the algorithm, definer and security clauses, so the new view
    // belongs to the account of this connection.
    const qsizetype inizio = testo.indexOf("VIEW ");
    if (inizio < 0) {
        errore = "vista " + nome + " illeggibile";
        return false;
    }
    return a.esegui("drop view if exists " + nomeSql(a.nome()) + '.' + nomeSql(nome), &errore) &&
           a.esegui("create " + testo.mid(inizio), &errore);
}

} // namespace

bool Copia(const Fonti &fonti, Database &a, QString &errore)
{
    // This picture of the destination is taken before anything changes, and the table and view
    // passes decide from it. With empty sources the first loop drops everything, which is how a
    // model is emptied.
    const Tabelle ora = a.tabelle();
    for (auto i = ora.cbegin(); i != ora.cend(); ++i)
        if (!fonti.contains(i.key()) && !a.esegui(QString(i->tipo == u"VIEW" ? "drop view " : "drop table ") +
                                                      nomeSql(a.nome()) + '.' + nomeSql(i.key()),
                                                  &errore))
            return false;
    // Tables first: a view may read them.
    for (auto i = fonti.cbegin(); i != fonti.cend(); ++i) {
        const Tabella &t = i->tabella;
        if (t.tipo != u"BASE TABLE")
            continue;
        const auto w = ora.constFind(i.key());
        // An absent table or a changed shape needs a new table; different rows or counter only
        // need a refill. A table equal in all of these is not touched, which keeps a restore
        // short.
        const bool manca = w == ora.cend() || w->tipo != t.tipo;
        const bool forma = !manca && w->colonne != t.colonne;
        if ((manca || forma || w->checksum != t.checksum || w->contatore != t.contatore) &&
            !copiaTabella(*i->da, a, i.key(), t, manca || forma, errore))
            return false;
    }
    // The counters last, where the copy did not leave them as the source has them.
    const Tabelle copiate = a.tabelle();
    // The tables are described again because the inserts move the counters. If the source's next
    // number is 12 and the refilled table says 15, the counter is set to 12, so the next run gets
    // the same ids.
    for (auto i = fonti.cbegin(); i != fonti.cend(); ++i) {
        const auto w = copiate.constFind(i.key());
        if (i->tabella.tipo == u"BASE TABLE" && w != copiate.cend() && w->contatore != i->tabella.contatore &&
            !a.esegui("alter table " + nomeSql(a.nome()) + '.' + nomeSql(i.key()) +
                          " auto_increment=" + i->tabella.contatore,
                      &errore))
            return false;
    }
    for (auto i = fonti.cbegin(); i != fonti.cend(); ++i) {
        if (i->tabella.tipo != u"VIEW")
            continue;
        // Views carry no checksum or counter, so presence and columns decide whether one is made
        // again.
        const auto w = ora.constFind(i.key());
        if ((w == ora.cend() || w->colonne != i->tabella.colonne) && !copiaVista(*i->da, a, i.key(), errore))
            return false;
    }
    return true;
}

// Qt knows a connection by its name alone, so pairs alive together need different labels, or they
// would share connections.
Coppia::Coppia(const QString &base, const QString &modello, const QString &lavoro, const QString &etichetta)
    : base_(base, "zt_spazzata_base_" + etichetta), modello_(modello, "zt_spazzata_modello_" + etichetta),
      lavoro_(lavoro, "zt_spazzata_lavoro_" + etichetta)
{}

namespace {

Fonti fontiDi(Database &db, const Tabelle &tabelle)
{
    Fonti f;
    for (auto i = tabelle.cbegin(); i != tabelle.cend(); ++i)
        f.insert(i.key(), {*i, &db});
    return f;
}

// A copy by table cannot carry what hangs on a table from elsewhere: the sweep refuses it.
bool soloTabelleEViste(Database &db, const Tabelle &tabelle, QString &errore)
{
    for (auto i = tabelle.cbegin(); i != tabelle.cend(); ++i)
        if (i->tipo != u"BASE TABLE" && i->tipo != u"VIEW") {
            errore = "tabella di tipo sconosciuto " + i.key() + " (" + i->tipo + ")";
            return false;
        }
    for (const char *oggetto :
         {"triggers where trigger_schema=", "routines where routine_schema=", "events where event_schema="}) {
        // A count that fails yields the "<errore>" text, which is not "0", so the database is
        // refused in that case too.
        const QStringList n =
            db.colonna(QString("select count(*) from information_schema.") + oggetto + testoSql(db.nome()));
        if (n.value(0) != u"0") {
            errore = db.nome() + QString(" ha oggetti che la copia non riporta (") + oggetto + ")";
            return false;
        }
    }
    return true;
}

} // namespace

bool Coppia::inizia(QString &errore)
{
    // The base is described once and the result reused for every later run, so nothing may change
    // the base while this object lives.
    if (tabelleBase_.isEmpty()) {
        tabelleBase_ = base_.tabelle();
        if (tabelleBase_.isEmpty()) {
            errore = "lo schema di base " + base_.nome() + " è vuoto: lo prepara test_spazzata_preparazione";
            return false;
        }
        if (!soloTabelleEViste(base_, tabelleBase_, errore))
            return false;
    }
    fonti_ = fontiDi(base_, tabelleBase_);
    righeModello_.clear();
    // The working copy is made equal to the base, then the model is emptied, so tables of the
    // previous run's start do not linger there.
    if (!Copia(fonti_, lavoro_, errore))
        return false;
    return Copia({}, modello_, errore);
}

bool Coppia::fissaModello(QString &errore)
{
    const Tabelle ora = lavoro_.tabelle();
    if (!soloTabelleEViste(lavoro_, ora, errore))
        return false;
    // What the run's preparation changed goes into the model; the rest stays the base's.
    Fonti proprie;
    // If the preparation adds a row to one table out of forty, only that table is copied to the
    // model and the other thirty-nine keep the base as their source.
    for (auto i = ora.cbegin(); i != ora.cend(); ++i) {
        const auto b = tabelleBase_.constFind(i.key());
        if (b == tabelleBase_.cend() || b->tipo != i->tipo || b->colonne != i->colonne || b->checksum != i->checksum ||
            b->contatore != i->contatore)
            proprie.insert(i.key(), {*i, &lavoro_});
    }
    if (!Copia(proprie, modello_, errore))
        return false;
    // The model is described after the copy, so that later comparisons use what it really holds.
    const Tabelle modello = modello_.tabelle();
    Fonti f;
    // Only tables now in the working copy get a source. One that the preparation dropped is
    // therefore not part of the start, and a restore drops it if a run makes it again.
    for (auto i = ora.cbegin(); i != ora.cend(); ++i)
        f.insert(i.key(), proprie.contains(i.key()) ? Fonte{modello.value(i.key()), &modello_}
                                                    : Fonte{tabelleBase_.value(i.key()), &base_});
    fonti_ = f;
    // The cached rows belong to the previous start and would be wrong for this one.
    righeModello_.clear();
    return true;
}

Righe Coppia::righeModello(const QString &tabella)
{
    // Rows are read from the table's source on first request and kept until the start is set anew.
    // A table outside the start gives "<assente>", the same mark contenuto() uses for a dropped
    // one.
    auto i = righeModello_.find(tabella);
    if (i == righeModello_.end()) {
        const auto f = fonti_.constFind(tabella);
        i = righeModello_.insert(tabella, f != fonti_.cend() ? f->da->righe(tabella) : Righe{"<assente>"});
    }
    return *i;
}

// Must be called while the working copy still has the run's tables: ripristina() drops whatever
// the sources do not list.
bool Coppia::accogliNuove(QString &errore)
{
    const Tabelle ora = lavoro_.tabelle();
    bool nuove = false;
    for (auto i = ora.cbegin(); i != ora.cend(); ++i) {
        if (fonti_.contains(i.key()) || i->tipo != u"BASE TABLE")
            continue;
        // Only the shape is taken, so the rows the run wrote in its new table do not enter the
        // start. Views are passed over.
        if (!modello_.esegui("create table " + nomeSql(modello_.nome()) + '.' + nomeSql(i.key()) + " like " +
                                 nomeSql(lavoro_.nome()) + '.' + nomeSql(i.key()),
                             &errore))
            return false;
        nuove = true;
    }
    if (!nuove)
        return true;
    const Tabelle modello = modello_.tabelle();
    for (auto i = ora.cbegin(); i != ora.cend(); ++i)
        if (!fonti_.contains(i.key()) && modello.contains(i.key()))
            fonti_.insert(i.key(), {modello.value(i.key()), &modello_});
    return true;
}

bool Coppia::ripristina(QString &errore)
{
    return Copia(fonti_, lavoro_, errore);
}

Contenuto Coppia::contenuto()
{
    Contenuto c;
    const Tabelle ora = lavoro_.tabelle();
    for (auto i = ora.cbegin(); i != ora.cend(); ++i) {
        // The counter is not compared here: a rolled-back insert that moves it from 12 to 13
        // leaves the table unchanged in this result, though ripristina() still puts the counter
        // back.
        const auto f = fonti_.constFind(i.key());
        if (f != fonti_.cend() && f->tabella.tipo == i->tipo && f->tabella.colonne == i->colonne &&
            f->tabella.checksum == i->checksum)
            continue;
        // Only a view that the start lacks goes on to be listed, with its rows.
        if (i->tipo != u"BASE TABLE" && f != fonti_.cend())
            continue; // a view shows its tables' rows
        c.cambiate.insert(i.key(), lavoro_.righe(i.key()));
    }
    // Tables the run dropped are missing from the loop above, so they are found from the sources'
    // side.
    for (auto f = fonti_.cbegin(); f != fonti_.cend(); ++f)
        if (!ora.contains(f.key()))
            c.cambiate.insert(f.key(), Righe{"<assente>"});
    return c;
}

} // namespace zt::spazzata
