#include "tools/migration/Lavorazioni_Zux3.h"

namespace migrazione {

QString GetRigaLavDULM(const QStringList &primaColonna, const QString &progressivo)
{
    const int riga = primaColonna.indexOf(progressivo);
    return riga < 0 ? QStringLiteral("-1") : QString::number(riga);
}

} // namespace migrazione
