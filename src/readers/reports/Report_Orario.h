#pragma once
// The work-time report of the readers: each selected reader's events of the period in time order
// (readings, and for contracts that ask for it the notices left at the door) with the gap since the
// previous event of the day, the day totals and the period totals; on some installations pauses over
// a threshold are coloured, and on some the time without them is totalled too.

#include "readers/reports/Report_Letturisti.h"
#include "readers/reports/Report_Tabella.h"
#include "readers/reports/Report_Tempi.h"

namespace letturisti {

// Which installation codes switch which part of the report on.
struct GruppiOrario {
    bool deduzionePause = false; // threshold asked (default 14), pauses coloured and deducted
    bool marcaturaPause = false; // threshold asked (no default), pauses coloured
    bool colonneIndirizzo = false;
    bool colonneContabilita = false;
    bool colonneEnte = false;
};
GruppiOrario GruppiDiAzienda(const QString &azienda);

struct RichiestaOrario {
    QStringList terminali; // the selected readers' numbers
    PeriodoReport periodo;
    QString azienda;
    int sogliaMinuti = 0;
};

inline const QString TitoloOrario = QStringLiteral("Orario lavorativo Letturista");
inline const QString DomandaSoglia = QStringLiteral("Indica i minuti");
inline const QString TitoloSoglia = QStringLiteral("Filtro per minuti");
// The error that ends the report: "Errore nel recupero informazioni [ ... ]".
esiti::Esito ErroreOrario(const QString &descrizione);
// The typed threshold, or the error of an empty, non-numeric or out-of-range answer.
esiti::Esito LeggiSoglia(const QString &risposta, int &minuti);

// The rows of the events with their day and period totals under `intestazione`, the pauses coloured
// and the widths of the first nine columns.
TabellaReport TabellaOrario(const QStringList &intestazione, const QList<EventoOrario> &eventi,
                            const RegoleOrario &regole);
// The same of rows the rule already made of the events.
TabellaReport TabellaOrario(const QStringList &intestazione, RisultatoOrario o, const RegoleOrario &regole);

// "Orario lavorativo letturista".
EsitoReport OrarioLavorativoLetturista(const RichiestaOrario &r);
// The same report over the readings read or shipped alone, with no threshold, no notices and no
// installation columns.
EsitoReport OrarioLavorativoConIntervalli(const QStringList &terminali, const PeriodoReport &p);

} // namespace letturisti
