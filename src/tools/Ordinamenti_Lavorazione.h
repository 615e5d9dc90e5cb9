#pragma once
// The route-order tools of a work order: customer order turned into street order, street order
// spaced out, customer order inherited from a past work order, and house-number suffixes split off.
// Each computes the new orders in memory and writes them back by id in one transaction.

#include <QList>
#include <QString>
#include <utility>

namespace funzioni_speciali {

// A house number with a slash split into number and suffix: the text after the first slash becomes
// the suffix, after the suffix already there (with a blank) when that is not empty; both trimmed.
std::pair<QString, QString> SeparaBarrato(const QString &civico, const QString &barrato);

// One reading in the street walk of the inheritance, in the walk's order.
struct PostoInStrada {
    QString localita;
    QString indirizzo;
    qint64 posizione = 0; // 0: no place yet
};
// Unplaced readings take the place of the reading before them in the same street (locality and
// address compared exactly) plus one, along the list's order.
void RiempiAvanti(QList<PostoInStrada> &righe);
// The same walk from the last reading to the first.
void RiempiIndietro(QList<PostoInStrada> &righe);

// The new street positions of readings read in street order: multiples of 10, and 0 for a reading
// that shares the position of the one before but not its address. Empty when a position would pass
// `massimo` (nothing is then written).
QList<qint64> SpaziaOrdineVie(const QList<std::pair<qint64, QString>> &righe, qint64 massimo);

// The console's tools; false when nothing was changed.
bool Conversione_OrdineUtenti_a_OrdineVie_e_Civici();
bool Crea_Spazio_In_Ordine_Vie_e_Civici();
bool RecuperaOrdUteDaLavPassate();
bool SeparaBarratoDalCivico();

void RegistraOrdinamenti();

} // namespace funzioni_speciali
