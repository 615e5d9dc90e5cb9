#pragma once
// Failing the id read that follows an insert: each one of a run in turn.

#include "startup/MySql_Prova.h"

#include <functional>

namespace zt {

// Runs `fai` once for each statement from the first, that statement refused, until the run ends
// before it or `quante` id reads were refused: after each refused id read `dopo(n)` (n from 1) looks
// at what the run left. `prepara`, not counted, puts the data back before each run. The id reads
// refused.
inline int OgniIdNonLetto(const std::function<void()> &fai, const std::function<void(int n)> &dopo, int quante,
                          const std::function<void()> &prepara = {})
{
    int letti = 0;
    for (qint64 k = 1; letti < quante; ++k) {
        if (prepara)
            prepara();
        MySql::prova::Istruzione rifiutata;
        {
            MySql::prova::Osservatore o;
            o.FallisciLa(k);
            fai();
            rifiutata = o.Rifiutata();
        }
        if (rifiutata.numero == 0)
            break;
        if (rifiutata.testo.contains("last_insert_id()"))
            dopo(++letti);
    }
    return letti;
}

} // namespace zt
