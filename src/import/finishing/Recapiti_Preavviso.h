#pragma once
// The notice contact of the water rows of an import, taken from the client's contact table: the
// first usable e-mail or telephone in a fixed order of preference.

#include <QString>
#include <QStringList>
#include <optional>

namespace Fuzioni {

// Mode and contact from one contact row (ana_email, ana_email2, ana_numtel, ana_numtel2,
// ana_numtel3); nothing when none is usable.
struct Recapito {
    int modalita = 0;
    QString contatto;
};
std::optional<Recapito> ScegliRecapito(const QStringList &contatti);

// Writes mode and contact on the work order's water rows of `filtro` whose pdr has a contact row.
// Throws interruzioni::Guasto when the contacts cannot be read (the finishing step then fails);
// a refused write shows its message and leaves the rows as they were.
void AggiornaRecapitiPreavviso(const QString &lavorazione_id, const QString &filtro);

} // namespace Fuzioni
