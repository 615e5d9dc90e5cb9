#pragma once
// The shipments of self-readings: the self-readings of the open work order in no shipment yet, read
// or not to be read (LET, SPE), get the work order's next self-reading shipment number, in sequence
// order and optionally only so many, of a date range and of one town. The shipment is the numbering:
// no file is written. The main window lists the shipments and takes one back.

#include "shared/windows/Esito.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace Fuzioni {
class Avanzamento;
}

namespace invii_autoletture {

// The typed limit: a whole number above 0, or -1 for all. `fine` when the answer ends the run ("0" or
// nothing); neither for anything else, which is asked again.
struct Limite {
    bool fine = false;
    std::optional<qint64> quante; // -1: all
};
Limite LimiteDigitato(const QString &risposta);

// The console's filters, each used only when set.
struct Filtri {
    QDate da, a;
    QString comune;
};

struct EsitoInvio : esiti::Esito {
    qint64 invio = 0; // the shipment's number
    int esportate = 0;
};
// Numbers the shipment in one transaction: two workstations shipping the same work order take two
// numbers and never the same reading. No candidate: the "Estrazione Autoletture" message, no number
// used up.
EsitoInvio EsportaAutoletture(const QString &lavorazione, qint64 limite, const Filtri &filtri,
                              Fuzioni::Avanzamento *avanzamento = nullptr);

// A test pauses a run here, its number taken and its readings locked.
inline std::function<void()> DopoIlNumero;

// The console's command.
void Esporta_Autoletture();
// The console's export of particular readings, which no command starts: it asks for the client of
// the console's list and writes nothing.
void Esporta_Letture_Particolari();

} // namespace invii_autoletture
