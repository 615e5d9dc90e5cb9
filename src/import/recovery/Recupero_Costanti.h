#pragma once
// The fixed client ids, work orders and terminals that some recovery keys are written for, in one
// place.

#include <QList>
#include <QString>

namespace recupero::costanti {

// The water client whose tap points and survey answers the TESK keys load (its id in `ente`).
inline constexpr int EnteTesk = 37;
// The work order and client of the tap-point values of the ZOZ key.
inline constexpr int LavorazioneZoz = 24;
inline constexpr int EnteZoz = 3;
// The terminal to which notice files release the readings that have a notice.
inline constexpr int TerminalePreavvisi = 777;

// The client ids of the in-memory client table whose name is DULM or begins with "DULM_": the route
// recovery of that client touches only their readings.
QList<int> EntiDulm();

} // namespace recupero::costanti
