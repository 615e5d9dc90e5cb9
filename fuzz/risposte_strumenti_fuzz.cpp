// The back end's answers to the console's photo tools: a page naming a photo, a page listing a
// reading's photo files. Whatever the body, a photo cell is empty or the base followed by the answer,
// and a listed number is one of the reading's own names, 0 to 255.
#include "Comune.h"
#include "tools/photos_check/Contatori_Senza_Foto.h"
#include "tools/reports/Report_Servizi_Causale.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    const QString risposta = QString::fromUtf8(fz::Dati(data, size));
    const QString cella = servizi_causale::CellaFoto("B/", risposta);
    if (!cella.isEmpty() && (cella != "B/" + risposta || !risposta.contains(".jpg")))
        fz::Violato("CellaFoto scrive una cella che la risposta non dà");
    const QString modello = QStringLiteral("000058_000004_");
    for (const int n : senza_foto::NumeriFotoElencati(risposta, modello))
        if (n < 0 || n > 255)
            fz::Violato("NumeriFotoElencati dà un numero di foto fuori da 0-255");
    if (!risposta.contains(modello, Qt::CaseInsensitive) &&
        !senza_foto::NumeriFotoElencati(risposta, modello).isEmpty())
        fz::Violato("NumeriFotoElencati conta una foto di un'altra lettura");
    return 0;
}
