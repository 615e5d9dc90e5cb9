#pragma once
// One client's reply-card notes: its note catalogue read again at every call, where a code counts as
// a reply card when its card flag is above 0, and the list of those codes for an SQL "in". The
// catalogue is kept in a table of its own: the one the reading window keeps (whose card flag must be
// 1) is never touched, so the two cannot mistake each other's catalogue for their own.

#include "shared/tables/Fuzioni_Segnalazioni.h"

#include <QList>
#include <QString>

namespace letturisti {

struct CatalogoCartoline {
    QString chiave; // client id "-" branch; empty until a catalogue is loaded
    QList<Fuzioni::RecordSegnalazione> voci;
};
inline CatalogoCartoline CatalogoU7U;
inline constexpr int MassimoVociCatalogo = 1500;

// Reads the codes of client `ente` in the current branch (`Sede_id`) into CatalogoU7U, labelled
// with `ente` "-" `sede`. A client without codes, or a load that fails (a 1,501st code, a priority
// that is not a number 0 to 255), leaves the table as it was and writes the log line.
void CARICA_SEGNALAZIONI_U7U(qint64 ente, const QString &sede);
// The reply-card codes of the current contract's client, each a quoted text of the statement (its
// apostrophes doubled), joined by ",", in catalogue order; empty with no current contract, a current work order that is
// not a number, a contract outside the contract table or no such code.
QString GET_ESITI_CARTOLINA_U7U();

} // namespace letturisti
