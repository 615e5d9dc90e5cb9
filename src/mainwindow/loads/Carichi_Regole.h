#pragma once
// The contract's rules around a reservation: the law-609 gate before it, the sub-meter completion
// and the visit plan of delibera 218 after it.

#include "mainwindow/loads/Carichi_Prenotazione.h"

#include <optional>

namespace Fuzioni {
struct RecordAppalto;
}

namespace carichi {

// Law 609: inaccessible readings enter a load only while it is empty. False after the refusal.
bool ControlloLegge609(const LavorazioneAperta &lav, const QString &condizione, const QString &carico);

// The sub-meter groups the load holds in part: the number of readings missing from them, and the
// groups' parent serials in `matricole`; nothing when the count could not be read.
std::optional<qint64> ContaDefalchiMancanti(const LavorazioneAperta &lav, const QString &carico,
                                            QStringList &matricole);
// Asks whether to add the free readings missing from the load's sub-meter groups. Returns the readings
// added (0 when none was missing or the operator said No); nothing when the count or the addition
// failed, so that the reservation's closing does not take it for "nothing missing".
std::optional<qint64> VerificaDefalchi(const LavorazioneAperta &lav, const QString &carico, const QString &terminale);

// The visit plan's rule for a client and installation: the readings it dates and whether they get
// a notice deadline.
struct Regola218 {
    QString condizione; // on a. (readings) and b. (their load)
    bool scadenza = false;
};
Regola218 SceltaRegola218(const QString &cliente, const QString &codice, bool legge609, const QString &fornituraTipo,
                          bool spostamento);

struct Piano218 {
    Regola218 regola;
    QString scadenza; // yyyy-mm-dd, when the rule asks for it
};
// Chooses the rule and works out the deadline, before anything is written; false (after the
// "Errore 218" message) when the load has no usable end date or deadline.
bool PreparaPianificazione218(const LavorazioneAperta &lav, const Fuzioni::RecordAppalto &appalto,
                              const QString &carico, bool spostamento, Piano218 &piano);
// Writes the load's end date and band on its readings that need a notice, and the deadline; false
// (after its "Errore 218" message) when a statement failed.
[[nodiscard]] bool ImpostaPianificazione218(const LavorazioneAperta &lav, const QString &carico, const Piano218 &piano);

} // namespace carichi
