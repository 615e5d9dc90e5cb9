// The answers of the back end's photo pages: a name taken from an answer is a photo's file name
// (no markup, ".jpg"), a zip name holds no markup, and no answer breaks the flags.
#include "Comune.h"
#include "fieldwork/surveys/Nuove_Utenze_Esportazione.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    const QString risposta = QString::fromUtf8(fz::Dati(data, size));
    (void)campo::FotoSegnate(risposta);
    const QString foto = campo::NomeFotoDaRisposta(risposta);
    if (!foto.isEmpty() && (foto.contains('<') || !foto.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)))
        fz::Violato("NomeFotoDaRisposta dà un nome che non è di una foto");
    if (campo::NomeZipDaRisposta(risposta).contains('<'))
        fz::Violato("NomeZipDaRisposta dà una pagina come nome dello zip");
    return 0;
}
