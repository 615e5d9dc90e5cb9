#pragma once
// The console's repairs of single columns of work orders and readings: reply cards marked, the
// clients and ids of the work orders re-aligned with their readings, a marker taken out of the raw
// records, and raw records carried from one work order to another.

#include "shared/windows/Fuzioni_Avanzamento.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"

#include <QList>
#include <QString>

namespace servizio {

// The fixed batch of reply cards; the installation may change it (settings of section SERVIZIO).
struct ParametriCartoline {
    QString lavorazioni = "119,122,123,124";
    QString ente = "10";
    QString segnalazione = "ZZ";
    QString contrassegno = "1";
};
ParametriCartoline ParametriCartolineImpostati();

// After a confirmation that shows the batch, marks its readings whose accessibility is N or P.
bool ContrassegnaCartoline(const ParametriCartoline &p);
// The client of each of the branch's work orders from its readings.
bool CorreggiEnti();
// The marker 'Correzione M/C' in the raw records of the chosen work order, overwritten in place.
bool EliminaCorrezione(const QString &voceLavorazione);
// Every reading's work-order id from the branch's work order of the same number.
bool RiallineaIdLavorazione(Fuzioni::Avanzamento *avanzamento);
// The raw record of each reading of the first selected work order put before that of the reading of
// the second with the same sequence, supply point and meter; asked twice. A target that already
// begins with the source's record is left alone.
bool RimpiazzaExtra(const QList<Fuzioni::RigaLavorazione> &selezionate, Fuzioni::Avanzamento *avanzamento);

} // namespace servizio
