// A packed row of the export's selection as the server sends it (the first byte: how many fields):
// an accepted row's fields lie end to end inside it (a Null as "N"), and packing them again gives
// the same text (but for leading zeros of the lengths).
#include "Comune.h"
#include "export/records/Lettura_Compatta.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int campi = data[0] % 16;
    const QString riga = QString::fromUtf8(fz::Dati(data + 1, size - 1));
    QVector<esportazione::PostoCampo> posti;
    if (!esportazione::PostiRigaCompatta(riga, campi, posti))
        return 0;
    if (posti.size() != campi)
        fz::Violato("un numero di campi diverso da quello chiesto");
    QString riscritta;
    bool zeri = false;
    qsizetype fine = 0;
    for (const esportazione::PostoCampo &p : posti) {
        if (p.lunghezza == -1) {
            if (p.inizio != fine || riga.mid(p.inizio, 1) != u"N")
                fz::Violato("un Null fuori posto");
            riscritta += u'N';
            fine = p.inizio + 1;
            continue;
        }
        if (p.inizio <= fine || p.lunghezza < 0 || p.inizio + p.lunghezza > riga.size())
            fz::Violato("un campo fuori dalla riga o sovrapposto");
        const QStringView prefisso = QStringView(riga).mid(fine, p.inizio - 1 - fine);
        zeri = zeri || (prefisso.size() > 1 && prefisso[0] == '0');
        riscritta += QString::number(p.lunghezza) + ',' + riga.mid(p.inizio, p.lunghezza);
        fine = p.inizio + p.lunghezza;
    }
    if (!zeri && riscritta != riga)
        fz::Violato("una riga accettata che non si riscrive uguale");
    return 0;
}
