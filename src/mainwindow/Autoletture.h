#pragma once
// The self-readings of a work order already shipped to the client: the shipments with their counts,
// taking shipments back (their readings to be shipped again) and putting shipped self-readings back
// among the read ones.

#include <QList>
#include <QString>
#include <QStringList>

namespace autoletture {

struct Invio {
    QString numero; // numero_invio_autoletture
    QString letture;
};

// The shipments (number > 0) of work order `numero` in `tabella`, in their order.
bool Invii(const QString &tabella, const QString &numero, QList<Invio> &out);
// Sets the shipment number of the readings of the given shipments back to 0; the changed rows are in
// MySql::RigheModificate.
bool RimettiDaSpedire(const QString &tabella, const QString &numero, const QStringList &invii);
// Puts the shipped self-readings (autolettura 2) of the work order back to read (1); the changed
// rows are in MySql::RigheModificate.
bool RimettiALet(const QString &tabella, const QString &numero);

} // namespace autoletture
