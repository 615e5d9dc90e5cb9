#pragma once
// The copy of the branch's readers into the attendance database (target 2): new terminals are added,
// terminals whose reader changed name take the new name and lose their employee, the others stay.
// It runs in numbered phases, in one transaction, and stops at the first statement that fails.

#include "shared/windows/Esito.h"

#include <QList>
#include <QString>

namespace letturisti {

struct LetturistaPresenze {
    int numero = 0;
    QString nome;
};

// The readers of the branch's reader table with a name, by terminal number (1 to 999).
QList<LetturistaPresenze> LetturistiDaCopiare();

// The firm of the attendance database (PARAMETRI/ditta_presenze, "BRINZO" when unset).
QString DittaPresenze();

struct EsitoPresenze {
    esiti::Esito esito;
    int fase = 0; // the phase reached (8 when done)
    int aggiunti = 0, rinominati = 0;
};

// Phases 2 to 8 on an open target 2: firm id of `ditta` and the branch `filiale` (upper-cased),
// scratch table, filling, renames and duplicates, new terminals, clean-up.
EsitoPresenze CopiaLetturistiPresenze(const QList<LetturistaPresenze> &letturisti, const QString &ditta,
                                      const QString &filiale);

} // namespace letturisti
