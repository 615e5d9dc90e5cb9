#pragma once
// What the console's tools reach of the main window, which they cannot call: set by the main window
// in its registration, empty while none exists.

#include <functional>

namespace main_prg {

// Starts (true) or stops the timer of the automatic reading files after its interval changed.
inline std::function<void(bool attivo)> AttivaProduzioneFileLetture;
// Reads the opened work order's readings again (after a reading was added by hand).
inline std::function<void()> RiapriLavorazione;

} // namespace main_prg
