#pragma once
// Registration of the reading editor's windows with the user-interface seam.

namespace registro {
void editor();
} // namespace registro
