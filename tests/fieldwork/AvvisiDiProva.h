#pragma once
// A line of SOMBREL_SPA's anomalous-consumption notices file, as the tests of its load write it:
// work order 40, the notice's sequence and mode, a contact.

#include <QString>
#include <QStringList>

namespace zt {

inline QString RigaAvviso(int sequenza, const QString &modalita = "2", const QString &ditta = "SOMBREL_SPA",
                          const QString &sede = "PAVIA")
{
    return QStringList{ditta,    sede,         "REPORT_A.csv", "40",         QString::number(sequenza),
                       "880001", "58",         "M1",           "ROSSI",      "VIA ROMA",
                       "3",      "",           "CENTRO",       "PAVIA",      "AN",
                       "1200",   "01/03/2025", "900",          "01/12/2024", modalita,
                       "a@b.it", "300"}
        .join(';');
}

} // namespace zt
