#pragma once
// The two number tests of the record reader. "Reads as a number" is the program's one numeric
// grammar (Fuzioni::IsNumeric); "re-written as a number" reads a number from the start of a value
// and writes it back as plain decimal text with a point.

#include <QString>

namespace importazione {

// Blanks, tabs and line feeds anywhere are skipped; an optional sign, digits, at most one "." and an
// optional exponent are read up to the first other character ("12,5" gives 12, "A12" gives 0). The
// result has no leading zeros, no zero decimal part, at most 15 significant digits when it has a
// decimal part or an exponent; a plain run of digits keeps all of them. A value too small for a
// double is "0".
QString RiscrittoComeNumero(const QString &valore);

// True when the text can stand unquoted in a statement as a number: an optional "-", digits, an
// optional "." with digits, an optional exponent, within the range of a double. Nothing else, not
// even blanks.
bool LetteraleNumerico(const QString &valore);

} // namespace importazione
