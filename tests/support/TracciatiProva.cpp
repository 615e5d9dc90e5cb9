/*
 * Replaces a contract's rows in `tracciato` with the given fields. Both public functions turn each
 * field into ten values in one fixed order, and scrivi() adds the contract and the null flag to
 * reach the twelve columns of its insert. The old rows go first, so an empty list leaves the
 * contract without a layout. The first failing statement ends the work and its error text is
 * returned.
 */
#include "support/TracciatiProva.h"

#include "startup/MySql.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace zt {

namespace {

QString scrivi(QSqlDatabase main, qint16 appalto, const QList<QVariantList> &righe)
{
    QSqlQuery q(main);
    if (!q.exec("delete from tracciato where tracciato_appalto_id=" + QString::number(appalto)))
        return q.lastError().text();
    for (const QVariantList &r : righe) {
        // Literals, as the editor's statements: a bound text would carry the driver's trailing NUL.
        QStringList v{QString::number(appalto)};
        for (const QVariant &x : r)
            v << MySql::Letterale(x);
        // Index 6 counts the contract at 0: the flag lands after the type (5) and pushes the order
        // to 7, matching the column list.
        v.insert(6, "'NO'");
        if (!q.exec("insert into tracciato (tracciato_appalto_id, tracciato_campo, tracciato_alias, tracciato_colonna, "
                    "tracciato_lunghezza, tracciato_tipo, tracciato_null, tracciato_ordine, tracciato_inout, "
                    "tracciato_len_out, tracciato_riempimento, tracciato_default) values (" +
                    v.join(',') + ")"))
            return q.lastError().text();
    }
    return {};
}

} // namespace

QString SalvaTracciatoIn(QSqlDatabase main, QSqlDatabase sede, qint16 appalto, const QVector<CampoProva> &campi)
{
    QHash<QString, QString> tipi;
    QSqlQuery q(sede);
    if (!q.exec("show columns from importazione_letture"))
        return q.lastError().text();
    while (q.next())
        tipi.insert(q.value(0).toString().toLower(), q.value(1).toString());
    QList<QVariantList> righe;
    for (const CampoProva &c : campi) {
        // "ABC " finds column "abc". "extra" is no staging column and keeps its empty type, as
        // does a name not found.
        const QString tipo = c.tipo.isEmpty() && c.campo != "extra" ? tipi.value(c.campo.trimmed().toLower()) : c.tipo;
        righe << QVariantList{c.campo, c.alias, c.colonna, c.lunghezza, tipo, c.ordine, c.inout, 0, c.riempimento, ""};
    }
    return scrivi(main, appalto, righe);
}

QString SalvaTracciatoOut(QSqlDatabase main, qint16 appalto, const QVector<CampoOut> &campi)
{
    QList<QVariantList> righe;
    for (const CampoOut &c : campi)
        righe << QVariantList{c.campo,  c.alias, c.colonna, c.lunghezzaIn, "varchar(50)",
                              c.ordine, c.inout, c.lunOut,  c.riempimento, c.predefinito};
    return scrivi(main, appalto, righe);
}

} // namespace zt
