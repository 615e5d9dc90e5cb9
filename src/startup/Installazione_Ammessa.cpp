/*
 * Answers from the installation code the caller passes in, reading no settings itself.
 */
#include "startup/Installazione_Ammessa.h"

#include "startup/Installazione_Privata.h"

namespace main_prg {

bool InstallazioneAmmessa(const QString &azienda, const QStringList &installazioni, Dimostrazione dimostrazione)
{
    // Matching is case-sensitive, and a listed code passes even with Esclusa.
    return installazioni.contains(azienda) ||
           (dimostrazione == Dimostrazione::Ammessa && azienda == CodiceDimostrazione);
}

bool HaBackEndWeb(const QString &azienda)
{
    // An empty code also counts as having a back end.
    return azienda != CodiceDimostrazione;
}

QString SenzaBackEndWeb(const QString &azienda)
{
    return "Questa installazione (" + azienda + ") non ha un back end web: il comando non lo può chiamare.";
}

} // namespace main_prg
