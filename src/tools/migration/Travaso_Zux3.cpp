/*
 * Migrates a range of previous-generation databases, writing one statement file per database and,
 * when cloning, the rows of this system that go with it. MegaTravaso checks the table name and
 * what is already stored, gets the folder, loads the outcome tables that the statements need, then
 * passes each chosen file to migraDatabase. That reads the tables, sorts the readings and either
 * only writes the file or goes through clonaDatabase, which ties file and rows together with two
 * transactions. A database that fails is listed with its error and the run goes on with the next.
 */
#include "tools/migration/Travaso_Zux3.h"

#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/migration/Esiti_Zux3.h"
#include "tools/migration/Lavorazioni_Zux3.h"
#include "tools/migration/Travaso_Righe.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace migrazione {

namespace {

// The one table name that gets a branch suffix in NomeTabellaConSuffisso.
const QString tabellaPredefinita = "letture_storiche_esterne";

// What one database of the run carries: its tables as read, and the rows of this system it gets.
struct Database {
    // Made anew for each file, so no id or reading carries over from the database before. Without
    // cloning, `lavorazioneId` and `indiceFile` stay "0" and are written so in the statements.
    QString file;
    int numero = 0;
    TabellaMdb letture, caricofile;
    LavorazioneZux3 lavorazione;
    QString lavorazioneId = "0", indiceFile = "0";
};

// Gives -1 when the query fails, so that callers can tell a failure from an empty table. `tabella`
// is joined into the SQL text as it stands.
qint64 conta(int target, const QString &tabella)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(target, rs, "select count(*) as tot from " + tabella, {}, "MegaTravaso"))
        return -1;
    return rs.TxtNum("Tot").toLongLong();
}

// Steps before the folder: the table name, and what this system holds already.
bool controllaPartenza(ParametriTravaso &p, QString &tabella)
{
    if (p.append && p.tabella.trimmed().isEmpty()) {
        main_prg::MostraMessaggio("!", "Dato Mancante",
                                  "Devi specificare il nome della tabella letture su cui farE l'append");
        return false;
    }
    // The suffixed name is stored back in the caller's parameters. Running again with them is
    // harmless to the name, since it no longer equals the default and gets no second suffix.
    p.tabella = NomeTabellaConSuffisso(p.tabella, main_prg::Sede_Nome);
    const auto quotata = TabellaQuotata(p.tabella.trimmed());
    if (!quotata) {
        main_prg::MostraMessaggio("!", "Dato Errato", "Il nome della tabella letture non è valido: " + p.tabella);
        return false;
    }
    tabella = *quotata;
    const qint64 lavorazioni = conta(0, "lavorazione");
    if (lavorazioni < 0)
        return false;
    // A yes here ends the checks: the count of readings below is skipped, because regenerating a
    // range expects existing data.
    if (lavorazioni > 0) {
        if (main_prg::MostraMessaggio("?", "Lavorazioni Esistenti",
                                      "VUOI RIGENERARE UN RANGE DI LAVORAZIONI DA ZUX 3 A ZUX 4?"))
            return true;
        main_prg::MostraMessaggio("#", "Processo Interrotto",
                                  "Ci sono già delle lavorazioni in ZUX 4. Non è possibile continuare");
        return false;
    }
    // Appending expects readings to be there, so they are not counted.
    if (p.append)
        return true;
    const qint64 letture = conta(1, "letture");
    if (letture == 0)
        return true;
    // A count of -1 falls through to the refusal without this message, since the reason is a
    // failed query and not existing readings.
    if (letture > 0)
        main_prg::MostraMessaggio("#", "Processo Interrotto",
                                  "Ci sono già delle letture in ZUX 4. Non è possibile continuare");
    return false;
}

// The list's row of the work order; an empty name and dates when the list does not hold it.
LavorazioneZux3 rigaLavorazione(const ParametriTravaso &p, int numero)
{
    // A work order missing from the list does not stop the migration: it is logged and goes on
    // with its number alone.
    const int riga = RigaLavorazioneZux3(p.lavorazioni, QString::number(numero));
    if (riga < 0) {
        main_prg::ScriviLog("MegaTravaso: lavorazione " + QString::number(numero) + " assente nell'elenco di ZUX 3");
        return {QString::number(numero), {}, {}, {}, {}};
    }
    return p.lavorazioni[riga];
}

bool leggiDatabase(const ParametriTravaso &p, Database &db, QString &errore)
{
    const auto lettore = p.apri(QDir(p.cartella).filePath(db.file), errore);
    if (!lettore)
        return false;
    // `caricofile` is read only for cloning, the one path that uses it; otherwise a database
    // without that table can still be migrated.
    if (p.clona && !lettore->Leggi("caricofile", db.caricofile, errore))
        return false;
    return lettore->Leggi("LETTURE", db.letture, errore);
}

