// The outside firm's result file: the bytes as its lines, each checked in both layouts. A line
// passes only with the layout's number of fields, a refusal names a field of the line and says
// why, and a cause code is either kept as it stands or dropped.
#include "Comune.h"
#include "import/outside/Dumpa_Righe.h"
#include "shared/files/TestoAnsi.h"

#include <QStringList>

namespace {

void controlla(const dumpa::EsitoRiga &e, const QString &riga, int pezzi)
{
    const int n = int(riga.split(';').size());
    if (e.ok && n != pezzi)
        fz::Violato("una riga accettata con un numero di campi sbagliato");
    if (!e.ok && (e.messaggio.isEmpty() || e.campoerrato < 0 || e.campoerrato >= pezzi))
        fz::Violato("un rifiuto senza messaggio o fuori dai campi");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    fz::Svuota();
    const QString file = fz::Scrivi("dumpa_to_tavrek_fuzz.csv", fz::Dati(data, size));
    QStringList righe;
    if (!importazione::LeggiRigheAnsi(file, righe))
        fz::Violato("un file scritto non letto");
    for (const QString &riga : righe) {
        controlla(dumpa::FileDaDUMPA_2021_FormattatoOk(riga), riga, 65);
        controlla(dumpa::FileDaDUMPAFormattatoOk(riga), riga, 50);
        for (const QString &campo : riga.split(';')) {
            const QString c = dumpa::CodificaCausaleDUMPAinZUX(campo.trimmed());
            if (!c.isEmpty() && c != campo.trimmed())
                fz::Violato("una causale cambiata");
        }
    }
    return 0;
}
