#pragma once
// The next reading cycle of an installation that reads the same meters over and over: a new work
// order like the last one, what the last cycle found on site carried into the meter data, every
// reading back to its reader in new loads, the older cycles' outstanding readings withdrawn.

#include "fieldwork/derived/Lavorazione_Aperta.h"
#include "fieldwork/derived/Lavorazioni_Derivate.h"

#include <QDateTime>

namespace ciclo {

// The work order with the highest number of the whole table; nothing when there is none.
struct Ultima {
    qint64 numero = 0;
    qint64 id = 0;
};
std::optional<Ultima> UltimaLavorazione();

// The name of the new work order: "Giro Letture " with the moment in the system's language.
QString Nome(const QDateTime &adesso);

// The engine's options for the cycle after `ultima`, in the workstation's branch `sede`.
derivate::Opzioni Opzioni(const Ultima &ultima, qint64 sede, const QDateTime &adesso);

// The engine's phase hook hears this once the loads' numbers are read, before they are written.
inline constexpr int FaseCarichi = 131;

// The phase of this procedure's error message for the engine's phase.
int Fase(int faseMotore);

// The console's row "Rigenera lavorazione": the installation and the question, then the run; the
// main window lists the new work order. No message on success.
void RIGENERA_LAVORAZIONE(const derivate::Aperta &a);

} // namespace ciclo
