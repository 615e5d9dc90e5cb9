#pragma once
// What the survey exports share: their CSV files (Windows-1252, CR LF, ";" with no quoting) replaced
// whole in the data folder, the day in their names, the back end they ask.

#include "tools/pdf/Pdf_Foto.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace censimenti_prese {

// The back end as the exports reach it: the PDF batches' own seam (tests give a loopback server).
using Rete = pdf_batch::RetePdf;

// One line of values; a ";" or a line break inside a value becomes a blank, since nothing is quoted.
QString RigaCsv(const QStringList &valori);
// The lines (the header first) as one file at `percorso`, replacing any file of that name only once
// every byte is written; false with `errore` otherwise.
bool ScriviCsv(const QString &percorso, const QStringList &righe, QString &errore);
// "<prefisso><yyyymmdd>.csv".
QString NomeDelGiorno(const QString &prefisso, const QDate &giorno);
// The base address with exactly one "/" before `percorso`.
QString Indirizzo(const QString &base, const QString &percorso);

} // namespace censimenti_prese
