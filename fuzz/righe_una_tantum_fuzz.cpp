// A line of the clients' files of the console's one-off jobs: whatever it holds, a radio line
// accepted carries a whole customer number, a refusal says why, an .inp line gives seven characters,
// and a form's file name never leaves its folder.
#include "Comune.h"
#include "shared/files/TestoAnsi.h"
#include "tools/service/Una_Tantum_Righe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    const QString riga = importazione::DaAnsi(fz::Dati(data, size));
    const servizio::RigaRadio r = servizio::LeggiRigaRadio(riga);
    bool numero = false;
    r.codiceUtente.toLongLong(&numero);
    if (r.esito == servizio::RigaRadio::Esito::Valida && (!numero || r.matricola == "meccanico"))
        fz::Violato("una riga radio accettata senza codice utente numerico");
    if (r.esito == servizio::RigaRadio::Esito::Rifiutata && r.motivo.isEmpty())
        fz::Violato("un rifiuto senza motivo");
    const servizio::RigaInp inp = servizio::LeggiRigaInp(riga);
    if (inp.valida && inp.coda.size() != 7)
        fz::Violato("una coda che non è di sette caratteri");
    const QString nome = servizio::NomeFileModulo(riga);
    if (nome.contains('/') || nome.contains('\\') || nome == "." || nome == "..")
        fz::Violato("un nome di file che esce dalla cartella");
    servizio::SeparaCivico(riga);
    return 0;
}
