// The Windows-1252 codec and the line readers: every byte comes back as it was, and both ways of
// ending lines read the file whole, in time linear in its size.
#include "Comune.h"
#include "import/Preelaborazione.h"
#include "shared/TestoAnsi.h"

using namespace importazione;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    const QByteArray dati = fz::Dati(data, size);
    const QString testo = DaAnsi(dati);
    if (testo.size() != dati.size() || AdAnsi(testo) != dati)
        fz::Violato("DaAnsi/AdAnsi non restituiscono i byte letti");
    const QString file = fz::Scrivi("righe.txt", dati);
    for (const bool ancheLF : {false, true}) {
        LettoreRigheAnsi l;
        if (!l.Apri(file, ancheLF))
            fz::Violato("file non aperto");
        QString riga;
        qsizetype caratteri = 0;
        while (l.Prossima(riga))
            caratteri += riga.size();
        if (caratteri > dati.size() || !l.Fine())
            fz::Violato("righe oltre il file o lettura non finita");
    }
    LettoreTesto t;
    QString riga;
    if (t.Apri(file))
        while (t.Prossima(riga))
            (void)t.Fine();
    return 0;
}
