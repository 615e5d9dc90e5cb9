/*
 * Compares the installation with a fixed list and scans grid cells through a callback, so the row
 * choice needs no widget.
 */
#include "editor/history/Storico_Padre.h"

namespace storico {

bool RegistraPadre(const QString &azienda)
{
    static const QStringList installazioni{"XZ", "XZ_TEST", "XZ_PROD", "VUX_GOOGLE"};
    return installazioni.contains(azienda);
}

int RigaDopoFiltroPadre(const QStringList &intestazioni, int righe, const std::function<QString(int, int)> &cella,
                        const QString &pdrFiglio)
{
    qsizetype colonna = -1;
    for (qsizetype c = 0; c < intestazioni.size() && colonna < 0; ++c)
        if (intestazioni[c].toUpper() == "PDR")
            colonna = c;
    // `colonna` is 0 only when the first caption is PDR, in any letter case; with no rows, righe -
    // 1 is already -1.
    if (intestazioni.isEmpty() || colonna == 0)
        return righe - 1;
    if (colonna < 0 || pdrFiglio.isEmpty())
        return -1;
    for (int r = 0; r < righe; ++r)
        if (cella(r, int(colonna)) == pdrFiglio)
            return r;
    return -1;
}

} // namespace storico
