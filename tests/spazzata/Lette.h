#pragma once
// What a sweep's run reads back after the clean run: the rows it stored, and the rows a window's grid
// shows.

#include "platform/gui/FlexGrid.h"
#include "support/Spazzata.h"

#include <QItemSelectionModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace zt::spazzata {

// What the clean run stored, read on the main database (or the branch's, with `sede`).
inline std::function<void(Ambiente &)> Atteso(const QString &sql, const QString &valore, bool sede = false)
{
    return [sql, valore, sede](Ambiente &a) {
        EXPECT_EQ(a.scalar(sede ? a.sede() : a.main(), sql).toStdString(), valore.toStdString())
            << a.porta.dump().toStdString();
    };
}

// Each row of the grid below its captions, its cells joined by "|", after `segno`.
inline QStringList RigheDellaGriglia(const platform::FlexGrid *g, const QString &segno)
{
    QStringList s;
    for (int r = 1; r < g->Rows(); ++r) {
        QStringList celle;
        for (int c = 0; c < g->Cols(); ++c)
            celle << g->TextMatrix(r, c);
        s << segno + " " + celle.join('|');
    }
    return s;
}

// The operator's choice of whole rows `righe` (from 1) in a grid, nothing else chosen.
template <class G> void ScegliRighe(G *g, const QList<int> &righe)
{
    g->clearSelection();
    for (int r : righe)
        g->selectionModel()->select(g->model()->index(r - 1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace zt::spazzata
