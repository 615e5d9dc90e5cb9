#include "shared/foto/Foto_Orientamento.h"

#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

namespace foto {

bool ImpostaOrientamento(const QString &valore)
{
    // The orientation in use is the stored one: a failed save keeps the previous one.
    if (!main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "orientamento_foto", valore))
        return false;
    main_prg::orientamento_foto = valore;
    return true;
}

} // namespace foto
