#pragma once
// The photos' area: its windows and services.

namespace registro {

void foto();

} // namespace registro
