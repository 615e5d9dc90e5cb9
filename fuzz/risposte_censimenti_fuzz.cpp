// The back end's answers to the survey exports (a photo's name, the photo job, a tap point's photo
// count): whatever the status and body, a name is one line and only from a 200 answer, a job starts
// only on a 200 answer, a count is a small whole number or a refusal.
#include "Comune.h"
#include "tools/surveys/Censimenti_Attivita.h"
#include "tools/surveys/Censimenti_Erogazione.h"
#include "tools/surveys/Censimenti_Yoz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    if (size < 1)
        return 0;
    platform::HttpResult r;
    static const int stati[] = {0, 200, 404, 500, 203};
    r.status = stati[data[0] % 5];
    r.ok = r.status / 100 == 2;
    r.contentType = data[0] & 0x80 ? QStringLiteral("text/html") : QStringLiteral("text/plain; charset=ISO-8859-1");
    r.body = fz::Dati(data + 1, size - 1);
    const QString nome = censimenti_prese::NomeFotoDaRisposta(r);
    if (nome.contains('\r') || nome.contains('\n'))
        fz::Violato("NomeFotoDaRisposta lascia un a capo nel campo del file");
    if (!nome.isEmpty() && r.status != 200)
        fz::Violato("NomeFotoDaRisposta prende il nome da una risposta d'errore");
    if (censimenti_prese::JobAvviato(r) && r.status != 200)
        fz::Violato("JobAvviato accetta una risposta d'errore");
    const int foto = censimenti_prese::ContaFotoDaRisposta(r);
    if (foto < -1 || foto > 9999 || (foto >= 0 && r.status != 200))
        fz::Violato("ContaFotoDaRisposta dà un numero di foto impossibile");
    return 0;
}
