/*
 * Keeps a sheet as rows of text of uneven length plus a separate column count that sets the grid's
 * width. Cells past a row's end read as empty, and reads and writes outside the grid throw through
 * controlla. Formatting is only recorded by the setters and turned into sheet data by Foglio,
 * which Salva passes to the workbook writer. Edits to cells also note the rows they touched, or
 * that all must be taken as changed, until RigheCambiate hands this over and resets it.
 */
#include "export/grids/Griglia_Xls.h"

#include "platform/Spreadsheet.h"
#include "shared/files/Fuzioni_File.h"
#include "startup/main_prg_Log.h"

#include <QDir>
#include <algorithm>

namespace esportazione {

namespace {

// Takes the first folder whose name matches in any case. With no match, or no parent folder, the
// path is still built from `nome`, so the caller may get a path that does not exist.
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
    // The client's folder under its safe name, as the start-up makes it.
    const QString c = sottocartella(QDir(dirIn), Fuzioni::NomeCartellaSicuro(cliente));
    return QDir(sottocartella(QDir(c), archivio)).filePath(nomeFile);
}

void GrigliaXls::SetRows(int n)
{
    n = qMax(0, n);
    // Only a loss of rows sets the flag: rows removed and added again could leave the same count
    // over other contents. Added rows need no mark, as IndiceChiaviXls indexes every row past
    // those it already holds.
    if (n < Rows())
        tutteCambiate_ = true;
    righe_.resize(size_t(n));
    // Rows that go take their cells' backgrounds with them.
    sfondi_.removeIf([n](const platform::spreadsheet::SheetData::Fill &f) { return f.firstRow >= n; });
    // Backgrounds that start inside the grid are cut at the new last row: rows 2 to 9 with `n` 5
    // become 2 to 4.
    for (platform::spreadsheet::SheetData::Fill &f : sfondi_)
        f.lastRow = qMin(f.lastRow, n - 1);
}

void GrigliaXls::SetSfondo(const AreaCelle &area, quint32 rgb)
{
    if (!area.vuota())
        sfondi_.append({area.primaRiga, area.primaColonna, area.ultimaRiga, area.ultimaColonna, rgb});
}

void GrigliaXls::SetCarattere(const QString &nome, double punti)
{
    carattere_ = nome;
    punti_ = punti;
}

void GrigliaXls::AdattaTutte(bool uguali, int spazio)
{
    adattaTutte_ = true;
    uguali_ = uguali;
    spazio_ = spazio;
}

void GrigliaXls::AzzeraFormati()
{
    sfondi_.clear();
    carattere_.clear();
    punti_ = 0;
    bordi_ = false;
    allineamenti_.clear();
    larghezze_.clear();
    formatiNumero_.clear();
    colonneAdattate_.clear();
    adattaTutte_ = uguali_ = false;
    spazio_ = 0;
}

void GrigliaXls::SetCols(int n)
{
    n = qMax(0, n);
    if (n != colonne_)
        tutteCambiate_ = true; // the key cells of every row may now lie outside the grid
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
    return colonna < r.size() ? r[colonna] : QString();
}

void GrigliaXls::SetTextMatrix(int riga, int colonna, const QString &testo)
{
    controlla(riga, colonna);
    QStringList &r = righe_[size_t(riga)];
    // The row grows only as far as the cell written; cells after it may stay absent and read as
    // empty.
    while (r.size() <= colonna)
        r.append(QString());
    r[colonna] = testo;
    // Noted even if the text is the same, and once per write; RigheCambiate drops the duplicates.
    cambiate_.push_back(riga);
}

void GrigliaXls::SetColonnaTesto(int colonna)
{
    colonneTesto_.insert(colonna);
}

void GrigliaXls::TutteColonneTesto()
{
    for (int c = 0; c < colonne_; ++c)
        colonneTesto_.insert(c);
}

void GrigliaXls::Svuota()
{
    righe_.clear();
    colonne_ = 0;
    colonneTesto_.clear();
    AzzeraFormati();
    cambiate_.clear();
    tutteCambiate_ = true;
}

void GrigliaXls::AggiungiRiga(const QStringList &campi)
{
    righe_.push_back(campi);
    colonne_ = qMax(colonne_, int(campi.size()));
    cambiate_.push_back(Rows() - 1);
}

void GrigliaXls::EliminaRiga(int riga)
{
    if (riga < 0 || riga >= Rows())
        throw FuoriGriglia("riga " + std::to_string(riga) + " fuori dalla griglia");
    righe_.erase(righe_.begin() + riga);
    tutteCambiate_ = true;
}

void GrigliaXls::EliminaColonna(int colonna)
{
    if (colonna < 0 || colonna >= colonne_)
        throw FuoriGriglia("colonna " + std::to_string(colonna) + " fuori dalla griglia");
    for (QStringList &r : righe_)
        if (colonna < r.size())
            r.removeAt(colonna);
    // Marks right of the removed column move one place left: removing 3 from {1, 3, 5} leaves {1,
    // 4}.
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
    // The file is read before Svuota, so a failed read leaves the present grid untouched.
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

platform::spreadsheet::SheetData GrigliaXls::Foglio(const QString &nome, const AreaCelle &areaTesto) const
{
    platform::spreadsheet::SheetData s;
    s.name = nome;
    s.rows.reserve(qsizetype(righe_.size()));
    // Cells kept beyond a reduced column count are left out of the sheet here.
    for (const QStringList &r : righe_)
        s.rows.append(r.mid(0, colonne_));
    for (int c : std::as_const(colonneTesto_))
        if (c < colonne_)
            s.textColumns.insert(c);
    s.boldHeader = intestazioneGrassetto_;
    s.headerColour = coloreIntestazione_;
    auto piuLungo = [this](int c) {
        qsizetype piu = 0;
        for (const QStringList &r : righe_)
            piu = qMax(piu, r.value(c).size());
        return double(piu);
    };
    // Columns passed over get width 0 as a filler unless a later call sets them.
    auto larghezza = [&s](int c, double w) {
        while (s.columnWidths.size() <= c)
            s.columnWidths.append(0);
        s.columnWidths[c] = w;
    };
    // Widths go in rising priority, each step overwriting the one before: single fitted columns,
    // then all columns fitted, then the widths set explicitly.
    for (int c : std::as_const(colonneAdattate_))
        if (c < colonne_)
            larghezza(c, piuLungo(c) + 1);
    if (adattaTutte_) {
        double massima = 0;
        for (int c = 0; c < colonne_; ++c)
            massima = qMax(massima, piuLungo(c));
        // Longest texts of 4 and 10 characters with `spazio` 2 give widths 7 and 13, or 13 for
        // both when `uguali`.
        for (int c = 0; c < colonne_; ++c)
            larghezza(c, (uguali_ ? massima : piuLungo(c)) + 1 + spazio_);
    }
    for (auto w = larghezze_.cbegin(); w != larghezze_.cend(); ++w)
        if (w.key() < colonne_)
            larghezza(w.key(), w.value());
    if (!areaTesto.vuota()) {
        s.textFirstRow = areaTesto.primaRiga;
        s.textFirstColumn = areaTesto.primaColonna;
        s.textLastRow = areaTesto.ultimaRiga;
        s.textLastColumn = areaTesto.ultimaColonna;
    }
    s.fills = sfondi_;
    s.fontName = carattere_;
    s.fontSize = punti_;
    s.borders = bordi_;
    s.columnAlign = allineamenti_;
    for (auto n = formatiNumero_.cbegin(); n != formatiNumero_.cend(); ++n) {
        s.numericColumns.insert(n.key());
        s.numberFormats.insert(n.key(), n.value());
    }
    return s;
}

bool GrigliaXls::Salva(const QString &percorso, const QString &foglio, const AreaCelle &areaTesto,
                       QString *errore) const
{
    QStringList avvisi;
    const bool ok = platform::spreadsheet::writeWorkbook(percorso, {Foglio(foglio, areaTesto)}, errore, &avvisi);
    // The warnings are logged whether or not the writing succeeded.
    for (const QString &a : avvisi)
        main_prg::ScriviLog("### Foglio Excel " + percorso + ": " + a);
    return ok;
}

// Reading clears both the list and the flag, so one grid can serve a single index: a second reader
// would miss the changes the first took. Writes to rows 4, 2, 4 come back as 2, 4.
std::vector<int> GrigliaXls::RigheCambiate(bool *tutte)
{
    *tutte = tutteCambiate_;
    tutteCambiate_ = false;
    std::vector<int> r;
    r.swap(cambiate_);
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

} // namespace esportazione
