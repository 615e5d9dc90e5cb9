#pragma once
// The field-work area: its windows and services.

namespace registro {

void campo();

} // namespace registro
