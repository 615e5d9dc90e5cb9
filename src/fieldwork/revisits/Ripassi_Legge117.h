#pragma once
// The revisit-law attempts of one work order (table ripassi, written by the terminals) beside the
// reading they belong to; the view only reads.

#include "shared/workorders/Fuzioni_Lavorazioni.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace campo {

// The grid's columns in order; each header is its column's key.
const QStringList &IntestazioniLegge117();
// The current year and the ten before it, newest first.
QStringList AnniLegge117(const QDate &oggi);
// "   123 - NAME" for every work order of the main window's list, in its order.
QStringList VociLavorazioniLegge117(const QList<Fuzioni::RigaLavorazione> &righe);
// The attempt rows of work order `progressivo` in the grid's columns. False with `errore` on failure.
bool LeggiTentativiLegge117(const QString &progressivo, QList<QStringList> &righe, QString &errore);
// Which of the three photo panels a row of that state keeps: one attempt, two, three, or all.
std::array<bool, 3> PannelliLegge117(const QString &stato);

} // namespace campo
