#pragma once
// Numbers typed by a user or read from a sheet, as statement values.

#include <QString>
#include <QVariant>

namespace Fuzioni {

// A numeric text as a statement value written unquoted: a whole number stays exact (leading zeros
// dropped, no rounding through a double), any other number becomes a double. An invalid QVariant
// when the text is not a number.
QVariant ParametroNumerico(const QString &testo);

} // namespace Fuzioni
