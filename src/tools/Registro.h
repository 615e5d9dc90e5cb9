#pragma once
// The tools' area: its windows and services.

namespace registro {

void strumenti();

} // namespace registro
