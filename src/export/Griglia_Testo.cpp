/*
 * Turns a grid into separator-joined lines and writes them in one go, so that the target file
 * changes only when the whole text went through.
 */
#include "export/Griglia_Testo.h"

#include "shared/TestoAnsi.h"

#include <QSaveFile>

namespace esportazione {

bool ScriviRigheAnsi(const QString &percorso, const QStringList &righe, QString *errore)
{
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly)) {
        *errore = "impossibile scrivere " + percorso + ": " + f.errorString();
        return false;
    }
    for (const QString &r : righe)
        f.write(importazione::AdAnsi(r) + "\r\n");
    // The writes above are not checked one by one: QSaveFile remembers a failed write, and commit
    // then returns false and leaves the earlier file as it was.
    if (!f.commit()) {
        *errore = "impossibile scrivere " + percorso + ": " + f.errorString();
        return false;
    }
    return true;
}

bool SalvaTestoGriglia(const GrigliaXls &g, const QString &percorso, const QString &separatore, QString *errore)
{
    QStringList righe;
    righe.reserve(g.Rows());
    for (int r = 0; r < g.Rows(); ++r) {
        QStringList celle;
        for (int c = 0; c < g.Cols(); ++c)
            celle << g.TextMatrix(r, c);
        righe << celle.join(separatore);
    }
    return ScriviRigheAnsi(percorso, righe, errore);
}

} // namespace esportazione
