#pragma once
// The client's billing counts per work order and imported file, and the summaries of the places
// and addresses the readers found changed, over one client and the whole months of a period.

#include "readers/pay/Conteggi_Letturisti.h"
#include "readers/reports/Report_Letturisti.h"
#include "readers/reports/Report_Tabella.h"

namespace letturisti {

// What the client, work order and period choose: the client id, the first and last month counted
// (yyyymm) and the client's work orders created from the month before the first one.
struct FronteEnte {
    qint64 ente = 0;
    QString primoMese, ultimoMese;
    QList<qint64> lavorazioni;
    QString titolo; // the title of the command's messages
};

inline const QString TitoloFatturazioneEnte = QStringLiteral("Fatturazione all'ente");

// The client and work order entries of the window's combos and its period filters (completed as
// the window shows them back). `testoEnte` is the message when no client is chosen, `titolo` the
// title of the command's messages.
esiti::Esito LeggiFronteEnte(const QString &voceEnte, const QString &voceLavorazione, FiltriPeriodo &f, FronteEnte &out,
                             const QString &testoEnte = "Prego selezionare un Ente dal menù a tendina qui sopra",
                             const QString &titolo = TitoloConteggi);
// The months counted, for the viewer's caption ("Mesi conteggiati: 03/2024 - 04/2024").
QString DidascaliaMesi(const FronteEnte &f);

// The twenty counts per work order and file, a totals row, the files by name.
EsitoReport FatturazioneEnte(const FronteEnte &f);

// The summary kinds of the "consuntivi:" list, upper-cased.
inline const QString NuoveLocazioni = QStringLiteral("NUOVE LOCAZIONI");
inline const QString NuoveLocazioniEnte = QStringLiteral("NUOVE LOCAZIONI ENTE");
inline const QString NuoviIndirizzi = QStringLiteral("NUOVI INDIRIZZI");
inline const QString NuoviIndirizziEnte = QStringLiteral("NUOVI INDIRIZZI ENTE");
// True for the kinds that are per reader (they need a selection).
bool ConsuntivoPerLetturista(const QString &tipo);
esiti::Esito ConsuntivoSconosciuto();
// A found address that really differs from the office one (carets of the terminals read as apostrophes).
bool IndirizzoCambiato(const QString &loc, const QString &indirizzo, const QString &civico, const QString &locNuova,
                       const QString &indirizzoNuovo, const QString &civicoNuovo);
// The summary of `tipo` over the front's work orders and, for the per-reader kinds, the terminals.
EsitoReport ConsuntiviEnte(const FronteEnte &f, const QString &tipo, const QStringList &terminali);

} // namespace letturisti
