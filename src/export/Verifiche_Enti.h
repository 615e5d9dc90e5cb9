#pragma once
// Checks and record edits that single clients' output rules use: excessive consumption, the
// zone, book and page a reading has now, and the current daily consumption of a supply point.

#include "export/records/Campi_Out.h"

#include <QString>

namespace esportazione {

// True when the consumption since the previous reading is excessive for the expected one
// (annual consumption spread over the days between the two readings).
bool VerificaConsumoEccessivo(const QString &letturaPrecedente, const QString &lettura, const QString &consumoAnnuo,
                              const QString &dataPrecedente, const QString &dataLettura);
// Writes the zone, book and page into NEW_nuova_zona, NEW_nuovo_libro, NEW_nuova_pagina of the
// record where they differ from those of the client's raw record (characters 1-3, 4-7, 8-13).
bool ImpostaZonaLibroPaginaNuovi(const Tracciato &t, const QString &zona, const QString &libro, const QString &pagina,
                                 const QString &extra, QString &record);

} // namespace esportazione
