#pragma once
// This workstation: its description, its network address and the main window's caption.

#include "startup/main_prg_Avvio.h" // DescrizioneComputer, this workstation's description

#include <QString>

namespace main_prg {

// The survey mask of the work order being exported or imported: `censimenti`, 100 characters.
inline QString CensimentiLavorazioneCorrente;

} // namespace main_prg

namespace Fuzioni {

// The main window's caption: " ZUX 4 - " installation code " - " branch alias " - " workstation
// " - " environment. The window layer's AggiornaTitoloMain puts it on the main window.
QString TitoloMain();
// The workstation's IP address (IPv4, of the last active adapter that is not the loopback); empty
// when there is none.
QString GetIndirizzoIP();

} // namespace Fuzioni
