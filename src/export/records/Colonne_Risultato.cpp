/*
 * Gives each column list its own serial and an index by lower-case name.
 */
#include "export/records/Colonne_Risultato.h"

#include <atomic>

namespace esportazione {

namespace {

std::atomic<quint64> ultimaSerie{0};

} // namespace

ColonneRisultato::ColonneRisultato(QStringList nomi) : nomi_(std::move(nomi)), serie_(++ultimaSerie)
{
    // Runs backwards because insert replaces: the first duplicate wins.
    for (int i = int(nomi_.size()) - 1; i >= 0; --i)
        indici_.insert(nomi_[i].toLower(), i);
}

} // namespace esportazione
