#pragma once
// The program's state that the SOMBREL notices window's sweeps start from: the firm on site 1, no
// access control, and the program's folder (where the notices' folders are) in the run's folder.

#include "startup/main_prg_Globali.h"

#include <QString>

namespace zt::spazzata {

inline void ProgrammaDegliAvvisi(const QString &cartella)
{
    main_prg::Sede_id = "1";
    main_prg::Azienda = "SOMBREL_SPA";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 0;
    main_prg::DirPrg = cartella + "/";
}

} // namespace zt::spazzata
