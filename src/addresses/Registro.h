#pragma once
// The addresses' area: its windows and services.

namespace registro {

void indirizzi();

} // namespace registro
