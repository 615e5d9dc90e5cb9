#pragma once
// The clean-up of a line of client text by the rules of the contract's client (the import's lines
// and the notes the export writes back): quotes, line breaks and tabs, accented letters of several
// code pages, backslashes. The stored texts of the program write the apostrophe as "^", and most
// clients' lines get that change here.

#include <QString>

namespace Fuzioni {

// A clean-up chosen once for a client; false (and the line untouched) when the line cannot be
// cleaned (a tab-separated line of BRUMEZ_APS_ACQUA with fewer than 39 fields).
using PuliziaRiga = bool (*)(QString &riga);

// The clean-up of a client, by its upper-cased name.
PuliziaRiga PuliziaPerCliente(const QString &chiaveCliente);

// The line cleaned by the rules of the client of contract `appalto` (0 to 200); `ok` false when it
// cannot be cleaned or the contract index is out of range.
QString PulisciRigaImportata(const QString &testo, int appalto, bool *ok = nullptr);

// The line cleaned for the client (upper-cased name); `ok` false when it cannot be cleaned.
QString PulisciRigaPerCliente(const QString &testo, const QString &chiaveCliente, bool *ok = nullptr);

} // namespace Fuzioni
