// The per-client line clean-up: the first byte chooses the client, the rest is the line.
#include "Comune.h"
#include "shared/files/TestoAnsi.h"
#include "shared/text/Fuzioni_PulisciRiga.h"

#include <iterator>

// Cleans one line for one client and checks that a line reported as not cleanable comes back
// unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    static const char *const clienti[] = {
        "VOBY_GAS",  "TIGLEMO", "FELSORBI",         "FRUSMALTE", "ACQUE_DEL_DORSEDO", "ILVO VASTRONE 2017",
        "TESK_2019", "GALZO",   "DRASSEL",          "PRUV",      "NORB2017",          "COMUNE_PESK",
        "SOMBREL",   "WUQ",     "BRUMEZ_APS_ACQUA", "NESSUNO"};
    // Must precede data[0] and size - 1, which would wrap round at 0.
    if (size == 0)
        return 0;
    // With 16 names, byte 18 gives index 2, FELSORBI.
    const QString cliente = QString::fromLatin1(clienti[data[0] % std::size(clienti)]);
    const QString riga = importazione::DaAnsi(fz::Dati(data + 1, size - 1));
    // Starts false, so a call that leaves it unset must also return the line unchanged.
    bool ok = false;
    const QString pulita = Fuzioni::PulisciRigaPerCliente(riga, cliente, &ok);
    if (!ok && pulita != riga)
        fz::Violato("una riga non pulibile è stata cambiata");
    return 0;
}
