#pragma once
// Survey strings for the tests: 100 characters of "0" with a few items written at their positions.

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

} // namespace zt
