#pragma once
// The GOSK photo archive: the per-work-order folders "lav_nnnnnn" renamed with the number raised by
// 10,000. A folder whose new name is taken is left as it is and listed.

#include <QString>
#include <QStringList>

namespace migrazione {

struct EsitoRinominaGosk {
    int rinominate = 0;
    QStringList saltate; // "lav_000126 -> lav_010126: esiste già"
    QString errore;      // the rename that failed, all of them put back; empty when done
};

// The folder "lav_" + the number in six digits.
QString CartellaLavGosk(int numero);
EsitoRinominaGosk RinominaFotoGosk(const QString &base, int primo = 126, int ultimo = 1450, int scarto = 10000);

} // namespace migrazione
