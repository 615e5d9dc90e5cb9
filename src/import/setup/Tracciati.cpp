/*
 * Reads, checks, saves, deletes, copies and exports the record layout of a contract: its rows in
 * `tracciato` and its unique key in `chiave_univoca`. The key is stored as field positions joined
 * by commas but handled in memory as field names; ComponiChiave turns names into positions and
 * LeggiTracciato turns them back through tracciato_ordine. Save, delete and paste each write
 * inside one transaction, so a return before Commit undoes the whole command. SalvaTracciato
 * converts the numeric texts without checking them, so ValidaTracciato has to come first. For an
 * export, RigheEsportazione builds the grid that EsportaTracciati writes.
 */
#include "import/setup/Tracciati.h"

#include "platform/Spreadsheet.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

namespace tracciati {

namespace {

// Fields of tracciato that a save and a paste copy, in the table's order after its two keys.
const QString ColonneCampo = QStringLiteral(
    "tracciato_campo, tracciato_alias, tracciato_colonna, tracciato_lunghezza, tracciato_tipo, tracciato_null, "
    "tracciato_ordine, tracciato_inout, tracciato_len_out, tracciato_riempimento, tracciato_default");

constexpr qint64 Massimo16 = 32767; // tracciato_colonna, tracciato_lunghezza and tracciato_len_out are smallint

// Accepts whole numbers, with spaces around them allowed. The outcome of toLongLong counts as well
// as IsIntero, so a number beyond 64 bits is refused instead of being read as 0. Use `valore` only
// when the result is true.
bool Intero(const QString &testo, qint64 &valore)
{
    const QString t = testo.trimmed();
    if (!Fuzioni::IsIntero(t))
        return false;
    bool ok = false;
    valore = t.toLongLong(&ok);
    return ok;
}

// Both limits are included. Text that is no number, the empty text too, fails just like a number
// out of range: with limits 1 and 32767, "1" and "32767" pass, while "0", "32768" and "" do not.
bool InteroTra(const QString &testo, qint64 minimo, qint64 massimo)
{
    qint64 v = 0;
    return Intero(testo, v) && v >= minimo && v <= massimo;
}

QString DescriviCampo(const Campo &c, int riga)
{
    return "Attenzione! Il campo " + c.campo + " (riga " + QString::number(riga) + ")";
}

bool ColonnaLetture(const QString &nome)
{
    // Entry 0 is skipped and the first entry without a name ends the list, so a column placed
    // after a blank entry would not be found. For the same reason an empty field name never
    // matches.
    for (std::size_t i = 1; i < caricamenti::StrutturaLetture.size(); ++i) {
        const QString &n = caricamenti::StrutturaLetture[i].nome;
        if (n.isEmpty())
            break;
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Fields that name no readings column: the slices of the raw record and the output pseudo-fields.
bool CampoLibero(const QString &nome)
{
    // "extra" must match whole, "NEW_" only as a prefix, both in any letter case: "new_totale" is
    // free, but "extra2" has to be a readings column.
    return nome.compare("extra", Qt::CaseInsensitive) == 0 || nome.startsWith("NEW_", Qt::CaseInsensitive);
}

// Runs one statement of a write, logging it to the system log as the editor always did.
[[nodiscard]] bool Esegui(const QString &istruzione, const QVariantList &parametri = {})
{
    // The text with the parameters filled in serves the log alone; the statement itself runs with
    // its parameters passed apart. If the substitution fails, the log line is missing but the
    // statement still runs. Logging comes first, so a statement that then fails is in the log too.
    QString testo;
    if (MySql::SostituisciParametri(istruzione, parametri, testo))
        main_prg::ScriviLogSystem("TRACCIATO: " + testo);
    return MySql::EseguiQuery(0, istruzione, parametri);
}

// A failed query also returns 0, so the caller must look at `ok` before taking 0 to mean no rows.
// Table and column names are joined into the statement as text, since a placeholder can stand only
// for a value: pass constants from the code here.
int ContaRighe(const QString &tabella, const QString &colonna, int appaltoId, bool &ok)
{
    MySql::Recordset rs;
    ok = MySql::ApriRecordset(0, rs, "select count(*) as n from " + tabella + " where " + colonna + "=?", {appaltoId});
    return ok && !rs.Eof() ? rs.Txt("n").toInt() : 0;
}

// The message of a step whose failure used to let the command go on: now the whole command is
// undone, so the promise to go on is left out.
QString SenzaProsecuzione(const QString &testo)
{
    QString t = testo;
    // The match is exact, leading space included. A message without the phrase comes back
    // unchanged, and one that words the promise differently would keep it.
    t.remove(" Si presegue ugualmente");
    return t;
}

// Quotes a cell only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: a"b becomes "a""b", while a;b stays bare because the separator is the comma.
QString CellaCsv(const QString &testo)
{
    static const QRegularExpression speciali(QStringLiteral("[\",\r\n]"));
    if (!testo.contains(speciali))
        return testo;
    QString t = testo;
    t.replace('"', "\"\"");
    return '"' + t + '"';
}

} // namespace

// Types 6 and 7 give true whatever the pattern is; types 2 and 10 do so only when there is a
// pattern.
bool TaglioPerElemento(const QString &patternIn, int fileTipo)
{
    const QString p = Fuzioni::Trim(patternIn);
    // The test asks whether the pattern is a piece of the fixed list, not the reverse: "*.csv" is
    // found, "dati*.csv" is not and depends on the type. An empty text counts as contained in any
    // text, hence the check for it first.
    if (!p.isEmpty() && (QStringLiteral("*.CSV|*.XLS").contains(p.toUpper()) || fileTipo == 2 || fileTipo == 10))
        return true;
    return fileTipo == 6 || fileTipo == 7;
}

// Wider than TaglioPerElemento: "csv" anywhere in the pattern is enough, so "dati*.csv" counts as
// delimited here with any file type. The two validations use this wider test to decide whether
// start column and length matter.
bool PatternDelimitato(const QString &patternIn, int fileTipo)
{
    return patternIn.contains("csv", Qt::CaseInsensitive) || TaglioPerElemento(patternIn, fileTipo);
}

// Refuses only a start column or length of "0", and only for a layout that is not delimited. Other
// text passes here; the check of numbers and ranges is in ValidaTracciato.
Esito ValidaNuovoCampo(const QString &colonna, const QString &lunghezza, const QString &patternIn, int fileTipo)
{
    if (PatternDelimitato(patternIn, fileTipo))
        return Esito::Riuscito();
    if (colonna.trimmed() == "0")
        return Esito::Errore("!", "Dato errato", "Il campo colonna deve essere numerico");
    if (lunghezza.trimmed() == "0")
        return Esito::Errore("!", "Dato errato", "Il campo lunghezza deve essere numerico");
    return Esito::Riuscito();
}

// Gives the key as positions counted from 1, in the order of the key and not of the fields: with
// fields A, B, C the key C, A becomes "3,1". `posizioni` is set only on success. These numbers
// match the tracciato_ordine that SalvaTracciato writes, so the two must keep counting alike.
Esito ComponiChiave(const QList<Campo> &campi, const QStringList &chiave, QString &posizioni)
{
    QStringList numeri;
    for (const QString &nome : chiave) {
        int posizione = 0;
        // The loop ends at the first field with the name, so of two fields named alike the earlier
        // one is the key. The comparison respects letter case, unlike the one in ColonnaLetture.
        for (int i = 0; i < campi.size() && posizione == 0; ++i)
            if (campi[i].campo == nome)
                posizione = i + 1;
        // An empty name from LeggiTracciato, left where a stored position had no field, also ends
        // here as long as no field has an empty name.
        if (posizione == 0)
            return Esito::Errore("#", "Errore chiave univoca",
                                 "Attenzione! La chiave univoca non riconosce più il campo " + nome +
                                     ". Prego analizzare la cosa");
        numeri << QString::number(posizione);
    }
    posizioni = numeri.join(',');
    return Esito::Riuscito();
}

// Reports the first problem found, general checks before the fields and the key last. It reads no
// database rows and changes nothing.
Esito ValidaTracciato(int appaltoId, const QList<Campo> &campi, const QStringList &chiave, const QString &patternIn,
                      int fileTipo)
{
    if (appaltoId <= 0)
        return Esito::Errore("!", "Nessun tracciato aperto", "Prego aprire prima un tracciato");
    if (campi.isEmpty())
        return Esito::Errore("!", "Azione annullata", "Nessun tracciato da salvare");
    if (campi.size() > MassimoCampi)
        return Esito::Errore("!", "Dato errato",
                             "Attenzione! Un tracciato può avere al massimo " + QString::number(MassimoCampi) +
                                 " campi. Prego correggere");
    if (chiave.isEmpty())
        return Esito::Errore("!", "Azione annullata", "Non hai definito la chiave univoca");

    const bool delimitato = PatternDelimitato(patternIn, fileTipo);
    for (int i = 0; i < campi.size(); ++i) {
        const Campo &c = campi[i];
        const QString chi = DescriviCampo(c, i + 1);
        // The reader cuts a fixed-width field from its first character for its length: 0 is a layout error
        // at the first record. A field only written on output is never cut.
        const bool tagliatoPerPosizione = !delimitato && c.inout != QLatin1String("OUT");
        // In a fixed-width layout an input field with start column "0" is refused, while the same
        // value passes for a field marked "OUT" or in a delimited layout. The length follows the
        // same rule.
        const qint64 minimaColonna = tagliatoPerPosizione ? 1 : 0;
        const qint64 minimaLunghezza = tagliatoPerPosizione ? 1 : 0;
        if (!CampoLibero(c.campo) && !ColonnaLetture(c.campo))
            return Esito::Errore("!", "Dato errato",
                                 chi + " non è una colonna della tabella letture. Prego correggere");
        if (!InteroTra(c.colonna, minimaColonna, Massimo16))
            return Esito::Errore("!", "Dato errato",
                                 chi + " ha la colonna di inizio [" + c.colonna +
                                     "] non valida: deve essere un numero da " + QString::number(minimaColonna) +
                                     ". Prego correggere");
        if (!InteroTra(c.lunghezza, minimaLunghezza, Massimo16))
            return Esito::Errore("!", "Dato errato",
                                 chi + " ha la lunghezza [" + c.lunghezza + "] non valida: deve essere un numero da " +
                                     QString::number(minimaLunghezza) + ". Prego correggere");
        // Empty is tested apart because InteroTra refuses it; SalvaTracciato stores an empty
        // output length as 0.
        if (!c.len_out.trimmed().isEmpty() && !InteroTra(c.len_out, 0, Massimo16))
            return Esito::Errore("!", "Dato errato",
                                 chi + " ha la lunghezza in uscita [" + c.len_out +
                                     "] non valida: deve essere vuota o un numero da 0. Prego correggere");
    }
    // The positions are thrown away: the call is made only to check that each key name still has a
    // field, so the user learns of it before a save.
    QString posizioni;
    return ComponiChiave(campi, chiave, posizioni);
}

// False means that a query failed. A contract without a layout gives true with both lists empty,
// so callers must check `campi` as well. On false the lists may be partly filled.
bool LeggiTracciato(int appaltoId, QList<Campo> &campi, QStringList &chiave)
{
    campi.clear();
    chiave.clear();
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(
            0, rs, "select * from tracciato where tracciato_appalto_id=? order by tracciato_ordine asc", {appaltoId}))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        Campo c;
        c.id = rs.TxtNum("tracciato_id");
        c.ordine = rs.TxtNum("tracciato_ordine");
        c.campo = rs.Txt("tracciato_campo");
        c.alias = rs.Txt("tracciato_alias");
        c.colonna = rs.TxtNum("tracciato_colonna");
        c.lunghezza = rs.TxtNum("tracciato_lunghezza");
        c.tipo = rs.Txt("tracciato_tipo");
        c.nullo = rs.Txt("tracciato_null");
        c.inout = rs.Txt("tracciato_inout");
        c.len_out = rs.Txt("tracciato_len_out");
        c.riempimento = rs.Txt("tracciato_riempimento");
        c.predefinito = rs.Txt("tracciato_default");
        campi << c;
    }
    if (campi.isEmpty())
        return true;

