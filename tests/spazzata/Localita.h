#pragma once
// The normalised localities the normalisation's sweeps start from: ROMA with its spellings ROMA C. and
// R. CENTRO, and OSTIA.

#include "support/Spazzata.h"

namespace zt::spazzata {

inline void LocalitaNormalizzate(Ambiente &a)
{
    // id, province, municipality, locality, postal code, normalised, parent, parent text
    for (const char *r :
         {"1, 'RM', 'ROMA', 'ROMA', '00100', 1, 0, ''", "2, 'RM', 'ROMA', 'ROMA C.', '00100', 1, 1, 'ROMA'",
          "3, 'RM', 'ROMA', 'R. CENTRO', '00100', 1, 1, 'ROMA'", "4, 'RM', 'ROMA', 'OSTIA', '00121', 1, 0, ''"})
        a.exec(a.sede(), QString("insert into localita_normalizzate (id, provincia, comune, localita, cap, "
                                 "normalizzato, padre, localita_padre) values (%1)")
                             .arg(r));
}

} // namespace zt::spazzata
