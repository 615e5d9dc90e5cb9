#pragma once
// The readings a run ships, taken before its file is written: those in LET are claimed in
// `letture_in_spedizione` under the file's claim (one narrow row each, no rewrite of `stato` in
// letture's indexes), the others (a shipment that takes readings in other states) marked SEL as
// they always were. Readers show both as SEL (letture_spedizione::StatoVisto); the SPE marking
// turns both into SPE and drops the claims in the file's transaction.

#include "export/run/Selezione_Letture.h"

#include <QMap>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace esportazione {

// The run that takes readings: the file's claim, and a token of this run alone (another workstation
// that takes the claim over later takes the readings anew under its own).
struct CorsaLetture {
    QString presa, corsa;
    qint64 progressivo = 0;
};

// Takes the readings of the selection `d` (CondizioneSel) for the run `c`, from sequence `primo` to
// `ultimo` when `primo` >= 0; one transaction. The number taken, -1 when the database refused
// (MySql::UltimoErrore). With `selezione`, the number of readings the file's shipment then selects
// (CondizioneSpe), read in the same transaction; -1 when the file's claim held claims before, which
// only a count of the selection tells apart. `primaDellaConferma`, when given, is asked before the
// commit: false rolls the claim back (-1).
qint64 PrendiLetture(const DatiSelezione &d, const CorsaLetture &c, qint64 primo = -1, qint64 ultimo = -1,
                     qint64 *selezione = nullptr, const std::function<bool()> &primaDellaConferma = {});

// The marking's statement on the claimed readings of a file: its values are the shipment's number,
// the work order, the file, the first claimed sequence, the last written reading (sequence twice,
// then id) and the file's claim.
QString SegnaPrese();

// Inside the file's transaction: the readings of the file's run up to the last one written (in
// shipping order) become SPE with `numeroInvio`, and their claims go. The number marked, -1 when a
// statement failed.
qint64 SegnaLettureSpedite(qint64 lavorazione, qint64 idFile, qint64 ultimaSequenza, qint64 ultimoId, int numeroInvio);

// The readings that the run under `presa` took on the file `idFile` of the work order `lavorazione`,
// in shipping order (sequence, then id): how many, the (sequence, id) of each `passo`-th one and of
// the last. Read from the claims' own index and the file's SEL readings, without the readings' rows:
// a claimed reading that another workstation has since taken out of the selection still counts, so
// that blocks bounded by these ends hold at most `passo` readings of the selection each, never more.
// Nothing when the server refused the read.
struct PreseInOrdine {
    qint64 totale = 0;
    std::vector<std::pair<qint64, qint64>> fini;
    std::optional<std::pair<qint64, qint64>> ultima;
};
std::optional<PreseInOrdine> LeggiPreseInOrdine(const QString &presa, qint64 lavorazione, qint64 idFile, int passo);

// After a COMMIT of the file's transaction whose answer was lost: true when the `segnate` readings it
// marked (`scritte`, CondizioneScritte) are no longer to mark, false when they all still are, nullopt
// when neither (or nothing was marked, or the server does not answer).
std::optional<bool> MarcaturaRegistrata(const Condizione &scritte, qint64 segnate);

// The readings a dropped claim put back into the state they had before the run took them.
struct Riportate {
    qint64 totale = 0;
    QMap<QString, qint64> perStato;
    // A sentence for the operator; empty when none went back.
    QString Testo() const;
};

// Every claim of `presa` dropped (of its run `corsa` alone when that is given): its readings are LET
// again for every reader, and those taken from another state are in it again. Nothing when the
// database refused (nothing changed then).
std::optional<Riportate> LasciaLetture(const QString &presa, const QString &corsa = {});

// The readings of the files `idFile` of the work order `lavorazione` left SEL by a run that stopped
// without keeping their earlier state: the run takes them with the others, so its question names
// them. Nothing when the read failed.
std::optional<qint64> LettureRimasteSel(qint64 lavorazione, const std::vector<qint64> &idFile);
// The question's sentence for `n` such readings; empty for none.
QString TestoRimasteSel(qint64 n);

} // namespace esportazione
