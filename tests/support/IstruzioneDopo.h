#pragma once
// Failing one statement of a window action by where it comes: the refresh that follows a write.

#include "support/SpazzataCucitura.h"

#include <QString>
#include <functional>

namespace zt {

// Runs `fai` counting its statements: the position (from 1) of the first that begins with `inizio`
// after the first that holds `dopo` (any, when `dopo` is empty), 0 when none does. The id read that follows an insert
// is not one of them.
inline int PosizioneDopo(const std::function<void()> &fai, const QString &dopo, const QString &inizio)
{
    namespace cucitura = spazzata::cucitura;
    cucitura::Avvia(cucitura::Tipo::Istruzione, 0);
    fai();
    const QList<cucitura::Istruzione> inviate = cucitura::Ferma(cucitura::Tipo::Istruzione, nullptr);
    bool scritto = dopo.isEmpty();
    for (int i = 0; i < inviate.size(); ++i) {
        const QString t = inviate[i].testo.trimmed();
        if (scritto && t.startsWith(inizio, Qt::CaseInsensitive) && !t.contains("last_insert_id()"))
            return i + 1;
        scritto = scritto || t.contains(dopo, Qt::CaseInsensitive);
    }
    return 0;
}

// Runs `fai` with its `k`-th statement failed; true when that one failed.
inline bool ConIstruzioneFallita(int k, const std::function<void()> &fai)
{
    namespace cucitura = spazzata::cucitura;
    cucitura::Avvia(cucitura::Tipo::Istruzione, k);
    fai();
    cucitura::Scatto scatto;
    cucitura::Ferma(cucitura::Tipo::Istruzione, &scatto);
    return scatto.avvenuto;
}

} // namespace zt
