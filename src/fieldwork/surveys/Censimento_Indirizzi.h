#pragma once
// One client's address census: the readers' findings of a month (nuove_utenze rows marked 'I' in
// the month's work order "ANNUALI SUD <MESE> <ANNO>") written into the client's list of service
// points, and the list of the month delivered as a ";"-separated file in the Windows code page.

#include "shared/windows/Esito.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace campo {

// The month as the client list stamps it: YYYYMM.
QString AnnoMese(const QString &mese, const QString &anno);

// Finds the month's work order and writes every finding of it into the client list (always: a
// finding that was written already is written again to the same values). `avanza` gets the row
// and the count. Refused when the month has no work order.
esiti::Esito ApplicaCensimentoIndirizzi(const QString &mese, const QString &anno,
                                        const std::function<void(int, int)> &avanza = {});

struct EsitoFileCensimento : esiti::Esito {
    int righe = 0;
};
// Writes the client-list rows stamped with the month into `percorso` (the heading line first);
// nothing is left at `percorso` when the file could not be written whole.
EsitoFileCensimento ScriviCensimentoIndirizzi(const QString &percorso, const QString &annomese);

const QStringList &IntestazioniCensimentoIndirizzi();

} // namespace campo
