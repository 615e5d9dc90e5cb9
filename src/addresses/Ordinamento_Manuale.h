#pragma once
// The manual order of a work order's readings: rows named by the user (one row, or a range a:b that
// may run downwards), moved behind another row in the working order (`ordine_vie`), fitted back into
// the effective order (`ordine_utenti`) beside a reading of the same street, renumbered, reset and
// made effective. Every change is worked out in memory and written back by the reading's id.

#include "shared/windows/Esito.h"

#include <QList>
#include <QString>
#include <QVector>

namespace ordinamento {

struct LetturaManuale {
    qint64 id = 0;
    qint64 originale = 0; // ordine_utenti
    qint64 nuovo = 0;     // ordine_vie
    QString utente, indirizzo, civico, barrato, scala, piano, interno, matricola, localita;
};

// The work order's readings in the grid's order: by the new order, or by the effective one.
bool LeggiLettureManuali(const QString &idLavorazione, bool perNuovo, QVector<LetturaManuale> &righe, QString &errore);

// One entry: grid rows `da` to `a` (a downward range when da > a), and the readings they named.
struct Voce {
    QString testo;
    qint64 da = 0, a = 0;
    QList<qint64> id;
};

enum class ControlloVoce { Accettata, Vuota, TroppiDuePunti, RigaUsata, RangeUsato, FuoriRange, Incompleta };

// Reads a typed entry against the entries already listed and the grid of `righe` readings.
ControlloVoce LeggiVoce(const QString &testo, const QList<Voce> &voci, qint64 righe, Voce &voce);
// The refusal's text; empty for Accettata and Vuota.
QString TestoControllo(ControlloVoce c, const QString &testo);
// Whether grid row `riga` lies in an entry.
bool RigaInVoci(qint64 riga, const QList<Voce> &voci);
// The entries' readings in list order, each range in its own direction.
QList<qint64> Espandi(const QList<Voce> &voci);

// The readings' ids from the grid's rows `da`..`a`, in the range's direction (rows from 1).
QList<qint64> IdDelleRighe(const QVector<LetturaManuale> &griglia, qint64 da, qint64 a);

// The working order after the move: `spostate` right behind `dopo` (0: at the head), numbered 1..n.
// Gives id → new value for every reading.
QList<QPair<qint64, qint64>> Sposta(const QVector<LetturaManuale> &letture, const QList<qint64> &spostate, qint64 dopo);
// The effective order after the fit-in: `tolte` leave it and each goes beside the nearest reading of
// the same locality and street in address order; those without one go to the end; numbered 1..n.
QList<QPair<qint64, qint64>> Incastra(const QVector<LetturaManuale> &letture, const QList<qint64> &tolte);
// The effective order numbered 1..n in its present order.
QList<QPair<qint64, qint64>> Rinumera(const QVector<LetturaManuale> &letture);

// Writes new values of `colonna` ("ordine_vie" or "ordine_utenti") by id, in one transaction.
esiti::Esito ScriviOrdine(const QString &idLavorazione, const QString &colonna,
                          const QList<QPair<qint64, qint64>> &valori);
// The readings whose effective order is 0 follow the last one, in the order of the client's file.
esiti::Esito NumeraAZero(const QString &idLavorazione);
// The working order back to the effective one.
esiti::Esito AzzeraNuovo(const QString &idLavorazione);
// The working order becomes effective; the effective one is kept in `ordine_civici`.
esiti::Esito RendiEffettivo(const QString &idLavorazione);

// One workstation at a time orders a work order by hand: a claim shared by every server of the
// branch database (MySql::TieniPresa), false when another workstation holds it.
bool PrendiOrdinamentoManuale(const QString &idLavorazione);
void LasciaOrdinamentoManuale(const QString &idLavorazione);
esiti::Esito OrdinamentoManualeOccupato();

} // namespace ordinamento
