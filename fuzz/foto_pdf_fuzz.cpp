// The back end's answers to the PDF batches' photo requests: whatever the status and body, a photo is
// saved only as a picture, an error is told, and nothing is saved for a photo the reading did not take.
#include "Comune.h"
#include "tools/pdf/Pdf_Foto.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    if (size < 1)
        return 0;
    platform::HttpResult r;
    static const int stati[] = {0, 200, 404, 500, 203};
    r.status = stati[data[0] % 5];
    r.ok = r.status / 100 == 2;
    r.body = fz::Dati(data + 1, size - 1);
    const pdf_batch::RetePdf rete{[&r](const QString &, const QStringList &) { return r; }};
    const QString file = fz::Cartella() + "/foto.jpg";
    for (const bool usata : {false, true}) {
        QFile::remove(file);
        const pdf_batch::FotoRest f = pdf_batch::ScaricaFoto(rete, "1", "1", usata, file);
        if (f.salvata != QFile::exists(file))
            fz::Violato("ScaricaFoto dice salvata una foto che non c'è, o il contrario");
        if (f.salvata && (!usata || r.status != 200 || !f.errore.isEmpty()))
            fz::Violato("ScaricaFoto salva una foto non chiesta o da una risposta non valida");
    }
    return 0;
}
