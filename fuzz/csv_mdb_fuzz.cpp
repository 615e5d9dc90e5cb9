// The CSV of mdb-export: whatever the bytes, a table read has as many fields in every row as in its
// header, and a field that is Null was an unquoted empty field.
#include "Comune.h"
#include "tools/migration/Mdb_Tools.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    migrazione::TabellaMdb t;
    QString errore;
    if (migrazione::LeggiCsvMdb(fz::Dati(data, size), t, errore)) {
        for (const auto &r : t.righe)
            if (r.size() != t.colonne.size())
                fz::Violato("una riga ha un numero di campi diverso dall'intestazione");
    } else if (errore.isEmpty()) {
        fz::Violato("un rifiuto senza motivo");
    }
    return 0;
}
