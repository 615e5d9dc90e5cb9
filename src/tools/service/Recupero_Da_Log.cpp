/*
 * Rebuilds SQL updates of the table letture from log files and writes them as text; nothing is run
 * on a database here. RecuperaLettureDaLog walks a folder, and trattaFile decodes each log, cuts
 * it into lines, collects the statements of IstruzioniDaRigaLog and writes them under "update".
 * Each of the two log forms has its own scanner, driven by a table of fields; both fill a Record,
 * which istruzione turns into one statement or none. The first file that fails ends the run, and
 * the outputs already written stay.
 */
#include "tools/service/Recupero_Da_Log.h"

#include "platform/Failures.h"
#include "platform/Paths.h"
#include "shared/files/TestoAnsi.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Messaggi.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace servizio {

namespace {

// Chiave values go to the where clause, the others to the set list. Foto ignores the value and
// stores 1 because the marker is there; Numero is written bare only when it really reads as a
// number.
enum class Tipo { Testo, Numero, Chiave, Foto };
enum class Conversione { Nessuna, TrattiInBarre, PuntiInVirgole };

struct Campo {
    const char *marca; // the marker, or the key of an upload record
    const char *colonna;
    Tipo tipo;
    Conversione conversione = Conversione::Nessuna;
};

const Campo CampiRighe[] = {
    {"*/* lettura_eseguita", "lettura_eseguita", Tipo::Testo},
    {"*/*  data_lettura", "data_lettura", Tipo::Testo, Conversione::TrattiInBarre},
    {"*/* lavorazione_id", "lavorazione_id", Tipo::Numero},
    {"*/* rilevazione.lettura", "lettura", Tipo::Testo},
    {"*/*  acc_nuova", "acc_nuova", Tipo::Testo},
    {"*/* rilevazione.let_lettura_id", "id", Tipo::Chiave},
    {"*/*  rilevazione.let_lettura_progressivo", "progressivo", Tipo::Chiave},
    {"*/* rilevazione.let_lettura_sequenza", "sequenza", Tipo::Chiave},
    {"*/*  rilevazione.ora_lettura", "ora_lettura", Tipo::Testo},
    {"*/* segn1", "segn1", Tipo::Testo},
    {"*/* locazione_nuova", "locazione_nuova", Tipo::Numero},
    {"*/*  flag_lettura", "flag", Tipo::Testo},
    {"*/* note_nuove", "note_nuove", Tipo::Testo},
    {"*/* cifre_nuove", "cifre_nuove", Tipo::Testo},
    {"*/*  cifre_correttore_nuove", "cifre_correttore_nuove", Tipo::Testo},
    {"*/*  foto.indice_foto 1", "flag_foto_1", Tipo::Foto},
    {"*/*  foto.indice_foto 2", "flag_foto_2", Tipo::Foto},
    {"*/*  foto.indice_foto 3", "flag_foto_3", Tipo::Foto},
};

// The order matters here: each key is searched from the position of the one before, so the entries
// must follow the order of the keys in the record. A key that is not found refuses the whole file.
// flag_foto_5 stays last, as the comma after it tells where the next record is looked for.
const Campo CampiUpload[] = {
    {"flag", "flag", Tipo::Testo},
    {"lettura_id", "id", Tipo::Chiave},
    {"lettura_progressivo", "progressivo", Tipo::Chiave},
    {"lettura_sequenza", "sequenza", Tipo::Chiave},
    {"lettura", "lettura", Tipo::Testo},
    {"limite_massimo", "letmax", Tipo::Testo},
    {"limite_minimo", "letmin", Tipo::Testo},
    {"ora_lettura", "ora_lettura", Tipo::Testo},
    {"acc_nuova", "acc_nuova", Tipo::Testo},
    {"accuracy", "accuratezza_gps", Tipo::Testo, Conversione::PuntiInVirgole},
    {"altitudine", "altitudine", Tipo::Testo, Conversione::PuntiInVirgole},
    {"cifre_nuove", "cifre_nuove", Tipo::Testo},
    {"civico_nuovo", "civico_nuovo", Tipo::Testo},
    {"data_lettura", "data_lettura", Tipo::Testo, Conversione::TrattiInBarre},
    {"flag_foto_1", "flag_foto_1", Tipo::Numero},
    {"flag_foto_2", "flag_foto_2", Tipo::Numero},
    {"flag_foto_3", "flag_foto_3", Tipo::Numero},
    {"latitudine", "latitudine", Tipo::Testo, Conversione::PuntiInVirgole},
    {"lettura_eseguita", "lettura_eseguita", Tipo::Testo},
    {"locazione_nuova", "locazione_nuova", Tipo::Numero},
    {"longitudine", "longitudine", Tipo::Testo, Conversione::PuntiInVirgole},
    {"marca_nuova", "marca_nuova", Tipo::Numero},
    {"matricola_nuova", "matricola_nuova", Tipo::Testo},
    {"nota", "nota", Tipo::Testo},
    {"note_nuove", "note_nuove", Tipo::Testo},
    {"numero_satelliti", "numero_satelliti", Tipo::Numero},
    {"segn1", "segn1", Tipo::Testo},
    {"segn2", "segn2", Tipo::Testo},
    {"segn3", "segn3", Tipo::Testo},
    {"stato", "stato", Tipo::Testo},
    {"ubicazione_nuova", "ubicazione_nuova", Tipo::Testo},
    {"flag_foto_4", "flag_foto_4", Tipo::Numero},
    {"flag_foto_5", "flag_foto_5", Tipo::Numero},
};

const QString InizioRighe = "Reading to be executed = lettura_id";
// Also the marker of a field in CampiRighe: the value of that field comes after this text, up to
// the next separator.
const QString FineRighe = "*/*  cifre_correttore_nuove";
const QString InizioUpload = "{\"Rilevazioni\":[{";
const QString SeguitoUpload = "\"mActivities\":[{";
const QString Separatore = "*/*";

// Decides whether a value can stand in the statement without quotes: "-3.5" passes; "3,5", ".5"
// and an empty text do not.
bool numero(const QString &v)
{
    // As SQL reads a bare number: a decimal point, never a comma.
    static const QRegularExpression re("^[+-]?[0-9]+(\\.[0-9]+)?$");
    return re.match(v).hasMatch();
}

QString converti(QString v, Conversione c)
{
    if (c == Conversione::TrattiInBarre)
        v.replace('-', '/');
    else if (c == Conversione::PuntiInVirgole)
        v.replace('.', ',');
    return v;
}

// A record's values by column; a column without a value is left out of the statement.
struct Record {
    // The values are ready for the statement, already quoted where they need it.
    QHash<QString, QString> assegnazioni; // column -> SQL value
    QStringList ordine;
    // Only values that passed numero get in, since they are written bare in the where clause.
    QHash<QString, QString> chiavi;
    // Once set it stays set for the record, and no statement comes out of it.
    bool annullato = false;
};

void assegna(Record &r, const Campo &c, const QString &valoreSql)
{
    r.assegnazioni.insert(c.colonna, valoreSql);
    r.ordine << c.colonna;
}

// A key that is not a number, or a progressivo other than the one the run asks for, cancels the
// record. The progressivo is compared as text, so "0741" does not match "741".
void chiave(Record &r, const Campo &c, const QString &v, const QString &progressivo)
{
    if (!numero(v) || (QLatin1String(c.colonna) == QLatin1String("progressivo") && v != progressivo))
        r.annullato = true;
    else
        r.chiavi.insert(c.colonna, v);
}

QString istruzione(const Record &r, bool statoLetto, const Campo *campi, int n)
{
    // This is the SQL value, so an empty text shows up as two apostrophes. A record without a
    // reading date or without an id gives no statement.
    const QString data = r.assegnazioni.value("data_lettura");
    if (r.annullato || r.chiavi.value("id").trimmed().isEmpty() || data.isEmpty() || data == "''")
        return {};
    // data_lettura is present from here on and both tables list it, so the set list cannot be
    // empty. Walking the table and not the hash keeps the columns in a fixed order.
    QStringList set;
    for (int i = 0; i < n; ++i)
        if (r.assegnazioni.contains(campi[i].colonna))
            set << QString(campi[i].colonna) + "=" + r.assegnazioni.value(campi[i].colonna);
    QString s = "update letture set  " + set.join(',');
    // The line form marks the row itself; the upload form takes stato from its own record, through
    // CampiUpload.
    if (statoLetto)
        s += ", stato='LET' ";
    // Rows already in one of these states are left alone. A line-form statement therefore changes
    // nothing when run a second time, since the first run set 'LET'.
    s += " where 1=1 and not stato in ('LET','SPE','SEL') ";
    // Keys that were not found are left out of the condition: id 12 and progressivo 741 alone add
    // " and id=12 and progressivo=741".
    for (const char *k : {"id", "progressivo", "sequenza"})
        if (r.chiavi.contains(k))
            s += " and " + QString(k) + "=" + r.chiavi.value(k);
    return s + ";";
}

// Line-format values: between the marker and the next separator, without any blank or line feed.
std::optional<QString> valoreRighe(const QString &riga, int inizio, const Campo &c)
{
    const int m = riga.indexOf(QLatin1String(c.marca), inizio);
    if (m < 0)
        return std::nullopt;
    const int da = m + int(qstrlen(c.marca));
    const int a = riga.indexOf(Separatore, da);
    // No closing separator counts as no value at all, as a missing marker does; an empty value
    // comes back as an empty string instead.
    if (a < 0)
        return std::nullopt;
    QString v = riga.mid(da, a - da).trimmed();
    v.remove(' ').remove('\n');
    return v;
}

void recordRighe(const QString &riga, int inizio, const QString &progressivo, QStringList &istruzioni)
{
    Record r;
    for (const Campo &c : CampiRighe) {
        const std::optional<QString> v = valoreRighe(riga, inizio, c);
        if (!v)
            continue;
        // Finding the marker and a separator after it is enough; whatever stands between them is
        // not looked at.
        if (c.tipo == Tipo::Foto) {
            assegna(r, c, "1");
            continue;
        }
        const QString valore = converti(*v, c.conversione);
        // The column is left out of the update, so the row keeps what it has, instead of being
        // overwritten with an empty text or the word null.
        if (valore.isEmpty() || (QLatin1String(c.colonna) == QLatin1String("segn1") && valore == "null"))
            continue;
        // A Numero value that is not a number falls through to the last branch and is quoted like
        // a text.
        if (c.tipo == Tipo::Chiave)
            chiave(r, c, valore, progressivo);
        else if (c.tipo == Tipo::Numero && numero(valore))
            assegna(r, c, valore);
        else
            assegna(r, c, Fuzioni::TraApici(valore));
    }
    const QString s = istruzione(r, true, CampiRighe, int(std::size(CampiRighe)));
    if (!s.isEmpty())
        istruzioni << s;
}

// Handles the records of one line in turn, each from InizioRighe to the next FineRighe. A start
// with no end after it closes the scan, and nothing is taken from it.
void righe(const QString &riga, const QString &progressivo, QStringList &istruzioni)
{
    int da = 0;
    while (da < riga.size()) {
        const int inizio = riga.indexOf(InizioRighe, da);
        const int fine = inizio < 0 ? -1 : riga.indexOf(FineRighe, inizio);
        if (fine < 0)
            return;
        recordRighe(riga, inizio, progressivo, istruzioni);
        // Going on from inside the end marker keeps `da` growing, so the loop ends.
        da = fine + 2;
    }
}

// A JSON string from its opening quote: its content with the escapes resolved, and where it ends.
QString stringaJson(const QString &riga, int apertura, int &fine)
{
    QString v;
    int i = apertura + 1;
    for (; i < riga.size() && riga[i] != '"'; ++i) {
        // A backslash that is the very last character of the line has nothing to escape and is
        // kept as it is.
        if (riga[i] != '\\' || i + 1 >= riga.size()) {
            v += riga[i];
            continue;
        }
        const QChar e = riga[++i];
        static const QHash<QChar, QChar> semplici = {{'n', '\n'}, {'r', '\r'}, {'t', '\t'}, {'b', '\b'}, {'f', '\f'}};
        if (e == 'u' && i + 4 < riga.size()) {
            v += QChar(riga.mid(i + 1, 4).toUShort(nullptr, 16));
            i += 4;
        } else {
            // Escapes outside the table, such as a quote, a slash or a backslash, stand for the
            // character itself.
            v += semplici.value(e, e);
        }
    }
    fine = i; // the closing quote, or the end of the line
    return v;
}

// The SQL value of an upload field, or nothing when it is left out.
std::optional<QString> valoreUpload(const Campo &c, const QString &grezzo, bool stringa)
{
    const QString v = converti(grezzo, c.conversione);
    // A quoted text is assigned even when empty, which clears the column; for the other types an
    // empty value is left out below.
    if (stringa && c.tipo == Tipo::Testo)
        return Fuzioni::TraApici(v);
    if (v.isEmpty())
        return std::nullopt;
    // An unquoted 40.85 in a field with PuntiInVirgole arrives here as "40,85", is no longer a
    // number for SQL and so ends up quoted.
    if (numero(v) || v == "null" || (c.tipo == Tipo::Testo && (v == "true" || v == "false")))
        return v;
    return Fuzioni::TraApici(v);
}

// Reads one record in a single forward pass over CampiUpload. `ripresa` gives the caller the
// position to go on from; false, with `errore` set, means that a key was missing.
bool recordUpload(const QString &riga, int inizio, const QString &progressivo, QStringList &istruzioni, int &ripresa,
                  QString &errore)
{
    Record r;
    int pos = inizio;
    ripresa = -1;
    for (const Campo &c : CampiUpload) {
        const QString chiaveJson = "\"" + QString(c.marca) + "\"";
        const int k = riga.indexOf(chiaveJson, pos);
        if (k < 0) {
            errore = "chiave " + chiaveJson + " non trovata";
            return false;
        }
        pos = k;
        int da = k + int(chiaveJson.size());
        if (da < riga.size() && riga[da] == ':')
            ++da;
        const bool stringa = da < riga.size() && riga[da] == '"';
        int fine = da;
        QString grezzo;
        if (stringa)
            grezzo = stringaJson(riga, da, fine);
        // For a string the search starts at its closing quote, so commas within the text do not
        // end the value.
        const int virgola = riga.indexOf(',', fine);
        if (QLatin1String(c.marca) == QLatin1String("flag_foto_5"))
            ripresa = virgola < 0 ? -1 : virgola + 2;
        if (!stringa) {
            // An unquoted value with no comma after it has no known end, so the field is left out.
            if (virgola < 0)
                continue;
            // A value closing its object or list: the brackets are JSON, not the value.
            grezzo = riga.mid(da, virgola - da).trimmed();
            // For example "0}]" is cut to "0".
            while (grezzo.endsWith('}') || grezzo.endsWith(']'))
                grezzo.chop(1);
        }
        if (c.tipo == Tipo::Chiave) {
            chiave(r, c, grezzo, progressivo);
            continue;
        }
        if (const auto v = valoreUpload(c, grezzo, stringa))
            assegna(r, c, *v);
    }
    if (ripresa < 0)
        ripresa = pos + 1; // after the record just handled, so that it is never read twice
    const QString s = istruzione(r, false, CampiUpload, int(std::size(CampiUpload)));
    if (!s.isEmpty())
        istruzioni << s;
    return true;
}

bool upload(const QString &riga, const QString &progressivo, QStringList &istruzioni, QString &errore)
{
    int da = 0;
    while (da < riga.size()) {
        const int inizio = riga.indexOf(InizioUpload, da);
        // A start with no SeguitoUpload anywhere after it ends the line without an error, unlike a
        // missing key.
        if (inizio < 0 || riga.indexOf(SeguitoUpload, inizio) < 0)
            return true;
        int ripresa = 0;
        if (!recordUpload(riga, inizio, progressivo, istruzioni, ripresa, errore))
            return false;
        // Moves past this start whatever position came back, so the same record cannot be found
        // again.
        da = qMax(ripresa, inizio + 1);
    }
    return true;
}

QString testoErrore(int numeroErrore, const QString &descrizione)
{
    return "Errore: " + QString::number(numeroErrore) + "  " + descrizione;
}

// A refusal of what was found (a folder, a log's record): nothing of the run failed.
bool errore(int numeroErrore, const QString &descrizione)
{
    // Returns false, as passoFallito does, so that a caller can report and give up in one return.
    main_prg::MostraMessaggio("", "", testoErrore(numeroErrore, descrizione));
    return false;
}

// A log not read or a file not written: a step of the run that failed.
bool passoFallito(int numeroErrore, const QString &descrizione)
{
    main_prg::MostraPassoFallito("", testoErrore(numeroErrore, descrizione));
    return false;
}

bool trattaFile(const ParametriRecuperoLog &p, const QString &nome, EsitoRecuperoLog &e)
{
    QFile log(QDir(p.cartella).filePath(nome));
    if (!log.open(QIODevice::ReadOnly))
        return passoFallito(53, "Impossibile leggere il file " + nome + " [ " + log.errorString() + " ]");
    // Statements of the whole log are gathered before anything is written, so a refused line
    // leaves no new output for this file.
    QStringList istruzioni;
    QString motivo;
    for (const QString &riga : RigheLog(importazione::DaAnsi(log.readAll())))
        if (!IstruzioniDaRigaLog(p.forma, riga, p.progressivo, istruzioni, motivo))
            return errore(5, nome + ": " + motivo);
    // A log that yields no statement still gets its output file, an empty one.
    QByteArray testo;
    for (const QString &s : istruzioni)
        testo += importazione::AdAnsi(s) + "\r\n";
    const QString uscita = QDir(p.cartella).filePath("update/update_letture_" + nome);
    QString perche;
    // The lambda bounds the life of `proprio`: it is gone before passoFallito reports the failure,
    // so it covers the write alone.
    const bool scritto = [&] {
        // The step's failure marks the run in its own words, below.
        const platform::failures::Expected proprio;
        return bool(platform::paths::writeWholeFile(uscita, testo, "RecuperaLettureDaLog", &perche));
    }();
    if (!scritto)
        return passoFallito(75, "Impossibile scrivere update_letture_" + nome + " [ " + perche + " ]");
    // Counted only once the output is written, so the totals match the files produced.
    ++e.file;
    e.istruzioni += int(istruzioni.size());
    return true;
}

} // namespace

