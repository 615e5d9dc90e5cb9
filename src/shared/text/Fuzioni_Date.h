#pragma once
// The program's one date test and the conversions between its date forms: the date text
// "dd/mm/yyyy" of readings, loads and files, the eight digits yyyymmdd of the work-order table and
// the "yyyy-mm-dd" key of the working-day calendar; the reading window of a work order's readings
// and the notice deadline of a load.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace Fuzioni {

// A text is a date when, blanks trimmed, it is day, month and year separated by "/", "-" or "."
// (one or two digits for day and month, two or four for the year; a two-digit year 00-29 is
// 20xx, 30-99 is 19xx), or year-month-day with four digits for the year; either may be followed
// by a blank and a time hh:mm or hh:mm:ss. The day must exist. The machine's locale plays no part.
bool IsData(const QString &testo);
// The day of a date text; an invalid QDate when the text is not a date.
QDate ValoreData(const QString &testo);

// A client's compact date in the order `formato` ("YYYYMMDD", "YYMMDD", "DDMMYYYY", "DDMMYY", or
// empty to guess from the length) as "dd/mm/yyyy"; the empty text when the outcome is not a date.
QString NumeroToData(const QString &numero, const QString &formato);
// "dd/mm/yyyy" as "yyyymmdd"; a text that is not ten characters long is returned unchanged.
QString TogliBarreData(const QString &testo);
// Keeps a from-date and a to-date in order: when both are dates and `a` is earlier than `da`, the
// two texts are swapped (true). The window layer has the form that works on two labels.
bool OrdinaDateEtichette(QString &da, QString &a);

// Fills `data_inizio` and `data_fine` of a work order's readings in `tabella` ("letture" or
// "importazione_letture", branch database).
// tipo 1: the rows that also meet `quarto` (an SQL condition on alias le) take the dates `dataIn`
//         and `dataOut` chosen in the import window when `lavorazioneScelta` (the text of its
//         work-order list) is not empty, else the work order's own dates;
// tipo 2: the rows of the imported file whose id is `quarto` take that file's dates.
// True when the update ran; False after an error (logged and shown).
bool GestisciDataLimite(int tipo, const QString &tabella, const QString &lavorazione_id, const QString &quarto,
                        const QString &lavorazioneScelta = {}, const QString &dataIn = {}, const QString &dataOut = {});

// The end date of a load (date text), read by the work order's number and the load id; the empty
// text when the load has no valid end date.
QString recupera_data_out_carico(const QString &lavorazione_id, const QString &carico);
// The notice deadline of a load of the current contract (`AppaltoCorrente`) under the notice rules:
// the third working day of `calendario` before the load's end date, as "yyyy-mm-dd"; the empty
// text when the contract has no notice rule, the end date is unusable or the calendar has no
// three working days in the 199 days before it.
QString CalcolaDataLimiteAvviso(const QString &data_out, const QString &carico);

} // namespace Fuzioni

namespace main_prg {

// A file time of the operating system (100-nanosecond ticks since 1 January 1601, UTC) as the UTC
// date and time it stands for, to the second. The halves are taken as unsigned.
QDateTime FileTimeInData(quint32 basso, quint32 alto);
QDateTime FileTimeInData(quint64 fileTime);

} // namespace main_prg
