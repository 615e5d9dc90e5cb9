#pragma once
// The export area's windows and services.

namespace registro {

void esportazione();

} // namespace registro
