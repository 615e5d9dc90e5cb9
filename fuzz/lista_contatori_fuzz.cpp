// The list of meters of a new work order: the bytes as the spreadsheet the operator chose. Rows keep
// their positions as sequence numbers, and a row names a reading only with a serial and two codes
// that its cells spell as whole numbers.
#include "Comune.h"
#include "fieldwork/derived/Lavorazione_Da_Lista.h"
#include "platform/Spreadsheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    fz::Svuota();
    const QString file = fz::Scrivi("lista.xls", fz::Dati(data, size));
    QString errore;
    const auto foglio = platform::spreadsheet::readSheet(file, 0, &errore);
    if (!foglio) {
        if (errore.isEmpty())
            fz::Violato("una lista rifiutata senza motivo");
        return 0;
    }
    const QList<lista_contatori::Riga> righe = lista_contatori::Righe(*foglio);
    const qsizetype inizio = foglio->size() - righe.size();
    if (!foglio->isEmpty() && inizio != 0 && inizio != 1)
        fz::Violato("righe di dati perse o inventate");
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const lista_contatori::Riga &r = righe[i];
        if (r.sequenza != i + 1)
            fz::Violato("una riga fuori posto");
        if (!r.valida)
            continue;
        const QStringList &celle = (*foglio)[inizio + i];
        if (r.matricola.isEmpty() || lista_contatori::Numero(celle.value(0)) != r.pdr ||
            lista_contatori::Numero(celle.value(2)) != r.numero)
            fz::Violato("una riga valida senza matricola o con codici non suoi");
    }
    return 0;
}
