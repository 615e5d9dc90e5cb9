#pragma once
// The second file a few clients receive beside their result file, opened, published and dropped
// together with it: PRUL's migration lines on the BASE installation (its rule writes them) and
// TESK_SOSTITUZIONI's "_per_TESK.csv" with the first 41 fields of every record.

#include <QString>
#include <optional>

namespace esportazione {

// The companion's path beside the result file `percorso`, empty when the client has none there:
// the result's extension becomes the companion's ending, which a name without that extension gets
// appended, so the companion never takes the result file's place.
QString PercorsoCompagno(const QString &chiave, const QString &azienda, const QString &percorso);

// The companion's line of a finished record, for the clients whose companion the run writes
// itself; none for the others, and none with `errore` for a record too short to give it.
struct RigaCompagno {
    std::optional<QString> riga;
    QString errore;
};
// Whether the client's records each give a line of its companion file.
bool ConRigaCompagno(const QString &chiave);
RigaCompagno RigaDelCompagno(const QString &chiave, const QString &record, const QString &separatore);

} // namespace esportazione
