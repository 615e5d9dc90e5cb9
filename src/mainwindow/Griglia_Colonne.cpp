/*
 * Decides which columns a readings grid shows, with their captions, widths and alignment type.
 * ColonneSchema combines a saved list of fields and widths with the table's real columns, taking
 * captions and default widths from a fixed list and types from the database. LarghezzeDaColonne
 * goes the other way and turns the columns back into a width list. Table structures are read once
 * and kept in a cache shared by the lookups, so a column added to a table later is not seen until
 * the program restarts.
 */
#include "mainwindow/Griglia_Colonne.h"

#include "shared/Fuzioni_Numeri.h"
#include "shared/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

#include <QHash>
#include <QRegularExpression>

namespace griglia {

namespace {

// Fixed caption and width of a known column. The name must be lower case, since the lookup lowers
// what it is given, and the caption is read as UTF-8.
struct Descrizione {
    const char *nome;
    const char *titolo;
    int caratteri; // width in characters
};

// The columns an office reads most, with the captions it knows them by.
const Descrizione Descrizioni[] = {
    {"id", "Id", 8},
    {"sequenza", "Seq.", 7},
    {"stato", "Stato", 6},
    {"carico", "Carico", 7},
    {"terminale", "Term.", 6},
    {"indice_file", "File", 6},
    {"progressivo", "Lav.", 6},
    {"appalto_id", "Appalto", 7},
    {"codice_ente", "Ente", 6},
    {"pdr", "PDR", 15},
    {"pdp", "PDP", 15},
    {"codice_utente", "Cod. Utente", 12},
    {"utente", "Utente", 28},
    {"utente_nuovo", "Utente (rilevato)", 24},
    {"toponomastica", "Topon.", 8},
    {"indirizzo", "Indirizzo", 28},
    {"indirizzo_nuovo", "Indirizzo (rilevato)", 24},
    {"civico", "Civico", 7},
    {"civico_nuovo", "Civico (ril.)", 8},
    {"barrato", "Barr.", 6},
    {"scala", "Scala", 6},
    {"piano", "Piano", 6},
    {"interno", "Int.", 6},
    {"localita", "Località", 18},
    {"localita_nuova", "Località (ril.)", 16},
    {"comune", "Comune", 18},
    {"comune_nuovo", "Condominio / Comune (ril.)", 18},
    {"cap", "CAP", 7},
    {"provincia", "Prov.", 6},
    {"zona", "Zona", 6},
    {"libro", "Libro", 6},
    {"pagina", "Pag.", 6},
    {"ordine_vie", "Ord. Vie", 8},
    {"ordine_civici", "Ord. Civ.", 8},
    {"ordine_utenti", "Ord. Ut.", 8},
    {"periodicita", "Per.", 5},
    {"fornitura", "Forn.", 5},
    {"misuratore", "Misuratore", 14},
    {"matricola", "Matricola", 14},
    {"matricola_nuova", "Matricola (ril.)", 14},
    {"cifre", "Cifre", 6},
    {"anno", "Anno", 6},
    {"acc", "Acc.", 5},
    {"acc_nuova", "Acc. (ril.)", 7},
    {"ubicazione", "Ubicazione", 16},
    {"note", "Note", 24},
    {"stato_contatore", "St. Cont.", 7},
    {"lettura_precedente_ente", "Let. prec. ente", 12},
    {"data_lettura_precedente_ente", "Data prec. ente", 11},
    {"lettura_precedente_ditta", "Let. prec. ditta", 12},
    {"data_lettura_precedente_ditta", "Data prec. ditta", 11},
    {"consumo_annuo", "Cons. annuo", 10},
    {"letmin", "Let. min", 10},
    {"letmax", "Let. max", 10},
    {"data_lettura", "Data Lettura", 11},
    {"ora_lettura", "Ora", 8},
    {"lettura", "Lettura", 11},
    {"consumo", "Consumo", 10},
    {"segn1", "Segn. 1", 7},
    {"segn2", "Segn. 2", 7},
    {"segn3", "Segn. 3", 7},
    {"flag", "Flag", 5},
    {"nota", "Nota letturista", 24},
    {"tentativi", "Tent.", 5},
    {"flag_controllata", "Contr.", 6},
    {"lettura_eseguita", "Eseguita", 8},
    {"autolettura", "Autolet.", 8},
    {"numero_invio", "N. Invio", 8},
    {"latitudine", "Latitudine", 11},
    {"longitudine", "Longitudine", 11},
    {"extra", "Record ente", 30},
};

const Descrizione *descrizione(const QString &nome)
{
    // Built on the first call; it can hold plain pointers because the array it points into is
    // static and never moves.
    static const QHash<QString, const Descrizione *> indice = [] {
        QHash<QString, const Descrizione *> h;
        for (const Descrizione &d : Descrizioni)
            h.insert(QString::fromLatin1(d.nome), &d);
        return h;
    }();
    return indice.value(nome.toLower(), nullptr);
}

// At 15 twips to a pixel, 7 pixels make 105, so the 15 characters of "pdr" give a width of 1575.
constexpr int TwipsPerCarattere = 105; // 7 pixels of the grid's font

struct StrutturaTabella {
    QStringList nomi;
    QHash<QString, QString> tipi; // name -> SQL type
};

// The columns of a table, read once per database and table.
const StrutturaTabella &struttura(int target, const QString &tabella)
{
    static QHash<QString, StrutturaTabella> cache;
    // The database name is part of the key, so switching the target to another database reads the
    // structure again instead of using the old one.
    const QString chiave = MySql::NomeDatabase(target) + "." + tabella;
    auto it = cache.find(chiave);
    // An entry without columns comes from a failed read and is not used, so the next call tries
    // again.
    if (it != cache.end() && !it->nomi.isEmpty())
        return *it;
    StrutturaTabella s;
    MySql::Recordset rs;
    static const QRegularExpression nomeValido(QStringLiteral("^[A-Za-z0-9_]+$"));
    // A table name cannot be bound as a parameter, so only letters, digits and underscores are let
    // into the statement; any other name goes to the error branch.
    if (nomeValido.match(tabella).hasMatch() && MySql::ApriRecordset(target, rs, "show columns from " + tabella)) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString nome = rs.Txt("Field").toLower();
            s.nomi << nome;
            s.tipi.insert(nome, rs.Txt("Type").toLower());
        }
    } else {
        main_prg::ScriviLog("### Errore nel leggere le colonne di " + tabella + " [ " + MySql::UltimoErrore + " ]");
    }
    // The reference points into the cache, where a later insert may move the entries, so callers
    // should read from it at once and not keep it.
    return *cache.insert(chiave, s);
}

