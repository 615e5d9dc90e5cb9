#pragma once
// The connection of a read the export makes beside its own transaction (the blocks read ahead, the
// checks beside the claim): opened with the target's settings, in a session that suits a read the
// run waits for.

#include "platform/ClientReader.h"

#include <QString>

namespace esportazione {

// Seconds such a read waits for a table another connection is about to change.
inline constexpr int AttesaMetadatiS = 5;

// Opens `connessione`; false with `errore`. On a cluster its reads wait until the node has applied
// what the run committed before. A change of a table's definition by another workstation waits for
// the run's transaction, and a read asked after it waits behind it while the run waits for the read:
// such a read gives up soon, and the run reads on its own connection instead.
bool ApriConnessioneLettura(platform::client::Connection &connessione, QString &errore);

// A failure of the client library in words: "[code] text".
QString DescriviGuasto(const platform::odbc::Failure &f);

} // namespace esportazione
