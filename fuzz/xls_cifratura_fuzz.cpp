// The .xls encryption check on any bytes: it ends, within the file's own bounds, and says
// "encrypted" only where a FILEPASS record's type (2F 00) stands somewhere in the file.
#include "Comune.h"
#include "platform/XlsCifratura.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    const QByteArray b = fz::Dati(data, size);
    if (platform::spreadsheet::xls::hasFilePass(b) && !b.contains(QByteArray("\x2F\x00", 2)))
        fz::Violato("cifrato senza un record FILEPASS");
    return 0;
}
