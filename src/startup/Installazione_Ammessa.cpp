#include "startup/Installazione_Ammessa.h"

#include "startup/Installazione_Privata.h"

namespace main_prg {

bool InstallazioneAmmessa(const QString &azienda, const QStringList &installazioni, Dimostrazione dimostrazione)
{
    return installazioni.contains(azienda) ||
           (dimostrazione == Dimostrazione::Ammessa && azienda == CodiceDimostrazione);
}

} // namespace main_prg
