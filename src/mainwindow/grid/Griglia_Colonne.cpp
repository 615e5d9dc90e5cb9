/*
 * Decides which columns a readings grid shows, with their captions, widths and number flags.
 * ColonneSchema combines a saved choice of fields with the columns the table really has; captions
 * and widths come from a fixed list, with fallbacks based on the column name. Table structures
 * come from the database catalogue and stay in one shared cache, which DimenticaColonne empties.
 * The column checks use that same cache, and ColonnaPresente alone keeps a failed read apart from
 * a missing column.
 */
#include "mainwindow/grid/Griglia_Colonne.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

#include <QHash>
#include <QRegularExpression>

namespace griglia {

namespace {

// `nome` must be written in lower case, because descrizione lowers the name it looks up and the
// table columns are lowered too.
struct Descrizione {
    const char *nome;
    const char *titolo;
    int caratteri; // width in characters
};

// The columns an office reads most, with the captions it knows them by.
// In the order the grid shows them when no schema is chosen (the others follow in table order).
const Descrizione Descrizioni[] = {
    {"sequenza", "Seq.", 6},
    {"stato", "Stato", 5},
    {"carico", "Carico", 6},
    {"terminale", "Term.", 5},
    {"utente", "Utente", 26},
    {"toponomastica", "Topon.", 7},
    {"indirizzo", "Indirizzo", 26},
    {"civico", "Civico", 6},
    {"barrato", "Barr.", 5},
    {"scala", "Scala", 5},
    {"piano", "Piano", 5},
    {"interno", "Int.", 5},
    {"localita", "Località", 16},
    {"comune", "Comune", 16},
    {"cap", "CAP", 6},
    {"provincia", "Prov.", 5},
    {"pdr", "PDR", 14},
    {"codice_utente", "Cod. Utente", 10},
    {"matricola", "Matricola", 12},
    {"cifre", "Cifre", 5},
    {"lettura", "Lettura", 9},
    {"data_lettura", "Data Lettura", 10},
    {"ora_lettura", "Ora", 8},
    {"segn1", "Segn. 1", 6},
    {"segn2", "Segn. 2", 6},
    {"segn3", "Segn. 3", 6},
    {"nota", "Nota letturista", 22},
    {"flag", "Flag", 4},
    {"flag_controllata", "Contr.", 5},
    {"lettura_eseguita", "Eseguita", 7},
    {"acc", "Acc.", 4},
    {"lettura_precedente_ente", "Let. prec. ente", 11},
    {"data_lettura_precedente_ente", "Data prec. ente", 11},
    {"lettura_precedente_ditta", "Let. prec. ditta", 11},
    {"data_lettura_precedente_ditta", "Data prec. ditta", 11},
    {"consumo", "Consumo", 9},
    {"consumo_annuo", "Cons. annuo", 9},
    {"letmin", "Let. min", 9},
    {"letmax", "Let. max", 9},
    {"zona", "Zona", 5},
    {"libro", "Libro", 5},
    {"pagina", "Pag.", 5},
    {"ordine_vie", "Ord. Vie", 7},
    {"ordine_civici", "Ord. Civ.", 7},
    {"ordine_utenti", "Ord. Ut.", 7},
    {"periodicita", "Per.", 4},
    {"fornitura", "Forn.", 4},
    {"misuratore", "Misuratore", 12},
    {"anno", "Anno", 5},
    {"ubicazione", "Ubicazione", 14},
    {"note", "Note", 22},
    {"stato_contatore", "St. Cont.", 7},
    {"utente_nuovo", "Utente (rilevato)", 20},
    {"indirizzo_nuovo", "Indirizzo (rilevato)", 20},
    {"civico_nuovo", "Civico (ril.)", 8},
    {"localita_nuova", "Località (ril.)", 14},
    {"comune_nuovo", "Condominio / Comune (ril.)", 18},
    {"matricola_nuova", "Matricola (ril.)", 12},
    {"acc_nuova", "Acc. (ril.)", 7},
    {"tentativi", "Tent.", 4},
    {"autolettura", "Autolet.", 7},
    {"numero_invio", "N. Invio", 7},
    {"latitudine", "Latitudine", 10},
    {"longitudine", "Longitudine", 10},
    {"indice_file", "File", 5},
    {"progressivo", "Lav.", 5},
    {"appalto_id", "Appalto", 6},
    {"codice_ente", "Ente", 5},
    {"pdp", "PDP", 14},
    {"id", "Id", 7},
};

const Descrizione *descrizione(const QString &nome)
{
    // Built on the first call and kept. The pointers stay good because they refer to the static
    // list, not to copies.
    static const QHash<QString, const Descrizione *> indice = [] {
        QHash<QString, const Descrizione *> h;
        for (const Descrizione &d : Descrizioni)
            h.insert(QString::fromLatin1(d.nome), &d);
        return h;
    }();
    return indice.value(nome.toLower(), nullptr);
}

struct StrutturaTabella {
    QStringList nomi;
    QHash<QString, QString> tipi; // name -> SQL type
};

// One cache for all databases and tables, keyed by "database.table". It lives until the program
// ends, so a change of structure made meanwhile is not seen until DimenticaColonne is called.
QHash<QString, StrutturaTabella> &cacheStrutture()
{
    static QHash<QString, StrutturaTabella> cache;
    return cache;
}

// The columns of a table, read once per database and table; a table that does not exist has none.
// nullptr when they could not be read: a failed read is not kept, so the next call reads again and
// a guard never takes it for a missing table.
const StrutturaTabella *struttura(int target, const QString &tabella)
{
    static const StrutturaTabella nessuna;
    static const QRegularExpression nomeValido(QStringLiteral("^[A-Za-z0-9_]+$"));
    // A name with other characters is treated as a table without columns, and no query is made.
    if (!nomeValido.match(tabella).hasMatch())
        return &nessuna;
    QHash<QString, StrutturaTabella> &cache = cacheStrutture();
    const QString chiave = MySql::NomeDatabase(target) + "." + tabella;
    auto it = cache.find(chiave);
    // An empty entry does not count as known: a table that was missing is asked for again at each
    // call, so it is found once it has been created.
    if (it != cache.end() && !it->nomi.isEmpty())
        return &*it;
    // The catalogue answers a missing table with no rows, where "show columns" fails as any read does.
    MySql::Recordset rs;
    if (!MySql::Esegui(target, rs,
                       "select column_name as campo, column_type as tipo from information_schema.columns where "
                       "table_schema=database() and table_name=? order by ordinal_position",
                       {tabella}, "nel leggere le colonne di " + tabella))
        return nullptr;
    StrutturaTabella s;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Names are stored in lower case, so lookups must lower theirs as well. `nomi` keeps the
        // table order and `tipi` serves the lookups by name.
        const QString nome = rs.Txt("campo").toLower();
        s.nomi << nome;
        s.tipi.insert(nome, rs.Txt("tipo").toLower());
    }
    // The pointer leads into the cache and may stop being valid when another table is added or the
    // cache is cleared. Callers should use it at once and not keep it.
    return &*cache.insert(chiave, s);
}

bool tipoNumerico(const QString &tipo)
{
    // The type text carries sizes and attributes, hence the partial matches: "bigint(20) unsigned"
    // contains "int" and "decimal(10,2)" starts with "decimal".
    return tipo.contains("int") || tipo.startsWith("decimal") || tipo.startsWith("double") || tipo.startsWith("float");
}

} // namespace

