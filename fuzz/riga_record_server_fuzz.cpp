// A row of the export's selection as the server sends it: an accepted row is written again as the
// same text (but for leading zeros of its numbers), with a record only for a row the server built.
#include "Comune.h"
#include "export/records/Record_Server.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString testo = QString::fromUtf8(fz::Dati(data, size));
    esportazione::RigaRecordServer r;
    if (!esportazione::LeggiRigaRecordServer(testo, r))
        return 0;
    if (r.sequenza < 0 || r.id < 0)
        fz::Violato("un numero negativo da cifre sole");
    if (!r.pronta && !r.record.isEmpty())
        fz::Violato("un record per una lettura del programma");
    const QStringList parti = testo.split(',');
    const bool zeri = (parti[0].size() > 1 && parti[0][0] == '0') || (parti[1].size() > 1 && parti[1][0] == '0');
    const QString riscritta = QString::number(r.sequenza) + ',' + QString::number(r.id) + ',' +
                              (r.pronta ? '+' + r.record : QStringLiteral("-"));
    if (!zeri && riscritta != testo)
        fz::Violato("una riga accettata che non si riscrive uguale");
    return 0;
}
