// A portal source: whatever its bytes, the rewrite only inserts the wraps (the source is what is left
// of the rewrite without them, line ends included, and each wrap adds one "CLEAN_VAR(" and one ")"
// to those the source already held), and a second rewrite changes nothing and wraps nothing.
#include "Comune.h"
#include "tools/service/Proteggi_Php.h"

namespace {

// Whether `a` is what is left of `b` once some of its bytes are taken out.
bool sottosequenza(const QByteArray &a, const QByteArray &b)
{
    qsizetype i = 0;
    for (qsizetype j = 0; i < a.size() && j < b.size(); ++j)
        if (a[i] == b[j])
            ++i;
    return i == a.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    const QByteArray sorgente = fz::Dati(data, size);
    const servizio::SorgenteProtetto p = servizio::ProteggiSorgente(sorgente);
    const int n = p.avvolte();
    if (p.testo.size() != sorgente.size() + 11 * n || !sottosequenza(sorgente, p.testo))
        fz::Violato("la riscrittura ha cambiato altro che gli avvolgimenti");
    if (p.testo.count("CLEAN_VAR(") != sorgente.count("CLEAN_VAR(") + n ||
        p.testo.count(')') != sorgente.count(')') + n)
        fz::Violato("un avvolgimento senza la sua chiamata o la sua chiusura");
    const servizio::SorgenteProtetto seconda = servizio::ProteggiSorgente(p.testo);
    if (seconda.testo != p.testo || seconda.avvolte() != 0)
        fz::Violato("una seconda riscrittura ha cambiato il sorgente");
    return 0;
}
