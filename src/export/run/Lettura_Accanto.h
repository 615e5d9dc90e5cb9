#pragma once
// One row of figures read on a connection of its own, in a thread of its own, while the run's
// connection goes on with other work: the checks of a large file are read beside its claim.

#include "platform/ClientReader.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <thread>

namespace esportazione {

// Tests: called in the reading thread before its read; false makes that read fail.
inline std::function<bool()> ProvaLetturaAccanto;

class LetturaAccanto {
public:
    // `istruzione`: the complete statement, its values put in. The connection is opened here, before
    // the run goes on: opening one reads and writes the list of the cluster's nodes, which the run's
    // own connection shares.
    explicit LetturaAccanto(const QString &istruzione);
    ~LetturaAccanto();
    LetturaAccanto(const LetturaAccanto &) = delete;
    LetturaAccanto &operator=(const LetturaAccanto &) = delete;

    // The first row's values, once read; nullopt (the reason in `errore`) when it could not be read
    // or the statement gave no row.
    std::optional<QVariantList> Attendi(QString &errore);

private:
    void leggi(const QString &istruzione);
    void leggiRiga(const QString &istruzione);

    platform::client::Connection connessione_;
    std::optional<QVariantList> riga_;
    QString errore_;
    std::thread filo_;
};

} // namespace esportazione
