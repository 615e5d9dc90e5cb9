#pragma once
// The client file of ready-made notice statements: one statement a line, each written by the client as
// an update of the readings' notice columns. Only a single statement of the form
//   UPDATE letture SET <notice column> = <value> [, ...] WHERE <column> = <value> [AND ...] [;]
// is taken: the program rebuilds it from the columns it knows and binds the values, so a line never
// reaches the database as written. Any other line refuses the whole file.

#include "import/recovery/Recupero.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

namespace recupero::istruzioni {

// The columns a statement may set, and those its condition may name.
const QStringList &ColonneAvviso();
const QStringList &ColonneCondizione();

struct Istruzione {
    QList<std::pair<QString, QVariant>> imposta; // column, value (a null value for NULL)
    QList<std::pair<QString, QVariant>> dove;
    // The statement as the program runs it, with "?" for every value, and its values in order.
    QString Sql() const;
    QVariantList Valori() const;
    // The statement with its values written in, for the log.
    QString Testo() const;
};

// The statement of a line; nothing, with `motivo` set, when the line is not one the key takes.
std::optional<Istruzione> Analizza(const QString &riga, QString &motivo);

// The statements of a file's lines (blank lines skipped). Refuses the file, naming the first lines it
// cannot take, when any line is not a statement of the form above.
struct Elenco : EsitoChiave {
    QList<Istruzione> istruzioni;
};
Elenco Leggi(const QString &file);

// Runs the statements in one transaction; every statement is written to the program log.
EsitoChiave Applica(const QList<Istruzione> &istruzioni, const QString &file);

} // namespace recupero::istruzioni
