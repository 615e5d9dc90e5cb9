#pragma once
// The revisit window's logic: the readings marked for a revisit ('X') or in revisit ('R') of the
// open work order, grouped for the grid; the law-117 check; marking readings 'X' from a list of
// PDR codes or from the attempts the terminals recorded; the condition that picks the readings of
// selected grid rows, and the count of what an undo could recover.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace campo {

// Grouping of the grid: -1 none, 0 work order, 1 reader, 2 municipality, 3 locality, 4 one total.
struct RigaRipassi {
    QString lavorazione, terminale, comune, localita, numero;
};
// `lavorazioni`: work-order numbers joined by ","; `nomeLavorazione` names a work order by its
// number. False with `errore` when the readings could not be read.
bool LeggiGrigliaRipassi(const QString &lavorazioni, const QString &filtro, int raggruppa,
                         const std::function<QString(const QString &)> &nomeLavorazione, QList<RigaRipassi> &righe,
                         QString &errore);

// True when the contract (or, for contract 0, any contract of the work order's readings) follows
// the law-117 rules. False with `errore` set when the check failed.
bool RilevaAttivazione117(qint64 progressivo, qint64 idAppalto, QString &errore);

// The reader list: "007 - ROSSI (12)" for each terminal with a reader, by name.
QStringList VociLetturistiRipassi();

// Readings of the work order already marked 'X'; -1 when the count failed.
int ContaDaRipassare(const QString &progressivo);
// Marks 'X' every reading of the work order with that PDR; the readings changed, -1 on failure.
int ContrassegnaPdr(const QString &progressivo, const QString &pdr);

enum class ListaPdr { Buona, Vuota, NonCorretta, Mancante };
// The PDR codes of a list file: one number a line, nothing else (an empty line is refused).
ListaPdr LeggiListaPdr(const QString &percorso, QStringList &pdr);

// The PDR codes of the work order's readings that two attempts left unread: gas, not or partly
// accessible, not marked 'X'. The conditions are tested on the work order's own reading of the
// attempt. False with `errore` when the query failed.
bool PdrDaTentativi(const QString &progressivo, QStringList &pdr, QString &errore);

// The condition (after a join of letture with archivio_ripassi) that picks the readings of the
// selected rows whose archived copy was marked 'X': text with "?" and the values in order.
struct CondizioneRipassi {
    QString testo;
    QVariantList valori;
};
CondizioneRipassi GeneraQuery(const QList<RigaRipassi> &selezionate);

struct AnalisiRipassi {
    qint64 totali = 0, lette = 0, spedite = 0;
    qint64 recuperabili() const { return totali - lette - spedite; }
};
bool AnalizzaRipassi(const CondizioneRipassi &c, AnalisiRipassi &a);
QString TestoAnalisi(const AnalisiRipassi &a);

} // namespace campo
