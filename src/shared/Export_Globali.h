#pragma once
// Shared texts of the export run that routines outside the export read.

#include <QString>
#include <array>

namespace Fuzioni {

// The class letter of the record the XML result writer is writing; empty until it has run.
inline QString FlagLetturaOut;
// The note codes 1 to 3 (indexes 0 to 2) of the reading record the export is preparing.
inline std::array<QString, 3> SegnLetturaOut;

} // namespace Fuzioni
