#pragma once
// The recovery keys of one client file each, as functions of the work order and the file: visit
// outcomes, route codes, periodicity from zipped state files, terminal messages, parent serials,
// customer details, notes and bill references.

#include "import/recovery/Recupero.h"

#include <optional>

namespace Fuzioni {
class Avanzamento;
}

namespace recupero::varie {

// Planning workbook: serial (B), serial found (Y), date (AB, dd/mm/yyyy), time (AC, hh:mm:ss), note
// code (AE), note (AF); the readings become read. A bad date or time refuses the file.
EsitoChiave EsitiVisite(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);

// Fixed-length route file: zone (1-2), book (3-6), customer code (20-27), route position (294-301);
// the first record must be of the record's length.
inline constexpr int LunghezzaLibroPagina = 301;
EsitoChiave LibroPagina(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);

// The folder of the state archives (setting PERCORSI/cartella_stati_dulm).
QString CartellaStati();
// The work order of an archive name: the digits after its first four characters, up to the "_"
// that follows them; nothing for a name without them.
std::optional<QString> LavorazioneDaArchivio(const QString &nome);
struct EsitoStati : EsitoChiave {
    int archivi = 0;
    int cambiateUltimo = 0, lineeUltimo = 0; // of the last archive applied
};
// Every archive of the folder, each applied in a transaction of its own; extracted files never leave
// a temporary folder.
EsitoStati Periodicita(const QString &cartella, Fuzioni::Avanzamento *avanzamento = nullptr);

// Workbook without header: customer code (A), message (C).
EsitoChiave Messaggi(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);

// ";" lines after a header: PDR, serial, parent serial.
EsitoChiave MatricolePadre(const QString &lavorazione, const QString &file,
                           Fuzioni::Avanzamento *avanzamento = nullptr);
// ";" lines after a header: customer code (1), locality (2), town (3), name (7), accessibility (8).
EsitoChiave Anagrafica(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);
// Fixed-width lines after a header: PDR (4-12), note (13-72); by the work order's id.
EsitoChiave NotePerPdr(const QString &lavorazioneId, const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);
// ";" lines: PDR, bill reference.
EsitoChiave Bollette(const QString &lavorazione, const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);

} // namespace recupero::varie
