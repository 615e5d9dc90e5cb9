// A line of SOMBREL_SPA's anomalous-consumption CSV file: whatever it holds, a line to load has 22
// or 23 values whose number fields are whole numbers, and a line set aside or refused carries none.
#include "Comune.h"
#include "fieldwork/notices/Avvisi_Consumi_File.h"
#include "shared/files/TestoAnsi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data_, size_t size)
{
    fz::Prepara();
    const QString riga = importazione::DaAnsi(fz::Dati(data_, size));
    const avvisi_consumi::RigaEsaminata r = avvisi_consumi::EsaminaRiga(riga);
    if (r.tipo != avvisi_consumi::Riga::Buona) {
        if (!r.valori.isEmpty())
            fz::Violato("valori in una riga non da caricare");
        return 0;
    }
    if (r.valori.size() != (r.conGiro ? 23 : 22))
        fz::Violato("una riga da caricare con un numero di valori sbagliato");
    for (int i : {3, 4, 5, 6, 19})
        if (r.valori.value(i).typeId() != QMetaType::LongLong)
            fz::Violato("un campo numerico non numerico");
    if (riga.split(';').size() < 22)
        fz::Violato("una riga corta da caricare");
    return 0;
}
