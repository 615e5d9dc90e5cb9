/*
 * Copies the readings of one work order from `letture` into the per-client tables of the
 * photo-readings schema. InviaLavorazione checks that the schema exists, finds the clients to
 * send, has NomeTabella turn each client's name into a table name and replaces that client's rows
 * in a transaction of its own. Schema and table names are joined into the SQL text, so they must
 * match a pattern first; values are bound as parameters. A client that fails is noted in Esito and
 * the loop goes on to the next.
 */
#include "mainwindow/services/Fotoletture_Sito.h"

#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/MySql.h"

#include <QRegularExpression>

namespace fotoletture {

QString NomeSchema(const QString &dbMain)
{
    const QStringList parti = dbMain.split('_');
    // Only a last part that is exactly "4" is kept: "ditta_14" loses its last part and gives
    // "ditta_fotoletture".
    if (parti.last() == "4")
        return dbMain + "_fotoletture";
    QString s;
    for (int i = 0; i + 1 < parti.size(); ++i)
        s += parti[i] + "_";
    return s + "fotoletture";
}

QString NomeTabella(const QString &nomeCliente)
{
    // At most 55 characters, which with the 8 of "letture_" make 63, within MySQL's limit of 64
    // for a table name.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_ ]{1,55}$"));
    const QString n = nomeCliente.trimmed();
    return valido.match(n).hasMatch() ? "letture_" + n.toLower() : QString();
}

bool InviaLavorazione(const QString &numero, const QString &schema, Esito &e)
{
    e = {};
    static const QRegularExpression schemaValido(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (!schemaValido.match(schema).hasMatch())
        return false;
    // An installation without the site has no schema for it: that is said, not a table per client.
    MySql::Recordset sito;
    if (!MySql::Esegui(1, sito, "select schema_name from information_schema.schemata where schema_name=?", {schema},
                       "nel cercare il database del sito fotoletture"))
        return false;
    if (sito.Eof()) {
        e.sitoAssente = true;
        return true;
    }
    const qint64 n = numero.trimmed().toLongLong();
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select codice_ente from letture where progressivo=? and stato='SPE' group by codice_ente", {n},
                       "nella lettura dei clienti da inviare al sito fotoletture"))
        return false;
    if (rs.Eof()) {
        e.nullaDaInviare = true;
        return true;
    }
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const int codice = rs.Field("codice_ente").toInt();
        // Code 0 and codes outside the table leave the name empty; NomeTabella then returns an
        // empty text and the client goes to `fallite`, for instance as "letture_ (cliente 0)".
        const QString nome = codice >= 0 && codice < int(Fuzioni::TabellaEnti.size()) && codice > 0
                                 ? Fuzioni::TabellaEnti[size_t(codice)].ente_nome
                                 : QString();
        const QString t = NomeTabella(nome);
        if (t.isEmpty()) {
            e.fallite << "letture_" + nome.toLower() + " (cliente " + QString::number(codice) + ")";
            continue;
        }
        const QString tabella = "`" + schema + "`.`" + t + "`";
        MySql::Transazione tr(1);
        // The delete comes first so that a second send replaces the rows instead of doubling them,
        // and a step that fails stops the chain before the commit. `select *` needs the site's
        // table to have the same columns as `letture`, in the same order.
        const bool ok = tr.Ok() &&
                        MySql::Esegui(1, "delete from " + tabella + " where progressivo=?", {n},
                                      "nell'invio al sito fotoletture") &&
                        MySql::Esegui(1,
                                      "insert into " + tabella +
                                          " select * from letture where progressivo=? and "
                                          "codice_ente=?",
                                      {n, codice}, "nell'invio al sito fotoletture") &&
                        tr.Commit();
        (ok ? e.inviate : e.fallite) << t;
    }
    return true;
}

} // namespace fotoletture
