#pragma once
// The look-ups of the normalisation: whether a locality or address spelling is known (one
// normalised row with its whole key), unknown, or known twice.

#include <QString>

namespace normalizzazione {

// A locality spelling's key; an address spelling adds the street.
struct Luogo {
    QString provincia, comune, localita, cap;
};

// The answer of a look-up: the spelling row's id, 0 when none, -1 when more than one.
constexpr qint64 Duplicato = -1;

// The normalised locality spelling of the key. False with `errore` when the read fails.
bool CercaLocalita(const Luogo &luogo, qint64 &esito, QString &errore);
// The normalised address spelling of the key; when none, the spelling that an earlier confirmation
// of the same work order replaced by this text (the last one recorded).
bool CercaIndirizzo(const QString &idLavorazione, const Luogo &luogo, const QString &indirizzo, qint64 &esito,
                    QString &errore);

// A key column equal to a bound value, where an empty value also matches a null column.
QString Uguale(const QString &colonna);

} // namespace normalizzazione
