#pragma once
// A reader report's table in the grid viewer's grid: captions, cells, widths, keys, hidden
// columns, colours, bold blocks and alignments.

#include "readers/reports/Report_Tabella.h"

#include <functional>

class QWidget;
class frm_Griglia_Excel;
namespace platform {
class FlexGrid;
}

namespace letturisti {

void RiempiGriglia(platform::FlexGrid *griglia, const TabellaReport &t);
// The table in a fresh viewer named after its report (`titolo`), shown modally; returns when the user
// closes it. `prepara` sets up the viewer before it shows (its publication, say).
void MostraTabella(const TabellaReport &t, QWidget *parent, const QString &titolo,
                   const std::function<void(frm_Griglia_Excel &)> &prepara = {});

} // namespace letturisti
