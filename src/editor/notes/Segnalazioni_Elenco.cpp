/*
 * Builds the lists a note picker shows and turns its answer back into a slot text. The codes come
 * from the table in memory, Fuzioni::TabellaSegnalazioni, the alarms from a query; the answers are
 * quoted strings, which SlotDaRisposta unwraps and looks up again.
 */
#include "editor/notes/Segnalazioni_Elenco.h"

#include "editor/reading/Edita_Lettura_Dati.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

namespace segnalazioni {

QList<Voce> CodiciPerLettura(const QString &fornitura, bool conLettura)
{
    QList<Voce> voci;
    // Entries are read from 1 to n; index 0 is not listed.
    const int n = Fuzioni::NumeroSegnalazioni();
    for (int i = 1; i <= n; ++i) {
        const Fuzioni::RecordSegnalazione &s = Fuzioni::TabellaSegnalazioni[size_t(i)];
        if (fornitura != "*") {
            // A supply kind outside the four letters passes every code here, so only the reading
            // flag below still filters.
            const bool perFornitura = (fornitura == "G" && s.g) || (fornitura == "E" && s.e) ||
                                      (fornitura == "A" && s.a) || (fornitura == "T" && s.T) ||
                                      !QStringList{"G", "E", "A", "T"}.contains(fornitura);
            const bool perLettura = conLettura ? s.flag_lettura : s.Flag_NON_Lettura;
            if (!perFornitura || !perLettura)
                continue;
        }
        voci << Voce{s.codice, s.Descrizione};
    }
    return voci;
}

QList<Voce> Allarmi(const QString &progressivo)
{
    QList<Voce> voci;
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs,
                              "SELECT DISTINCT allarmi FROM letture_view WHERE progressivo = ? AND allarmi <> ''",
                              {progressivo.toLongLong()})) {
        main_prg::ScriviLog("### Errore nel riempire la griglia segnalazioni del form_segnalazioni [ " +
                            MySql::UltimoErrore + " ]");
        return voci;
    }
    // DISTINCT drops only equal whole texts: rows "A, B" and "B,C" still repeat B, and give A, B,
    // C numbered 0, 1, 2.
    QStringList visti;
    for (; !rs.Eof(); rs.MoveNext())
        for (const QString &pezzo : rs.Txt("allarmi").split(',')) {
            const QString v = pezzo.trimmed();
            if (!v.isEmpty() && !visti.contains(v))
                visti << v;
        }
    for (int i = 0; i < visti.size(); ++i)
        voci << Voce{QString::number(i), visti[i]};
    return voci;
}

QString RispostaCodici(const QStringList &codici)
{
    // A lone "(" is not blank, so SlotDaRisposta does not take it for the answer that leaves the
    // slot as it was.
    if (codici.isEmpty())
        return "(";
    QStringList quotati;
    for (const QString &c : codici)
        quotati << Fuzioni::TraApici(c);
    return '(' + quotati.join(',') + ')';
}

QString RispostaAllarmi(const QStringList &valori)
{
    return valori.isEmpty() ? QStringLiteral("'") : Fuzioni::TraApici(valori.join('|'));
}

QString SlotDaRisposta(const QString &slot, const QString &risposta)
{
    if (risposta.trimmed().isEmpty())
        return slot;
    QString codice = risposta;
    // "('a')" becomes a, while "('a','b')" becomes a,b and is looked up as one code. The cancel
    // marker holds none of these characters, so it passes unchanged.
    codice.remove('(').remove(')').remove('\'');
    if (codice == Cancella)
        return {};
    return edita::TestoSegnalazione(main_prg::GetIndiceSegn(codice));
}

} // namespace segnalazioni
