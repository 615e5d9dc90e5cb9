#pragma once
// The customers' web self-readings in the grid viewer: the console's procedure and the grid's fill.

#include "fieldwork/selfreadings/Autoletture_Web.h"

namespace platform {
class FlexGrid;
}

namespace autoletture_web {

void Riempi(platform::FlexGrid *griglia, const Vista &v);

// The console's procedure: the installation, the client and the start date asked, the reading and
// the viewer shown modally. Nothing is written anywhere.
void autoletture_web();

} // namespace autoletture_web
