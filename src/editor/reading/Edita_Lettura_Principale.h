#pragma once
// What the reading editor needs of the window that opened it: the rows of its readings grid (to
// step to the previous and next reading) and a refresh once the editor has written. The main window
// sets it before it opens the editor; the editor never includes the main window.

#include <QString>
#include <functional>

namespace edita {

struct Principale {
    std::function<int()> righe;              // rows of the readings grid, header row included
    std::function<QString(int)> idDellaRiga; // the "id" cell of a grid row
    std::function<void()> aggiorna;          // work-order list, work order, files and loads again
};

inline Principale &principale()
{
    static Principale p;
    return p;
}
inline void ImpostaPrincipale(Principale p)
{
    principale() = std::move(p);
}

// Filters the opener's readings grid on the parent meter `padre` and makes current the row of the
// sub-meter `pdrFiglio`; the row made current, -1 when none was. Set by the main window.
inline std::function<int(const QString &padre, const QString &pdrFiglio)> FiltraStessoPadre;

// The id of a reading another window asks the editor to show; empty: the grid's row.
inline QString IdLetturaDaAprire;

} // namespace edita
