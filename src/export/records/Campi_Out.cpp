/*
 * Finds a layout field by name and reads or overwrites its characters in a fixed-width output
 * record. The lookups go through voce, and IndiceCampo turns the layout's column, counted from 1,
 * into a zero-based position. An absent field gives -1, which the reader and the writer test
 * before they touch the record.
 */
#include "export/records/Campi_Out.h"

#include "startup/main_prg_Log.h"

namespace esportazione {

namespace {

// The pointer returned leads into `t`, so it holds only while that layout lives.
const MySql::RecordTracciato *voce(const Tracciato &t, const QString &nome, const QString &direzione)
{
    for (const MySql::RecordTracciato &r : t) {
        // A substring test, so an entry marked "INOUT" serves both directions.
        if (!r.tracciato_inout.contains(direzione, Qt::CaseInsensitive))
            continue;
        if (r.tracciato_campo.compare(nome, Qt::CaseInsensitive) == 0 ||
            (r.tracciato_campo.compare(QLatin1String("extra"), Qt::CaseInsensitive) == 0 &&
             r.tracciato_alias.compare(nome, Qt::CaseInsensitive) == 0))
            return &r;
    }
    return nullptr;
}

} // namespace

int IndiceCampo(const Tracciato &t, const QString &nome, const QString &direzione)
{
    const MySql::RecordTracciato *r = voce(t, nome, direzione);
    // Column 11 of the layout is position 10 of the QString.
    return r ? r->tracciato_colonna - 1 : -1;
}

int LarghezzaCampo(const Tracciato &t, const QString &nome)
{
    const MySql::RecordTracciato *r = voce(t, nome, QStringLiteral("OUT"));
    return r ? r->tracciato_len_out : 0;
}

QString EstraiNuovoValoreInStringaOut(const Tracciato &t, const QString &nome, const QString &record)
{
    const int inizio = IndiceCampo(t, nome);
    if (inizio < 0) {
        main_prg::ScriviLog("### Errore nella funzione EstraiNuovoValoreInStringaOut");
        main_prg::ScriviLog("### s=" + record);
        main_prg::ScriviLog("### nomecampo=" + nome + "  ");
        main_prg::ScriviLog("### Errore [ campo assente dal tracciato ]");
        return record;
    }
    return record.mid(inizio, LarghezzaCampo(t, nome));
}

QString &InserisciNuovoValoreInStringaOut(const Tracciato &t, const QString &nome, const QString &valore,
                                          QString &record)
{
    const int inizio = IndiceCampo(t, nome);
    const int larghezza = LarghezzaCampo(t, nome);
    if (inizio < 0 || record.size() < inizio + larghezza)
        return record;
    // With width 5, "AB" is written as "AB   " and "ABCDEFG" as "ABCDE", so the fields after it
    // never shift.
    record.replace(inizio, larghezza, (valore + QString(larghezza, ' ')).left(larghezza));
    return record;
}

} // namespace esportazione
