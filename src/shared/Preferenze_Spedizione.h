#pragma once
// The shipping preference text (PARAMETRI/OUT_preferenze, main_prg::OUT_preferenze): what its two
// editors, the export window's panel and the preferences window, share.

#include <QString>

namespace preferenze_spedizione {

// Positions 1 to 23 of the default profile (the preferences window's "default"): LET, the readings
// with no office mark and those marked O, the readings not read, the date guard, readings classed I
// or A held back until marked O.
inline constexpr char Predefinite[] = "00001010010011111100010";

// The whole text of the default profile, positions 24 to 30 off.
inline QString TestoPredefinito()
{
    return QString::fromLatin1(Predefinite) + QString(7, QLatin1Char('0'));
}

// Reply cards (13) and meters not found (15) are always shipped: the export run reads neither
// position. Both editors show them on, whatever the text holds, and store them on.
inline bool SempreAccesa(int posizione)
{
    return posizione == 13 || posizione == 15;
}

} // namespace preferenze_spedizione
