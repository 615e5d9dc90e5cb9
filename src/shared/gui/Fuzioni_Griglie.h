#pragma once
// The shared helpers over the grids of the windows (platform::FlexGrid): cells by column key, rows
// by value, row colours, empty rows, rows from delimited text. Row 0 is the header.

#include <QColor>
#include <QString>
#include <QStringList>

namespace platform {
class FlexGrid;
}

namespace Fuzioni {

// Shows "Errore Griglia" for a row outside a grid.
void ErroreRigaGriglia(int riga);

// The cell text of a row in the column with that key; empty when no column has the key. A row
// outside the grid shows "Errore Griglia" and gives the empty text. Any grid with the grid API.
template <typename Griglia> QString ValoreGriglia(Griglia *griglia, int riga, const QString &chiave)
{
    const int colonna = griglia->ColIndex(chiave);
    if (colonna < 0)
        return {};
    if (riga < 0 || riga >= griglia->Rows()) {
        ErroreRigaGriglia(riga);
        return {};
    }
    return griglia->TextMatrix(riga, colonna);
}

QString GetValoreGriglia(platform::FlexGrid *griglia, int riga, const QString &chiave);
// The first data row whose cell in the keyed column equals the text; 0 when none does.
int GetRigaGrid(platform::FlexGrid *griglia, const QString &chiave, const QString &testo);
// Colours every cell of the row and leaves no row current.
void ColoraRigaGriglia(platform::FlexGrid *griglia, int riga, const QColor &colore);
// True when every cell of the row, column 0 included, is empty.
bool IsRigaVuota(platform::FlexGrid *griglia, int riga);
// From the first row `primaRiga` on, the rows up to the last one that is not empty, plus one (the
// row above the first, a spreadsheet's header): r - primaRiga + 2 for the last filled row r; 1 when
// all of them are empty.
int GetNumeroRigheCompilate(platform::FlexGrid *griglia, int primaRiga);
// Adds one row from a delimited line that ends with the separator ("a;b;c;" gives the cells a, b,
// c and 3 columns); the part after the last separator is not added. A line without separator
// fills one cell. The contract argument of some callers plays no part.
void AggiungiRigaDaStringa(platform::FlexGrid *griglia, const QString &testo, const QString &separatore,
                           const QString &appalto = {});

} // namespace Fuzioni
