#pragma once
// What every updater of a client's side file gives back, and what it knows of the console that
// started it. An updater is a function of plain values (the work order, the file) that reads the
// file, maps its codes to the work order's readings once and writes every change in one branch
// transaction, so that a file is applied whole or not at all.

#include "shared/windows/Esito.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"

#include <QList>
#include <QString>
#include <functional>

namespace Fuzioni {
class Avanzamento;
}

namespace file_ente {

struct Messaggio {
    QString tipo, titolo, testo;
};

// Not ok: the refusal or the error, with its message. Ok: the counts and the closing report.
struct EsitoFile : esiti::Esito {
    int lette = 0;      // rows or lines read
    int abbinate = 0;   // rows that found readings
    int modificate = 0; // readings changed
    int scartate = 0;   // rows not used (not conforming)
    int conteggio = 0;  // what the report counts
    QList<Messaggio> rapporto;

    // A row that changed `cambiate` readings: matched when it changed any.
    void Abbina(int cambiate);
    // The same, and the row counts in the report.
    void Conta(int cambiate);
    // The closing report: `fatto` when the count is above 0, else `nessuno`.
    void Rapporto(const Messaggio &fatto, const Messaggio &nessuno);

    static EsitoFile Rifiuto(const QString &tipo, const QString &titolo, const QString &testo);
    static EsitoFile Da(const esiti::Esito &e);
};

// The work order an updater writes into: its number (`progressivo`) and id (`lavorazione_id`).
struct Lavorazione {
    QString numero;
    QString id;
};
// The console's current work order (`LavorazioneCorrente`, `IdLavorazioneCorrente`).
Lavorazione LavorazioneCorrente();

// Shows a refusal, or the report's messages in order.
void Mostra(const EsitoFile &esito);

// The hourglass while an updater works, the normal pointer again however it ends.
class Clessidra {
public:
    Clessidra();
    ~Clessidra();
    Clessidra(const Clessidra &) = delete;
    Clessidra &operator=(const Clessidra &) = delete;
};

// The console's progress bars while it is open (null otherwise).
Fuzioni::Avanzamento *AvanzamentoConsole();

// The rows selected in the main window's work-order list, in selection order; set by the import
// area's registration (the logic cannot read the main window), empty while no main window exists.
inline std::function<QList<Fuzioni::RigaLavorazione>()> LavorazioniSelezionate;

// A failed statement as an error of the run, under the title of the updater's error box: "[ " the
// driver's text " ]".
EsitoFile ErroreDb(const QString &titolo);
// The recovery-key importer's error report, for the rules it runs: "#" "Travaso Dati" "Errore [ "
// the description " ]".
EsitoFile ErroreTravaso(const QString &descrizione);

} // namespace file_ente
