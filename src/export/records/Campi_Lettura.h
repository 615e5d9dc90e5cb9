#pragma once
// The fields of the reading being shipped, as the export reads them: the kind each column must
// convert to, the step of the load that reads it (named in the message when it cannot be read) and
// whether a shipment may go on without it.

#include <QString>
#include <optional>
#include <vector>

namespace esportazione {

class RecordLettura;

enum class TipoCampo {
    Testo,
    Intero,    // a whole number
    Byte,      // a whole number from 0 to 255
    Numero,    // any number
    Zero,      // a text that reads "0" when Null
    Coordinata // a text held with a decimal comma
};

struct CampoLettura {
    const char *nome; // the column, in lower case
    TipoCampo tipo;
    int fase;
    bool tollerato = false; // older databases or narrower selections may lack it
};

// Every field the load reads, in its order.
const std::vector<CampoLettura> &CampiLettura();
// The kind of a column (lower-case name); Testo for a column the record does not name.
TipoCampo TipoColonna(const QString &nome);

// A reading that cannot be read into its fields: the step and what went wrong.
struct LetturaIlleggibile {
    int fase = 0;
    QString descrizione;
};
// Checks the reading just loaded. A column the row has must convert to its kind; when the selection
// takes every column of the readings, a column that may not be missing must be there.
std::optional<LetturaIlleggibile> ControllaLettura(const RecordLettura &l, bool tutteLeColonne);
// The message and the log line of such a reading.
QString TestoLetturaIlleggibile(const LetturaIlleggibile &e);
QString LogLetturaIlleggibile(const LetturaIlleggibile &e, const QString &id);

} // namespace esportazione