QString TitoloColonnaLetture(const QString &nome)
{
    const Descrizione *d = descrizione(nome);
    return d ? QString::fromUtf8(d->titolo) : nome;
}

int LarghezzaColonnaLetture(const QString &nome)
{
    const Descrizione *d = descrizione(nome);
    if (d)
        return Larghezza(d->caratteri);
    // A column outside the list gets room for its own name, which is also its caption, plus one
    // character and at least 6: a name of 4 characters gives 6, one of 10 gives 11.
    return Larghezza(std::max(6, int(nome.size()) + 1));
}

bool ColonnaLettureNumerica(const QString &nome)
{
    // Looks at the table "letture" whatever table the grid shows. An unknown column has an empty
    // type and a failed read has no structure; both give false.
    const StrutturaTabella *s = struttura(1, QStringLiteral("letture"));
    return s && tipoNumerico(s->tipi.value(nome.toLower()));
}

QStringList ColonneTabellaLetture(const QString &tabella)
{
    const StrutturaTabella *s = struttura(1, tabella);
    // An empty list stands both for a table that does not exist and for a failed read.
    // ColonnaPresente tells the two apart.
    return s ? s->nomi : QStringList();
}

bool EsisteColonnaLetture(const QString &tabella, const QString &nome)
{
    return EsisteColonna(1, tabella, nome);
}

