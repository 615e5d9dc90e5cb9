#pragma once
// The shipping preference text (PARAMETRI/OUT_preferenze, main_prg::OUT_preferenze): what its two
// editors, the export window's panel and the preferences window, share.

namespace preferenze_spedizione {

// Reply cards (13) and meters not found (15) are always shipped: the export run reads neither
// position. Both editors show them on, whatever the text holds, and store them on.
inline bool SempreAccesa(int posizione)
{
    return posizione == 13 || posizione == 15;
}

} // namespace preferenze_spedizione
