#pragma once
// The functions a console statement may call: the database server's built-in functions that only
// compute a value from their arguments, the rows read or the session's own state, listed by the
// categories of the server's help tables (mysql.help_category). Any other call is refused: the ones
// that act beyond the statement's result (named locks, sleeps, benchmarks, replication and cluster
// waits, sequences, the server's files and key files), the categories the console has no use for,
// and every name the server does not know as built-in (a function stored in a database or loaded
// from a library can write). The list is built into the program, not read from the server: the help
// tables are documentation, and say nothing of what the running server really calls by a name.

#include "tools/service/Query_Lessico.h"

#include <QHash>
#include <QString>

namespace servizio {

// Why the statement's call is refused; empty when it is let through.
QString RifiutoChiamata(const LessicoQuery &p, const Chiamata &k);

// The characters that REPEAT, LPAD, RPAD and SPACE may build in one statement, all together. The
// server checks a statement's time limit and a KILL only between rows: REPLACE or REGEXP_REPLACE over
// a text of a million characters runs for minutes whatever stops it, so such a text must not be made.
inline constexpr qint64 TestoMassimoCostruito = 10000;

// The most characters a value of each column name may hold, by the declared types of the tables the
// console's account sees (information_schema): where a name stands in several tables, the longest.
// -1 for a name that some table declares long (a photo, a mediumtext, a blob) or of a type of no
// known length. Not read (`letti` false): no column is known, so none is taken as bounded.
struct LunghezzeColonne {
    bool letti = false;
    QHash<QString, qint64> massimo; // by the name upper-cased
    void aggiungi(const QString &colonna, qint64 lunghezza);
};
// The most characters a value of a declared type shows as text; -1 when the type has no bound the
// console takes (geometry, and any type it does not know).
qint64 LunghezzaDelTipo(const QString &tipo, qint64 caratteri, qint64 cifre);

// Why the texts the statement builds are refused: a length the statement does not write in digits,
// or more than TestoMassimoCostruito characters in all, or REPLACE and REGEXP_REPLACE over a text
// the statement does not bound to TestoMassimoCostruito characters (a column by its declared type, a
// text by its length, an alias by the expression it names); empty when they pass.
QString RifiutoTesti(const LessicoQuery &p, const LunghezzeColonne &colonne);
// Whether the statement calls REPLACE or REGEXP_REPLACE, so that RifiutoTesti needs the columns.
bool SostituisceTesti(const LessicoQuery &p);

} // namespace servizio
