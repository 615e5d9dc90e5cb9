/*
 * Reads a street's current zone, book and page from the scratch table, checks typed replacements,
 * words the confirmation question and writes the new values. The values read first serve again as
 * the condition of the final update, so the caller has to keep them until CambiaZonaLibroPagina
 * runs.
 */
#include "addresses/Ordinamento_ZonaLibro.h"

#include "addresses/Ordinamento_Aree.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

#include <limits>

namespace ordinamento {

// The reading with the lowest id stands for the whole street. False with an empty `errore` means
// that no row matched; false with a text means that the read failed.
bool LeggiZonaLibroPagina(const QString &via, qint64 indice, ZonaLibroPagina &attuale, QString &errore)
{
    errore.clear();
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "SELECT zona, libro, pagina FROM " + TipoDi(Finestra::ZoneLibri).tabella +
                           " WHERE indirizzo=? AND ordine_vie=? ORDER BY id LIMIT 1",
                       {via, indice}, "CambioZonaLibroPagina")) {
        errore = MySql::UltimoErrore;
        return false;
    }
    if (rs.Eof())
        return false;
    attuale = {rs.TxtNum("zona").toLongLong(), rs.TxtNum("libro").toLongLong(), rs.TxtNum("pagina").toLongLong()};
    return true;
}

bool LeggiValoreZona(const QString &testo, qint64 &valore)
{
    const QString t = testo.trimmed();
    if (!Fuzioni::IsIntero(t))
        return false;
    // 2147483647 is the highest value accepted; `valore` is not touched on a refusal.
    const qint64 n = t.toLongLong();
    // The columns are signed 32-bit integers: a larger value would fail the statement.
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return false;
    valore = n;
    return true;
}

QString DomandaCambio(const QString &via, const ZonaLibroPagina &attuale, const ZonaLibroPagina &nuovo)
{
    const auto valori = [](const ZonaLibroPagina &z) {
        return "Zona=" + QString::number(z.zona) + " Libro=" + QString::number(z.libro) +
               " Pagina=" + QString::number(z.pagina);
    };
    return "Attenzione! Si vuole procedere alla sostituzione dei valori: \n" + valori(attuale) +
           "\ncon i nuovi valori di: \n" + valori(nuovo) + "\nAppartenenti alla via: " + via +
           "\nSi intende procedere?";
}

// Rows at this index whose zone, book or page differ from `attuale` are left alone. The changed
// rows also leave the street order, as both order columns go to 0. When nothing matches, the
// result is still a success, with `cambiate` at 0.
esiti::Esito CambiaZonaLibroPagina(const QString &via, qint64 indice, const ZonaLibroPagina &attuale,
                                   const ZonaLibroPagina &nuovo, qint64 &cambiate)
{
    cambiate = 0;
    const QString sql = "UPDATE " + TipoDi(Finestra::ZoneLibri).tabella +
                        " SET ordine_vie=0, ordine_civici=0, zona=?, libro=?, pagina=? "
                        "WHERE zona=? AND libro=? AND pagina=? AND ordine_vie=?";
    const QVariantList valori{nuovo.zona,    nuovo.libro,    nuovo.pagina, attuale.zona,
                              attuale.libro, attuale.pagina, indice};
    QString scritta;
    // The filled-in text is made for the log; the statement itself runs with bound values. It is
    // logged before the run, so a failing attempt leaves a trace too.
    MySql::SostituisciParametri(sql, valori, scritta);
    main_prg::ScriviLog("Cambio zona libro pagina da funzione ordinamento_utenti_da_zonalibro con query: " + scritta);
    if (MySql::Esegui(1, sql, valori, "CambioZonaLibroPagina")) {
        cambiate = MySql::RigheModificate;
        return esiti::Esito::Riuscito();
    }
    main_prg::ScriviLog("### CAMBIO ZONA LIBRO PAGINA da ordinamento da zona libro pagina query che ha dato errore: " +
                        scritta);
    return esiti::Esito::Errore("#", "CAMBIO Zona Libro Pagina ",
                                "Errore imprevisto durante il cambio della zona, libro e pagina sulla via ordinata [" +
                                    via + "]  errore: [" + MySql::UltimoErrore + "]");
}

} // namespace ordinamento
