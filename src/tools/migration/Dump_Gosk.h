#pragma once
// The GOSK readings dump: a text file whose lines (after the first) are SQL value rows of the
// readings table, loaded into `letture_gosk` with bound values, 500 rows to a statement. A line is
// read as data, never run as SQL.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace migrazione {

// The 149 columns of a dump row, in order.
const QStringList &ColonneGosk();

// One value row "( 1,'a\'b',NULL,-2.5 )" followed by "," or ";" or nothing: its values (texts,
// whole numbers, other numbers as texts, Null). False with `errore` when it is not such a row.
bool LeggiTuplaSql(const QString &riga, QVariantList &valori, QString &errore);

struct EsitoDumpGosk {
    bool eseguito = false;
    qint64 righeLette = 1; // line counter: line 1 counts
    qint64 inserite = 0;
    qint64 rifiutate = 0; // rows of the groups the database refused
    QStringList scartate; // "riga 12: reason", "righe da 2 a 501: reason"
};

// Loads the dump. `stato` gets the label's texts as the run goes; nothing is loaded and the error
// message is shown when the table `letture_gosk` is missing.
EsitoDumpGosk CaricaDumpGosk(const QString &percorso, const std::function<void(const QString &)> &stato = {});

} // namespace migrazione
