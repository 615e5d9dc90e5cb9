#pragma once
// A client's name from the main database's client table, read when asked (the table changes while
// the program runs), and the names of every client read once for a run that asks for many.

#include <QHash>
#include <QString>

namespace Fuzioni {

// The name of the client with that id; empty when no client has it (or the table could not be read).
QString getdescrizioneEnte(qint64 ente);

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
