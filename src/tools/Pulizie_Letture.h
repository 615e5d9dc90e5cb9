#pragma once
// Clean-up tools on the current work order's readings: emptying a column on readings carrying an
// office mark, filling a missing reading frequency, and putting back to free the readings that came
// back read without a value.

#include <QString>

namespace funzioni_speciali {

// A column that identifies a reading, its work order or its load: no tool may write it by name.
bool ColonnaChiave(const QString &colonna);

// Each false when nothing was changed.
bool SvuotaCampodaLettureContrassegnate();
bool Sistema_Periodicita_Manualmente();
bool AnnullaCartoline();

void RegistraPulizie();

} // namespace funzioni_speciali
