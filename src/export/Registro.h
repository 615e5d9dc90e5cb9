#pragma once
// The export area's one registration of its windows with the seam.

namespace registro {
void esportazione();
}
