/*
 * Runs the synchronisation's SQL with bound values and keeps beside it a readable text with those
 * values filled in, for the log and the report. A write that fails comes back as a row count of
 * -1, while a lookup that fails throws, so callers test the first and not the second. Running and
 * logging are separate calls, which lets a caller log after its transaction has ended.
 */
#include "import/outside/Qox_Corsa.h"

#include "shared/Interruzioni.h"
#include "startup/MySql.h"

namespace qox {

namespace {

const QString Contesto = QStringLiteral("nella sincronizzazione stati QOX");

// The text is for reading, not for running: if the substitution fails, the statement is kept with
// its question marks.
QString conValori(const QString &istruzione, const QVariantList &valori)
{
    QString testo;
    return MySql::SostituisciParametri(istruzione, valori, testo) ? testo : istruzione;
}

} // namespace

Eseguita Esegui(const QString &istruzione, const QVariantList &valori)
{
    // `righe` starts at -1 and stays there on failure; 0 means the statement ran and changed
    // nothing. Fatta() is false for both.
    Eseguita e{conValori(istruzione, valori)};
    if (MySql::Esegui(1, istruzione, valori, Contesto))
        e.righe = MySql::RigheModificate;
    return e;
}

void Cerca(MySql::Recordset &rs, const QString &istruzione, const QVariantList &valori, QString *testo)
{
    // Filled before the lookup runs, so the caller has the text even when the lookup throws.
    if (testo)
        *testo = conValori(istruzione, valori);
    if (!MySql::Esegui(1, rs, istruzione, valori, Contesto))
        throw interruzioni::Guasto{MySql::UltimoErrore};
}

void Registra(Corsa &c, const QString &testo, bool ok, int righe)
{
    // Read once, so that date and time agree across midnight. As integers, 7 March 2024 at
    // 09:05:02 is stored as 20240307 and 90502, without the leading zero.
    const QDateTime ora = c.ora();
    if (!MySql::Esegui(1,
                       "insert into query_update_sincronizzazione_qox (query, esito, righe_aggiornate, "
                       "data_esecuzione, ora_esecuzione) values (?, ?, ?, ?, ?)",
                       {testo, ok ? "OK" : "FALLITA", std::max(righe, 0), ora.toString("yyyyMMdd").toInt(),
                        ora.toString("HHmmss").toInt()},
                       Contesto))
        c.Anomalia("  -  registro della sincronizzazione non scritto [ " + MySql::UltimoErrore + " ]: " + testo);
}

QStringList Colonne(const QString &tabella)
{
    MySql::Recordset rs;
    // A table name cannot be a bound value, so it is joined into the text: pass fixed names, as
    // the callers do.
    Cerca(rs, "show columns in " + tabella, {});
    QStringList colonne;
    for (; !rs.Eof(); rs.MoveNext())
        colonne << rs.Txt("Field");
    return colonne;
}

Eseguita CopiaStorica(Corsa &c, qint64 id)
{
    // Worked out at the first copy and kept in the Corsa for the later ones.
    if (c.colonneStorico.isEmpty()) {
        const QStringList storico = Colonne("storico_qox");
        QStringList comuni;
        for (const QString &col : Colonne("letture"))
            if (storico.contains(col, Qt::CaseInsensitive))
                comuni << "`" + col + "`";
        c.colonneStorico = comuni.join(",");
    }
    return Esegui("insert into storico_qox (" + c.colonneStorico + ") select " + c.colonneStorico +
                      " from letture where id = ? on duplicate key update id = storico_qox.id",
                  {id});
}

} // namespace qox
