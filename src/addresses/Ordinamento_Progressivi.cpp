/*
 * Holds one street's instruction sequence in memory and saves the rows whose index differs from
 * the loaded one. LeggiProgressivi fills the list, SpostaProgressivo or an index parsed by
 * LeggiProgressivo changes `nuovo`, and the gap between `nuovo` and `precedente` is the sole
 * record of a change. ApplicaProgressivi does not repeat the checks of ControllaProgressivi, so
 * the caller has to run them first.
 */
#include "addresses/Ordinamento_Progressivi.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ordinamento {

bool LeggiProgressivi(qint64 indice, const Filtro &aree, QVector<RigaProgressivo> &righe, QString &errore)
{
    righe.clear();
    QVariantList valori{indice};
    // The street index fills the first placeholder and the area values follow, in the order in
    // which the statement names them.
    valori += aree.valori;
    MySql::Recordset rs;
    // The id last: readings alike in every key keep one order from load to load.
    if (!MySql::Esegui(1, rs,
                       "SELECT id, progressivo_istruzione, indirizzo, civico, barrato, scala, piano, interno FROM " +
                           TipoDi(Finestra::ZoneLibri).tabella + " WHERE ordine_vie=? " + aree.sql +
                           " ORDER BY ordine_vie, ordine_civici, progressivo_istruzione, id",
                       valori, "CaricaProgressivi")) {
        errore = MySql::UltimoErrore;
        return false;
    }
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        RigaProgressivo r;
        // Both start equal, so a freshly loaded row does not count as changed.
        r.nuovo = r.precedente = rs.TxtNum("progressivo_istruzione");
        r.via = rs.Txt("indirizzo").trimmed();
        r.civico = rs.Txt("civico").trimmed();
        r.barrato = rs.Txt("barrato").trimmed();
        r.scala = rs.Txt("scala").trimmed();
        r.piano = rs.Txt("piano").trimmed();
        r.interno = rs.Txt("interno").trimmed();
        r.id = rs.Field("id").toLongLong();
        righe << r;
    }
    return true;
}

bool SpostaProgressivo(QVector<RigaProgressivo> &righe, int riga, bool giu)
{
    const int altra = giu ? riga + 1 : riga - 1;
    // The bounds come before the numeric test, which would otherwise index outside the list.
    if (righe.size() < 2 || riga < 0 || riga >= righe.size() || altra < 0 || altra >= righe.size() ||
        !Fuzioni::IsNumeric(righe[riga].precedente))
        return false;
    // The reading moves; the index its place will give stays.
    std::swap(righe[riga].nuovo, righe[altra].nuovo);
    // With A at 10 above B at 20, the first swap gives A 20 and B 10, and this one puts B on top:
    // the places still read 10, 20, and both readings now count as changed.
    std::swap(righe[riga], righe[altra]);
    return true;
}

bool LeggiProgressivo(const QString &testo, qint64 &indice)
{
    bool ok = false;
    const double v = Fuzioni::ValoreNumerico(testo, &ok);
    if (!ok)
        return false;
    const double arrotondato = std::nearbyint(v); // the default rounding: a half to the even neighbour
    // The range is tested after rounding: -0.4 becomes 0 and passes, 2.5 gives 2, and 4294967295.6
    // becomes 4294967296 and is refused. A refusal leaves `indice` as it was.
    if (arrotondato < 0 || arrotondato > 4294967295.0)
        return false;
    indice = qint64(arrotondato);
    return true;
}

bool Cambiata(const RigaProgressivo &r)
{
    // The comparison is on text, so "07" against "7" is a change.
    return r.nuovo != r.precedente;
}

esiti::Esito ControllaProgressivi(const QVector<RigaProgressivo> &righe, const QString &viaScelta,
                                  const QString &viaLista)
{
    // This has to come first: none_of is true for an empty list, which would then get the message
    // about missing changes.
    if (righe.isEmpty())
        return esiti::Esito::Errore("", "Ordinamento",
                                    "La griglia dei progressivi è vuota effettuare un filtro su una via ordinata!");
    if (std::none_of(righe.begin(), righe.end(), Cambiata))
        return esiti::Esito::Errore("", "Ordinamento",
                                    "Non sono state effettuate modifiche sulla griglia, nessun salvataggio sarò "
                                    "effettuato sui progressivi!");
    if (!viaScelta.isEmpty() && viaScelta != viaLista)
        return esiti::Esito::Errore("!", "Ordinamento",
                                    "ATTENZIONE non è possibile aggiornare la griglia dei progressivi perchè è stata "
                                    "selezionata una via ordinata differente: \n" +
                                        viaScelta + "\nRispetto alla via: \n" + viaLista);
    return esiti::Esito::Riuscito();
}

esiti::Esito ApplicaProgressivi(const QVector<RigaProgressivo> &righe, qint64 indice, qint64 &scritte)
{
    scritte = 0;
    const QString tabella = TipoDi(Finestra::ZoneLibri).tabella;
    MySql::Transazione tr(1);
    bool ok = tr.Ok();
    for (const RigaProgressivo &r : righe) {
        // Also leaves at once when the transaction could not be opened.
        if (!ok)
            break;
        if (!Cambiata(r))
            continue;
        main_prg::ScriviLog(
            "Modifica griglia progressivvi con query: update " + tabella + " set progressivo_istruzione=" + r.nuovo +
            " where ordine_vie = " + QString::number(indice) + " and progressivo_istruzione = " + r.precedente);
        // By id: alike readings would otherwise be found again after an earlier row changed them.
        ok = MySql::Esegui(1, "UPDATE " + tabella + " SET progressivo_istruzione=? WHERE id=? AND ordine_vie=?",
                           {r.nuovo.toLongLong(), r.id, indice}, "ApplicaProgressivi");
        // RigheModificate belongs to the latest statement, so it is added up before the next row
        // runs.
        scritte += ok ? MySql::RigheModificate : 0;
    }
    if (ok && tr.Commit())
        return esiti::Esito::Riuscito();
    // Rows counted before the failure were not committed, so the count goes back to 0.
    scritte = 0;
    return esiti::Esito::Errore("#", "Ordinamento",
                                "Errore imprevisto durante l'aggiornamento dei progressivi [ " + MySql::UltimoErrore +
                                    " ]");
}

} // namespace ordinamento
