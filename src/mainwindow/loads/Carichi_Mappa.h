#pragma once
// The loads drawn on the satellite map: the map page of the workstation's own web server for the
// open work order and the locality (or town) chosen in the grouped view, and the branch's active
// meter readers listed beside it.

#include <QList>
#include <QString>

#include <optional>

namespace carichi {

// "http://localhost/ZUX_4/crea_carichi_su_mappa.php?progressivo=" + the work order, then
// "&localita=" + the locality, or "&comune=" + the town when the locality is blank; values encoded.
QString IndirizzoCarichiSuMappa(const QString &progressivo, const QString &localita, const QString &comune);

struct LetturistaMappa {
    QString id, numero, nome, telefono;
};
// The active readers of the branch, by name; nothing when the list cannot be read (logged).
std::optional<QList<LetturistaMappa>> LetturistiDellaSede(const QString &sedeId);

} // namespace carichi
