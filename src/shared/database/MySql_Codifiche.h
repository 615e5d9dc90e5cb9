#pragma once
// A contract's code translations (supply kind, meter accessibility) between the client's codes and
// the program's, held in memory for the transcoders and stored in the main database.

#include "platform/Outcome.h"

#include <QList>
#include <QString>
#include <array>

namespace MySql {

struct RecordCodifica {
    QString ente; // the client's code
    QString zux;  // the program's code
    QString descrizione;
};

// Entry 0 is the header: `ente` and `zux` hold the number of rows loaded ("0" when none). Entries 1
// to 10 hold the rows in the order loaded; the others hold empty texts, which the transcoders read
// as a translation between two empty codes.
using TabellaCodifiche = std::array<RecordCodifica, 11>;
inline TabellaCodifiche CodificaForniture;
inline TabellaCodifiche CodificaAccessibilita;

inline const QString TabellaCodificaForniture = QStringLiteral("codifica_fornitura");
inline const QString TabellaCodificaAccessibilita = QStringLiteral("codifica_accessibilita");

// Fill the table with the contract's rows; contract 0 only empties it. False when the rows could
// not be read or are more than the table holds (logged; the table stays empty).
platform::Outcome CaricaCodificaForniture(int appaltoId);
platform::Outcome CaricaCodificaAccessibilita(int appaltoId);
// The rows loaded, as the header counts them.
int NumeroCodifiche(const TabellaCodifiche &tabella);

// Replaces the contract's rows of `tabella` ("codifica_fornitura" or "codifica_accessibilita") with
// the rows that carry a client or a program code, in their order, then reloads both in-memory tables
// for the contract. No such row deletes the contract's rows. False when nothing could be written.
platform::Outcome SalvaCodifiche(const QString &tabella, int appaltoId, const QList<RecordCodifica> &righe);
// True when the row would be stored (a description alone is not).
bool CodificaDaSalvare(const RecordCodifica &riga);

} // namespace MySql
