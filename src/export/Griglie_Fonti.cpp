/*
 * Gives the report grids their column values, either by formatting fields of the reading at hand
 * or by querying the tables linked to it. The queries that need more than the reading's own fields
 * go through one helper that throws ErroreGriglia when a statement fails, so callers can tell a
 * failure from an empty result.
 */
#include "export/Griglie_Fonti.h"

#include "export/Griglie_Prospetti.h"

#include "shared/Fuzioni_Numeri.h"
#include "shared/Fuzioni_Testo.h"

#include <cmath>

namespace esportazione::griglie {

namespace {

MySql::Recordset leggi(const QString &sql, const QVariantList &valori)
{
    MySql::Recordset rs;
    // The exception carries the statement's text, not the values bound to it.
    if (!MySql::ApriRecordset(1, rs, sql, valori))
        throw ErroreGriglia("lettura non riuscita: " + sql);
    return rs;
}

} // namespace

bool Intestazione(GrigliaReport &g, int colonne, const QStringList &titoli, QChar separatore, bool finale)
{
    if (g.Rows() > 0)
        return false;
    // Picks the overload that takes strings; the last argument is the text after the final
    // caption, empty when `finale` is false.
    Intestazione(g, colonne, titoli, QString(separatore), finale ? QString(separatore) : QString());
    return true;
}

void Riga(GrigliaReport &g, const QStringList &valori, QChar separatore, bool finale)
{
    g.AddItem(valori.join(separatore) + (finale ? QString(separatore) : QString()));
}

QString Numero(const RecordLettura &l, const QString &campo)
{
    bool ok = false;
    const double v = Fuzioni::ValoreNumerico(l[campo], &ok);
    if (!ok)
        return QStringLiteral("0");
    // Whole numbers go through qint64 because 15 significant digits would turn 1234567890123456
    // into 1.23456789012346e+15. The 1e18 bound keeps the conversion within the range of qint64.
    if (v == std::floor(v) && std::fabs(v) < 1e18)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

QString Intero(const RecordLettura &l, const QString &campo)
{
    return QString::number(l.Intero(campo));
}

QString Coordinata(const RecordLettura &l, const QString &campo)
{
    return QString(l[campo]).replace(QLatin1Char('.'), QLatin1Char(','));
}

bool SenzaPosizione(const QString &coordinata)
{
    // Expects the text as Coordinata returns it: a raw "-1.0" with a dot would not match.
    return coordinata == u"-1,0" || coordinata == u"0";
}

bool Uno(const RecordLettura &l, const QString &campo)
{
    return l.Intero(campo) == 1;
}

bool ConFoto(const RecordLettura &l)
{
    for (int i = 1; i <= 6; ++i)
        if (Uno(l, "flag_foto_" + QString::number(i)))
            return true;
    return false;
}

QList<std::pair<QString, QString>> Risposte(const RecordLettura &l)
{
    MySql::Recordset rs = leggi(QStringLiteral("select act_name, act_description from letture_attivita where "
                                               "id_lettura = ? order by id"),
                                {l.Intero(QStringLiteral("id"))});
    QList<std::pair<QString, QString>> out;
    for (; !rs.Eof(); rs.MoveNext())
        out.append({rs.Txt(QStringLiteral("act_name")), rs.Txt(QStringLiteral("act_description"))});
    return out;
}

MySql::Recordset EsitiPreavviso(const RecordLettura &l)
{
    // No row is not an error: the caller gets a recordset already at its end.
    return leggi(QStringLiteral("select * from esito_preavvisi where lavorazione_id = ? and sequenza = ? order by id"),
                 {l.Intero(QStringLiteral("Lavorazione_id")), l.Intero(QStringLiteral("sequenza"))});
}

bool Locazione(qint64 id, QString &codice, QString &descrizione)
{
    MySql::Recordset rs = leggi(QStringLiteral("select codice, descrizione from locazioni where id = ?"), {id});
    // Without a row both output strings keep what the caller had in them.
    if (rs.Eof())
        return false;
    codice = rs.Txt(QStringLiteral("codice"));
    descrizione = rs.Txt(QStringLiteral("descrizione"));
    return true;
}

bool ConRipasso(const RecordLettura &l)
{
    // Only the existence of a row matters, so one is enough.
    MySql::Recordset rs = leggi(QStringLiteral("select id from archivio_ripassi where lavorazione_id = ? and "
                                               "sequenza = ? limit 1"),
                                {l.Intero(QStringLiteral("Lavorazione_id")), l.Intero(QStringLiteral("sequenza"))});
    return !rs.Eof();
}

} // namespace esportazione::griglie