bool scriviStatement(const Database &db, const QString &tabella, QString &errore)
{
    // Filled by position, so the order of the fields in ContestoRighe matters. `tracciato` keeps
    // its default, the whole-site statement.
    const ContestoRighe ctx{tabella, db.lavorazioneId, QString::number(db.numero), db.indiceFile};
    return ScriviStatement(QDir(main_prg::DirPrg).filePath(NomeFileStatement(db.numero)), db.letture, ctx, errore);
}

// Call it right after the failed operation, before another database call can replace the last
// error. It returns false so that callers can return it directly.
bool fallita(QString &errore, const QString &cosa)
{
    errore = cosa + " non riuscita [ " + MySql::UltimoErrore + " ]";
    return false;
}

// A cloned work order: its work order, the old rows removed, its file row and its statement file,
// all or nothing. The branch's rows are one transaction, committed only once the file is written and
// after the work order's row: a work order left without them is found again by the next run.
bool clonaDatabase(Database &db, const QString &tabella, QString &errore)
{
    // Target 0 holds the work order and target 1 the branch's file row and readings; one
    // transaction cannot span both, hence two.
    MySql::Transazione principale(0);
    if (!principale.Ok())
        return fallita(errore, "apertura della transazione");
    const std::optional<QString> lavorazione =
        IdLavorazioneZux3(db.numero, db.lavorazione, std::nullopt, "MegaTravaso", errore);
    if (!lavorazione)
        return false;
    db.lavorazioneId = *lavorazione;
    MySql::Transazione sede(1);
    if (!sede.Ok())
        return fallita(errore, "apertura della transazione");
    // Rows of an earlier run with this number go first, so that a repeated run replaces them. Done
    // after IdCaricofileZux3, the first delete would take away the new file row too.
    if (!MySql::Esegui(1, "delete from caricofile where caricofile_progressivo = ?", {db.numero}, "MegaTravaso") ||
        !MySql::Esegui(1, "delete from " + tabella + " where progressivo = ?", {db.numero}, "MegaTravaso"))
        return fallita(errore, "cancellazione");
    const std::optional<QString> file =
        IdCaricofileZux3(db.numero, db.caricofile, db.lavorazione, {}, "MegaTravaso", errore);
    if (!file)
        return false;
    db.indiceFile = *file;
    // The file needs both ids, so it comes after the rows; if writing fails, the function leaves
    // with neither transaction committed.
    if (!scriviStatement(db, tabella, errore))
        return false;
    // The second commit is tried only if the first succeeds, so the branch's rows are not
    // committed without the work order.
    if (principale.Commit() && sede.Commit())
        return true;
    // The file would load readings whose rows are not there.
    QFile::remove(QDir(main_prg::DirPrg).filePath(NomeFileStatement(db.numero)));
    return fallita(errore, "conferma");
}

// Reading is finished before anything is written, so an unreadable database changes nothing.
bool migraDatabase(const ParametriTravaso &p, Database &db, const QString &tabella, QString &errore)
{
    if (!leggiDatabase(p, db, errore))
        return false;
    OrdinaPerSequenza(db.letture);
    return p.clona ? clonaDatabase(db, tabella, errore) : scriviStatement(db, tabella, errore);
}

// The message names the requested range, while the deletions touch only the numbers whose database
// is found in the folder.
bool confermaCancellazione(const ParametriTravaso &p)
{
    return main_prg::MostraMessaggio("?", "Cancellazione Letture in ZUX 4",
                                     "ATTEZIONE! Verrano ora cancellate letture e file in ZUX 4 dalla lavorazione " +
                                         QString::number(p.primo) + " alla lavorazione " + QString::number(p.ultimo) +
                                         ". Intendi procedere?");
}

// Empty when nothing failed, which leaves the closing "Fatto" message without a list.
QString riepilogo(const EsitoTravaso &e)
{
    if (e.falliti.isEmpty())
        return {};
    return "Database non migrati:\n" + e.falliti.join('\n');
}

} // namespace

QString FileDellaCartella(const QString &cartella, const QString &nome)
{
    // QDir matches name filters without regard to case, so "Config.MDB" also finds config.mdb on a
    // case-sensitive file system. When nothing matches, the plain path is returned and the failure
    // shows up when the file is opened.
    const QStringList trovati = QDir(cartella).entryList({nome}, QDir::Files, QDir::Name);
    return QDir(cartella).filePath(trovati.isEmpty() ? nome : trovati.first());
}

