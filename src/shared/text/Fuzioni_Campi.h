#pragma once
// The fixed-width field formatter, values kept to their line and column, and file-name placeholders.

#include <QString>
#include <QStringList>

namespace Fuzioni {

// Pads or cuts a value to `lunghezza` characters by the alignment code ("SD", "SS", "N", ">N",
// "PUNTINI", ">D", "<D", ">S", "<S"). An unknown code with a shorter value gives the empty text.
QString RiempiCampo(const QString &valore, const QString &allineamento, int lunghezza);
// A value as a client's file must hold it: each CR and LF (and `separatore`, when one is given: a
// delimited file without quoting) becomes a blank, so the value can neither split its line nor
// shift the columns after it. The length stays.
QString ValoreInRiga(QString valore, QChar separatore = {});
// The values joined by `separatore`, each passed through ValoreInRiga.
QString RigaSeparata(const QStringList &valori, QChar separatore);
// Replaces each run of the placeholder character in the pattern's name by the value. The extension
// after the last "." is left as it stands.
QString ApplicaSegnapostoPattern(const QString &modello, const QString &segnaposto, const QString &valore,
                                 const QString &allineamento);

} // namespace Fuzioni
