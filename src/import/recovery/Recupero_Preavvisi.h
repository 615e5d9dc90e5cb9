#pragma once
// Notice data from clients' files into the open work order's readings: notice mode and contact by PDR
// from a workbook (the first contact present deciding the mode), customers marked to be warned, and the
// ";" files of visit dates and time bands of three clients.

#include "import/recovery/Recupero.h"

#include <QDate>

namespace Fuzioni {
class Avanzamento;
}

namespace recupero::preavvisi {

// A date (day first, dd/mm/yyyy) written year first, yyyy-mm-dd; empty for a text that is no date.
QString DataAnnoPrima(const QString &data);
// The band "08:00:00 - 12:00:00" as "08-12".
QString FasciaBreve(const QString &fascia);

// Workbook rows from the first: PDR in G; mobile phone (I, mode 1), e-mail (H, 2) or phone (L, 3).
EsitoChiave Contatti(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);
// Workbook rows from the first: PDR in G; mode 9 and the placeholder contact.
EsitoChiave Marche(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);
// ";" lines: customer code, contact kind and contact, visit date and band; free readings only, which
// go to the notice terminal.
EsitoChiave ConTerminale(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);
// ";" lines: PDR, mode, contact, visit date and band, as they stand.
EsitoChiave PerPdr(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);
// ";" lines after a header: visits from 60 days before `oggi` to 30 days after it, by PDR and code.
EsitoChiave Vicine(const QString &lavorazione, const QString &file, const QDate &oggi,
                   Fuzioni::Avanzamento *avanzamento = nullptr);

} // namespace recupero::preavvisi