void DimenticaColonne()
{
    cacheStrutture().clear();
}

bool EsisteColonna(int target, const QString &tabella, const QString &nome)
{
    // A failed read gives false here, just like a missing column. Code that would act on the
    // absence of a column should ask ColonnaPresente.
    return ColonnaPresente(target, tabella, nome).value_or(false);
}

std::optional<bool> ColonnaPresente(int target, const QString &tabella, const QString &nome)
{
    const StrutturaTabella *s = struttura(target, tabella);
    // No value means the structure could not be read, so nothing is known about the column.
    if (!s)
        return std::nullopt;
    return s->tipi.contains(nome.toLower());
}

QVector<Colonna> ColonneSchema(const QString &campi, const QString &larghezze, const QStringList &colonneTabella)
{
    QStringList nomi;
    QList<int> misure;
    const QStringList voci = campi.split(',', Qt::SkipEmptyParts);
    // Empty entries are kept here, so a width left blank still holds its place in the list.
    const QStringList larghe = larghezze.split(',');
    for (int i = 0; i < voci.size(); ++i) {
        const QString nome = Fuzioni::Trim(voci[i]).toLower();
        // Names the table lacks and repeated names are dropped. `colonneTabella` must be in lower
        // case, as ColonneTabellaLetture returns it.
        if (nome.isEmpty() || !colonneTabella.contains(nome) || nomi.contains(nome))
            continue;
        nomi << nome;
        // The index is that of the field in the schema, not of the columns kept, so a dropped name
        // does not shift the widths after it. With "utente,xyz,pdr" and "26,5,14", and no column
        // xyz, pdr still gets 14. A missing, non-numeric or non-positive width becomes 0, which
        // means the default width.
        const QString l = Fuzioni::Trim(larghe.value(i));
        misure << (Fuzioni::IsIntero(l) && l.toInt() > 0 ? l.toInt() : 0);
    }
    // Also reached when the schema names no column that the table has.
    if (nomi.isEmpty()) {
        // No schema: every column, the ones the office reads first.
        for (const Descrizione &d : Descrizioni)
            if (colonneTabella.contains(QString::fromLatin1(d.nome)))
                nomi << QString::fromLatin1(d.nome);
        // Columns without a description follow in table order; the check keeps those already added
        // from appearing twice.
        for (const QString &c : colonneTabella)
            if (!nomi.contains(c))
                nomi << c;
        misure = QList<int>(nomi.size(), 0);
    }
    QVector<Colonna> out;
    out.reserve(nomi.size() + 2);
    for (int i = 0; i < nomi.size(); ++i) {
        Colonna c;
        c.chiave = nomi[i];
        c.titolo = TitoloColonnaLetture(nomi[i]);
        c.larghezza = misure[i] > 0 ? misure[i] : LarghezzaColonnaLetture(nomi[i]);
        c.numerica = ColonnaLettureNumerica(nomi[i]);
        out << c;
    }
    // The id and the state are always carried when the table has them. If the schema leaves them
    // out they are added at the end as hidden columns, so the positions of the chosen ones do not
    // change.
    for (const char *necessaria : {"id", "stato"}) {
        const QString n = QString::fromLatin1(necessaria);
        if (!nomi.contains(n) && colonneTabella.contains(n)) {
            Colonna c;
            c.chiave = n;
            c.titolo = TitoloColonnaLetture(n);
            c.larghezza = LarghezzaColonnaLetture(n);
            c.numerica = ColonnaLettureNumerica(n);
            c.nascosta = true;
            out << c;
        }
    }
    return out;
}

QString LarghezzeDaColonne(const QVector<Colonna> &colonne)
{
    QStringList l;
    for (const Colonna &c : colonne)
        if (!c.nascosta)
            l << QString::number(c.larghezza);
    return l.join(',');
}

} // namespace griglia
