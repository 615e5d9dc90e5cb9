/*
 * Builds one made-up row of readings for tests that feed a migration from memory. The column list
 * gives both the header of the table and the order of the cells, so a test passes the same list to
 * the row builder and to the table it fills. Each cell gets a text derived from its column name,
 * which lets a test see from the value alone which column it came from.
 */
#pragma once
// Previous-generation readings for the migration tests: every LETTURE column a migration reads, each
// filled with a short text of its own name unless the case sets it.

#include "tools/migration/Mdb_Lettore.h"

#include <QHash>
#include <QStringList>

namespace zt {

// The list is a function-local static in an inline function, so it is built once on first use,
// shared by the whole program, and the returned reference stays valid. The mixed case of names
// such as "LetMin" and "letACC" matters to callers that override a cell, because the override is
// looked up by exact text.
inline const QStringList &ColonneLettureZux3()
{
    static const QStringList colonne = {"letsequenza",
                                        "letstato",
                                        "letcarico",
                                        "letterminale",
                                        "letpdr",
                                        "letzona",
                                        "letlibro",
                                        "letpagina",
                                        "letposizione",
                                        "letutente",
                                        "letordinevie",
                                        "letordcivici",
                                        "letordineutenti",
                                        "letindirizzo",
                                        "letcivico",
                                        "letnewciv",
                                        "letestcivico",
                                        "letscala",
                                        "letpiano",
                                        "letinterno",
                                        "letlocalita",
                                        "letcomune",
                                        "letcap",
                                        "letprovincia",
                                        "letflagmensili",
                                        "lettipofornitura",
                                        "letsiglamis",
                                        "letplacca",
                                        "letnewmat",
                                        "letcifremis",
                                        "letnewcifremis",
                                        "letannocontatore",
                                        "letACC",
                                        "letnotecontatore",
                                        "letdescacc",
                                        "letubicazione",
                                        "letstatopdr",
                                        "letletturapre",
                                        "letdataletturapre",
                                        "LetMin",
                                        "letMax",
                                        "letdataletturafatta",
                                        "letoralettura",
                                        "letletturafatta",
                                        "letconsumofatto",
                                        "letesito",
                                        "letsegn",
                                        "letill",
                                        "letina",
                                        "letnotaletturista",
                                        "lettureeditatadaprg",
                                        "letflag",
                                        "lettentativi",
                                        "letnumsatelliti",
                                        "letlatitudine",
                                        "letlongitudine",
                                        "CodiceEnte",
                                        "letnuminvio"};
    return colonne;
}

// The sequence number goes into the first cell whatever that column is called, so "letsequenza"
// has to stay first in the list passed in, and the list must not be empty. Keys of modifica that
// match no column are ignored.
inline QVector<migrazione::ValoreMdb> LetturaZux3(int sequenza, const QStringList &colonne,
                                                  const QHash<QString, migrazione::ValoreMdb> &modifica = {})
{
    QVector<migrazione::ValoreMdb> r;
    // contains() is asked first so that an override holding a Null stays a Null instead of falling
    // back to the default text. The default skips three characters and takes up to four:
    // "letstato" gives "STAT", "LetMin" gives "MIN", "CodiceEnte" gives "ICEE". It isn't unique:
    // "letordinevie" and "letordineutenti" both give "ORDI", so a test that must tell those apart
    // has to override one.
    for (const QString &c : colonne)
        r << (modifica.contains(c) ? modifica.value(c) : migrazione::ValoreMdb(c.mid(3, 4).toUpper()));
    // Written after the loop, so it also wins over an override of the first column.
    r[0] = QString::number(sequenza);
    return r;
}

} // namespace zt
