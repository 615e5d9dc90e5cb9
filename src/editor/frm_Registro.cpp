#include "editor/Registro.h"

#include "editor/Edita_Lettura_Globali.h"
#include "startup/Avvio.h"

namespace registro {

void editor()
{
    Avvio::SpegniEvidenziazioniEditor = &frm_Edita_Lettura_Stato::SpegniFiltriQuick;
}

} // namespace registro
