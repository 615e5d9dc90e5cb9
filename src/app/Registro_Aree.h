#pragma once
// The wiring of the whole program in one place: every area registers its windows and services with
// the seam and sets the hooks that lower layers call. The program's main and the tests' main call it
// once, before any window opens.

namespace registro {

void aree();

} // namespace registro
