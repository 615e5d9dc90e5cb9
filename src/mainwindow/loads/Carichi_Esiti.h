#pragma once
// The closing messages of the load commands, made from what each command did: "con successo" only when
// every statement ran and every chosen load changed as many readings as it was shown to hold.

#include "mainwindow/loads/Carichi_Stati.h"

#include <QHash>

namespace main_prg {
class CorsaUnMessaggio;
}

namespace carichi {

struct Messaggio {
    QString tipo; // as main_prg::MostraMessaggio takes it: "" information, "!" warning, "#" error
    QString titolo;
    QString testo;
};

// A state change or an exclusion of the selected loads. `azione` opens the text ("Assegnazione
// letture"), `cosa` names the count of each line ("Letture interessate"); `attese` are the readings
// each load showed in the states moved (absent: not known).
Messaggio MessaggioComando(const EsitoComando &e, const QString &titolo, const QString &azione, const QString &cosa,
                           const QHash<QString, qint64> &attese = {});
Messaggio MessaggioEsclusioneGriglia(const EsitoEsclusione &e);
Messaggio MessaggioEliminazione(const EsitoEliminazione &e);
Messaggio MessaggioPassaggio(const EsitoPassaggio &e);
// "Processo concluso" when no load failed; nothing when the operator stopped before any changed.
Messaggio MessaggioCambioTerminale(const EsitoCambioTerminale &e);
// Nothing to say (empty type and text) when every work order moved its readings.
Messaggio MessaggioRiassegnazione(const EsitoComando &e);

// The closing message of a reservation: the counts of MessaggioPrenotazione, "con successo" only when
// every chosen row gave its readings and the visit plan was written.
Messaggio MessaggioFinePrenotazione(const EsitoPrenotazione &e, const Prenotazione &p);

// The message of a command after which the work order's counters could not be recounted (`contati`
// false): what the command did stands and is said, never "con successo", and the counters are
// recounted at the next start. `titolo` names the message when the command had nothing to say.
Messaggio ConContatori(Messaggio m, bool contati, const QString &titolo);
// Shows a message of a command (nothing when it has no text).
void Mostra(const Messaggio &m);
// Shows the closing message of a command run under `corsa`, as the run ended (its mark).
void Mostra(const Messaggio &m, const main_prg::CorsaUnMessaggio &corsa);

} // namespace carichi
