#pragma once
// What `trasporto_dati` keeps of a shipped reading: the keys it is matched by and the columns that
// later work orders read back from it, beside `id_lettura`, the shipped reading's id in `letture`,
// where a reader that needs the whole row finds the rest. Copying the whole reading made the
// shipment's carry-over as slow as copying every column of every shipped row.

#include <QString>
#include <QStringList>

namespace trasporto {

// The column that points at the shipped reading in `letture`.
inline constexpr const char *IdLettura = "id_lettura";

// The kept columns of `letture`, in `letture`'s order.
const QStringList &Colonne();

// Whether a column of `letture` is kept (case does not matter).
bool Tenuta(const QString &colonna);

// The kept columns quoted and joined by commas, each behind `alias.` when one is given.
QString Elenco(const QString &alias = {});

// The kept columns that `tabella` of the branch database has, in the kept order: a copy from it
// names only these (a base schema without the ladder's columns lacks some). False when its columns
// cannot be read.
bool PresentiIn(const QString &tabella, QStringList &colonne);

// `colonne` quoted and joined by commas, each behind `alias.` when one is given.
QString Elenco(const QStringList &colonne, const QString &alias = {});

// What a copy from the staging table `spedizione_letture` (alias `s`, which does not keep the
// reading's id) selects: the kept columns, then the id of the reading of the same work order and
// number. Follow it with the condition on `s`, if any.
QString DaSpedizione(const QStringList &colonne);

} // namespace trasporto
