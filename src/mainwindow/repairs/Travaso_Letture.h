#pragma once
// Carrying the results of one work order's readings over to the unread readings of another,
// matched by service point: one statement in one transaction, the destination's rows keeping their
// ids, loads and customer data.

#include <QString>

namespace travaso {

struct Conteggi {
    qint64 totale = 0;
    qint64 lette = 0; // LET or SPE
};
bool Conta(const QString &numero, Conteggi &c);

// The destination's NUL readings whose pdr has a read (LET, SPE) reading in the source take its
// results and become LET; `trasportate` counts them. False, with nothing changed, on a failure.
bool Travasa(const QString &destinazione, const QString &sorgente, qint64 &trasportate);

} // namespace travaso