QStringList RigheLog(const QString &testo)
{
    // "a\r\nb\r\n" splits into "a", "\nb" and "\n"; the leading line feeds go and the empty last
    // part is dropped, leaving "a" and "b". A line feed without a carriage return before it does
    // not end a line and stays in the text.
    QStringList righe = testo.split('\r');
    for (int i = 1; i < righe.size(); ++i)
        if (righe[i].startsWith('\n'))
            righe[i].remove(0, 1);
    if (!righe.isEmpty() && righe.last().isEmpty())
        righe.removeLast();
    return righe;
}

// Appends to `istruzioni`, so a caller can gather many lines in one list. Only the upload form can
// fail; the line form skips what it cannot use and leaves `errore` untouched.
bool IstruzioniDaRigaLog(FormaLog forma, const QString &riga, const QString &progressivo, QStringList &istruzioni,
                         QString &errore)
{
    if (forma == FormaLog::Upload)
        return upload(riga, progressivo, istruzioni, errore);
    righe(riga, progressivo, istruzioni);
    return true;
}

// Each form has its own setting keys, so the folder and progressivo of one do not affect the
// other. The paths and numbers given here apply as defaults, while the file limit is fixed and not
// read from the settings.
ParametriRecuperoLog ParametriRecuperoImpostati(FormaLog forma)
{
    ParametriRecuperoLog p;
    p.forma = forma;
    const bool completi = forma == FormaLog::Righe;
    // The old installation read C:\aa_recupero_letture_da_log_delsur\... and C:\aa_recupero letture delsur\...
    const QString cartella = QDir::home().filePath(completi ? "aa_recupero_letture_da_log_delsur/Log su cui recuperare "
                                                              "le letture"
                                                            : "aa_recupero letture delsur/Log su cui recuperare le "
                                                              "letture");
    const auto leggi = [](const QString &chiave, const QString &predefinito) {
        return main_prg::LeggiImpostazione(main_prg::AppWorkstation, "SERVIZIO", chiave, predefinito);
    };
    p.cartella = leggi(completi ? "CartellaLogCompleti" : "CartellaLogUpload", cartella);
    p.progressivo = leggi(completi ? "LavorazioneLogCompleti" : "LavorazioneLogUpload", completi ? "741" : "3106");
    p.massimoFile = completi ? 5000 : 500;
    return p;
}

