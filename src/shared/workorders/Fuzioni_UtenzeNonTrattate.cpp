/*
 * Closes readings that were never handled, by setting them to 'LET' with a date typed by the
 * operator and a fixed time of 12:00. The selected ids, the chosen target and `modo` are turned
 * into one condition text, which first counts the readings and then drives the update. Two
 * confirmations and the date request stand around that count, and nothing is written before the
 * final statement.
 */
#include "shared/workorders/Fuzioni_UtenzeNonTrattate.h"

#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Input.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Messaggi.h"

namespace Fuzioni {

namespace {

const QString titolo = QStringLiteral("Chiusura Utenze NON TRATTATE");

// Returns false so that a caller can show the reason and leave in one statement.
bool annulla(const QString &tipo, const QString &testo)
{
    main_prg::MostraMessaggio(tipo, titolo, testo);
    return false;
}

// One possible target; an empty `testo` adds nothing to the condition.
struct Filtro {
    const char *colonna;
    QString testo;
};

} // namespace

bool ChiudiUtenzeNonTrattate(int modo, const SelezioneRange &selezione, const std::function<int()> &scegliTarget)
{
    // Both arrays follow the same order, which is also that of the target numbers 1 to 3, so the
    // three must change together.
    const QStringList *liste[] = {&selezione.lavorazioni, &selezione.file, &selezione.carichi};
    Filtro filtri[] = {{"progressivo", {}}, {"indice_file", {}}, {"carico", {}}};
    int selezionate = 0;
    for (int k = 0; k < 3; ++k) {
        if (liste[k]->isEmpty())
            continue;
        ++selezionate;
        QString ids;
        if (!ListaIdIntere(*liste[k], ids))
            return annulla("!", "Selezione non valida: gli identificativi selezionati devono essere numeri interi. "
                                "Processo annullato");
        // Ids 7 and 9 in the list of loads give " and carico in (7,9) ".
        filtri[k].testo = QString(" and %1 in (%2) ").arg(filtri[k].colonna, ids);
    }
    if (selezionate == 0)
        return annulla("!", "Prego selezionare almeno un carico o un file o una lavorazione (e possibile effettuare "
                            "anche selezioni multiple)");
    if (selezionate > 1) {
        // With no callback the choice is 0, which is treated like no choice and ends the process.
        const int scelta = scegliTarget ? scegliTarget() : 0;
        if (scelta < 1 || scelta > 3)
            return annulla("!", "Non è stato scelto un target. Processo annullato");
        // Choices count from 1 and the array from 0: choice 2 keeps filtri[1] and clears the other
        // two.
        for (int k = 0; k < 3; ++k)
            if (k != scelta - 1)
                filtri[k].testo.clear();
    }
    if (!main_prg::MostraMessaggio("?", titolo,
                                   "Attenzione! Processo potenzialmente dannoso. Si intende procedere? Se si sceglie "
                                   "SI verrà poi chiesta una conferma finale"))
        return annulla("!", "Processo annullato");

    QString accessibilita, stati;
    // Modes 1 and 3 also filter on `acc`. Modes 1 and 2 take four states, 3 and 4 only 'NUL';
    // another value adds neither condition.
    if (modo == 1 || modo == 3)
        accessibilita = " and acc in ('N','P') ";
    if (modo == 1 || modo == 2)
        stati = " and stato in ('NUL','ASS','CAR','RIS') ";
    else if (modo == 3 || modo == 4)
        stati = " and stato in ('NUL') ";
    const QString condizione = "where not stato in ('LET','SPE') " + filtri[0].testo + filtri[1].testo +
                               filtri[2].testo + accessibilita + stati;

    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs, "select count(*) as tot, appalto_id from letture " + condizione))
        return annulla("#", "Errore nel contare le utenze NON TRATTATE. Processo Annullato");
    // A count without grouping returns a row even when nothing matches, so the empty case shows up
    // as "0".
    const QString tot = rs.TxtNum("tot");
    if (rs.Eof() || tot == "0")
        return annulla("!", "Spiacenti, ma non ci sono utenze NON TRATTATE tra quelle selezionate");
    if (!main_prg::MostraMessaggio("?", "",
                                   "Attenzione! Se si procede verranno chiuse come Cartoline o Non Trovate " + tot +
                                       " Utenze. Si intende procedere?"))
        return annulla("!", "Processo annullato");

    const QDate data =
        ValoreData(ChiediInput("DATA", "Data di lettura", "Inserire la data di lettura fittizzia per le chiusure", {}));
    if (!data.isValid())
        return annulla("!", "Data non valida. Processo annullato");

    // The condition is built at run time: the date goes into the text quoted.
    if (!MySql::Esegui(1,
                       "update letture set stato='LET', data_lettura=" + TraApici(data.toString("dd/MM/yyyy")) +
                           ", ora_lettura='12:00:00' " + condizione,
                       {}, "nel chiudere le utenze NON TRATTATE"))
        return annulla("#", "Errore nell'aprire le utenze NON TRATTATE. Processo Annullato");
    // Reports the rows the update changed, not `tot`, since the readings may have changed while
    // the boxes were open.
    main_prg::MostraMessaggio(
        "", titolo, "Processo concluso con successo. Chiuse " + QString::number(MySql::RigheModificate) + " utenze");
    return true;
}

} // namespace Fuzioni
