#pragma once
// The loads of the open work order built from a client's planning spreadsheet: each row names a meter
// and the tour or meter reader it belongs to; a load is created for every new tour or reader met
// walking the rows, and the readings the rows name move into it. The installation and the client of
// the work order choose the layout: tours (A), readers (B), readers with visit day and time band (C).

#include "import/sidefiles/Aggiornamento.h"

namespace file_ente {

enum class LayoutCarichi { Nessuno, Giri, Letturisti, LetturistiConData };

// The layout of a gate key (installation "|" client name, compared exactly).
LayoutCarichi LayoutDiCarichi(const QString &chiave);
// The gate key of a work order: the installation, "|" and the name of the client of the contract of
// its first reading. Empty when the work order has no readings.
QString ChiaveCarichi(const QString &azienda, const QString &lavorazioneId);
// Whether readings of the work order are already in a load.
bool HaCarichi(const QString &lavorazioneId);

// Loads created and readings moved, or nothing at all.
EsitoFile CarichiDaExcel(const Lavorazione &lav, const QString &chiave, const QString &file,
                         Fuzioni::Avanzamento *avanzamento = nullptr);

} // namespace file_ente
