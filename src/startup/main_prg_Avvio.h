#pragma once
// The program's start: settings, month names and version (InizializzaSistema), then the start-up
// phases that the splash window runs.

#include <QString>
#include <QStringList>

namespace main_prg {

inline QStringList NomiMesi;
inline QString DescrizioneComputer;

// Sets the settings application name, the month names and the version, and loads the settings.
void InizializzaSistema();

} // namespace main_prg
