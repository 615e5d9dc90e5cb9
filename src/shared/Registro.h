#pragma once
// The base layer's windows that other areas open by name, and its own hooks.

namespace registro {

void base();

} // namespace registro
