#pragma once
// The output record built by the server in the export's selection, for layouts whose fields are
// plain formats of columns, raw-record pieces and constant computed fields: the program then only
// writes the lines. The server writes only the values it writes exactly as PianoRecord::Costruisci
// does; a reading with any other value (a date in another form, an escaped quote, a blank client
// record) gets a NULL record, and the program builds that one as always.

#include "export/records/Piano_Record.h"

#include <QVariantList>
#include <functional>

namespace esportazione {

struct RecordServer {
    QString sql;            // the record's expression in the selection; NULL for the program's readings
    QVariantList parametri; // its values, in the order of their marks
    QString motivo;         // why the program builds this layout's records; empty when the server does
};

// `colonna` gives a selected column's expression ("l.`matricola`"), empty for a column the
// selection does not have.
RecordServer CompilaRecordServer(const PianoRecord &piano, const PianoRecord::Dati &d,
                                 const std::function<QString(const QString &)> &colonna);

// One row of the selection: the reading's sequence and id, and its record when the server built it.
struct RigaRecordServer {
    qint64 sequenza = 0, id = 0;
    QString record;
    bool pronta = false; // built by the server
};
// The row's expression in the selection ("sequence,id,+record", or "sequence,id,-" for a reading
// whose record the program builds).
QString EspressioneRigaServer(const RecordServer &r);
// False when the text is not such a row.
bool LeggiRigaRecordServer(const QString &testo, RigaRecordServer &riga);

} // namespace esportazione
