/*
 * Holds a grid of text cells in memory, fills it from a workbook or row by row, and saves it as a
 * workbook. A stored row may be shorter or longer than the grid's column count, so reading,
 * writing and saving each reconcile the two. Edits leave a trace in a list of changed row numbers,
 * or in a flag for changes that such numbers cannot describe, and RigheCambiate hands both over
 * and resets them.
 */
#include "export/Griglia_Xls.h"

#include "platform/Spreadsheet.h"

#include <QDir>
#include <algorithm>

namespace esportazione {

namespace {

// Looks for an existing folder whatever its case, since "Rossi" and "ROSSI" are different folders
// on a case-sensitive file system. When there is none the path with the name as given comes back,
// and nothing is created.
QString sottocartella(const QDir &padre, const QString &nome)
{
    for (const QString &d : padre.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (d.compare(nome, Qt::CaseInsensitive) == 0)
            return padre.filePath(d);
    return padre.filePath(nome);
}

} // namespace

QString PercorsoArchivio(const QString &dirIn, const QString &cliente, const QString &archivio, const QString &nomeFile)
{
    const QString c = sottocartella(QDir(dirIn), cliente);
    return QDir(sottocartella(QDir(c), archivio)).filePath(nomeFile);
}

void GrigliaXls::SetRows(int n)
{
    n = qMax(0, n);
    // Row numbers already in cambiate_ may now lie past the end, so the whole grid counts as
    // changed. Growing keeps them valid and marks nothing.
    if (n < Rows())
        tutteCambiate_ = true;
    righe_.resize(size_t(n));
}

void GrigliaXls::SetCols(int n)
{
    n = qMax(0, n);
    if (n != colonne_)
        tutteCambiate_ = true; // the key cells of every row may now lie outside the grid
    // The stored rows are not cut: cells beyond a smaller width are out of reach and left out by
    // Salva, but show again if the grid is widened.
    colonne_ = n;
}

void GrigliaXls::controlla(int riga, int colonna) const
{
    if (riga < 0 || riga >= Rows() || colonna < 0 || colonna >= colonne_)
        throw FuoriGriglia("cella fuori dalla griglia (riga " + std::to_string(riga) + ", colonna " +
                           std::to_string(colonna) + ", righe " + std::to_string(Rows()) + ", colonne " +
                           std::to_string(colonne_) + ")");
}

QString GrigliaXls::TextMatrix(int riga, int colonna) const
{
    controlla(riga, colonna);
    const QStringList &r = righe_[size_t(riga)];
    // A row holds cells only as far as it was filled; the rest of the grid's width reads as empty.
    return colonna < r.size() ? r[colonna] : QString();
}

void GrigliaXls::SetTextMatrix(int riga, int colonna, const QString &testo)
{
    controlla(riga, colonna);
    QStringList &r = righe_[size_t(riga)];
    // Fills the gap up to the column first: writing column 4 of a row with 2 cells appends three
    // empty ones.
    while (r.size() <= colonna)
        r.append(QString());
    r[colonna] = testo;
    cambiate_.push_back(riga);
}

void GrigliaXls::SetColonnaTesto(int colonna)
{
    colonneTesto_.insert(colonna);
}

void GrigliaXls::TutteColonneTesto()
{
    // Covers the columns present now; one added later is not marked.
    for (int c = 0; c < colonne_; ++c)
        colonneTesto_.insert(c);
}

void GrigliaXls::Svuota()
{
    righe_.clear();
    colonne_ = 0;
    colonneTesto_.clear();
    cambiate_.clear();
    tutteCambiate_ = true;
}

void GrigliaXls::AggiungiRiga(const QStringList &campi)
{
    righe_.push_back(campi);
    // A row longer than the grid widens it, while a shorter one is stored as it is.
    colonne_ = qMax(colonne_, int(campi.size()));
    cambiate_.push_back(Rows() - 1);
}

void GrigliaXls::EliminaRiga(int riga)
{
    if (riga < 0 || riga >= Rows())
        throw FuoriGriglia("riga " + std::to_string(riga) + " fuori dalla griglia");
    righe_.erase(righe_.begin() + riga);
    // The rows below have moved up by one, so the numbers recorded for them no longer match.
    tutteCambiate_ = true;
}

void GrigliaXls::EliminaColonna(int colonna)
{
    if (colonna < 0 || colonna >= colonne_)
        throw FuoriGriglia("colonna " + std::to_string(colonna) + " fuori dalla griglia");
    for (QStringList &r : righe_)
        if (colonna < r.size())
            r.removeAt(colonna);
    // The text marks follow their columns: with 2, 3 and 5 marked, removing column 3 leaves 2 and
    // 4.
    QSet<int> testo;
    for (int c : std::as_const(colonneTesto_))
        if (c != colonna)
            testo.insert(c > colonna ? c - 1 : c);
    colonneTesto_ = testo;
    --colonne_;
    tutteCambiate_ = true;
}

bool GrigliaXls::Carica(const QString &percorso, QString *errore, int foglio)
{
    // The file is read before the grid is emptied, so a failed read leaves the earlier contents in
    // place.
    const auto celle = platform::spreadsheet::readCells(percorso, foglio, errore);
    if (!celle)
        return false;
    Svuota();
    int larghezza = 0;
    for (const platform::spreadsheet::CellRow &r : *celle) {
        QStringList riga;
        riga.reserve(r.size());
        for (const platform::spreadsheet::Cell &c : r)
            riga.append(c.text);
        larghezza = qMax(larghezza, int(riga.size()));
        righe_.push_back(riga);
    }
    colonne_ = larghezza;
    return true;
}

bool GrigliaXls::Salva(const QString &percorso, const QString &foglio, const AreaCelle &areaTesto,
                       QString *errore) const
{
    platform::spreadsheet::SheetData s;
    s.name = foglio;
    s.rows.reserve(qsizetype(righe_.size()));
    for (const QStringList &r : righe_)
        s.rows.append(r.mid(0, colonne_));
    // Marks on columns outside the current width are left out of the sheet but stay in the grid.
    for (int c : std::as_const(colonneTesto_))
        if (c < colonne_)
            s.textColumns.insert(c);
    s.boldHeader = intestazioneGrassetto_;
    for (int c : std::as_const(colonneAdattate_)) {
        if (c >= colonne_)
            continue;
        qsizetype piu = 0;
        for (const QStringList &r : righe_)
            piu = qMax(piu, r.value(c).size());
        while (s.columnWidths.size() <= c)
            s.columnWidths.append(0);
        // One character more than the longest cell, header included: a longest text of 12
        // characters gives a width of 13.
        s.columnWidths[c] = double(piu) + 1;
    }
    // Runs after the fitted widths, so a width set explicitly replaces the fitted one of the same
    // column.
    for (auto it = larghezze_.cbegin(); it != larghezze_.cend(); ++it) {
        if (it.key() >= colonne_)
            continue;
        while (s.columnWidths.size() <= it.key())
            s.columnWidths.append(0);
        s.columnWidths[it.key()] = it.value();
    }
    if (!areaTesto.vuota()) {
        s.textFirstRow = areaTesto.primaRiga;
        s.textFirstColumn = areaTesto.primaColonna;
        s.textLastRow = areaTesto.ultimaRiga;
        s.textLastColumn = areaTesto.ultimaColonna;
    }
    return platform::spreadsheet::writeWorkbook(percorso, {s}, errore);
}

// Reading the changes also clears them, so a second call with no edit in between returns an empty
// list and false. When `tutte` comes back true the list may hold outdated row numbers and must not
// be used to index the grid.
std::vector<int> GrigliaXls::RigheCambiate(bool *tutte)
{
    *tutte = tutteCambiate_;
    tutteCambiate_ = false;
    std::vector<int> r;
    r.swap(cambiate_);
    // A row edited several times is recorded each time: 4, 1, 4 becomes 1, 4.
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

} // namespace esportazione
