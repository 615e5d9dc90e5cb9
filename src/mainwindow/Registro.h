#pragma once
// The main window's area: its windows that other areas open by name, and the hooks of the lower layers into the main
// window.

namespace registro {

void principale();

} // namespace registro
