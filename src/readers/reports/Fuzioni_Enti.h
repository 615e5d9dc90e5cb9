#pragma once
// The names of every client of the main database's client table, read once for a run that asks
// for many (one client's name alone: Descrizione_Ente.h).

#include <QHash>
#include <QString>

namespace Fuzioni {

// The client names of the table as it stood when `Carica` read it, for the rows of one run.
class NomiEnti {
public:
    // False when the table could not be read (already logged).
    bool Carica();
    QString Nome(qint64 ente) const { return nomi_.value(ente); }

private:
    QHash<qint64, QString> nomi_;
};

} // namespace Fuzioni
