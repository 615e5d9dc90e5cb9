#pragma once
// The record layouts as the layout editor handles them: reading one contract's fields and key,
// checking a layout before it is stored, and saving, deleting, pasting and exporting it. Every write
// runs in one transaction on the main database, so a failure leaves the stored layout as it was.

#include "shared/windows/Esito.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tracciati {

// One field of the layout grid, as the grid shows it (texts).
struct Campo {
    QString id; // tracciato_id of a stored field, empty for a field added since opening
    QString ordine;
    QString campo;
    QString alias;
    QString colonna;
    QString lunghezza;
    QString tipo;
    QString nullo;
    QString inout;
    QString len_out;
    QString riempimento;
    QString predefinito;
};

// The three contract settings saved with a layout.
struct Impostazioni {
    int righeIntestazione = 0;
    int numeroSegnalazioni = 0;
    int localitaInNomeFile = 0;
};

using esiti::Esito;

// The most fields a layout may have (positions 1 to 200).
inline constexpr int MassimoCampi = 200;

// Whether the reader cuts a contract's records by element (the field's start column is its number in
// the record split at the separator) rather than by character position.
bool TaglioPerElemento(const QString &patternIn, int fileTipo);

// A delimited layout (CSV, spreadsheet, any layout the reader cuts by element) may leave a field out
// of the file with start column 0.
bool PatternDelimitato(const QString &patternIn, int fileTipo);

// The check of a start column and a length typed while adding a field.
Esito ValidaNuovoCampo(const QString &colonna, const QString &lunghezza, const QString &patternIn, int fileTipo);

// Turns the key's field names into the fields' positions (1 to n in grid order), joined by ",".
// Refuses a name that no field bears.
Esito ComponiChiave(const QList<Campo> &campi, const QStringList &chiave, QString &posizioni);

// Everything that must hold before a layout is stored: an open contract, at least one field, at most
// 200, valid start columns, lengths and output lengths, known readings columns, and a key whose names
// are all fields of the layout. A field the reader takes from a fixed-width record needs a start
// column and a length of at least 1; an output-only field is not read.
Esito ValidaTracciato(int appaltoId, const QList<Campo> &campi, const QStringList &chiave, const QString &patternIn,
                      int fileTipo);

// The fields of a contract in position order and its key as field names (the empty text for a
// position without a field). False when the tables cannot be read.
bool LeggiTracciato(int appaltoId, QList<Campo> &campi, QStringList &chiave);

// Replaces the contract's stored layout, key and three settings; positions are stored 1 to n in grid
// order. The caller has checked the layout with ValidaTracciato.
Esito SalvaTracciato(int appaltoId, const QList<Campo> &campi, const QStringList &chiave,
                     const Impostazioni &impostazioni);

// Removes the contract's fields, key and code pairs and marks it without layout.
Esito EliminaTracciato(int appaltoId);

// Copies the source contract's fields, key and code pairs to a target that has no fields, replacing
// any code pairs and key the target still holds, and marks the target as having a layout.
Esito IncollaTracciato(int sorgente, int destinazione);

// The rows of an exported layout: the header captions, then one row per field; the hidden id is
// left out.
QList<QStringList> RigheEsportazione(const QList<Campo> &campi);
// The file offered for an export: "Tracciati_" and the contract's label (characters that cannot be in
// a file name replaced) in `cartella`; "csv" stays .csv, "xls" becomes an .xlsx workbook.
QString NomeFileEsportazione(const QString &cartella, const QString &etichetta, const QString &estensione);
// Writes the rows as comma-separated text ("csv") or as a workbook (any other extension).
bool EsportaTracciati(const QString &percorso, const QString &estensione, const QList<QStringList> &righe,
                      QString *errore = nullptr);

} // namespace tracciati
