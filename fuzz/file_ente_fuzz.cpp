// The side-file loader: the bytes as a client's ";" file, as fixed-width lines and as a workbook.
// Fields never hold a separator or a line end, a fixed field is never longer than asked, and a code
// taken from a field is always a whole number above 0 that the field spells.
#include "Comune.h"
#include "import/sidefiles/File_Ente.h"
#include "shared/text/Fuzioni_Numeri.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    fz::Svuota();
    if (size < 2)
        return 0;
    const int da = data[0] % 80, lunghezza = data[1] % 80;
    const QString file = fz::Scrivi("ente.csv", fz::Dati(data + 2, size - 2));
    QString errore;
    if (const auto g = file_ente::CaricaTestoSeparato(file, errore)) {
        for (const QStringList &riga : g->righe)
            for (const QString &campo : riga) {
                if (campo.contains(';') || campo.contains('\r') || campo.contains('\n'))
                    fz::Violato("un campo contiene un separatore o un fine riga");
                if (const auto codice = file_ente::CodiceNumerico(campo)) {
                    if (*codice == 0 || !Fuzioni::IsNumeric(campo))
                        fz::Violato("un codice zero o da un campo non numerico");
                }
            }
    } else if (errore.isEmpty()) {
        fz::Violato("un file non letto senza motivo");
    }
    if (const auto righe = file_ente::LeggiRighe(file, errore))
        for (const QString &riga : *righe)
            if (file_ente::CampoFisso(riga, da + 1, lunghezza).size() > lunghezza)
                fz::Violato("un campo fisso più lungo del richiesto");
    // The same bytes as a workbook: refused with a reason, or rows of cells.
    errore.clear();
    if (!file_ente::CaricaFoglio(file, errore) && errore.isEmpty())
        fz::Violato("un foglio rifiutato senza motivo");
    return 0;
}
