#pragma once
// The highlight switches of the reading editor's quick history, one per column of that grid:
// program-wide, off at every start.

namespace frm_Edita_Lettura_Stato {

inline bool FiltroQuickCodUt = false;
inline bool FiltroQuickPdr = false;
inline bool FiltroQuickPdp = false;
inline bool FiltroQuickMatricola = false;

inline void SpegniFiltriQuick()
{
    FiltroQuickCodUt = FiltroQuickPdr = FiltroQuickPdp = FiltroQuickMatricola = false;
}

} // namespace frm_Edita_Lettura_Stato
