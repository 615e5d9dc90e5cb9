#pragma once
// The reply-card work order: the readings of the selected work order shipped closed with the client's
// reply-card note come back free, cleared, in a new work order that repeats the source's imported
// files that hold them.

#include "fieldwork/derived/Lavorazione_Aperta.h"
#include "fieldwork/derived/Lavorazioni_Derivate.h"

#include <optional>

namespace cartoline_lavorazione {

struct Richiesta : derivate::Aperta {
    int selezionate = 1; // rows selected in the main window's work-order list
};

// The client's reply-card note code in the workstation's branch (the first one); nothing when the
// client has none or the query fails.
std::optional<QString> CodiceCartolina(qint64 ente, qint64 sede);

// The work order's options for the engine, with the reply-card note code.
derivate::Opzioni Opzioni(const derivate::Aperta &a, const QString &codice);

// The phase of this procedure's error message for the engine's phase.
int Fase(int faseMotore);

// The console's procedure: the installation, the selection and the question, then the run; the main
// window lists the new work order. No message on success.
void CREA_LAVORAZIONE(const Richiesta &r);

} // namespace cartoline_lavorazione
