#pragma once
// Appointment workbooks of six clients: each row names a work order, a customer code, the terminal of
// the reader who keeps the appointment, a date, a time and a note. The reading is copied into the
// history table first, its earlier results are cleared and it goes back into a new load of that
// terminal, in state ASS, with the appointment written on it. Shipped readings (SEL, SPE) are never
// cleared: they are left as they are and counted apart.

#include "import/recovery/Recupero.h"

#include <QString>

namespace Fuzioni {
class Avanzamento;
}

namespace recupero::appuntamenti {

// "gen" ... "dic" for characters 6-7 of a yyyy-mm-dd date; empty for any other pair.
QString Mese(const QString &data);
// dd-mmm-yy of a yyyy-mm-dd date ("2024-03-05" gives "05-mar-24").
QString DataBreve(const QString &data);
// The description of the load of a terminal for a date: "12-APP (dal 05-mar-24 al 05-mar-24)".
QString DescrizioneCarico(const QString &terminale, const QString &data);
// dd/mm/yyyy of a yyyy-mm-dd date, taken by position.
QString DataGiornoPrima(const QString &data);
// The time band of a time: the time without its ":" ("09:30" gives "0930").
QString Fascia(const QString &ora);

// Reads the workbook and applies it in one transaction; a row whose customer code is not a number refuses
// the whole file.
EsitoChiave Applica(const QString &file, Fuzioni::Avanzamento *avanzamento = nullptr);

} // namespace recupero::appuntamenti
