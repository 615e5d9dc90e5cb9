#pragma once
// The check flag, consumption and excess over the maximum of a reading, as SQL expressions over the
// columns of `letture`: the stored texts read as the database reads their leading number, so that
// "9" stays below "10". Every tool that recomputes them uses these, so the flags agree.

#include <QString>

namespace Fuzioni {

// "A" above `letmax`, "N" equal to the previous reading, "I" below it, "B" below `letmin`, else "L";
// a rule applies only where both of its values hold a digit.
QString EspressioneFlag();
// `lettura` minus `lettura_precedente_ente` as text, "0" unless both hold a digit.
QString EspressioneConsumo();
// `lettura` minus `letmax` for a reading flagged "A", else 0.
QString EspressioneOltreAlMax();
// True, as SQL, when both columns hold a digit: the condition of each flag rule.
QString CifreInEntrambe(const QString &a, const QString &b);
// The leading number of a text column, unsigned.
QString SenzaSegno(const QString &colonna);

} // namespace Fuzioni
