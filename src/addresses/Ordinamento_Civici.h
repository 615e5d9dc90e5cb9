#pragma once
// The house-number dialog of the street-order windows: a street's house numbers, marked and sorted
// by the user, ordered as a new street at the end of the order or taken out of their street's order.

#include "addresses/Ordinamento_Aree.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace ordinamento {

struct RigaCivico {
    bool segnato = true;
    QString civico; // as stored; empty for none
};

// "tutti", "solo pari", "solo dispari", "nessuno".
enum class FiltroCivici { Tutti = 0, Pari = 1, Dispari = 2, Nessuno = 3 };

// A house number whose whole text reads as a number (12, not 12A, 12/B or SNC) that fits in 64 bits,
// and its value.
bool CivicoNumero(const QString &civico, double &valore);
// Marks the numbers the filter names; other house numbers keep their mark, but "nessuno" clears all.
void FiltraCivici(QVector<RigaCivico> &righe, FiltroCivici filtro);
// Sorts the numbers among themselves ("1 -> 999", or "999 -> 1"): only the texts move, the marks stay
// on their rows and house numbers that are not numbers keep their place. Then the filter again.
void OrdinaCivici(QVector<RigaCivico> &righe, bool discendente, FiltroCivici filtro);

// The unordered house numbers of a street in the opened areas, marked, in house-number order; false
// with `errore` when the read fails.
bool CiviciDaOrdinare(Finestra f, const QString &via, const Filtro &aree, QVector<RigaCivico> &righe, QString &errore);
// The house numbers of the ordered street at `indice`, in their order.
bool CiviciOrdinati(Finestra f, const QString &via, qint64 indice, const Filtro &aree, QVector<RigaCivico> &righe,
                    QString &errore);

// The marked house numbers, top to bottom.
QStringList Segnati(const QVector<RigaCivico> &righe);

// The marked house numbers become a new street at the end of the order, numbered 1, 2, ... in list
// order; `indice` is the new street index. One transaction.
esiti::Esito OrdinaSegnati(Finestra f, const QString &via, const QStringList &civici, const Filtro &aree,
                           qint64 &indice);
// The marked house numbers of the ordered street at `indice` leave the order.
esiti::Esito DisordinaSegnati(Finestra f, const QString &via, qint64 indice, const QStringList &civici,
                              const Filtro &aree);

// "Splitta": the even house numbers (and whatever else is still marked) ascending become one new
// street, then the odd ones descending the next; `righe` is left as the dialog shows it at the end.
esiti::Esito SplittaPariDispari(Finestra f, const QString &via, QVector<RigaCivico> &righe, const Filtro &aree,
                                qint64 &pari, qint64 &dispari);

} // namespace ordinamento
