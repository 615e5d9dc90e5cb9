// The numeric grammar: a value rewritten as a number stands in a statement as a literal, unless it
// is a run of digits beyond the range of a double (kept whole, for long codes). The number fields'
// transcoding writes a value as its long way through a double does, by either path.
#include "Comune.h"
#include "import/reader/Lettore_Numeri.h"
#include "shared/database/MySql_Trascodifiche.h"
#include "shared/files/TestoAnsi.h"
#include "shared/text/Fuzioni_Numeri.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    const QString valore = importazione::DaAnsi(fz::Dati(data, size));
    const QString numero = importazione::RiscrittoComeNumero(valore);
    if (!importazione::LetteraleNumerico(numero)) {
        const QString cifre = numero.startsWith('-') ? numero.mid(1) : numero;
        bool soloCifre = !cifre.isEmpty();
        for (const QChar c : cifre)
            soloCifre = soloCifre && c >= '0' && c <= '9';
        if (!soloCifre || cifre.size() < 300)
            fz::Violato("RiscrittoComeNumero dà un numero che LetteraleNumerico rifiuta");
    }
    if (Fuzioni::IsNumeric(valore))
        (void)Fuzioni::NumeroSql(valore);
    const QString lungo = Fuzioni::IsNumeric(valore) ? Fuzioni::NumeroInTesto(Fuzioni::ValoreNumerico(valore)) : valore;
    if (MySql::Trascodifica("letmin", valore, 0, ">", {}) != lungo)
        fz::Violato("Trascodifica di un campo numerico diversa dalla via lunga");
    if (MySql::TrascodificaDelSoloValore("letmin", valore) != lungo)
        fz::Violato("TrascodificaDelSoloValore diversa da Trascodifica");
    return 0;
}
