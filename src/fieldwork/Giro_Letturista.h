#pragma once
// A reader's route from a past work order: the destination's open readings take the visiting order
// in which the readers actually read the same meters (same pdr) in the source, reader after reader.

#include "shared/windows/Esito.h"

#include <QStringList>

namespace giro {

// The orders given, in steps of 10: the later shipped reading of a pdr read twice wins.
struct Esito : esiti::Esito {
    qint64 ordinate = 0; // destination readings that took an order
};

// Rewrites `ordine_utenti` of the destination's readings that are not read, selected or shipped
// (0 first, then the source's order), in one transaction; untouched when it fails.
Esito RiscriviGiro(qint64 destinazione, qint64 sorgente);

// The console's procedure: the two work orders selected in the main window ("lav", in the order of
// selection: the first is the destination), the question that names both, the rewrite, the outcome.
void CreaGiroLetturistaDaLavorazione(const QStringList &selezionate);

} // namespace giro
