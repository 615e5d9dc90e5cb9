#pragma once
// The survey request string of a work order and of its readings: 100 characters, five groups of
// twenty items; group 1 asks every reading, groups 2 to 5 the gas, electricity, water and heating
// readings. "0" (or a blank) not asked, "1" asked, "2" asked on every meter.

#include <QString>

namespace Fuzioni {

inline constexpr int LunghezzaCensimenti = 100;
inline constexpr int GruppiCensimenti = 5;
inline constexpr int VociCensimenti = 20;

// Character position (from 1) of item `voce` (1 to 20) of group `gruppo` (1 to 5).
int PosizioneCensimento(int gruppo, int voce);
// The group of a supply kind: 2 G, 3 E, 4 A, 5 T; 0 for any other kind (group 1 alone governs it).
int GruppoCensimentiFornitura(const QString &fornitura);

// True when survey item `posizione` (1 to 20) reads `valore` in the string's first group or in the
// group of the reading's supply kind.
bool IsCampoRichiestoPerFornitura(const QString &maschera, const QString &fornitura, int posizione,
                                  const QString &valore);

} // namespace Fuzioni
