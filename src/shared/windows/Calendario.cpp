/*
 * Shows the date picker through ui::date and leaves the confirmed day in DataSelezionata, empty
 * after a cancel. Callers set datainiziale before each Mostra, which clears it afterwards.
 */
#include "shared/windows/Calendario.h"

#include "platform/UiPort.h"

namespace calendario {

QDate LeggiData(const QString &testo)
{
    const QString t = testo.trimmed();
    for (const char *formato : {"d/M/yyyy", "d-M-yyyy", "d.M.yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    return {};
}

QString TitoloFinestra()
{
    return titoloform.isEmpty() ? QStringLiteral("Seleziona un giorno") : titoloform;
}

QString DataIniziale()
{
    // A valid start date is passed on as written, so "5/3/2024" is not rewritten as "05/03/2024".
    return LeggiData(datainiziale).isValid() ? datainiziale : QDate::currentDate().toString("dd/MM/yyyy");
}

std::array<QString, 42> DateBottoni(int anno, int mese)
{
    std::array<QString, 42> date;
    const QDate primo(anno, mese, 1);
    if (!primo.isValid())
        return date;
    // A month of 31 days starting on Sunday has offset 6 and ends at index 36, within the 42.
    const int inizio = primo.dayOfWeek() - 1; // Monday 1 .. Sunday 7
    for (int g = 0; g < primo.daysInMonth(); ++g)
        date[size_t(inizio + g)] = primo.addDays(g).toString("dd/MM/yyyy");
    return date;
}

bool Mostra()
{
    main_prg::DataSelezionata.clear();
    const QString inizio = DataIniziale();
    const ui::Answer a = ui::date(TitoloFinestra(), LeggiData(inizio), inizio);
    datainiziale.clear();
    // The answer's text wins over its date.
    if (a.accepted)
        main_prg::DataSelezionata = !a.text.isEmpty()  ? a.text
                                    : a.date.isValid() ? a.date.toString("dd/MM/yyyy")
                                                       : QString();
    return !main_prg::DataSelezionata.isEmpty();
}

} // namespace calendario
