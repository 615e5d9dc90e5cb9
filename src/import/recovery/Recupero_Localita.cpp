// The locality that one client joins to the end of the address after a dash ("VIA ROMA 5 - PADOVA")
// moved into its own column, for every reading of the work order, in one statement.

#include "import/recovery/Recupero_Passi.h"
#include "import/recovery/Recupero_Regole.h"
#include "import/sidefiles/File_Ente.h"
#include "startup/MySql.h"

namespace recupero::regole {

EsitoChiave LocalitaDaIndirizzo(const Contesto &c, Contatori &)
{
    // Both values come from the address as it was: the locality is set first, from the text after the
    // last dash; an address that ends with its dash keeps its locality rather than losing it.
    const QString dopo = "substring_index(indirizzo, '-', -1)";
    const QString sql = "update letture set localita = " + dopo +
                        ", indirizzo = trim(left(indirizzo, char_length(indirizzo) - char_length(" + dopo +
                        ") - 1)) where progressivo = ? and indirizzo like '%-%' and trim(" + dopo + ") <> ''";
    if (!MySql::Esegui(1, sql, {c.lavorazione.trimmed().toLongLong()}, "nella separazione della località"))
        return EsitoChiave::Guasto(MySql::UltimoErrore);
    EsitoChiave e;
    e.modificate = MySql::RigheModificate;
    if (e.modificate > 0)
        e.Rapporto("!", "Indirizzi aggiornati",
                   "Sono stati aggiornati " + QString::number(e.modificate) +
                       " indirizzi e località sulla lavorazione con progressivo: " + c.lavorazione);
    else
        e.Rapporto("!", "Nessun indirizzo/località aggiornata ",
                   "Spiacente! Non si sono trovati utenti su cui effettuare un aggiornamento sulla lavorazione: " +
                       c.lavorazione);
    file_ente::LogUtente("Aggiornamento separa località da indirizzo su ACQUE TORSIE per la lav. " + c.lavorazione,
                         c.lavorazione);
    return e;
}

} // namespace recupero::regole
