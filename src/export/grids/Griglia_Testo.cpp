/*
 * Builds the lines in memory, with an empty field for a cell the row does not hold, so each line
 * has Cols() fields before ScriviRigheAnsi gets them.
 */
#include "export/grids/Griglia_Testo.h"

#include "export/reports/Testo_Report.h"

#include <QStringList>

namespace esportazione {

void SalvaTestoGriglia(const GrigliaXls &g, const QString &percorso, const QString &separatore)
{
    QStringList righe;
    righe.reserve(g.Rows());
    for (int r = 0; r < g.Rows(); ++r) {
        QStringList celle;
        for (int c = 0; c < g.Cols(); ++c)
            celle << g.TextMatrix(r, c);
        righe << celle.join(separatore);
    }
    ScriviRigheAnsi(percorso, righe);
}

} // namespace esportazione
