#pragma once
// The figures of the work-order panels: a work order's counters by reading state, the list of its
// imported files with their counts, and the client of a work order that the list shows without one.

#include "platform/Outcome.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>

namespace main_prg {

// The readings of a work order counted by load, state, file and reading day: one grouped read of an
// index that the work order's counters, the file panel and the load panel all take their figures from.
struct ConteggioLetture {
    QString carico, stato, indiceFile, dataLettura; // the state as stored; the day empty without `conGiorni`
    qint64 n = 0;
};
// From `tabella` (letture or its archive) for the work order `numero`; false (logged) on a failure.
bool ContaLetture(const QString &numero, const QString &tabella, bool conGiorni, QVector<ConteggioLetture> &out);

// While one lives, a work order's counts are read once and shared by everything that shows them (a
// refresh of the panels reads the same readings several times in a row). Nothing may write readings
// meanwhile.
class ConteggiCondivisi {
public:
    ConteggiCondivisi();
    ~ConteggiCondivisi();
    ConteggiCondivisi(const ConteggiCondivisi &) = delete;
    ConteggiCondivisi &operator=(const ConteggiCondivisi &) = delete;

private:
    bool proprietario_ = true;
};

// Recounts the readings of the work order by state and stores the counters in its row; with
// `soloStati` the count of readings with a value (RILEVATE), which no state change moves, is left.
// False after its error message.
platform::Outcome RiallineaConteggi(const QString &lavorazioneId, const QString &numero, bool soloStati = false);
// The same, and a work order whose recount failed is marked for the next start
// (SegnaConteggiDaRifare): its caller says that its counters are not yet true, in the one box of that
// failure (outside a run the recount brings up none of its own).
platform::Outcome RiallineaOAlProssimoAvvio(const QString &lavorazioneId, const QString &numero,
                                            bool soloStati = false);
// What the operator is told of such a work order ("" for the open one). After a recount outside a run
// that lost the server it says so: shown in a warning or error box, that box is the one box of the
// failure, and the outage's box waiting since the recount is not shown.
QString ContatoriAlProssimoAvvio(const QString &numero);

// A command that changes many readings' states (an export) keeps the counters of its work order true
// however it ends: while it lives the work order is marked in the workstation's settings, and when it
// ends the work order is recounted and the mark removed. A run that is killed leaves the mark, and
// the next start recounts (RiallineaConteggiInSospeso).
class RiconteggioAlTermine {
public:
    // The work order of this branch (`Sede_id`) with that number.
    explicit RiconteggioAlTermine(qint64 numero);
    ~RiconteggioAlTermine();
    RiconteggioAlTermine(const RiconteggioAlTermine &) = delete;
    RiconteggioAlTermine &operator=(const RiconteggioAlTermine &) = delete;

private:
    QString id_, numero_;
};
// Recounts the work orders that a command left marked; false when one of them could not be recounted
// (it stays marked).
bool RiallineaConteggiInSospeso();
// Marks a work order whose recount failed (the database server away) for the next start.
void SegnaConteggiDaRifare(const QString &lavorazioneId, const QString &numero);

// The keys of the cells of a file row, in order (the export window's file grid has them in this order).
const QStringList &ChiaviRigaFile();

// A file's (or a work order's) readings in each state: NUL, RIS, ASS, CAR, LET, SEL, SPE.
struct ConteggioStati {
    std::array<qint64, 7> stati{};
    qint64 Di(const QString &stato) const; // 0 for a state not counted
    qint64 Totale() const;
};
// The readings of the work order `numero` counted by state for each imported file (its id); files
// without readings are not in `out`. False (logged) on a failure.
bool ConteggiPerFile(const QString &numero, QHash<qint64, ConteggioStati> &out);
// The same for the whole work order (inside a ConteggiCondivisi, from the counts the panels share).
bool ConteggiLavorazione(const QString &numero, ConteggioStati &out);
// The readings of the work orders `numeri` counted by state, all from one grouped read of the index
// of letture (readings claimed by an export run count SEL, as the panels show them); a work order
// without readings is not in `out`. False (logged) on a failure.
bool ConteggiPerLavorazioni(const QList<qint64> &numeri, QHash<qint64, ConteggioStati> &out);
// Stores a work order's counters by state in its row (RILEVATE is left); false (logged) on a failure.
platform::Outcome ScriviConteggiStati(const QString &lavorazioneId, const ConteggioStati &c);

struct ListaFile {
    QList<QStringList> righe;       // one per imported file, cells as ChiaviRigaFile
    std::array<qint64, 8> totali{}; // NUL, RIS, ASS, CAR, LET, SEL, SPE and the grand total
    QString RigaTotali() const;     // each total followed by a blank, separated by tabs
};

// Reads the files of the current work order (`LavorazioneCorrente`), with per-state counts when asked.
// For each file `aggiornaEnte` (work-order number, contract id) runs first; its failure ends the list.
// `AppaltoCorrente` ends as the first file's contract ("0" when none). False, with the rows read so far,
// on a failure (shown as "Errore apertura file") or when no work order is current.
bool LeggiListaFile(bool conConteggi, ListaFile &lista,
                    const std::function<bool(const QString &numero, int appaltoId)> &aggiornaEnte);

// The client of a work order that the list shows without one (`enteMostrato` empty or "0") is written
// to its row; `enteMostrato` then receives the client's name. False when the contract or the
// statement fails.
bool AggiornaEnteLavorazione(const QString &numero, int appaltoId, QString &enteMostrato);

} // namespace main_prg
