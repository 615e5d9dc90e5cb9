#pragma once
// The console's "Report censimenti prese": its gates, and the export that the client of the open
// work order's contract gets (the activity report, the delivery points, the census tables).

#include <QString>

namespace censimenti_prese {

enum class Esportazione { Nessuna, AttivitaTesk, PuntiDulm, TabelleYoz };

// The installations that may run it (exact codes).
bool InstallazioneAmmessa(const QString &azienda);
// A work order's number as the command takes it: digits only, above 0.
bool LavorazioneValida(const QString &lavorazione);
// The export of a client: TESK_2019 and the DULM names exactly, YOZ in any case.
Esportazione SceltaEsportazione(const QString &ente);

void report_censimenti_prese();
void Registra();

} // namespace censimenti_prese
