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

// Which statement a reading gets: the whole-site migration's (VEMBO outcomes, the client of the
// reading) or the single-site one's (DULM outcomes with their note code, one fixed client).
enum class Tracciato { Sito, SitoSingolo };

// The work order a reading's statement belongs to.
struct ContestoRighe {
    QString tabella; // already back-quoted
    QString lavorazioneId = "0";
    QString progressivo;
    QString indiceFile = "0";
    Tracciato tracciato = Tracciato::Sito;
    QString codiceEnte = {}; // SitoSingolo: the client written on every reading
};

// The statement of row `riga` of a LETTURE table, without its line end; its outcome goes through
// the transcoding of the loaded outcome tables.
QString RigaTravaso(const TabellaMdb &letture, int riga, const ContestoRighe &contesto);

// The readings in their sequence order (by value), as the old statements read them.
void OrdinaPerSequenza(TabellaMdb &letture);
// The statement file of the readings in the ANSI code page, CR LF after each line; written whole or
// not at all (an existing file is replaced).
bool ScriviStatement(const QString &percorso, const TabellaMdb &letture, const ContestoRighe &contesto,
                     QString &errore);

} // namespace migrazione
