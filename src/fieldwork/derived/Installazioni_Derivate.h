#pragma once
// Contracts and clients that the derived work orders of some installations are filed under: data of
// those installations, kept in one place.

#include <QtGlobal>

namespace installazioni {

// Revisit work orders.
inline constexpr qint64 AppaltoUfeDorvasco = 52; // DORVASCO, DORVASCO_TEST with UFE
inline constexpr qint64 AppaltoUfeVux = 5;       // VUX_GOOGLE with UFE
inline constexpr qint64 AppaltoDulm2022 = 11;    // DULM_PROD, DULM_TEST with DULM_2022

// Duplicates.
inline constexpr qint64 EnteSostituzioni = 2;
inline constexpr qint64 AppaltoGulvaro = 4;
inline constexpr qint64 AppaltoCuvelsto = 3;
inline constexpr qint64 AppaltoVolgra = 9;

// Check work orders of TESK.
inline constexpr qint64 EnteVerificheTesk = 1;
inline constexpr qint64 AppaltoVerificheTesk = 1;

} // namespace installazioni
