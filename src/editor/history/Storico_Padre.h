#pragma once
// The same-parent filter of the reading editor: after the main window's readings are filtered on
// the parent meter, which row becomes current.

#include <QString>
#include <QStringList>
#include <functional>

namespace storico {

// The installations that record a sub-meter's parent.
bool RegistraPadre(const QString &azienda);

// The row to make current: the last one when the grid's "PDR" column is its first (or the grid has
// no column), else the first row whose cell in that column is the shown reading's pdr; -1 when
// nothing is to change (no such column or row, or no pdr to look for).
int RigaDopoFiltroPadre(const QStringList &intestazioni, int righe, const std::function<QString(int, int)> &cella,
                        const QString &pdrFiglio);

} // namespace storico
