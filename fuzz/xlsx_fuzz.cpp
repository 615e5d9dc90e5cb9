// The .xlsx reader: any package ends, with its rows or a clear error.
#include "Comune.h"
#include "platform/Spreadsheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    const QString file = fz::Scrivi("f.xlsx", fz::Dati(data, size));
    QString errore;
    const QStringList fogli = platform::spreadsheet::sheetNames(file, &errore);
    for (int i = 0; i < fogli.size() && i < 4; ++i)
        if (!platform::spreadsheet::readSheet(file, i, &errore) && errore.isEmpty())
            fz::Violato("lettura fallita senza un messaggio");
    return 0;
}
