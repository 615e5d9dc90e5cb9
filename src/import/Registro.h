#pragma once
// The import area's windows that menus and other windows open by name, and its hooks.

namespace registro {

void importazione();

} // namespace registro
