#pragma once
// The reading editor's area: its windows, registered with the user-interface seam, and the hooks of
// the lower layers into it.

namespace registro {

void editor();

} // namespace registro
