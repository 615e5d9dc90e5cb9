/*
 * Builds and shows two multiple-choice pickers, one for note codes and one for clients. A compose
 * step turns the target key into title, prompt and entries read from the database; the matching
 * choose step hands them to ui::chooseMany and cuts the ticked entries back to codes or ids joined
 * by commas. The entries are plain text, so the separator written while composing is the one the
 * answer is cut at: change both together. A failed read is logged and leaves the list empty, and
 * the window is still shown.
 */
#include "shared/windows/main_prg_Scelte.h"

#include "platform/UiPort.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Scelte_Dati.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <algorithm>

namespace main_prg {

namespace {

const QString titoloTerzoPassaggio = QStringLiteral("Selezione segnalazioni per il terzo passaggio (delibera 218)");

struct IstruzioneLista {
    QString titolo;
    QString sql;
    bool perCliente = true; // the statement takes the client id
};

// The note-code statement of a target for the contract's client; an empty statement when the
// installation and client have none.
IstruzioneLista istruzioneSegnalazioni(const QString &chiave, const scelte::Contratto &c)
{
    // Only the client name is upper-cased; Azienda is compared exactly as it is stored.
    const QString cliente = c.ente.toUpper();
    const QString base = "select codice, descrizione from segnalazioni where ";
    if (chiave == "SEGNALAZIONI_NON_LETTURE") {
        if (cliente == "LOPU2018" && Azienda == "DORVASCO_LOPU")
            return {titoloTerzoPassaggio, base + "flag_non_lettura=1 and ente_id= ?"};
        if (cliente == "ACQUETORSIE" && Azienda == "BASE")
            return {titoloTerzoPassaggio, base + "codice in ('01U','02A','02F','02U','03A','03U') and ente_id= ?"};
        if (cliente == "ACQUE_GAMBRUZI_2020" && Azienda == "BASE")
            return {titoloTerzoPassaggio, base + "codice in ('43','11','15','10') and ente_id= ?"};
        // These installations get the flagged codes whatever the client is called; the client
        // still narrows the rows through its id.
        if (Azienda == "XZ_TEST" || Azienda == "XZ" || Azienda == "XZ_PROD")
            return {"Selezione segnalazioni per contrassegnare utenze in una lavorazione",
                    base + "flag_non_lettura=1 and ente_id= ?"};
    } else if (chiave == "SEGNALAZIONI" && (Azienda == "CUVELSTO2000_TEST" || Azienda == "CUVELSTO2000")) {
        // The client id is fixed in the text, so there is no placeholder and false keeps the
        // parameter list empty to match.
        return {"Selezione segnalazioni di lettura per contrassegnare utenze in una lavorazione", base + "ente_id= 1",
                false};
    }
    return {};
}

void erroreLista(const QString &formato, const QString &target)
{
    ScriviLog(formato + target + " ] [ " +
              (MySql::UltimoErrore.isEmpty() ? "lettura non riuscita" : MySql::UltimoErrore) + " ]");
}

// The client id of a client entry "name - id": the text after its last "-", trimmed.
QString idCliente(const QString &voce)
{
    // Cutting at the last "-" lets a name contain dashes: "Acque-Nord - 12" gives "12". Without a
    // dash lastIndexOf returns -1, so mid(0) keeps the whole text.
    return Fuzioni::Trim(voce.mid(voce.lastIndexOf('-') + 1));
}

// Sorts first because std::unique drops only neighbouring duplicates: {1, 3, 1} becomes {3, 1, 1},
// then {3, 1}.
QList<int> decrescenti(QList<int> indici)
{
    std::sort(indici.begin(), indici.end(), std::greater<int>());
    indici.erase(std::unique(indici.begin(), indici.end()), indici.end());
    return indici;
}

} // namespace

ListaScelta ComponiLista(const QString &target, int appaltoId)
{
    ListaScelta l;
    const QString chiave = target.toUpper();
    if (chiave != "SEGNALAZIONI_NON_LETTURE" && chiave != "SEGNALAZIONI")
        return l;
    scelte::Contratto c;
    // The contract is read only for the key whose statement depends on the client; for
    // SEGNALAZIONI it stays default-constructed.
    if (chiave == "SEGNALAZIONI_NON_LETTURE" && !scelte::LeggiContratto(appaltoId, c)) {
        erroreLista("### Errore nel generare la lista con target [ ", target);
        return l;
    }
    const IstruzioneLista istr = istruzioneSegnalazioni(chiave, c);
    // Returning before the title is set leaves the "..." defaults of ListaScelta in place.
    if (istr.sql.isEmpty())
        return l;
    l.titolo = istr.titolo;
    l.testo = "Segnalazioni:";
    if (!MySql::ApriConnessione(1))
        return l;
    // The note codes live in the main database.
    MySql::Recordset rs;
    const QVariantList parametri = istr.perCliente ? QVariantList{c.enteId} : QVariantList{};
    if (!MySql::ApriRecordset(0, rs, istr.sql, parametri)) {
        erroreLista("### Errore nel generare la lista con target [ ", target);
        return l;
    }
    for (; !rs.Eof(); rs.MoveNext())
        l.voci << rs.Txt("codice") + "  |  " + rs.Txt("descrizione");
    return l;
}

QString ScegliDaLista(const QString &target, const QString &selezionato, int appaltoId)
{
    const ListaScelta l = ComponiLista(target, appaltoId);
    const ui::Answer a = ui::chooseMany(l.titolo, l.voci, l.testo, {}, "frmImputLista");
    // Closing is tested before the missing acceptance, so the close box keeps the earlier value
    // while a cancel empties it.
    if (a.closed)
        return selezionato;
    if (!a.accepted)
        return {};
    // Quoted as literals: the answer goes into the callers' IN lists.
    QStringList codici;
    // The range check protects voci.at(), which must not get an index outside the list. With
    // entries 01U, 02A and 03A and indexes 0 and 2, the quoted 03A comes first, then 01U.
    for (int i : decrescenti(a.indexes))
        if (i >= 0 && i < l.voci.size())
            codici << Fuzioni::TraApici(Fuzioni::Trim(Fuzioni::PrimaDi(l.voci.at(i), "|")));
    return codici.join(',');
}

ListaScelta ComponiListbox(const QString &target, const QString &selezionato)
{
    ListaScelta l;
    if (target.toUpper() != "ENTI")
        return l;
    l.titolo = "Elenco degli enti";
    l.testo = "Scegliere gli enti. Usa tasto ctrl per scelta multipla mentre il tasto Resetta svuota il campo.";
    const scelte::FiltroEnti f = scelte::EntiUtente();
    // An active filter without ids lets no client through; stopping here also avoids an empty "in
    // ()", which is not valid SQL.
    if (!MySql::ApriConnessione(0) || (f.attivo && f.id.isEmpty()))
        return l;
    // Only the number of ids shapes the statement; the ids themselves are passed as parameters.
    const QString dove = f.attivo ? " where ente_id in (" + scelte::Segnaposti(f.id.size()) + ")" : QString();
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(0, rs, "select * from ente" + dove + " order by ente_nome asc", scelte::Valori(f.id))) {
        erroreLista("### Errore nel generare il combo con target [ ", target);
        return l;
    }
    for (; !rs.Eof(); rs.MoveNext())
        l.voci << rs.Txt("ente_nome") + " - " + rs.Txt("ente_id");
    if (selezionato.isEmpty())
        return l;
    // Parts are compared as exact text, so they must be bare ids without spaces. Ids that are no
    // longer in the list are dropped, and the contains test keeps a repeated id from being marked
    // twice.
    for (const QString &parte : selezionato.split(','))
        for (int i = 0; i < l.voci.size(); ++i)
            if (idCliente(l.voci.at(i)) == parte && !l.selezionate.contains(i))
                l.selezionate << i;
    // The indexes were collected in the order of `selezionato`; sorting puts them in list order.
    std::sort(l.selezionate.begin(), l.selezionate.end());
    return l;
}

QString ScegliDaListbox(const QString &target, const QString &selezionato)
{
    const ListaScelta l = ComponiListbox(target, selezionato);
    const ui::Answer a = ui::chooseMany(l.titolo, l.voci, l.testo, l.selezionate, "frmListbox");
    // Cancelling needs its own marker because "" is already a valid answer here, given when the
    // user accepts with nothing chosen.
    if (!a.accepted || a.closed)
        return ListboxAnnullato;
    QStringList id;
    // Unlike the note codes these ids stay unquoted, so the result can be passed back as
    // `selezionato` the next time.
    for (int i : decrescenti(a.indexes))
        if (i >= 0 && i < l.voci.size())
            id << idCliente(l.voci.at(i));
    return id.join(',');
}

} // namespace main_prg
