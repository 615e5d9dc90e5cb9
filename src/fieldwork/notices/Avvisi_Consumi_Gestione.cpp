/*
 * Builds the SQL that lists filter values, searches the notices in avvisi_consumi_anomali and
 * changes their state. Cerca and CambiaStato both turn a state's position into its stored text
 * through TestoStato, whose empty result means there is no such state. Values are bound as
 * parameters, while column names come only from literals in this code. A failed statement comes
 * back as nullopt, an error result or -1, depending on the function.
 */
#include "fieldwork/notices/Avvisi_Consumi_Gestione.h"

#include "fieldwork/notices/Consumi_Anomali.h"
#include "startup/MySql.h"

#include <QHash>

namespace avvisi_consumi {

namespace {

const QString Contesto = QStringLiteral("nella gestione degli avvisi consumi anomali");
constexpr int Blocco = 500;

} // namespace

// Position 1 is the literal text "NULL", not an SQL null. Anything outside 1 to 3 gives an empty
// string, which Cerca takes as no filter and CambiaStato as a refusal.
QString TestoStato(int posizione)
{
    static const QString stati[] = {QStringLiteral("NULL"), QStringLiteral("DA AVVISARE"), QStringLiteral("AVVISATO")};
    return posizione >= 1 && posizione <= 3 ? stati[posizione - 1] : QString();
}

std::optional<QStringList> ValoriFiltro(const QString &lista)
{
    static const QHash<QString, QString> colonne = {
        {"DITTE", "nome_ditta"}, {"SEDI", "nome_sede"}, {"NOMEFILE", "nome_file"}};
    // A column name cannot be bound as a parameter, so only the three names mapped above can enter
    // the statement.
    const QString colonna = colonne.value(lista);
    if (colonna.isEmpty())
        return std::nullopt;
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select distinct " + colonna + " as v from avvisi_consumi_anomali", {}, Contesto))
        return std::nullopt;
    QStringList valori;
    for (; !rs.Eof(); rs.MoveNext())
        valori << rs.Txt("v");
    return valori;
}

Tabella Cerca(const Filtri &f)
{
    QStringList condizioni;
    QVariantList valori;
    // An unset filter adds no condition, but one set to an empty string does: it finds the rows
    // whose column is empty.
    auto aggiungi = [&](const char *colonna, const std::optional<QString> &v) {
        if (!v)
            return;
        condizioni << QString::fromLatin1(colonna) + " = ?";
        valori << *v;
    };
    aggiungi("nome_ditta", f.ditta);
    aggiungi("nome_sede", f.sede);
    aggiungi("nome_file", f.nomeFile);
    if (!TestoStato(f.stato).isEmpty()) {
        condizioni << "stato = ?";
        valori << TestoStato(f.stato);
    }
    QString sql = "select * from avvisi_consumi_anomali";
    if (!condizioni.isEmpty())
        sql += " where " + condizioni.join(" and ");
    sql += " order by id";
    Tabella t;
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql, valori, Contesto)) {
        static_cast<esiti::Esito &>(t) = esiti::Esito::Errore(
            "#", QStringLiteral("Errore nella procedura Avvisi Consumi anomali."), MySql::UltimoErrore);
        return t;
    }
    t.colonne = rs.FieldNames();
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList r;
        for (int c = 0; c < t.colonne.size(); ++c)
            r << rs.Txt(t.colonne[c]);
        t.righe << r;
    }
    return t;
}

int CambiaStato(const QList<qint64> &ids, int posizione)
{
    const QString stato = TestoStato(posizione);
    if (stato.isEmpty())
        return -1;
    int cambiate = 0;
    const bool ok = MySql::InTransazione(1, [&] {
        cambiate = 0;
        // 1200 ids take three updates, of 500, 500 and 200, inside one transaction.
        for (qsizetype i = 0; i < ids.size(); i += Blocco) {
            const QList<qint64> parte = ids.mid(i, Blocco);
            // The state goes first because its placeholder precedes those of the ids.
            QVariantList valori{stato};
            for (qint64 id : parte)
                valori << id;
            QStringList segni(parte.size(), QStringLiteral("?"));
            if (!MySql::Esegui(1, "update avvisi_consumi_anomali set stato = ? where id in (" + segni.join(", ") + ")",
                               valori, Contesto))
                return false;
            cambiate += MySql::RigheModificate;
        }
        return true;
    });
    // When a block fails, the count of the earlier ones is dropped too, since they share its
    // transaction.
    return ok ? cambiate : -1;
}

QString IndirizzoLancioSombrel(const QString &ftpDir)
{
    return consumi_anomali::IndirizzoPagina(ftpDir, "preavvisi/invio_avvisi_consumi_anomali_sombrel.php?stato=2");
}

} // namespace avvisi_consumi
