#pragma once
// Giving a normalised work order's readings their client's texts back before they are exported: the
// record of substitutions is read from the canonical text back to the client's, the addresses first
// (their record rows carry the canonical locality), then the localities.

#include <QString>
#include <QVariantList>

namespace normalizzazione {

// The readings of work order `progressivo` (id `idLavorazione`) get back, group by group, the client
// text of the latest substitution recorded for their canonical text, in one transaction. False with
// UltimoErrore when it could not; nothing is changed then.
bool RipristinaTestiEnte(const QString &progressivo, const QString &idLavorazione);
// The same for the readings a condition picks (`dove` with its bound `parametri`), such as those an
// export run is shipping.
bool RipristinaTestiEnte(const QString &dove, const QVariantList &parametri, const QString &idLavorazione);

} // namespace normalizzazione
