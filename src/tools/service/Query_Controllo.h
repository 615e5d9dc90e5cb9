#pragma once
// What the SQL console lets through: one SELECT, typed by the operator, that reads only. The words
// that reach a file of the server are refused wherever they stand; the rest is checked on the words of
// the code in every reading the server's sql_mode may give, and what no reading settles (an
// executable comment, a text left open) is refused. The console's own read-only connection, limited
// to one statement, is the guarantee; this is the clear message before it. A function call passes
// only when it names a built-in function that computes a value (Query_Funzioni.h), and the texts it
// builds stay short enough for the server to stop the statement.

#include "tools/service/Query_Funzioni.h"

#include <QString>
#include <functional>

namespace servizio {

// The counting exports the operator starts by typing their name in place of a statement.
enum class TipoQuery { Select, ConteggiGlobali, ConteggiGlobaliCompleto };

struct ControlloQuery {
    bool ok = false;
    TipoQuery tipo = TipoQuery::Select;
    QString messaggio; // why it is refused, as the console shows it
};

// The statement as the box holds it after trimming its blanks (tabs and line breaks stay).
QString TestoQuery(const QString &box);
// The check of a trimmed statement. `leggiColonne` gives the declared lengths of the columns the
// console's account sees, asked only when REPLACE or REGEXP_REPLACE needs them; without it no column
// is taken as short.
ControlloQuery ControllaQuery(const QString &testo, const std::function<LunghezzeColonne()> &leggiColonne = {});

} // namespace servizio