EsitoRecuperoLog RecuperaLettureDaLog(const ParametriRecuperoLog &p)
{
    EsitoRecuperoLog e;
    const QDir cartella(p.cartella);
    // Only files are listed, so the "update" folder and the outputs in it are not taken as logs.
    // An empty folder setting gives no files, rather than those of the current directory.
    const QStringList files =
        p.cartella.isEmpty() ? QStringList() : cartella.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    // Checked before the first log is read, as the outputs go there and it is not created here.
    // The comma drops the false of errore and returns `e`. With no files the check is skipped and
    // the run still ends as done.
    if (!files.isEmpty() && !cartella.exists("update"))
        return errore(76, "La cartella " + cartella.filePath("update") + " non esiste"), e;
    for (int i = 0; i < files.size(); ++i) {
        // The limit is met during the walk, not before it: with a limit of 500 the first 500 files
        // are handled and written, and the next one stops the run.
        if (i >= p.massimoFile)
            return errore(9, "Troppi file: al massimo " + QString::number(p.massimoFile) + " per volta"), e;
        if (p.stato)
            p.stato("FLUSSO LETTO :  " + files[i]);
        if (!trattaFile(p, files[i], e))
            return e;
    }
    main_prg::MostraMessaggio("", "", "Finito!");
    // Reached only when every listed file went through; the earlier returns leave it unset, though
    // `e` may already count some files.
    e.eseguito = true;
    return e;
}

} // namespace servizio
