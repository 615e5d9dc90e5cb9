// The .xls path: the helper program reads the file in its own process; whatever it does (a crash, a
// time-out, an output cut short, giving up) the program gets the rows or a clear error. The
// conversion by LibreOffice that follows a give-up is left out (fz::Prepara).
#include "Comune.h"
#include "platform/Spreadsheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    const QString file = fz::Scrivi("f.xls", fz::Dati(data, size));
    QString errore;
    const auto righe = platform::spreadsheet::readCells(file, 0, &errore);
    if (!righe && errore.isEmpty())
        fz::Violato("lettura fallita senza un messaggio");
    return 0;
}
