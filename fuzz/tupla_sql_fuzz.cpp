// A line of the GOSK dump: whatever it holds, a row read has exactly the table's columns, and a
// refusal says why.
#include "Comune.h"
#include "shared/files/TestoAnsi.h"
#include "tools/migration/Dump_Gosk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    QVariantList valori;
    QString errore;
    if (migrazione::LeggiTuplaSql(importazione::DaAnsi(fz::Dati(data, size)), valori, errore)) {
        if (valori.size() != migrazione::ColonneGosk().size())
            fz::Violato("una riga accettata con un numero di valori diverso dalle colonne");
    } else if (errore.isEmpty()) {
        fz::Violato("un rifiuto senza motivo");
    }
    return 0;
}
