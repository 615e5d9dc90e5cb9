/*
 * Runs the reads a record depends on, turning a failed one into an exception, and edits delimited
 * records by field name. The constructor splits the record into a private list, Get and Set work
 * on that list, and Ricomponi joins it back. Until Ricomponi runs, the caller's string keeps its
 * old content.
 */
#include "export/rules/Regola.h"

#include "shared/text/Fuzioni_Campi.h"
#include "startup/main_prg_Log.h"

namespace esportazione {

MySql::Recordset LeggiPerRecord(int target, const QString &istruzione, const QVariantList &valori, const QString &cosa)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(target, rs, istruzione, valori, cosa))
        throw ArrestoEsportazione(QStringLiteral("ERRORE IN SPEDIZIONE LETTURE"),
                                  "Errore nella lettura dal database (" + cosa + "):\r\n" + MySql::UltimoErrore +
                                      "\r\nLa spedizione viene interrotta: nessuna lettura del file è stata segnata "
                                      "come spedita.");
    return rs;
}

RecordDelimitato::RecordDelimitato(QString &record, const QString &separatore, const Tracciato &t)
    : record_(record), separatore_(separatore), t_(t)
{
    // An empty separator makes the whole record one field; QString::split with an empty string
    // would cut it into single characters.
    campi_ = separatore_.isEmpty() ? QStringList{record_} : record_.split(separatore_, Qt::KeepEmptyParts);
}

QString RecordDelimitato::Get(const QString &nome) const
{
    const int i = IndiceCampo(t_, nome);
    return i >= 0 && i < campi_.size() ? campi_[i] : QString();
}

void RecordDelimitato::Set(const QString &nome, const QString &valore)
{
    const int i = IndiceCampo(t_, nome);
    if (i >= 0 && i < campi_.size()) {
        // A line break inside a value would split the client's record in two.
        campi_[i] = Fuzioni::ValoreInRiga(valore);
        return;
    }
    main_prg::ScriviLog("### Non si è riusciti ad inserire il valore [" + valore + "] nel campo [" + nome +
                        "] della stringa out");
}

void RecordDelimitato::Ricomponi(Chiusura chiusura)
{
    QString r;
    for (const QString &c : std::as_const(campi_))
        r += c + separatore_;
    // With fields a and b and separator ; the loop gives a;b; and TogliUltimo shortens it to a;b.
    if (chiusura == Chiusura::TogliUltimo && !r.isEmpty())
        r.chop(separatore_.size());
    record_ = r;
}

} // namespace esportazione
