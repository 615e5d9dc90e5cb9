// The date picker's month layout and its result through the scripted seam.
#include "shared/windows/Calendario.h"
#include "support/ScriptedPort.h"

#include <gtest/gtest.h>

namespace {
// Index of the first and last button holding a day.
std::pair<int, int> estremi(const std::array<QString, 42> &d)
{
    // Both stay -1 when no button holds a day. Empty buttons between the two ends go unnoticed.
    int primo = -1, ultimo = -1;
    for (int k = 0; k < 42; ++k)
        if (!d[size_t(k)].isEmpty()) {
            if (primo < 0)
                primo = k;
            ultimo = k;
        }
    return {primo, ultimo};
}
} // namespace

TEST(Calendario, MonthsStartOnMondayAndEndWithTheirLastDay)
{
    struct Caso {
        // primo is the weekday of the 1st counted from Monday as 0, and ultimo is primo plus the
        // days of the month minus 1. February 2024 starts on a Thursday, so 3 and 3 + 29 - 1 = 31.
        int anno, mese, primo, ultimo;
        const char *primaData;
    };
    const Caso casi[] = {
        {2024, 1, 0, 30, "01/01/2024"},  // begins on a Monday
        {2023, 10, 6, 36, "01/10/2023"}, // begins on a Sunday, 31 days
        {2024, 2, 3, 31, "01/02/2024"},  // leap year: 29 days
        {2023, 2, 2, 29, "01/02/2023"},  // 28 days
        {2026, 3, 6, 36, "01/03/2026"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(QString("%1-%2").arg(c.anno).arg(c.mese).toStdString());
        const auto d = calendario::DateBottoni(c.anno, c.mese);
        EXPECT_EQ(estremi(d), std::make_pair(c.primo, c.ultimo));
        EXPECT_EQ(d[size_t(c.primo)], QString(c.primaData));
    }
    // The leap day sits at 3 + 28, which also ties the last index to its date and not just to a
    // filled button.
    EXPECT_EQ(calendario::DateBottoni(2024, 2)[31], "29/02/2024");
}

TEST(Calendario, StartDatesInTheUsualForms)
{
    // The day comes before the month, with or without leading zeros, except in the year-first
    // form.
    EXPECT_EQ(calendario::LeggiData("5/3/2024"), QDate(2024, 3, 5));
    EXPECT_EQ(calendario::LeggiData("05/03/2024"), QDate(2024, 3, 5));
    EXPECT_EQ(calendario::LeggiData(" 05-03-2024 "), QDate(2024, 3, 5));
    EXPECT_EQ(calendario::LeggiData("2024-03-05"), QDate(2024, 3, 5));
    // 31/02/2024 has an accepted form but names no real day; 5/3 lacks the year and 20240305 the
    // separators.
    for (const char *t : {"", "...", "31/02/2024", "5/3", "20240305", "ieri"})
        EXPECT_FALSE(calendario::LeggiData(t).isValid()) << t;
}

TEST(Calendario, TheChosenDayReachesEveryNameOfTheResult)
{
    zt::ScriptedPort port;
    // The title is a global that outlives a showing, so it is emptied here to get the default one
    // checked below.
    calendario::titoloform.clear();
    calendario::datainiziale = "5/3/2024";
    port.answerDate(QDate(2024, 3, 7));
    EXPECT_TRUE(calendario::Mostra());
    ASSERT_EQ(port.requests.size(), 1);
    EXPECT_EQ(port.requests.first().kind, ui::Kind::Date);
    EXPECT_EQ(port.requests.first().title, "Seleziona un giorno");
    // The request carries the start text as typed, beside the date parsed from it.
    EXPECT_EQ(port.requests.first().value, "5/3/2024");
    EXPECT_EQ(port.requests.first().date, QDate(2024, 3, 5));
    EXPECT_EQ(main_prg::DataSelezionata, "07/03/2024");
    EXPECT_EQ(main_prg::DataSceltaCalendario, "07/03/2024");
    EXPECT_EQ(main_prg::DataScelta, "07/03/2024");
    EXPECT_EQ(main_prg::GiornoScelto, "07/03/2024");
    EXPECT_TRUE(calendario::datainiziale.isEmpty()) << "the start date lasts one showing";
}

TEST(Calendario, ClosingWithoutChoosingEmptiesTheResult)
{
    zt::ScriptedPort port;
    // A date left from an earlier choice, which a cancelled showing must not pass off as a new
    // one.
    main_prg::DataSelezionata = "01/01/2020";
    // Text that cannot be read as a date makes the picker start from today.
    calendario::datainiziale = "non è una data";
    calendario::titoloform = "Data di inizio";
    // One cancel for each of the two showings below.
    port.cancel().cancel();
    EXPECT_FALSE(calendario::Mostra());
    EXPECT_TRUE(main_prg::GiornoScelto.isEmpty());
    const QString oggi = QDate::currentDate().toString("dd/MM/yyyy");
    EXPECT_EQ(port.requests.at(0).value, oggi);
    EXPECT_EQ(port.requests.at(0).title, "Data di inizio");
    // The title stays for the next showing, the start date does not.
    EXPECT_FALSE(calendario::Mostra());
    EXPECT_EQ(port.requests.at(1).title, "Data di inizio");
    EXPECT_EQ(port.requests.at(1).value, oggi);
    // Emptied so that the title does not reach later tests in the same process.
    calendario::titoloform.clear();
}
