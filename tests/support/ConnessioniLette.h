#pragma once
// Tests: on which connection the reads of one of the program's sources ran, from an observer's record
// (MySql_Prova.h): the target's connection of its own (through the client library) or the target's
// connection itself (through the ODBC driver, which keeps a copy of the whole result).

#include "startup/MySql_Prova.h"

#include <QString>
#include <QStringList>

namespace zt {

// One word for each SELECT recorded from `sorgente` (a file name, "File_Hst.cpp"), in order:
// "propria" or "condivisa".
inline QStringList ConnessioniLette(const MySql::prova::Osservatore &o, const QString &sorgente)
{
    QStringList out;
    for (const MySql::prova::Istruzione &i : o.Elenco())
        if (i.luogo.section(':', 0, 0) == sorgente && i.testo.trimmed().startsWith(u"select", Qt::CaseInsensitive))
            out << (i.propria ? QStringLiteral("propria") : QStringLiteral("condivisa"));
    return out;
}

} // namespace zt
