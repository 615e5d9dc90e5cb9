// The notices host's answer to the outcome collection: every line break of any case becomes the
// separator, no "<br" is left, and text outside the breaks is kept as it came.
#include "Comune.h"
#include "fieldwork/notices/Avvisi_Esiti.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data_, size_t size)
{
    fz::Prepara();
    const QString corpo = QString::fromUtf8(fz::Dati(data_, size));
    const QString riga = campo::RispostaInRiga(corpo);
    static const QRegularExpression br("<br\\s*/?>", QRegularExpression::CaseInsensitiveOption);
    if (riga.contains(br))
        fz::Violato("un a capo rimasto nella risposta");
    if (!corpo.contains(br) && riga != corpo)
        fz::Violato("una risposta senza a capo cambiata");
    return 0;
}
