#pragma once
// The program's state that the main window's sweeps start from: the demonstration's firm on site 1,
// workstation 1, an administrator's access and the readings grid's first layout.

#include "startup/main_prg_Globali.h"

namespace zt::spazzata {

inline void ProgrammaDellaFinestraPrincipale()
{
    main_prg::Azienda = "BASE";
    main_prg::Sede_id = "1";
    main_prg::id_macchina = "1";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 0;
    main_prg::RICORDA_TIPO_GRIGLIA = 0;
    main_prg::CampiSchema.clear();
    main_prg::LarghezzeSchema.clear();
    main_prg::SchemaId = "0";
}

} // namespace zt::spazzata
