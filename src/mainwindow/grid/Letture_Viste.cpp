/*
 * Builds the queries behind the main window's views: the plain readings list, the groupings by
 * address and the returns per terminal and day. definizioni() holds title, keys, order and extra
 * condition of each view, and InterrogazioneVista turns an entry into columns and a GROUP BY list.
 * Grouped queries leave `chiave` empty, as a group has no key of its own, so the model reads their
 * pages whole. StatoDelleSpedizioni works on a finished query and rewrites its columns, grouping
 * and condition, so it has to run after the query is built and before it is opened.
 */
#include "mainwindow/grid/Letture_Viste.h"
#include "mainwindow/grid/Griglia_Colonne.h"
#include "shared/readings/Letture_InSpedizione.h"
#include "shared/text/Fuzioni_Testo.h"

namespace letture {

namespace {

using griglia::Colonna;

// The width is given in characters: 7 become 7 * 135 + 150 = 1095 twips. Captions are read as
// UTF-8 for their accented letters.
Colonna colonna(const char *chiave, const char *titolo, int caratteri, const char *espressione = "",
                bool numerica = false)
{
    Colonna c;
    c.chiave = QString::fromLatin1(chiave);
    c.titolo = QString::fromUtf8(titolo);
    c.larghezza = griglia::Larghezza(caratteri);
    c.espressione = QString::fromLatin1(espressione);
    c.numerica = numerica;
    return c;
}

// The address keys of a grouped view: the grid key, its caption, its width and the readings column.
struct Chiave {
    const char *chiave;
    const char *titolo;
    int caratteri;
    const char *colonna;
    bool numerica;
};

const Chiave Indirizzo{"indirizzo", "Indirizzo", 30, "indirizzo", false};
const Chiave Civico{"civico", "Civico", 7, "civico", false};
const Chiave Localita{"localita", "Località", 20, "localita", false};
const Chiave Comune{"comune", "Comune", 20, "comune", false};
const Chiave Cap{"cap", "CAP", 7, "cap", false};
const Chiave Provincia{"provincia", "Prov.", 6, "provincia", false};
// Here the grid key differs from the readings column, as it does in Condominio: the SELECT renames
// the column, the order uses the key and the grouping uses the column.
const Chiave OrdVie{"ord_vie", "Ord. Vie", 8, "ordine_vie", true};
const Chiave Zona{"zona", "Zona", 7, "zona", true};
const Chiave Libro{"libro", "Libro", 7, "libro", true};
const Chiave Condominio{"condominio", "Condominio", 28, "comune_nuovo", false};

struct DefinizioneVista {
    const char *titolo;
    QList<Chiave> chiavi;
    const char *ordine;     // ORDER BY of the groups
    const char *condizione; // added to the filters' condition
};

// A view's number is its index here, so entries cannot be moved without the Vista constants.
// "Utenti" and "Rese" have no keys and serve for their titles only. In "Vie+Civici" the cast sorts
// house numbers by value, 2 before 10, and the plain civico after it separates 10 from 10/A.
const QList<DefinizioneVista> &definizioni()
{
    static const QList<DefinizioneVista> d = {
        {"Utenti", {}, "", ""},
        {"Vie+Civici",
         {Indirizzo, Civico, Localita, Comune, Cap, Provincia, OrdVie},
         "ord_vie, indirizzo, cast(civico as unsigned), civico, localita, comune, stato, carico",
         ""},
        {"Vie",
         {Indirizzo, Localita, Comune, Cap, Provincia, OrdVie},
         "ord_vie, indirizzo, localita, comune, stato, carico",
         ""},
        {"Località", {Localita, Comune, Cap, Provincia}, "localita, comune, cap, stato, carico", ""},
        {"Comuni", {Comune, Cap, Provincia}, "comune, cap, provincia, stato, carico", ""},
        {"CAP", {Cap, Provincia}, "cap, provincia, stato, carico", ""},
        {"Province", {Provincia}, "provincia, stato, carico", ""},
        {"Zona/Lib/Pag", {Zona, Libro}, "zona, libro, stato, carico", ""},
        {"Rese", {}, "", ""},
        {"Condomini",
         {Condominio, Comune, Cap, Provincia},
         "condominio, comune, cap, stato, carico",
         "comune_nuovo <> ''"},
    };
    return d;
}

// Readings returned per meter reader and day.
griglia::Interrogazione vistaRese(const QString &tabella, const QString &where)
{
    griglia::Interrogazione q;
    q.tabella = tabella;
    // A reading counts as "lette" when its text has at least one digit. A null text makes the
    // REGEXP null, which if() takes as false, so it falls under "non_lette" and the two sums
    // always add up to "tot": 7 and 3 for 10 readings.
    q.colonne = {colonna("term", "Term.", 7, "terminale", true), colonna("data_lettura", "Data", 11, "data_lettura"),
                 colonna("tot", "Restituite", 10, "count(*)", true),
                 colonna("lette", "Lette", 9, "sum(if(lettura REGEXP('[0-9]'), 1, 0))", true),
                 colonna("non_lette", "Non lette", 9, "sum(if(lettura REGEXP('[0-9]'), 0, 1))", true)};
    q.where = (where.isEmpty() ? QString() : where + " and ") +
              "stato in ('LET','SEL','SPE') and terminale > 0 and ifnull(data_lettura,'') <> ''";
    q.gruppo = "terminale, data_lettura";
    // The date is stored as day/month/year text, which would sort by day first; str_to_date sorts
    // it by time, newest first within each terminal.
    q.ordine = "term, str_to_date(data_lettura, '%d/%m/%Y') desc";
    return q;
}

} // namespace

QString TitoloVista(int vista)
{
    const auto &d = definizioni();
    return vista >= 0 && vista < d.size() ? QString::fromUtf8(d[vista].titolo) : QString();
}

bool VistaRaggruppata(int vista)
{
    return vista >= VistaVieCivici && vista <= VistaCondomini;
}

griglia::Interrogazione InterrogazioneVista(int vista, const QString &tabella, const QString &where)
{
    // Has to be tested before the grouped case: the entry of this view stands among the grouped
    // ones but has no keys or order.
    if (vista == VistaRese)
        return vistaRese(tabella, where);
    griglia::Interrogazione q;
    // A view that is not grouped gets a query without a table, which the model's VaiAPagina,
    // Aggiorna and Ordina refuse.
    if (!VistaRaggruppata(vista))
        return q;
    const DefinizioneVista &d = definizioni()[vista];
    q.tabella = tabella;
    q.colonne = {colonna("stato", "Stato", 6), colonna("carico", "Carico", 7, "", true),
                 colonna("term", "Term.", 6, "terminale", true)};
    // State, carico and terminal are part of every group, so one street gives several rows when
    // its readings differ in these.
    QStringList gruppo = {"stato", "carico", "terminale"};
    for (const Chiave &k : d.chiavi) {
        // Where key and column have the same name the expression stays empty and the plain name is
        // selected.
        const bool rinominata = qstrcmp(k.chiave, k.colonna) != 0;
        q.colonne << colonna(k.chiave, k.titolo, k.caratteri, rinominata ? k.colonna : "", k.numerica);
        gruppo << QString::fromLatin1(k.colonna);
    }
    q.colonne << colonna("tot", "Tot.", 7, "count(*)", true);
    q.gruppo = gruppo.join(", ");
    q.ordine = QString::fromLatin1(d.ordine);
    const QString extra = QString::fromLatin1(d.condizione);
    q.where = where;
    if (!extra.isEmpty())
        q.where = where.isEmpty() ? extra : where + " and " + extra;
    return q;
}

// sequenza closes the order so that rows equal in the other columns keep a steady sequence from
// page to page: "comune desc" becomes "comune desc, sequenza". An order that already mentions it
// is left alone.
griglia::Interrogazione InterrogazioneLetture(const QVector<griglia::Colonna> &colonne, const QString &tabella,
                                              const QString &where, const QString &ordine)
{
    griglia::Interrogazione q;
    q.tabella = tabella;
    q.colonne = colonne;
    q.where = where;
    QStringList o;
    if (!ordine.isEmpty())
        o << ordine;
    if (!ordine.contains("sequenza"))
        o << "sequenza";
    q.ordine = o.join(", ");
    // Without an id column the key stays empty and the model reads whole pages instead of keys.
    for (const griglia::Colonna &c : colonne)
        if (c.chiave == "id")
            q.chiave = "id"; // pages are read by the readings' ids
    return q;
}

// For a work order with a shipment under way, the state seen takes the place of the stored one
// wherever the query uses it. Other tables and work orders keep their query unchanged.
void StatoDelleSpedizioni(griglia::Interrogazione &q, const QString &numero)
{
    if (q.tabella != u"letture" || !letture_spedizione::InCorso(Fuzioni::Trim(numero).toLongLong()))
        return;
    const QString visto = letture_spedizione::StatoVisto();
    // The column keeps its key "stato", so callers still find it by that name. One that already
    // has an expression is not touched.
    for (griglia::Colonna &c : q.colonne)
        if (c.chiave == u"stato" && c.espressione.isEmpty())
            c.espressione = visto;
    // The grouping has to change with the column: in GROUP BY the name stato means the stored
    // value, and two stored states seen as the same one would give two rows with the same label.
    QStringList gruppo = q.gruppo.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    for (QString &g : gruppo)
        if (g == u"stato")
            g = visto;
    q.gruppo = gruppo.join(QStringLiteral(", "));
    for (const char *stato : {"SEL", "LET"}) {
        // Matches the exact text Condizione writes for the state filter. "stato = 'SEL'" becomes a
        // test for both stored states plus the state seen being SEL, so a reading stored as LET
        // but seen as SEL is found. Filters on other states, and the "stato in (...)" of the
        // returns view, do not match and stay.
        const QString filtro = QStringLiteral("stato = '%1'").arg(QLatin1String(stato));
        if (q.where.contains(filtro))
            q.where.replace(filtro,
                            QStringLiteral("stato in ('SEL','LET') and %1 = '%2'").arg(visto, QLatin1String(stato)));
    }
}

} // namespace letture
