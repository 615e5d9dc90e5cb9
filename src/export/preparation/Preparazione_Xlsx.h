#pragma once
// The last touches some clients need on the result workbook the export has saved: a sheet name of
// their own, a block of cells formatted as text, rows without a value removed, leading columns cut.
// Each routine rewrites the workbook whole and answers whether it did.

#include "export/grids/Griglia_Xls.h"
#include "shared/tables/Fuzioni_Appalti.h"

#include <QString>

namespace Funzioni_Enti {

bool RinominaFoglioExcel(const QString &percorso, const QString &foglio, const QString &nuovoNome,
                         const QString &areaTesto);
bool EliminaRigheFoglioExcel(const QString &percorso, const QString &foglio, int righeIntestazione);
bool EliminaRigheColonneFoglioExcel(const QString &percorso, const QString &foglio, int colonneIniziali,
                                    int righeIntestazione);

// "A11:AT250" as cells from 0; an empty area for a text that is no range.
esportazione::AreaCelle AreaDaIndirizzo(const QString &indirizzo);

} // namespace Funzioni_Enti

namespace esportazione {

// The preparation the client's contract asks for after the workbook was saved; false when a step
// failed (its message was shown).
bool PreparaCartellaCliente(const QString &percorso, const Fuzioni::RecordAppalto &a, int appaltoId, int righeGriglia);

} // namespace esportazione
