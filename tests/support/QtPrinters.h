/*
 * Overloads that googletest finds and prefers when it prints a value, so failed assertions show
 * strings quoted and lists in braces.
 */
#pragma once
// Readable Qt values in test failure messages.

#include <QList>
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << "{ ";
    for (const QString &s : l)
        *os << '"' << s.toStdString() << "\" ";
    *os << '}';
}
