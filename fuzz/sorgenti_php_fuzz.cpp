// A portal source: whatever its bytes, the rewrite only inserts the wraps (every other byte, line
// ends included, stays in its order), and a second rewrite changes nothing.
#include "Comune.h"
#include "tools/service/Proteggi_Php.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    const QByteArray sorgente = fz::Dati(data, size);
    const servizio::SorgenteProtetto p = servizio::ProteggiSorgente(sorgente);
    if (p.testo.size() != sorgente.size() + 11 * p.avvolte())
        fz::Violato("la riscrittura ha cambiato altro che gli avvolgimenti");
    QByteArray senza = p.testo;
    if (senza.replace("CLEAN_VAR(", "").size() + p.avvolte() < sorgente.size())
        fz::Violato("la riscrittura ha tolto dei byte");
    if (servizio::ProteggiSorgente(p.testo).testo != p.testo)
        fz::Violato("una seconda riscrittura ha cambiato il sorgente");
    return 0;
}
