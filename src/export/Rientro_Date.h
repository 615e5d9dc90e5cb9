#pragma once
// Readings dated outside their imported file's period, in groups of one file, town, locality and
// reading date: the excess of each group, the days that can be given instead and the move of the
// readings to the new date (the first date kept in data_reale_lettura).

#include "export/run/Selezione_Letture.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace esportazione {

// One row of the date-correction grid; dates are "dd/mm/yyyy" texts.
struct GruppoFuoriRange {
    QString indicefile, nomeFile, comune, localita;
    QString dataprec; // an early reading date, moved here by calcolaEsubero
    QString datain, dataout;
    QString datasucc; // the group's reading date (a late one stays here)
    QString esubero;  // days before the start ("-3") or after the end ("2")
    QString letture;  // readings in the group
    QString nuovadata;
    // The reading date the group has in the database.
    QString dataVecchia() const { return dataprec.trimmed().isEmpty() ? datasucc : dataprec; }
};

// The groups of the file's readings in state SEL dated before `dataIn` or after `dataOut`
// ("yyyymmdd"); false after a failed statement.
bool GruppiFuoriRange(const Condizione &spe, const QString &dataIn, const QString &dataOut,
                      std::vector<GruppoFuoriRange> &gruppi);

// The excess of one group: "0" when a date is not valid; an early date moves from datasucc to
// dataprec and gives "-" and the days it lies before the start; otherwise the days after the end.
QString calcolaEsubero(GruppoFuoriRange &g);

// Every day from the earliest start to the latest end of the groups, in ascending order; empty
// when no group has a valid start or end.
QStringList GiorniProponibili(const std::vector<GruppoFuoriRange> &gruppi);

// Moves each group that has a valid new date to it, in one transaction: only readings still to be
// shipped (SEL) of the work order, file, town and locality (a blank one: blank or none) and old
// date. `modificate` counts the readings moved; false (nothing moved) after a failed statement.
bool ApplicaNuoveDate(const std::vector<GruppoFuoriRange> &gruppi, qint64 lavorazione, qint64 &modificate,
                      const std::function<void(int, int)> &avanzamento = {});

} // namespace esportazione
