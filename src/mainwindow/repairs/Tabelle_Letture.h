#pragma once
// Copies between the readings table and its mirror tables of the branch database: the columns both
// have, named with back-quotes, so that a mirror that lags behind the readings table (or holds more
// columns) still takes a copy.

#include <QString>
#include <QStringList>

namespace tabelle {

// The columns of `letture` that `destinazione` also has, in the order of `letture`, back-quoted;
// without `id` when `senzaId`. False when either list cannot be read.
bool ColonneComuni(const QString &destinazione, bool senzaId, QStringList &colonne);
// A table name the program makes itself (letters, digits, "_"): true when it is one.
bool NomeTabellaValido(const QString &nome);

} // namespace tabelle
