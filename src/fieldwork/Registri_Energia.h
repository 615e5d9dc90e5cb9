#pragma once
// The six registers of one client's electricity readings, kept in a fixed 178-character raw record:
// ten characters each at positions 56, 78, 100, 122, 144 and 166.

#include <QString>
#include <array>

namespace campo {

inline constexpr int LunghezzaRecordRegistri = 178;
using Registri = std::array<QString, 6>;

// The registers' captions, in record order.
const std::array<const char *, 6> &DidascalieRegistri();
// The six values, trimmed; blanks for a record of another length.
Registri LeggiRegistri(const QString &record);
// The record with the six values written back, every other character unchanged: a number as its
// integer part zero-filled to six, "." and three decimals; any other text cut or padded to ten.
QString ScriviRegistri(const QString &record, const Registri &registri);

} // namespace campo
