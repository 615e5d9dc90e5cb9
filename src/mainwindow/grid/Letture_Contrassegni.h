#pragma once
// The office check mark of readings (letture.flag_controllata) set from the readings grid, with who
// set it and when (letture.controllata_da: mark;user id;date and time).

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace letture {

// The marks the grid offers, "L" first (it clears the mark).
QStringList Contrassegni();

// Marks the readings `ids` of work order `numero` in `tabella`. With `idUtente` above 0 who set the
// mark is recorded too (the user id unpadded), when the table has that column. "L" clears the mark.
// False when the mark is not one of Contrassegni() or the statement fails; `istruzione` receives it.
bool Contrassegna(const QString &tabella, const QString &numero, const QStringList &ids, const QString &segno,
                  int idUtente, const QDateTime &quando, QString *istruzione = nullptr);

} // namespace letture
