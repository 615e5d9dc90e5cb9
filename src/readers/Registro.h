#pragma once
// The readers' area: its windows and services.

namespace registro {

void letturisti();

} // namespace registro
