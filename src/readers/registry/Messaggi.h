#pragma once
// Messages to the readers' terminals: recorded once, pushed to each chosen reader's device, and
// the delivery noted per reader; the history of what the chosen readers were sent.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace MySql {
class Recordset;
}
namespace main_prg {
class CorsaUnMessaggio;
}

namespace letturisti {

// A reader chosen in the grid: its id, terminal number and device.
struct Destinatario {
    QString id, numero, dispositivo;
};

// Sends one push; true when the service accepted it. Tests put a fake in its place.
using Spedizione = std::function<bool(const QString &tokenDispositivo, qint64 idMessaggio, const QString &titolo,
                                      const QString &testo)>;

struct [[nodiscard]] EsitoInvio {
    bool registrato = false;      // the message row exists and its id was read
    qint64 id = 0;                // its id
    QString errore;               // why it was not registered
    QStringList nonRaggiunti;     // terminal numbers (trimmed) the message did not reach, in order
    QStringList senzaDispositivo; // those passed over, having no device
    QStringList nonRegistrati;    // reached (counted in `inviati`), but their delivery row was not written
    int inviati = 0;
    bool Completo() const
    {
        return inviati > 0 && nonRaggiunti.isEmpty() && senzaDispositivo.isEmpty() && nonRegistrati.isEmpty();
    }
};

// Records the message (the logged-in user, title, text) and pushes it to every reader that has a
// device; a reader reached gets its delivery row. Readers without a device are passed over and named.
EsitoInvio InviaMessaggio(int idUtente, const QString &titolo, const QString &testo,
                          const QList<Destinatario> &destinatari, const Spedizione &spedisci);

// The final message of a sending: "inviati correttamente" only when every chosen reader was reached.
QString TestoEsitoInvio(const EsitoInvio &e);
// The closing of a sending run under `corsa`: the registration's error, or TestoEsitoInvio (a warning
// unless complete), as the run ended.
void ConcludiInvio(const EsitoInvio &e, const main_prg::CorsaUnMessaggio &corsa);
// The sending as the readers' window runs it: one run, InviaMessaggio and its closing.
void InviaEConcludi(int idUtente, const QString &titolo, const QString &testo, const QList<Destinatario> &destinatari,
                    const Spedizione &spedisci);

// The messages of the chosen readers (by reader id, whatever their number in other branches), by
// terminal number, newest first; false when the statement failed.
bool StoricoMessaggi(const QStringList &idLetturisti, MySql::Recordset &rs);

} // namespace letturisti
