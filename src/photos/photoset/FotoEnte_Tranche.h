#pragma once
// A photo set built by the web back end tranche by tranche: how many readings one tranche covers,
// how many tranches a selection needs, and the name each tranche's zip gets by the client's rules.

#include <QDateTime>
#include <QString>
#include <optional>

namespace foto {

// The most readings one tranche covers for the pair.
qint32 LimiteTranche(const QString &chiave);
// How many tranches `letture` readings need (at least 1).
qint64 NumeroTranche(qint64 letture, qint32 limite);
// The index of the first reading of tranche `tranche` (from 1).
qint64 InizioTranche(qint64 tranche, qint32 limite);

struct DatiNomeZip {
    QString nome_file, numero_invio, lavorazione, nomeLavorazione;
    QDateTime adesso;
};
// The zip name of a tranche (empty for the pair whose server names what it makes); nothing for a
// pair with no rule.
std::optional<QString> NomeZipTranche(const QString &chiave, const DatiNomeZip &d, qint64 tranche, qint64 tranches);

} // namespace foto
