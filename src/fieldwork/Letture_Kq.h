#pragma once
// One client's extra reading data (table letture_kq, filled outside the program): a fault and up
// to four notices with their notes and an administrator per reading, each with its photo.

#include "shared/workorders/Fuzioni_Lavorazioni.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace campo {

// "   123 - NAME" for each work order of the client KQ among the main window's rows, in their order.
QStringList VociLavorazioniKq(const QList<Fuzioni::RigaLavorazione> &righe);
// The work-order number of an entry (its first six characters, trimmed).
QString NumeroDaVoceKq(const QString &voce);
// The rows of a work order in the grid's thirteen columns. False with `errore` on failure.
bool LeggiLettureKq(const QString &progressivo, QList<QStringList> &righe, QString &errore);
const QStringList &IntestazioniKq();
// The photo a click on a column shows: 1 the fault, 2 to 5 the notices, 6 the administrator, 0 none.
int FotoDaColonnaKq(int colonna);

} // namespace campo