    MySql::Recordset k;
    if (!MySql::ApriRecordset(0, k, "select * from chiave_univoca where chiave_univoca_appalto_id=?", {appaltoId}))
        return false;
    // No key row is no failure here: the fields are returned with an empty `chiave`, which
    // ValidaTracciato refuses until the user defines a key.
    if (k.Eof())
        return true;
    // Each stored number is looked up among the tracciato_ordine values, not used as an index, so
    // gaps in the order do no harm: with orders 1, 3, 4 the key "3" names the second field.
    for (const QString &elemento : k.Txt("chiave_univoca_chiave").split(',')) {
        qint64 ordine = 0;
        QString nome;
        // The test for more than 0 matters because an order that does not convert reads as 0 and
        // would match a stored "0".
        if (Intero(elemento, ordine))
            for (const Campo &c : campi)
                if (c.ordine.toLongLong() == ordine && ordine > 0) {
                    nome = c.campo;
                    break;
                }
        // An element without a match adds an empty name instead of being dropped, so a broken key
        // stays visible and is not silently shortened to fewer fields.
        chiave << nome;
    }
    return true;
}

// Replaces the whole layout instead of updating single rows: old fields out, new fields in, then
// the contract's settings and the key, all or nothing.
Esito SalvaTracciato(int appaltoId, const QList<Campo> &campi, const QStringList &chiave,
                     const Impostazioni &impostazioni)
{
    const Esito erroreReset = Esito::Errore(
        "#", "Errore",
        "Attenzione! E' incorso un errore imprevisto durante il reset del tracciato in corso. Probabile assenza di "
        "segnale internet. Riprovare o contattare l'assistenza");
    const Esito erroreCampi =
        Esito::Errore("#", "Errore salvataggio tracciato", "Errore imprevisto nel salvataggio tracciato");

    // Done before the transaction opens, so a key that names a lost field is reported without
    // touching the database.
    QString posizioni;
    if (Esito e = ComponiChiave(campi, chiave, posizioni); !e.ok)
        return e;

    MySql::Transazione transazione(0);
    if (!transazione.Ok())
        return erroreReset;
    if (!Esegui("delete from tracciato where tracciato_appalto_id=?", {appaltoId}))
        return erroreReset;

    const QString inserimento = QStringLiteral(
        "insert into tracciato (tracciato_appalto_id, tracciato_campo, tracciato_alias, tracciato_colonna, "
        "tracciato_lunghezza, tracciato_tipo, tracciato_null, tracciato_inout, tracciato_len_out, "
        "tracciato_riempimento, tracciato_default, tracciato_ordine) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < campi.size(); ++i) {
        const Campo &c = campi[i];
        // An empty output length would convert to 0 anyway; here the 0 is explicit. For column and
        // length, text that is no number would silently become 0 in the conversions below, which
        // is why validation must come first.
        const QString lenOut = c.len_out.trimmed().isEmpty() ? QStringLiteral("0") : c.len_out.trimmed();
        // The values follow the column list of `inserimento` one by one, so a new column needs its
        // place in both. The last one is the field's place in the list, not its old `ordine`:
        // orders 1, 3, 4 are saved as 1, 2, 3, the same count that ComponiChiave used for the key.
        const QVariantList valori{appaltoId,
                                  c.campo,
                                  c.alias,
                                  c.colonna.trimmed().toLongLong(),
                                  c.lunghezza.trimmed().toLongLong(),
                                  c.tipo,
                                  c.nullo,
                                  c.inout,
                                  lenOut.toLongLong(),
                                  c.riempimento,
                                  c.predefinito,
                                  i + 1};
        if (!Esegui(inserimento, valori))
            return erroreCampi;
    }

    // Written in the same transaction as the rows, so the flag that a layout exists cannot
    // disagree with them after a failure.
    if (!Esegui("update appalto set appalto_esiste_tracciato=1, appalto_righe_di_intestazione=?, "
                "numero_segnalazioni=?, localita_in_nome_file=? where appalto_id=?",
                {impostazioni.righeIntestazione, impostazioni.numeroSegnalazioni, impostazioni.localitaInNomeFile,
                 appaltoId}))
        return Esito::Errore("#", "Errore",
                             "Errore imprevisto nel contrassegnare l'appalto in corso come possessore si un tracciato");

    // The old key goes first because LeggiTracciato reads only the first key row it finds. If the
    // delete fails, the insert is not tried.
    if (!Esegui("delete from chiave_univoca where chiave_univoca_appalto_id=?", {appaltoId}) ||
        !Esegui("insert into chiave_univoca (chiave_univoca_appalto_id, chiave_univoca_chiave) values (?, ?)",
                {appaltoId, posizioni}))
        return erroreCampi;

    if (!transazione.Commit())
        return erroreCampi;
    return Esito::Riuscito();
}

// Removes the fields, both code tables and the key of the contract, then clears its flag. The
// contract row itself stays.
Esito EliminaTracciato(int appaltoId)
{
    // One statement with the message for its failure. Each statement takes the contract id as its
    // single parameter, and the loop relies on that.
    struct Passo {
        const char *istruzione;
        const char *errore;
    };
    static const Passo passi[] = {
        {"delete from tracciato where tracciato_appalto_id=?", "Attenzione! L'eliminazione tracciato è fallita"},
        {"delete from codifica_fornitura where appalto_id=?",
         "Attenzione! L'eliminazione CODIFICA FORNITURA è fallita. Si presegue ugualmente"},
        {"delete from chiave_univoca where chiave_univoca_appalto_id=?",
         "Attenzione! L'eliminazione CHIAVE UNIVOCA è fallita. Si presegue ugualmente"},
        {"delete from codifica_accessibilita where appalto_id=?",
         "Attenzione! L'eliminazione CODIFICA ACCESSIBILITA è fallita. Si presegue ugualmente"},
        {"update appalto set appalto_esiste_tracciato=0 where appalto_id=?",
         "Attenzione! Non si è riusciti a contrassegnare questo appalto con NON ESISTE TRACCIATO. Si presegue "
         "ugualmente"},
    };
    const QString titolo = QStringLiteral("Eliminazione fallita");
    MySql::Transazione transazione(0);
    // The first step's message also serves when the transaction cannot start or commit, so the
    // general message has to stay in first place.
    if (!transazione.Ok())
        return Esito::Errore("!", titolo, QString::fromUtf8(passi[0].errore));
    // Statements are plain ASCII, but the messages hold accented letters and must be read as
    // UTF-8. The first failure returns without Commit and undoes the earlier deletes.
    for (const Passo &p : passi)
        if (!Esegui(QString::fromLatin1(p.istruzione), {appaltoId}))
            return Esito::Errore("!", titolo, SenzaProsecuzione(QString::fromUtf8(p.errore)));
    if (!transazione.Commit())
        return Esito::Errore("!", titolo, QString::fromUtf8(passi[0].errore));
    return Esito::Riuscito();
}

// Copies a layout only onto a contract that has no fields. This also rules out pasting a contract
// onto itself: with fields it is refused as a target, without them as a source. The deletes below
// depend on it, since they would otherwise remove the source's own key and codes.
Esito IncollaTracciato(int sorgente, int destinazione)
{
    const QString titolo = QStringLiteral("Duplicazione fallita");
    const char *erroreCampi = "Attenzione! La duplicazione appalto è fallita";
    bool ok = false;
    const int campiDestinazione = ContaRighe("tracciato", "tracciato_appalto_id", destinazione, ok);
    if (!ok)
        return Esito::Errore("!", titolo, QString::fromUtf8(erroreCampi));
    if (campiDestinazione > 0)
        return Esito::Errore("!", "Tracciato già esistente", "Attenzione! Per questo appalto il tracciato già esiste");
    // A source id of 0 or less skips the query; `ok` is then still true from the count before, and
    // the user gets the message about the missing source.
    const int campiSorgente = sorgente > 0 ? ContaRighe("tracciato", "tracciato_appalto_id", sorgente, ok) : 0;
    if (!ok)
        return Esito::Errore("!", titolo, QString::fromUtf8(erroreCampi));
    if (campiSorgente == 0)
        return Esito::Errore("!", "Tracciato sorgente inesistente", "Attenzione! Il tracciato sorgente non esiste");

    // `copia` must agree with the number of "?" in the statement: true for the copies, which need
    // target and source, false for the deletes and the final flag, which need the target alone.
    struct Passo {
        QString istruzione; // "?" the target, then the source when `copia`
        const char *errore;
        bool copia = true;
    };
    // The target has no fields, so whatever key and code pairs it still holds are stale: they go,
    // and the source's take their place (a contract may hold at most ten pairs per table).
    const Passo passi[] = {
        {"delete from codifica_fornitura where appalto_id=?", erroreCampi, false},
        {"delete from codifica_accessibilita where appalto_id=?", erroreCampi, false},
        {"delete from chiave_univoca where chiave_univoca_appalto_id=?", erroreCampi, false},
        {"insert into tracciato (tracciato_appalto_id, tracciato_id, " + ColonneCampo + ") select ?, NULL, " +
             ColonneCampo + " from tracciato where tracciato_appalto_id=? order by tracciato_ordine",
         erroreCampi},
        {"insert into codifica_fornitura (id, appalto_id, ente, zux, descrizione) select NULL, ?, ente, zux, "
         "descrizione from codifica_fornitura where appalto_id=? order by id",
         "Attenzione! La duplicazione CODIFICA FORNITURA è fallita. Si presegue ugualmente"},
        {"insert into chiave_univoca (chiave_univoca_id, chiave_univoca_appalto_id, chiave_univoca_chiave) select "
         "NULL, ?, chiave_univoca_chiave from chiave_univoca where chiave_univoca_appalto_id=?",
         "Attenzione! La duplicazione CHIAVE UNIVOCA è fallita. Si presegue ugualmente"},
        {"insert into codifica_accessibilita (id, appalto_id, ente, zux, descrizione) select NULL, ?, ente, zux, "
         "descrizione from codifica_accessibilita where appalto_id=? order by id",
         "Attenzione! La duplicazione CODIFICA ACCESSIBILITA è fallita. Si presegue ugualmente"},
        {"update appalto set appalto_esiste_tracciato=1 where appalto_id=?",
         "Attenzione! Non si è riusciti a contrassegnare questo appalto con ESISTE TRACCIATO. Si presegue "
         "ugualmente",
         false},
    };
    MySql::Transazione transazione(0);
    if (!transazione.Ok())
        return Esito::Errore("!", titolo, QString::fromUtf8(erroreCampi));
    // The order matters: deletes come before copies, or they would remove the rows just copied.
    // The key is copied as text and stays valid because tracciato_ordine is copied unchanged too.
    for (const Passo &p : passi) {
        const QVariantList valori = p.copia ? QVariantList{destinazione, sorgente} : QVariantList{destinazione};
        if (!Esegui(p.istruzione, valori))
            return Esito::Errore("!", titolo, SenzaProsecuzione(QString::fromUtf8(p.errore)));
    }
    if (!transazione.Commit())
        return Esito::Errore("!", titolo, QString::fromUtf8(erroreCampi));
    return Esito::Riuscito();
}

// Heading and field rows share one column order, and the first cell of a field row is left empty.
// EsportaTracciati names its numeric columns by index, so inserting a column here means shifting
// those numbers.
QList<QStringList> RigheEsportazione(const QList<Campo> &campi)
{
    QList<QStringList> righe;
    righe << QStringList{"CU",   "ord",  "campo",  "alias",   "col",         "len",
                         "tipo", "NULL", "IN/OUT", "len out", "riempimento", "default"};
    for (const Campo &c : campi)
        righe << QStringList{QString(), c.ordine, c.campo, c.alias,   c.colonna,     c.lunghezza,
                             c.tipo,    c.nullo,  c.inout, c.len_out, c.riempimento, c.predefinito};
    return righe;
}

QString NomeFileEsportazione(const QString &cartella, const QString &etichetta, const QString &estensione)
{
    // Characters that Windows forbids in file names, and control characters, become "_": the label
    // "A/B:1" gives "Tracciati_A_B_1.xlsx". An empty label gives "Tracciati_Tracciati.xlsx".
    static const QRegularExpression vietati(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    QString nome = etichetta.trimmed();
    nome.replace(vietati, "_");
    if (nome.isEmpty())
        nome = "Tracciati";
    // Anything but "csv" becomes "xlsx", the same choice EsportaTracciati makes for the content;
    // change both together, or the name will not fit the format.
    const QString ext =
        estensione.compare("csv", Qt::CaseInsensitive) == 0 ? QStringLiteral("csv") : QStringLiteral("xlsx");
    return QDir(cartella).filePath("Tracciati_" + nome + "." + ext);
}

// `errore` may be null on the CSV path, which checks it before each use.
bool EsportaTracciati(const QString &percorso, const QString &estensione, const QList<QStringList> &righe,
                      QString *errore)
{
    if (estensione.compare("csv", Qt::CaseInsensitive) != 0) {
        platform::spreadsheet::SheetData foglio;
        foglio.name = "Tracciati";
        foglio.rows = righe;
        foglio.boldHeader = true;
        // Indexes count from 0, so 1 is the second column, "ord".
        foglio.numericColumns = {1, 4, 5, 9}; // ord, col, len, len out
        return platform::spreadsheet::writeXlsx(percorso, {foglio}, errore);
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves an existing file as it was.
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly)) {
        if (errore)
            *errore = file.errorString();
        return false;
    }
    for (const QStringList &riga : righe) {
        QStringList celle;
        for (const QString &c : riga)
            celle << CellaCsv(c);
        file.write((celle.join(',') + "\r\n").toUtf8());
    }
    // The writes above are not checked one by one, because commit also returns false after an
    // earlier write error.
    if (!file.commit()) {
        if (errore)
            *errore = file.errorString();
        return false;
    }
    return true;
}

} // namespace tracciati