bool tipoNumerico(const QString &tipo)
{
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
        return d->caratteri * TwipsPerCarattere;
    // A column without a description gets its name's length plus two characters, and at least six:
    // "giro" gives 6 characters or 630, "codice_giro" gives 13 or 1365.
    return std::max(6, int(nome.size()) + 2) * TwipsPerCarattere;
}

bool ColonnaLettureNumerica(const QString &nome)
{
    // The type comes from `letture` even when the grid shows another table; a name that `letture`
    // lacks has no type and counts as not numeric.
    const StrutturaTabella &s = struttura(1, QStringLiteral("letture"));
    return tipoNumerico(s.tipi.value(nome.toLower()));
}

QStringList ColonneTabellaLetture(const QString &tabella) { return struttura(1, tabella).nomi; }

bool EsisteColonnaLetture(const QString &tabella, const QString &nome) { return EsisteColonna(1, tabella, nome); }

bool EsisteColonna(int target, const QString &tabella, const QString &nome)
{
    return struttura(target, tabella).tipi.contains(nome.toLower());
}

QVector<Colonna> ColonneSchema(const QString &campi, const QString &larghezze, const QStringList &colonneTabella)
{
    QStringList nomi;
    QList<int> misure;
    const QStringList voci = campi.split(',', Qt::SkipEmptyParts);
    // Empty widths are kept, unlike empty fields, so that widths still pair with fields by
    // position: "800,,600" leaves just the second field at its default.
    const QStringList larghe = larghezze.split(',');
    for (int i = 0; i < voci.size(); ++i) {
        const QString nome = Fuzioni::Trim(voci[i]).toLower();
        // Names are compared in lower case, so `colonneTabella` must be lower case too, as
        // ColonneTabellaLetture returns it. Unknown and repeated fields are dropped together with
        // their width.
        if (nome.isEmpty() || !colonneTabella.contains(nome) || nomi.contains(nome))
            continue;
        nomi << nome;
        const QString l = Fuzioni::Trim(larghe.value(i));
        // Zero marks a missing, non-numeric or non-positive width, which is replaced by the
        // column's default further down.
        misure << (Fuzioni::IsIntero(l) && l.toInt() > 0 ? l.toInt() : 0);
    }
    // With no usable field left, the grid falls back to every column of the table at its default
    // width.
    if (nomi.isEmpty()) {
        nomi = colonneTabella;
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
    // A schema that omits id or stato still gets them as hidden columns, provided the table has
    // them. They go after the others, so the positions of the visible columns do not change.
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
    // Hidden columns are skipped because they are not in the schema's field list; including them
    // would give the saved list more widths than fields.
    for (const Colonna &c : colonne)
        if (!c.nascosta)
            l << QString::number(c.larghezza);
    return l.join(',');
}

} // namespace griglia
