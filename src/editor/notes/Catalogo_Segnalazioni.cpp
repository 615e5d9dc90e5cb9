/*
 * Keeps the catalogue of reading codes of one client and branch: lists it, adds, edits and deletes
 * entries, and sets single cells. One fixed column list drives both reading and cell editing:
 * Righe builds its cells in that order, and ImpostaCella uses the column's type to decide whether
 * and how a value is accepted. Input is checked before any statement runs, and the outcome of each
 * write goes through fatto, which also empties the cached codes shared with the rest of the
 * program.
 */
#include "editor/notes/Catalogo_Segnalazioni.h"

#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"

namespace catalogo {

// The second text is the key: the database column name, used both to read a cell and to build the
// update. The first is only a title and may repeat, as "A" does for a and flag_A. Moving an entry
// moves the matching cell in every row from Righe, so code that holds a fixed index has to follow.
const QList<Colonna> &Colonne()
{
    static const QList<Colonna> c = {
        {"id", "id", Tipo::Nascosta},
        {"appalto_id", "ente_id", Tipo::Nascosta},
        {"sede_id", "sede_id", Tipo::Nascosta},
        {"cod", "codice", Tipo::Codice},
        {"descrizione", "descrizione", Tipo::Codice},
        {"G", "g", Tipo::Flag},
        {"E", "e", Tipo::Flag},
        {"A", "a", Tipo::Flag},
        {"T", "T", Tipo::Flag},
        {"lett", "flag_lettura", Tipo::Flag},
        {"nolet", "Flag_NON_Lettura", Tipo::Flag},
        {"foto", "flag_foto", Tipo::Flag},
        {"mat", "flag_matricola", Tipo::Flag},
        {"cifre", "flag_cifre", Tipo::Flag},
        {"nota", "flag_nota", Tipo::Flag},
        {"ind", "flag_indirizzo", Tipo::Flag},
        {"civ", "flag_civico", Tipo::Flag},
        {"causa", "flag_causa", Tipo::Flag},
        {"ubic", "flag_ubicazione", Tipo::Flag},
        {"cart", "flag_cartolina", Tipo::Flag},
        {"no autolett", "flag_no_autolettura", Tipo::Flag},
        {"flag_autolettura", "flag_autolettura", Tipo::Flag},
        {"flag_non_trovato", "flag_non_trovato", Tipo::Flag},
        {"A", "flag_A", Tipo::Flag},
        {"N", "flag_N", Tipo::Flag},
        {"P", "flag_P", Tipo::Flag},
        {"AccNoLet", "flag_AccNoLet", Tipo::Flag},
        {"LettInNote", "lettura_in_note", Tipo::Modello},
        {"CifreInNote", "cifre_in_note", Tipo::Modello},
        {"IndInNote", "indirizzo_in_note", Tipo::Modello},
        {"CivInNote", "civico_in_note", Tipo::Testo},
        {"MatInNote", "matricola_in_note", Tipo::Testo},
        {"priorita_out", "priorita_out", Tipo::Numero},
        {"flag_consumo", "Flag_consumo", Tipo::Testo},
        {"lettura_a_zero", "lettura_a_zero", Tipo::Flag},
        {"ordine", "ordine", Tipo::Nascosta},
    };
    return c;
}

// Matches the key, not the title, and ignores case: "CODICE" gives 3, while "cod" gives -1. No two
// keys in the list may therefore differ only by case.
int IndiceColonna(const QString &chiave)
{
    const QList<Colonna> &c = Colonne();
    for (int i = 0; i < c.size(); ++i)
        if (chiave.compare(QLatin1String(c[i].chiave), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList Enti()
{
    // A failed query yields an empty list, just as an empty table does.
    QStringList voci;
    MySql::Recordset rs;
    if (MySql::Esegui(0, rs, "select * from ente order by ente_nome asc", {}, "CaricaEnti"))
        for (; !rs.Eof(); rs.MoveNext())
            voci << Fuzioni::RiempiCampo(rs.Txt("ente_id"), "SS", 5) + " - " + rs.Txt("ente_nome");
    return voci;
}

// Returns one list per code, with cells in the order of Colonne(). maxOrdine may be null;
// otherwise it receives 0 when there are no rows.
QList<QStringList> Righe(int ente, int sede, int *maxOrdine)
{
    QList<QStringList> righe;
    int massimo = 0;
    MySql::Recordset rs;
    if (MySql::Esegui(0, rs, "select * from segnalazioni where sede_id=? and ente_id=? order by ordine asc",
                      {sede, ente}, "ApriSegnalazioni"))
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList r;
            for (const Colonna &c : Colonne()) {
                const QString chiave = QString::fromLatin1(c.chiave);
                const bool testo = c.tipo == Tipo::Codice || c.tipo == Tipo::Testo || c.tipo == Tipo::Modello;
                r << (testo ? rs.Txt(chiave) : rs.TxtNum(chiave));
            }
            // Rows arrive by rising ordine, so the last one read holds the highest: 1, 2, 7 leaves
            // 7. Changing the sort of the query would break this.
            massimo = rs.TxtNum("ordine").toInt();
            righe << r;
        }
    if (maxOrdine)
        *maxOrdine = massimo;
    return righe;
}

namespace {

// Common end of every write. The cache is emptied even when the statement failed. The text passed
// in must end with an open "[ ", because the database error and the closing bracket are added
// here.
esiti::Esito fatto(bool ok, const QString &titolo, const QString &testo)
{
    // Every window that shows codes reads the catalogue again.
    PARAMETRIZZAZIONI_ENTI::SvuotaSegnalazioni();
    return ok ? esiti::Esito::Riuscito() : esiti::Esito::Errore("#", titolo, testo + MySql::UltimoErrore + " ]");
}

} // namespace

esiti::Esito Aggiungi(int ente, int sede, const QString &codice, const QString &descrizione, int ordine)
{
    // Blank input is refused with "!" before the database is touched, while "#" marks an operation
    // that failed. Spaces alone count as blank, and the outer ones are dropped on saving.
    if (codice.trimmed().isEmpty())
        return esiti::Esito::Errore("!", "Codice mancante",
                                    "Prego specificare un codice per la nuova segnalazione da inserire");
    if (descrizione.trimmed().isEmpty())
        return esiti::Esito::Errore("!", "Descrizione mancante",
                                    "Prego specificare un descrizione per la nuova segnalazione da inserire");
    const bool ok =
        MySql::Esegui(0,
                      "insert into segnalazioni (ente_id, sede_id, codice, descrizione, ordine) values "
                      "(?, ?, ?, ?, ?)",
                      {ente, sede, codice.trimmed(), descrizione.trimmed(), ordine}, "AggiungiSegnalazione");
    return fatto(ok, "Aggiunta nuova segnalazione", "Errore imprevisto nell'aggiungere una nuova segnalazione [ ");
}

esiti::Esito Modifica(qint64 id, const QString &codice, const QString &descrizione)
{
    // Codice and descrizione change only together and only here; ImpostaCella refuses both
    // columns, so these blank checks cannot be bypassed through a cell edit.
    if (codice.trimmed().isEmpty())
        return esiti::Esito::Errore("!", "Codice mancante", "Prego specificare un codice ");
    if (descrizione.trimmed().isEmpty())
        return esiti::Esito::Errore("!", "Descrizione mancante", "Prego specificare una descrizione ");
    const bool ok = MySql::Esegui(0, "update segnalazioni set codice=?, descrizione=? where id=?",
                                  {codice.trimmed(), descrizione.trimmed(), id}, "ModificaSegnalazione");
    return fatto(ok, "Modifica segnalazione", "Errore imprevisto nell'aggiornare una nuova segnalazione [ ");
}

esiti::Esito Elimina(qint64 id, const QString &codice)
{
    // Both id and codice must match, so an entry whose code was changed after the caller read it
    // is not deleted.
    const bool ok =
        MySql::Esegui(0, "delete from segnalazioni where id=? and codice=?", {id, codice}, "Elimina_Segnalazione");
    return fatto(ok, "Eliminazione Segnalazione", "Errore imprevisto durante l'eliminazione di una segnalazione [ ");
}

esiti::Esito ImpostaCella(qint64 id, int ente, int sede, const QString &chiave, const QString &valore)
{
    const int i = IndiceColonna(chiave);
    // The index test has to come first, since an unknown key gives -1 and must not reach the list.
    // Hidden columns are refused as well, which keeps ids, owner and ordine out of reach of cell
    // edits.
    if (i < 0 || Colonne()[i].tipo == Tipo::Nascosta || Colonne()[i].tipo == Tipo::Codice)
        return esiti::Esito::Errore("#", "Modifica flag",
                                    "Errore durante una modifica flag segnalazione [ colonna " + chiave + " ]");
    const Colonna &c = Colonne()[i];
    // Text and template values are stored exactly as given, without trimming; the branches below
    // replace v only for numbers and flags.
    QVariant v = valore;
    // An empty template is allowed and clears the cell. Otherwise a ? is required: "MAT: ?" passes
    // and "MAT" is refused.
    if (c.tipo == Tipo::Modello && !valore.isEmpty() && !valore.contains('?'))
        return esiti::Esito::Errore(
            "!", "Campo in note",
            "Attenzione! Non hai specificato il carattere ? che indica la posizione dove mettere il campo in note "
            "(es: CIV[?] oppure MAT: ? oppure solo ?)");
    if (c.tipo == Tipo::Numero) {
        // A priority is a whole number 0..999; anything else counts as 0.
        const int n = Fuzioni::IsIntero(valore.trimmed()) ? valore.trimmed().toInt() : 0;
        // Values out of range are not clamped to the nearest limit: "1000" stores 0, not 999, and
        // "-1" stores 0 too.
        v = n >= 0 && n <= 999 ? n : 0;
    }
    // Only the exact text "1" sets a flag; "", "true" or " 1" store 0.
    if (c.tipo == Tipo::Flag)
        v = valore == "1" ? 1 : 0;
    // The column name comes from the fixed list above, never from the caller's text.
    const bool ok = MySql::Esegui(
        0, "update segnalazioni set " + QString::fromLatin1(c.chiave) + "=? where id=? and ente_id=? and sede_id=?",
        {v, id, ente, sede}, "Modifica flag segnalazione");
    return fatto(ok, "Modifica flag", "Errore durante una modifica flag segnalazione [ ");
}

} // namespace catalogo
