#pragma once
// The export's spreadsheet grid: the client's workbook loaded for a spreadsheet output, or one row
// per output record for the XML outputs. Cells are texts addressed from row 0 and column 0; a cell
// outside the grid is a failure (FuoriGriglia), never a silent write.

#include "platform/Spreadsheet.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace esportazione {

struct FuoriGriglia : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A rectangle of cells, rows and columns from 0, both ends included.
struct AreaCelle {
    int primaRiga = 0, primaColonna = 0, ultimaRiga = -1, ultimaColonna = -1;
    bool vuota() const { return ultimaRiga < primaRiga || ultimaColonna < primaColonna; }
};

// The archived copy of a client's delivery: import folder, client, "ARCHIVIO_XML" or
// "ARCHIVIO_EXCEL", file name. The client's folder is its safe name (Fuzioni::NomeCartellaSicuro); the
// folders are matched in any letter case, as the import made them.
QString PercorsoArchivio(const QString &dirIn, const QString &cliente, const QString &archivio,
                         const QString &nomeFile);

class GrigliaXls {
public:
    int Rows() const { return int(righe_.size()); }
    int Cols() const { return colonne_; }
    // Rows added are empty; rows removed go with their cells.
    void SetRows(int n);
    // Cells beyond a smaller count are kept but no longer part of the grid.
    void SetCols(int n);

    QString TextMatrix(int riga, int colonna) const;
    void SetTextMatrix(int riga, int colonna, const QString &testo);

    void SetColonnaTesto(int colonna);
    // The workbook sizes the column to its longest text.
    void AdattaLarghezza(int colonna) { colonneAdattate_.insert(colonna); }
    // The header row in bold.
    void SetIntestazioneGrassetto(bool si) { intestazioneGrassetto_ = si; }
    // The header row's text in this colour (0xRRGGBB).
    void SetColoreIntestazione(quint32 rgb) { coloreIntestazione_ = rgb; }
    bool ColonnaTesto(int colonna) const { return colonneTesto_.contains(colonna); }
    void TutteColonneTesto();

    void Svuota();
    // A row from fields, widening the grid when the row has more of them.
    void AggiungiRiga(const QStringList &campi);
    void EliminaRiga(int riga);
    void EliminaColonna(int colonna);

    // The first sheet of a workbook (.xlsx or .xls) as it shows its texts.
    bool Carica(const QString &percorso, QString *errore, int foglio = 0);
    // One sheet of the given name; text columns and the text area are formatted as text. A path
    // ending in ".xls" gets a real Excel 97 workbook, for the clients whose software reads no other.
    // Characters no workbook can hold are left out, each cell so changed named in the log.
    bool Salva(const QString &percorso, const QString &foglio, const AreaCelle &areaTesto, QString *errore) const;

    // Appearance carried into the workbook: cell backgrounds (0xRRGGBB), the font of every cell in
    // black, borders on every cell, column alignment and widths (in characters).
    void SetSfondo(const AreaCelle &area, quint32 rgb);
    void SetCarattere(const QString &nome, double punti = 0);
    void SetBordi(bool si) { bordi_ = si; }
    void SetAllineamento(int colonna, platform::spreadsheet::SheetData::Align a) { allineamenti_.insert(colonna, a); }
    void SetLarghezza(int colonna, double caratteri) { larghezze_.insert(colonna, caratteri); }
    // The column's plain numbers written as numbers in this format ("#,##0").
    void SetColonnaNumerica(int colonna, const QString &formato) { formatiNumero_.insert(colonna, formato); }
    // Every column sized to its contents with `spazio` characters more; all to the widest when `uguali`.
    void AdattaTutte(bool uguali, int spazio);
    // Backgrounds, font, borders, alignments and widths dropped; text columns stay.
    void AzzeraFormati();
    // The grid as one sheet of a workbook.
    platform::spreadsheet::SheetData Foglio(const QString &nome, const AreaCelle &areaTesto = {}) const;

    // Rows whose cells changed since the last call, and whether the grid was reloaded or
    // shrunk meanwhile (then every row counts as changed); for the key index of the workbook.
    std::vector<int> RigheCambiate(bool *tutte);

private:
    void controlla(int riga, int colonna) const;

    std::vector<QStringList> righe_;
    int colonne_ = 0;
    QSet<int> colonneTesto_;
    QSet<int> colonneAdattate_;
    bool intestazioneGrassetto_ = false;
    std::optional<quint32> coloreIntestazione_;
    QList<platform::spreadsheet::SheetData::Fill> sfondi_;
    QString carattere_;
    double punti_ = 0;
    bool bordi_ = false;
    QHash<int, platform::spreadsheet::SheetData::Align> allineamenti_;
    QHash<int, double> larghezze_;
    QHash<int, QString> formatiNumero_;
    bool adattaTutte_ = false, uguali_ = false;
    int spazio_ = 0;
    std::vector<int> cambiate_;
    bool tutteCambiate_ = true;
};

} // namespace esportazione
