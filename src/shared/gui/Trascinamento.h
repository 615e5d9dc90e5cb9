#pragma once
// A window without a frame has no title bar of the window manager to be moved by: a drag on what
// in it takes no mouse of its own (its title and other labels, its plain frames, its background)
// moves it instead.

namespace aspetto {

// Installs that drag for every window of the program; called once, at start.
void SpostaFinestreSenzaCornice();

} // namespace aspetto
