#pragma once
// The statements that carry a previous-generation reading into this system: values written in the
// migration's own convention, one INSERT line per reading of LETTURE.

#include "tools/migration/Mdb_Lettore.h"

#include <QString>
#include <optional>

namespace migrazione {

// A text literal of the migration: Null or empty as '', a single quote as a caret, backslashes doubled.
QString campo_txt(const ValoreMdb &valore);
// A value read as a number: "0" for Null or a non-numeric text, else the text trimmed.
QString NumeroMdb(const ValoreMdb &valore);

// A table name typed by the operator: letters, digits and "_", optionally "database.table"; the name
// back-quoted for a statement, or nothing when it is not such a name.
std::optional<QString> TabellaQuotata(const QString &nome);

// The work order a reading's statement belongs to.
struct ContestoRighe {
    QString tabella; // already back-quoted
    QString lavorazioneId = "0";
    QString progressivo;
    QString indiceFile = "0";
};

// The statement of row `riga` of a LETTURE table, without its line end; its note goes through the
// VEMBO transcoding of the loaded outcome tables.
QString RigaTravaso(const TabellaMdb &letture, int riga, const ContestoRighe &contesto);

} // namespace migrazione
