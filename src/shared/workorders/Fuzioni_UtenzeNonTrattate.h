#pragma once
// Closing in one step the readings that the field work left untreated: they become read (LET) with
// a fictitious reading date typed by the operator.

#include <QStringList>
#include <functional>

namespace Fuzioni {

// The values of the rows selected in the main window's lists: work-order numbers ("lav"), file ids
// and load ids.
struct SelezioneRange {
    QStringList lavorazioni;
    QStringList file;
    QStringList carichi;
};

// Mode 1: accessibility N or P, states NUL, RIS, ASS, CAR; 2: those states, any accessibility;
// 3: accessibility N or P, state NUL; 4: state NUL. With more than one kind selected `scegliTarget`
// tells which one counts (0 none, 1 work orders, 2 files, 3 loads). True when readings were closed.
bool ChiudiUtenzeNonTrattate(int modo, const SelezioneRange &selezione, const std::function<int()> &scegliTarget);

} // namespace Fuzioni
