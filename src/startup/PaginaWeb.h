#pragma once
// A page of the installation's web back end, read with a time limit while the windows keep repainting.

#include "platform/Http.h"

namespace MySql {

// `intestazioni` are whole header lines ("Authorization: ...").
platform::HttpResult LeggiPaginaWeb(const QString &indirizzo, int tempoMassimoMs, const QStringList &intestazioni = {});

} // namespace MySql
