// The Windows-1252 codec and the line reader: every byte comes back as it was, and the lines and
// their ends make up the whole file, read in time linear in its size.
#include "Comune.h"
#include "import/prepare/Preelaborazione.h"
#include "shared/files/TestoAnsi.h"

using namespace importazione;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    const QByteArray dati = fz::Dati(data, size);
    const QString testo = DaAnsi(dati);
    if (testo.size() != dati.size() || AdAnsi(testo) != dati)
        fz::Violato("DaAnsi/AdAnsi non restituiscono i byte letti");
    const QString file = fz::Scrivi("righe.txt", dati);
    LettoreRigheAnsi l;
    if (!l.Apri(file))
        fz::Violato("file non aperto");
    // Every byte is either in a line or one of its ends.
    QString riga;
    qsizetype caratteri = 0;
    while (l.Prossima(riga)) {
        if (riga.contains(u'\r') || riga.contains(u'\n'))
            fz::Violato("una fine riga dentro una riga");
        caratteri += riga.size();
    }
    if (caratteri + dati.count('\r') + dati.count('\n') != dati.size() || !l.Fine())
        fz::Violato("righe oltre il file o lettura non finita");
    return 0;
}
