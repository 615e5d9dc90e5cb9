#pragma once
// The anomalous-consumption outcomes collected by the notices host and the notices they mark as
// notified, and the check of how a customer asked to be pre-notified.

#include "shared/windows/Esito.h"

#include <QString>

namespace campo {

// The notices host and the firm's account there: installation settings (section PREAVVISI), never
// written to a log.
struct AccountPreavvisi {
    QString host;           // base address, "https://..."
    QString codiceCliente;  // the account code, 36 characters
    QString chiaveApi;      // 64 hexadecimal digits
    QString destinatariLog; // e-mail addresses joined by ","
};
AccountPreavvisi LeggiAccountPreavvisi();
// Time limit of the outcome page.
inline int TempoMassimoEsitiMs = 120000;

// The outcome page's address, every value percent-encoded; `perLog` leaves out the account code
// and the key.
QString IndirizzoRaccoltaEsiti(const AccountPreavvisi &a, bool perLog);
// The page's answer for the log and the user: each "<br>" in any case as ",  ".
QString RispostaInRiga(const QString &corpo);

struct EsitoAggiornamento : esiti::Esito {
    int avvisati = -1; // notices marked; -1 when there was nothing waiting
};
// Asks the page to collect the outcomes, then marks every waiting notice that went out and has an
// outcome with a state and a time. `lavorazione` is the work order of the audit lines. A page that
// answered "Errore" (or did not answer) is told and marks the run under way: its closing is no success.
EsitoAggiornamento AggiornaEsitiAvvisi(const QString &lavorazione);
// The marking alone (after the page): notices moved to AVVISATO, -1 when none was waiting, -2 on
// failure. SOMBREL_SPA's outcomes have a table of their own.
enum class TabellaEsiti { Avvisi, Sombrel };
int SegnaAvvisati(TabellaEsiti tabella = TabellaEsiti::Avvisi);

// Label3's text for a customer code (digits); "" with `errore` set when the statement failed.
QString ModalitaPreavviso(const QString &codice, QString &errore);

} // namespace campo
