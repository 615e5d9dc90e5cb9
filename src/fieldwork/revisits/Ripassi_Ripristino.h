#pragma once
// Undoing revisits: each reading of the selected rows still in revisit (not read, selected or
// shipped) is replaced by its archived copy, the latest one where the archive holds several; the
// four steps run in one transaction, so a failure leaves every reading as it was.

#include "fieldwork/revisits/Ripassi_Selezione.h"
#include "shared/windows/Esito.h"

#include <QDateTime>

namespace campo {

// The key of one run: "YYYYMMDD_HHNNSS_" and a number from 0 to 99999.
QString ChiaveRipristino(const QDateTime &quando, quint32 casuale);

struct EsitoRipristino : esiti::Esito {
    int letture = 0; // readings restored
};
// `selezione` as GeneraQuery makes it; only readings of the work order `progressivo` are restored.
EsitoRipristino DisassegnaRipassi(const CondizioneRipassi &selezione, const QString &progressivo,
                                  const QString &chiave);

} // namespace campo
