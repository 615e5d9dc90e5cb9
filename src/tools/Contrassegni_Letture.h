#pragma once
// Marks set on a work order's readings by installation-specific tools: meters found replaced since
// the last cycle (ZAQ_METERS), and the withdrawal profile of tap-point meters (MULVO).

#include <QList>

namespace funzioni_speciali {

// The client whose meters the replacement tool looks at.
inline constexpr int EnteNorb = 1;
// The past work orders whose meters are tap-point meters: read from the archive, then (the last
// four) from the archive and the live table.
extern const QList<int> LavorazioniPozzettiArchivio;
extern const QList<int> LavorazioniPozzettiRecenti;

// False when nothing was changed.
bool ContrassegnaContatoriCambiatiConLetPreVetusta();
bool TIBO_pozzetti();

void RegistraContrassegni();

} // namespace funzioni_speciali
