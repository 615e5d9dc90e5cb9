#pragma once
// The operativity statement of the selected terminals: one row per terminal and working day with
// the readings and the notices left at the door, reply cards, impediments and readings with a value
// (each also as a share of the readings of the loads worked that day), accessibility and inside or
// outside counts, routes, loads and the planned visit dates of the notices; a totals row closes it.

#include "readers/reports/Report_Letturisti.h"
#include "readers/reports/Report_Tabella.h"

namespace letturisti {

inline const QString TitoloOperativita = QStringLiteral("Rendicontazione Operatività");

struct EsitoOperativita {
    EsitoReport report;
    // Readings whose firm's previous reading is more than a year older than their day.
    qint64 vecchie = 0;
};

// "Sombrel - Rendicontazione Operatività" of the terminals `terminali` (numbers as the grid shows them).
EsitoOperativita RendicontazioneOperativita(const QStringList &terminali, const PeriodoReport &p);
// The note shown once at the end of a run that met old readings.
QString AvvisoLettureVecchie(qint64 vecchie);

} // namespace letturisti
