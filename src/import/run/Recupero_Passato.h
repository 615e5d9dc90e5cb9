#pragma once
// The recovery of past data: what the firm learnt of the same meters in the last shipment (the
// table trasporto_dati) copied into the newly staged rows, set-based, as the contract asks.

#include <QString>

namespace Fuzioni {

// Contract index, staged table, file filter ("indice_file in (...)"), supply kind (not used).
// False when the contract index is out of range (logged; no statement runs) or a statement failed
// (the statements after it are not sent).
[[nodiscard]] bool RecuperaDatiDalPassato(qint16 indice_appalto, const QString &tabella, const QString &filtro_file,
                                          const QString &tipo_fornitura);
// The statements on one key column ("matricola", "pdp" or "pdr"); false at the first that failed.
[[nodiscard]] bool RecuperoParametrizzato(const QString &chiave, qint16 indice_appalto, const QString &tabella,
                                          const QString &filtro_file);

} // namespace Fuzioni
