#pragma once
// A reader report's table in the grid viewer's grid: captions, cells, widths, keys, hidden
// columns, colours, bold blocks and alignments.

#include "readers/Report_Tabella.h"

class QWidget;
namespace platform {
class FlexGrid;
}

namespace letturisti {

void RiempiGriglia(platform::FlexGrid *griglia, const TabellaReport &t);
// The table in a fresh viewer, shown modally; returns when the user closes it.
void MostraTabella(const TabellaReport &t, QWidget *parent);

} // namespace letturisti
