#pragma once
// The console's small commands that open a window of another area after an installation or rights
// test, and the interval of the automatic reading files.

#include <QDateTime>
#include <QString>

namespace funzioni_speciali {

void RicercaSuLavorazioni();
void Autorisponditore();
void INSERIMENTO_CARTOLINE_SCANSIONATE();
void CambioDataFoto();
void kq();

// What a typed interval of the automatic reading files is: accepted, or why not.
enum class EsitoIntervallo { Valido, Vuoto, FormatoErrato, OltreLeVentiquattro, Zero };
EsitoIntervallo ControllaIntervallo(const QString &risposta);
// The stored value of an accepted interval: the moment it was set, "|", the hours in two digits.
QString ValoreIntervallo(const QString &ore, const QDateTime &adesso);
// Asks for the interval and stores it (or empties it after a confirmation); false when nothing changed.
bool Impostazione_Orario_Spedizione_Automatica();

// Registers the commands with the console under their names.
void RegistraAperture();

} // namespace funzioni_speciali
