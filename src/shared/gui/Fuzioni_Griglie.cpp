/*
 * Reads, searches, colours and fills grids through column keys and row numbers. Rows count from 1
 * because row 0 is the header, which lets 0 stand for "not found" in the search by value. Counting
 * the filled rows walks up from the bottom and relies on the test for an empty row.
 */
#include "shared/gui/Fuzioni_Griglie.h"

#include "platform/gui/FlexGrid.h"
#include "startup/main_prg_Messaggi.h"

namespace Fuzioni {

void ErroreRigaGriglia(int riga)
{
    main_prg::MostraMessaggio("#", "Errore Griglia",
                              "Errore imprevisto nel leggere un dato dalla griglia [ Indice di riga " +
                                  QString::number(riga) + " non valido ]");
}

QString GetValoreGriglia(platform::FlexGrid *griglia, int riga, const QString &chiave)
{
    return ValoreGriglia(griglia, riga, chiave);
}

int GetRigaGrid(platform::FlexGrid *griglia, const QString &chiave, const QString &testo)
{
    const int colonna = griglia->ColIndex(chiave);
    // An unknown column key gives the same 0 as a missing value, so a caller cannot tell the two
    // apart.
    if (colonna < 0)
        return 0;
    for (int r = 1; r < griglia->Rows(); ++r)
        if (griglia->TextMatrix(r, colonna) == testo)
            return r;
    return 0;
}

void ColoraRigaGriglia(platform::FlexGrid *griglia, int riga, const QColor &colore)
{
    if (griglia->Cols() > 0)
        griglia->setRangeBackColor(riga, 0, riga, griglia->Cols() - 1, colore);
    // No current row, so that the colour shows.
    griglia->setCurrentCell(-1, -1);
}

bool IsRigaVuota(platform::FlexGrid *griglia, int riga)
{
    for (int c = 0; c < griglia->Cols(); ++c)
        if (!griglia->TextMatrix(riga, c).isEmpty())
            return false;
    return true;
}

int GetNumeroRigheCompilate(platform::FlexGrid *griglia, int primaRiga)
{
    int r = griglia->Rows() - 1;
    while (r >= primaRiga && IsRigaVuota(griglia, r))
        --r;
    // With primaRiga 2 and row 5 the last filled one, the result is 5 - 2 + 2 = 5. If all rows are
    // empty, or the grid ends before primaRiga, the maximum holds r at 1 and the result is 1.
    return std::max(r, primaRiga - 1) - primaRiga + 2;
}

void AggiungiRigaDaStringa(platform::FlexGrid *griglia, const QString &testo, const QString &separatore,
                           const QString &)
{
    QStringList parti = testo.split(separatore);
    if (parti.size() > 1)
        parti.removeLast();
    // A line without separator still needs one column for its cell.
    griglia->setCols(int(parti.size()));
    // The column count set above applies to the whole grid, so after several calls the last line's
    // count stands.
    griglia->AddItem(parti.join('\t'));
}

} // namespace Fuzioni
