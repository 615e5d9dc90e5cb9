#pragma once
// The console's maintenance of the data-transport table: last-visit data carried into a work order,
// a client's rows rebuilt from a readings table, and only the newest row kept per client and point.

#include "shared/windows/Fuzioni_Avanzamento.h"

#include <QString>
#include <functional>
#include <optional>

namespace servizio {

// The work-order number of the console's item (its first six characters), or nothing when no item
// is chosen or they are not a number.
std::optional<qint64> NumeroLavorazione(const QString &voce);

struct ScelteRecupero {
    bool letturaPrecedente = false, accessibilita = false, locazione = false, coordinate = false;
};

// The chosen columns of the work order's readings from the newest data-transport row of the same
// client and supply point. With the coordinates, readings already read (LET, SEL, SPE) are left alone.
bool RecuperaDaTrasportoDati(const QString &voceLavorazione, const ScelteRecupero &scelte);

struct ParametriRipopola {
    QString tabellaOrigine;      // "letture" or "database.table"
    QString lavorazionePartenza; // the first work-order number
    QString voceEnte;            // the console's client item; empty when none is chosen
    Fuzioni::Avanzamento *avanzamento = nullptr;
    std::function<void(const QString &)> titolo; // "3 / 40" as the run goes
};

// After a confirmation, replaces the client's rows work order by work order, in ascending order, with
// the client's shipped readings of each; each work order in one transaction.
bool RipopolaTrasportoDati(const ParametriRipopola &p);

// Deletes every row that has a newer one (higher id) of the same client and supply point.
bool RipulisciTrasportoDati();

} // namespace servizio
