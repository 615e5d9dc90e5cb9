// The web back end's answers to the photo pages: the photos stamped by one re-dating batch, the
// swap page's "OK", the start of the export job. A count is never below zero and a PDR that passes
// its check is numeric. The photos page of the server sets is made only with the zip's name in its body.
#include "Comune.h"
#include "photos/maintenance/CambioDataFoto.h"
#include "photos/maintenance/InvertiFoto.h"
#include "photos/photoset/FotoEnte_PagineServer.h"
#include "platform/Http.h"
#include "shared/text/Fuzioni_Numeri.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    platform::HttpResult r;
    r.ok = true;
    r.status = 200;
    r.body = fz::Dati(data, size);
    r.contentType = "text/html; charset=utf-8";
    const QString corpo = r.innerBodyText();
    if (foto::FotoDaRisposta(true, corpo) < 0)
        fz::Violato("FotoDaRisposta dà un conteggio negativo");
    if (foto::FotoDaRisposta(false, corpo) != 0)
        fz::Violato("FotoDaRisposta conta una risposta fallita");
    if (foto::ControllaPdr(corpo).isEmpty() && !Fuzioni::IsNumeric(corpo.trimmed()))
        fz::Violato("ControllaPdr accetta un PDR non numerico");
    (void)foto::ControllaCoppia(corpo, corpo.left(3));
    const QString zip = "FOTO_RINOMINATE_20240131_101507_LAV_37_FILE_12_INVIO_2.zip";
    const QString errore = foto::ErroreRispostaPaginaFoto(r, zip);
    if (errore.isEmpty() != corpo.contains(zip))
        fz::Violato("ErroreRispostaPaginaFoto non segue il nome dello zip nella pagina");
    if (!errore.isEmpty() && !errore.startsWith("Errore nella creazione del file: " + zip))
        fz::Violato("ErroreRispostaPaginaFoto senza il testo dell'errore");
    return 0;
}
