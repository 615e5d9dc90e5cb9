// A line of a terminal app's log, in both forms: whatever it holds, every statement made of it is
// one update of readings not yet read, and an upload refusal says why.
#include "Comune.h"
#include "shared/files/TestoAnsi.h"
#include "tools/service/Recupero_Da_Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    for (const QString &riga : servizio::RigheLog(importazione::DaAnsi(fz::Dati(data, size)))) {
        for (servizio::FormaLog forma : {servizio::FormaLog::Righe, servizio::FormaLog::Upload}) {
            QStringList istruzioni;
            QString errore;
            if (!servizio::IstruzioniDaRigaLog(forma, riga, "741", istruzioni, errore) && errore.isEmpty())
                fz::Violato("un rifiuto senza motivo");
            for (const QString &s : istruzioni)
                if (!s.startsWith("update letture set ") || !s.endsWith(";") ||
                    !s.contains(" where 1=1 and not stato in ('LET','SPE','SEL') "))
                    fz::Violato("un'istruzione che non è un aggiornamento delle letture non lette");
        }
    }
    return 0;
}
