#pragma once
// The program's one numeric grammar and the Italian number forms.
//
// A text is numeric when, after trimming blanks and tabs, it is: an optional sign, digits with at
// most one decimal mark ("," or "."), an optional exponent (E or e, optional sign, digits), and at
// least one digit before the exponent. No thousands separators: "1.234.567" is not a number. The
// grammar does not depend on the machine's locale.

#include <QString>
#include <QVariant>
#include <optional>

namespace Fuzioni {

bool IsNumeric(const QString &text);
bool IsNumeric(const QVariant &value);
// The value of a numeric text (0 and *ok false when it is not numeric).
double ValoreNumerico(const QString &text, bool *ok = nullptr);
// A number as the Italian regional form writes it: decimal comma, no grouping, no exponent for
// ordinary magnitudes, no trailing zeros ("3,5", "12", "-0,25").
QString NumeroInTesto(double value);
// A numeric text as an SQL numeric literal ("." decimal point); "0" when it is not numeric.
QString NumeroSql(const QString &text);
// True when the text is a whole number (optional sign, digits only) fitting in 64 bits.
bool IsIntero(const QString &text);
// The number at the start of a text, as the old Val read it: blanks skipped, "." the only decimal
// mark, reading stops at the first character that cannot continue the number; 0 when none starts it
// or when its digits are beyond the range of a double.
double ValoreIniziale(const QString &text);
// The same, but nothing (instead of 0) when the digits are beyond the range of a double.
std::optional<double> ValoreInizialeFinito(const QString &text);
// The value of a numeric text (either decimal mark), else the number at its start.
double ValoreTesto(const QString &text);

} // namespace Fuzioni
