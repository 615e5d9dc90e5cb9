#pragma once
// Where a layout field sits in an output record: its column in a fixed-width record, its position
// in a delimited one. The client rules address the fields of the record by these names.

#include "shared/database/MySql_Tracciato.h"

#include <QString>

namespace esportazione {

using Tracciato = std::array<MySql::RecordTracciato, 201>;

// The start of the first entry (0 to 200) named `nome`, or named "extra" with the alias `nome`
// (case does not matter), whose direction holds `direzione`; minus one. -1 when none.
int IndiceCampo(const Tracciato &t, const QString &nome, const QString &direzione = QStringLiteral("OUT"));
// The output width of that entry (0 when none).
int LarghezzaCampo(const Tracciato &t, const QString &nome);

// Fixed-width record: the characters of the field (fewer or none past the record's end); the
// whole record for a field the layout lacks, with the failure logged.
QString EstraiNuovoValoreInStringaOut(const Tracciato &t, const QString &nome, const QString &record);
// Writes the value left-aligned, blank-filled and cut to the field's width; the record keeps its
// length and stays unchanged when it is shorter than the field's end or the layout lacks the field.
QString &InserisciNuovoValoreInStringaOut(const Tracciato &t, const QString &nome, const QString &valore,
                                          QString &record);

} // namespace esportazione
