#pragma once
// The console's mass change of the first note code on the readings selected in the main window's
// grid: M becomes F, or C is removed. Only read readings (LET) of the current work order and of its
// client count; the others selected are left as they are.

#include <QString>
#include <QStringList>

namespace funzioni_speciali {

enum class CambioSegnalazione { DaMaF, TogliC };

// The command on the selected readings' ids (in selection order), for the current work order
// (`IdLavorazioneCorrente`, `LavorazioneCorrente`). It asks before it changes anything and tells the
// outcome; false when nothing was changed.
bool CambiaSegnalazioneSelezionate(CambioSegnalazione cambio, const QStringList &idSelezionati);

// Registers the two commands with the console under the names its table gives them; the ids come from
// the main window's grid.
void RegistraCambiSegnalazione();

} // namespace funzioni_speciali
