#pragma once
// The CSV files of SOMBREL_SPA's customers with anomalous consumption: the folders they pass through,
// the check of a file, its load into `avvisi_consumi_anomali` (lines without a notice mode or a
// contact set aside in a rejects file) and its archive. A file is loaded whole or not at all: only
// the lines refused for what they hold (a number field that is not a number, a notice already held)
// stay out, and they are reported; a statement that fails stores nothing of the file.

#include "shared/windows/Esito.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace avvisi_consumi {

// Each path ends with "/".
struct Cartelle {
    QString arrivo, archivio, scartati, backupScartati;
};
Cartelle CartelleAvvisi(const QString &dirPrg);
// Creates the incoming and archive folders when missing; false when one cannot be made.
bool PreparaCartelle(const Cartelle &c);
// The names of the incoming folder's CSV files (any case), by name.
QStringList FileInArrivo(const QString &arrivo);

// Moves a picked file into the incoming folder. A file already there is left as it is; one of the
// same name already waiting there is not overwritten.
struct EsitoSpostamento : esiti::Esito {
    bool giaInArrivo = false;
    QString destinazione;
};
EsitoSpostamento SpostaInArrivo(const QString &percorso, const QString &arrivo);

// "REPORT_0312.csv" -> "SCARTATI_0312.csv".
QString NomeScartati(const QString &nome);
// "REPORT_0312.csv" at 14:05:09 of 3 March 2025 -> "20250303_140509_REPORT_0312.zip".
QString NomeArchivio(const QString &nome, const QDateTime &quando);

// The two header lines the file may start with.
extern const QString Intestazione22;
extern const QString Intestazione23;
// The "csv" ending and the header line; a refusal holds the warning to show.
esiti::Esito ControllaFile(const QString &percorso);

// What one line of a file is.
enum class Riga {
    Corta,     // fewer than 22 fields: neither loaded nor set aside
    Scartata,  // no notice mode (or "0") or no contact: goes to the rejects file
    Rifiutata, // a number field that is not a whole number
    Buona,
};
struct RigaEsaminata {
    Riga tipo = Riga::Corta;
    QVariantList valori; // the 22 or 23 values in column order, numbers as qint64
    bool conGiro = false;
    QString motivo; // of a refusal
};
RigaEsaminata EsaminaRiga(const QString &riga);

// A line that stayed out, by its number in the file (the header is line 1).
struct Rifiuto {
    int riga = 0;
    QString motivo;
};
struct EsitoCaricamento : esiti::Esito {
    // Interrotto: the file cannot be loaded as it is; NonRegistrato: a statement or a file write of the
    // load failed, and nothing of it stands.
    enum class Stato { Caricato, FileRifiutato, Interrotto, NonRegistrato };
    Stato stato = Stato::Caricato;
    int inserite = 0;
    int scartate = 0;
    QList<Rifiuto> rifiutate;
    QString fileScartati; // written only when lines were set aside
    QString archivio;     // the zip the loaded file went into
    // Loaded and archived, but the file could not be taken out of the incoming folder: a second load
    // of it finds every notice already held and stores nothing.
    bool restaInArrivo = false;
    // Loaded, but the copy of the earlier rejects file kept aside while the load was under way could
    // not be removed: the next load of the file would put it back over this load's rejects.
    QString scartatiPrecedenti;
};
// At most this many lines set aside; one more stops the load before anything is written.
constexpr int MassimoScartate = 5001;
// Rows per insert statement.
inline int RighePerInsert = 500;
// Loads the file and archives it as one change: its rows, its rejects file and its zip are made
// before the commit and undone when it fails, so that a load that did not commit leaves the table
// and the folders as they were and the file waiting; once committed the file leaves the incoming
// folder. The earlier rejects file waits aside under another name until the commit; a copy that a
// load killed before its commit left there goes back first. `quando` dates the rows and names the archive;
// `righeRegistrate` runs once the rows are in, before the archive is made, inside the load's transaction.
EsitoCaricamento CaricaFile(const Cartelle &c, const QString &nome, const QDateTime &quando,
                            const std::function<void()> &righeRegistrate = {});
// The message about the refused lines (title and text), for the window and the log.
QString TestoRifiutate(const QList<Rifiuto> &rifiutate);

// A test pauses a load here, its rows inserted and its files made, not yet committed.
inline std::function<void()> PrimaDelCommit;

} // namespace avvisi_consumi