bool CaricaConfigurazioneZux3(const ApriMdb &apri, const QString &cartella, QString &errore)
{
    // Must run before statements are made, because their outcome transcoding uses the tables
    // loaded here.
    const auto config = apri(FileDellaCartella(cartella, "Config.MDB"), errore);
    return config && CaricaTabelleEsiti(*config, errore);
}

QString NomeTabellaConSuffisso(const QString &tabella, const QString &sedeNome)
{
    // The branch name is compared in upper case; a branch not listed leaves the default table name
    // without a suffix.
    static const QHash<QString, QString> suffissi = {{"DUVODO", "_mi"}, {"VICENZA", "_vi"}, {"VERONA", "_vr"},
                                                     {"ROMA", "_rm"},   {"PADOVA", "_pd"},  {"MESTRE", "_me"}};
    return tabella == tabellaPredefinita ? tabella + suffissi.value(sedeNome.toUpper()) : tabella;
}

int NumeroDatabase(const QString &nomeFile)
{
    // Takes the six characters after "DB_": DB_000235.MDB gives 235. DB_12.MDB gives "12.MDB",
    // which has the right length but fails at the dot, so the result is -1.
    const QString cifre = nomeFile.mid(3, 6);
    bool ok = cifre.size() == 6;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps to 0-9.
    for (QChar c : cifre)
        ok = ok && c.isDigit() && c.unicode() < 128;
    return ok ? cifre.toInt() : -1;
}

QStringList DatabaseDaMigrare(const QString &cartella, int primo, int ultimo)
{
    QStringList scelti;
    for (const QString &f : QDir(cartella).entryList({"DB_*.MDB"}, QDir::Files, QDir::Name)) {
        const int n = NumeroDatabase(f);
        // Both ends are included. Names without a number give -1 and drop out as long as `primo`
        // is not negative.
        if (n >= primo && n <= ultimo)
            scelti << f;
    }
    std::sort(scelti.begin(), scelti.end(), [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    return scelti;
}

QString NomeFileStatement(int numero)
{
    // Zeros fill up to six digits, so 235 gives LAV_000235_QUERY.sql; a longer number would not be
    // cut.
    return "LAV_" + QString::number(numero).rightJustified(6, '0') + "_QUERY.sql";
}

EsitoTravaso MegaTravaso(ParametriTravaso &p)
{
    EsitoTravaso esito;
    QString tabella, errore;
    if (!controllaPartenza(p, tabella))
        return esito;
    // Asked only after the checks have passed; the answer replaces the folder already set, and an
    // empty answer ends the run below.
    if (p.chiediCartella)
        p.cartella = p.chiediCartella();
    if (p.cartella.isEmpty() || !QDir(p.cartella).exists()) {
        main_prg::MostraMessaggio("#", "Errore", "Nessuna cartella scelta");
        return esito;
    }
    if (!CaricaConfigurazioneZux3(p.apri, p.cartella, errore)) {
        main_prg::MostraMessaggio("#", "Errore", errore);
        return esito;
    }
    const QStringList files = DatabaseDaMigrare(p.cartella, p.primo, p.ultimo);
    // Asked before any row or file of the run is made.
    if (p.clona && !files.isEmpty() && !confermaCancellazione(p))
        return esito;
    for (int i = 0; i < files.size(); ++i) {
        const QString &f = files[i];
        Fuzioni::AggiornaAvanzamento(p.avanzamento, i, int(files.size()) - 1);
        Database db;
        db.file = f;
        db.numero = NumeroDatabase(f);
        db.lavorazione = rigaLavorazione(p, db.numero);
        if (migraDatabase(p, db, tabella, errore))
            esito.migrati << NomeFileStatement(db.numero);
        else
            esito.falliti << f + ": " + errore;
    }
    Fuzioni::AggiornaAvanzamento(p.avanzamento, 0, 1);
    // Nothing carried over is no "Fatto": the list stays as it was.
    if (esito.migrati.isEmpty()) {
        main_prg::MostraMessaggio("#", "Errore",
                                  esito.falliti.isEmpty() ? "Nessun database da migrare nella cartella " + p.cartella
                                                          : riepilogo(esito));
        return esito;
    }
    if (Fuzioni::AggiornaListaLavorazioni)
        Fuzioni::AggiornaListaLavorazioni();
    main_prg::MostraMessaggio("", "Fatto", riepilogo(esito));
    // True as soon as one database was migrated, even if others failed; the caller finds those in
    // `falliti`.
    esito.eseguito = true;
    return esito;
}

} // namespace migrazione
