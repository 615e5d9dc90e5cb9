#pragma once
// Reading many rows of many columns at once: each row comes from the server as one text holding
// every column prefixed by its length, and is split here into a recordset of text fields. The
// driver's cost is per field, so a shipment of a large work order reads in a fraction of the time.

#include "startup/MySql.h"

#include <QStringList>

namespace esportazione {

// Runs "select <colonne> <resto>" on the branch database into `rs`, with `colonne` the column
// expressions and `nomi` the names the recordset gives them. Null reads as the empty text, as it
// does for an untyped field. False (logged) when the statement fails.
bool ApriCompatto(MySql::Recordset &rs, const QStringList &colonne, const QStringList &nomi, const QString &resto,
                  const QVariantList &parametri);

// The packed row split into its fields; false when it is not a well-formed packed row.
bool SciogliRigaCompatta(const QString &riga, int campi, QVector<QVariant> &valori);

} // namespace esportazione
