#pragma once
// Clients' side files as the updaters read them: a workbook's first sheet or a ";" file as rows of
// cell texts, a text file as lines, a fixed-width line cut into fields, a zip archive unpacked into a
// folder of its own. Also the steps every updater shares around the file: the open work order, the
// file choice and its checks, the columns found in the header row and the codes matched as numbers.

#include "shared/windows/Esito.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace file_ente {

using Righe = QList<QStringList>;

// The loaded cells. Row r, column c (both from 0) is the sheet's row r + 1, column c + 1; a cell
// outside the rows read is empty.
struct Griglia {
    Righe righe;
    int NumeroRighe() const { return int(righe.size()); }
    int Colonne() const; // the widest row
    QString Cella(int riga, int colonna) const;
    // Row 0, for the header tests.
    QStringList Intestazione() const { return righe.value(0); }
};

// The first worksheet of a workbook (.xls or .xlsx, told by its content), every cell the text it
// shows, untrimmed. Nothing with `errore` set when it cannot be read.
std::optional<Griglia> CaricaFoglio(const QString &percorso, QString &errore);
// A ";" file loaded whole: row 0 its first line, a ";" always ends a field (no quotes).
std::optional<Griglia> CaricaTestoSeparato(const QString &percorso, QString &errore);
// The lines of a text file (Windows-1252, or UTF-8 when the file is valid UTF-8 with letters beyond
// ASCII); a line ends at CR LF, CR or LF.
std::optional<QStringList> LeggiRighe(const QString &percorso, QString &errore);
// A ";" line split into its fields, counted from 0.
QStringList Campi(const QString &riga);
// Characters `da` (from 1) to `da + lunghezza - 1` of a fixed-width line; what the line lacks is empty.
QString CampoFisso(const QString &riga, int da, int lunghezza);

// The column of row 0 equal to `nome` once upper-cased (the cell untrimmed); the rightmost when two
// are; -1 when none is.
int ColonnaPerNome(const QStringList &intestazione, const QString &nome);
// The rightmost column of row 0 whose upper-cased cell contains `parola`; -1 when none does.
int ColonnaPerParola(const QStringList &intestazione, const QString &parola);
// The header cell at a fixed position, upper-cased (trimmed with `taglia`), equals `atteso`.
bool IntestazioneFissa(const QStringList &intestazione, int colonna, const QString &atteso, bool taglia);

// A code that the file gives for a numeric column (customer code, PDR): the trimmed text must be
// numeric and name a whole number above 0, leading zeros aside. Nothing for anything else, so that
// an empty or zero code matches no reading.
std::optional<quint64> CodiceNumerico(const QString &testo);

// Step 1: the work order's number must be numeric and not "0"; else "!" "Lavorazione non
// selezionata" with `testo`.
esiti::Esito LavorazioneAperta(const QString &numero, const QString &testo);

// The file dialog, with the system's start folder "C:\" standing for the import folder (home when
// that is not set). `modello` is the bare pattern ("*.xls"), matched in either case. Empty when the
// operator cancels.
struct SceltaFile {
    QString titolo;
    QString modello;
    QString cartella; // empty: the import folder
};
QString ScegliFile(const SceltaFile &scelta);

// Step 3's checks. A name empty once trimmed: "!" "File non selezionato" "Azione annullata".
esiti::Esito NomeScelto(const QString &nome);
// The last three characters (lower-cased unless `esatta`) must be `estensione` and the file must
// exist; else "!" "Processo interrotto" with `testo`.
esiti::Esito FileCorretto(const QString &nome, const QString &estensione, bool esatta, const QString &testo);

// The client's name of a work order, upper-cased, from the `codice_ente` of the first of its
// readings (`lavorazione_id`) that the database returns, through the in-memory client table. An error
// (shown by the caller) when the work order has no readings or the query fails; a code outside the
// table gives an empty name.
struct EnteLavorazione : esiti::Esito {
    int codice = 0;
    QString nome;
};
EnteLavorazione EnteDaLetture(const QString &lavorazioneId);
// The same for a work order known by its number (`progressivo`).
EnteLavorazione EnteDaNumero(const QString &numero);

// Step 10: the user-action log of a console tool ("Funzione Speciale"), when a user is logged in.
void LogUtente(const QString &testo, const QString &lavorazione);

// The file name after the last "/" or "\".
QString NomeFile(const QString &percorso);

} // namespace file_ente
