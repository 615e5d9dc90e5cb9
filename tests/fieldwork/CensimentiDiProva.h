#pragma once
// Survey strings for the tests (100 characters of "0" with a few items written at their positions)
// and the month names of the survey windows.

#include "startup/main_prg_Avvio.h"

#include <QString>
#include <initializer_list>
#include <utility>

namespace zt {

// `voci`: position (from 1) and character.
inline QString stringaCensimenti(std::initializer_list<std::pair<int, char>> voci)
{
    QString s(100, '0');
    for (auto [p, c] : voci)
        s[p - 1] = QChar(c);
    return s;
}

// The program's month names, as the start-up sets them.
inline void ImpostaNomiMesi()
{
    main_prg::NomiMesi =
        QString("GENNAIO,FEBBRAIO,MARZO,APRILE,MAGGIO,GIUGNO,LUGLIO,AGOSTO,SETTEMBRE,OTTOBRE,NOVEMBRE,DICEMBRE")
            .split(',');
}

} // namespace zt
