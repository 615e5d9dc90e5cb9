#pragma once
// The date picker frmCalendario: what the caller sets before showing it and the one result every
// caller reads, under the name each window uses.

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace main_prg {

// The day last confirmed in the date picker ("dd/mm/yyyy", or the start date as handed over when
// "Ok" was pressed without choosing a day); emptied each time the picker opens.
inline QString DataSelezionata;
inline QString &DataSceltaCalendario = DataSelezionata;
inline QString &DataScelta = DataSelezionata;
inline QString &GiornoScelto = DataSelezionata;

} // namespace main_prg

namespace calendario {

// The day shown first: today when empty or not a date. Emptied after every showing.
inline QString datainiziale;
// The window's title ("Seleziona un giorno" when empty); kept from one showing to the next.
inline QString titoloform;

// Shows the picker modally; true when a day was confirmed (then in DataSelezionata).
bool Mostra();

QString TitoloFinestra();
// datainiziale when it is a date, else today as "dd/mm/yyyy".
QString DataIniziale();
// A date written day/month/year ("5/3/2024", "05-03-2024", "05.03.2024") or "yyyy-mm-dd"; an
// invalid QDate for anything else.
QDate LeggiData(const QString &testo);

inline const QStringList NomiMesi = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                     "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
inline const QStringList NomiGiorni = {"lun", "mar", "mer", "gio", "ven", "sab", "dom"};
// How far the year list reaches on each side of the start year.
inline constexpr int AnniAttorno = 100;

// The 42 day buttons of a month, weeks starting on Monday: the date text ("dd/mm/yyyy") of each
// button, empty for the buttons outside the month.
std::array<QString, 42> DateBottoni(int anno, int mese);

} // namespace calendario
