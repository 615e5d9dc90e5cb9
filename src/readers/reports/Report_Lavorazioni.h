#pragma once
// The reports on work orders: the work orders closed in a period with their readings and reading
// days, the notes of each reader per work order closed in a period, and the summaries of one work
// order (its readings, reply cards and note codes; its outcome classes). The work order is passed
// explicitly: the main window's open work order and contract stay as they are.

#include "readers/reports/Report_Letturisti.h"
#include "readers/reports/Report_Tabella.h"

namespace letturisti {

// "Sommario lavorazione per periodo".
EsitoReport SommarioLavorazionePerPeriodo(const PeriodoReport &p);
// "Riepilogo segnalazioni per letturista": `letturisti` the condition on le.terminale.
EsitoReport SegnalazioniPerLetturista(const CondizioneSql &letturisti, const PeriodoReport &p);
// The readings per reader and work order with one count per note code of the whole catalogue (the
// code in the first note field), over the period's readings read or shipped.
EsitoReport RendimentoLetturistiPerSegnalazione(const CondizioneSql &letturisti, const PeriodoReport &p);

// The supply letters of a work order's readings, as the database groups them.
bool FornitureLavorazione(qint64 progressivo, QStringList &forniture);
inline const QString DomandaFornitura = QStringLiteral("Inserire la fornitura (G=Gas, A=Acqua, E=Enegia)");
// The typed supply letter, trimmed and upper-cased ("G", "A", "E"), or the refusal.
esiti::Esito LeggiFornitura(const QString &risposta, QString &lettera);

// "Riepilogo segnalazioni": the work order's readings, its reply cards and one count per note code
// of its client, limited to the supply letter when one is given.
EsitoReport SommarioSegnalazioni(qint64 progressivo, const QString &fornitura);
// The same summary with the heading "ESITI RILEVAZIONE", no supply letter and no client rule.
EsitoReport RiepilogoSegnalazioniLavorazione(qint64 progressivo);

// The outcome classes of readings as the columns of one statement on `letture`: tot, Normali,
// Autoletture, SegnConLett, SegnSenzaLett, Cartoline and Cambi_Matricole, with the client's reply-card
// and meter-change codes; `variante` counts as the window's unlisted summary does.
CondizioneSql ColonneEsiti(const QStringList &cartoline, const QStringList &cambi, bool variante);

// "Sommario lavorazione": the outcome classes of the work order's readings read or shipped; the
// rows of installation "BASE" differ.
EsitoReport SommarioLavorazione(qint64 progressivo, const QString &azienda);
// The outcome summary with the six classes of every installation, normal readings counting
// self-readings too and readings without a value counting only when they carry a note.
EsitoReport SommarioEsitiLavorazione(qint64 progressivo);

} // namespace letturisti
