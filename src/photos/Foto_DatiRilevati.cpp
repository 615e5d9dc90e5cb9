/*
 * Reads and updates the surveyed data of a point in the table attivita. The point kind and id
 * select the rows in each statement, and EntitaTipo supplies the stored name of the kind. Saving
 * identifies a row by the values it had when it was read, so callers must pass the old datum along
 * with the new one.
 */
#include "photos/Foto_DatiRilevati.h"

#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

namespace foto {

QString EntitaTipo(Punto p)
{
    return p == Punto::Presa ? "punti_presa" : "punti_erogazione";
}

bool LeggiDatiRilevati(Punto p, const QString &id, QList<DatoRilevato> *dati)
{
    // Cleared before the query, so after a failure the caller holds an empty list and not the data
    // of an earlier point.
    dati->clear();
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select act_name, act_description, act_value from attivita where entita_tipo=? and entita_id=?"
                       " order by activity_number asc",
                       {EntitaTipo(p), id}, "Dati rilevati"))
        return false;
    for (; !rs.Eof(); rs.MoveNext())
        *dati << DatoRilevato{rs.Txt("act_name"), rs.Txt("act_description"), rs.Txt("act_value")};
    return true;
}

std::optional<QString> TipoDatoRilevato(Punto p, const QString &id, const QString &nome)
{
    MySql::Recordset rs;
    // A failed statement and a missing datum both give nullopt; the caller cannot tell them apart.
    if (!MySql::Esegui(1, rs, "select act_type from attivita where entita_tipo=? and act_name=? and entita_id=?",
                       {EntitaTipo(p), nome, id}, "Tipo dato rilevato") ||
        rs.Eof())
        return std::nullopt;
    return rs.Txt("act_type");
}

// "12 - Chiusa" gives "12" and "Chiusa", while "Chiusa" alone gives "Chiusa" twice.
Voce DividiVoce(const QString &voce)
{
    const QString t = voce.trimmed();
    const QStringList parti = t.split('-');
    if (parti.size() < 2)
        return {t, t};
    return {parti[0].trimmed(), parti[1].trimmed()};
}

EsitoDatiRilevati SalvaDatiRilevati(Punto p, const QString &id, const QList<ModificaDato> &modifiche)
{
    EsitoDatiRilevati e;
    static const QString istruzione =
        "update attivita set act_description=?, act_value=? where entita_tipo=? and entita_id=? and "
        "act_description=? and act_value=? and act_name=?";
    MySql::Transazione t(1);
    // Without an open transaction no update is tried, since a later failure could not undo the
    // earlier ones.
    if (!t.Ok()) {
        e.ok = false;
        e.errore = MySql::UltimoErrore;
        return e;
    }
    for (const ModificaDato &m : modifiche) {
        // The order must follow the seven "?" of the statement: two new values, the point, then
        // the three old values.
        const QVariantList valori{
            m.descrizione.trimmed(),         m.valore.trimmed(),         EntitaTipo(p),           id,
            m.vecchio.descrizione.trimmed(), m.vecchio.valore.trimmed(), m.vecchio.nome.trimmed()};
        // The user log shows the statement with its values, as the office reads it.
        const QStringList pezzi = istruzione.split('?');
        // Seven "?" split the statement into eight pieces, and value i-1 goes in front of piece i.
        // This text is for display only; the statement that runs uses bound values.
        QString testo = pezzi[0];
        for (qsizetype i = 1; i < pezzi.size(); ++i)
            testo += Fuzioni::TraApici(valori[i - 1].toString()) + pezzi[i];
        if (!MySql::Esegui(1, istruzione, valori, "Salvataggio dati rilevati")) {
            e.ok = false;
            e.errore = testo + "\t Errore: " + MySql::UltimoErrore;
            // Returns without Commit, so the updates already made in this call are not confirmed.
            return e;
        }
        // Counts statements that succeeded, not rows changed.
        ++e.eseguite;
        e.ultima = testo;
    }
    if (!t.Commit()) {
        e.ok = false;
        e.errore = MySql::UltimoErrore;
    }
    return e;
}

} // namespace foto
