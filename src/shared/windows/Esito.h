#pragma once
// The outcome of a command the user asked for: done, or the message that says why not. Logic returns
// it with plain values; the window shows it through the seam with Mostra. An area that must also
// report a count derives its own outcome from this one.

#include <QString>

namespace esiti {

struct Esito {
    bool ok = true;
    QString tipo; // message type of the refusal ("!" warning, "#" error)
    QString titolo;
    QString testo;

    static Esito Riuscito() { return {}; }
    static Esito Errore(const QString &tipo, const QString &titolo, const QString &testo)
    {
        return {false, tipo, titolo, testo};
    }
};

// Shows a refusal's message (nothing for a success); returns the outcome's ok.
bool Mostra(const Esito &esito);

} // namespace esiti
