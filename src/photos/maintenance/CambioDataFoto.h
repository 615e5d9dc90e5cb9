#pragma once
// The re-dating of a set of readings of the open work order: their new dates are written here and
// the web back end stamps their photos again, 500 readings at a time, answering with the number of
// photos stamped. The general overprint has the back end print texts made from each reading's data.

#include "shared/windows/Esito.h"

#include <QString>
#include <QtGlobal>
#include <functional>

namespace foto {

enum class StatoCambio { Let, Spe, LetSpe };

struct SceltaCambio {
    StatoCambio stato = StatoCambio::Let;
    int indiceFlag = -1; // -1 nothing chosen; 0 the empty first entry
    QString flag;        // the entry chosen
};

// The entries of the check-mark list, the empty one first.
QStringList VociFlag();
// The state condition sent to the back end as it stands (a fixed text, never built from input).
QString FrammentoStato(StatoCambio stato);
// The check mark the back end is sent: empty for none or for the empty first entry.
QString FlagComando(const SceltaCambio &s);

// The readings the button's caption counts (any chosen entry, the empty one included, narrows by
// check mark); -1 on a database error.
qint64 ContaPerDidascalia(const QString &progressivo, const SceltaCambio &s);
// The readings the command works on (the empty entry narrows nothing).
qint64 ContaPerComando(const QString &progressivo, const SceltaCambio &s);
QString Didascalia(bool nuovaDataValida, qint64 conteggio);

// The client, branch and work-order checks of the command, in their order.
esiti::Esito ControllaCambio(const QString &ente, const QString &azienda, const QString &sede,
                             const QString &progressivo);

enum class AggiornaDate { Nessuna, SoloData, Entrambe };
AggiornaDate SceltaAggiornamento(const QString &nuovaData, const QString &nuovaDataReale);
// Writes the new dates ("dd/MM/yyyy") in one statement; true when nothing was to be written.
bool ScriviDate(const QString &progressivo, const SceltaCambio &s, const QString &nuovaData,
                const QString &nuovaDataReale);

// The batches of 500 from 0 to the whole part of total / 500, both included.
qint64 NumeroLotti(qint64 totale);
inline constexpr int RecordPerLotto = 500;
// The page of one batch; the base is the BASE installation's photo server or `ftp_dir`.
QString IndirizzoLotto(const QString &base, const QString &progressivo, const SceltaCambio &s, qint64 inizio,
                       const QString &sede);
QString BaseCambioDate(const QString &azienda);
// The photos one answer says were stamped: its trimmed body when a 2xx answer holds a whole number
// not below zero, otherwise 0.
qint64 FotoDaRisposta(bool ok, const QString &corpo);
// Calls the batches in order and adds up their answers; `passo` is told the sum after each batch.
qint64 SovraimprimiLotti(const QString &progressivo, const SceltaCambio &s, qint64 totale, const QString &sede,
                         const std::function<void(qint64 somma)> &passo);
inline int TempoMassimoPaginaMs = 120000;

QString MessaggioFinale(qint64 somma, qint64 totale);

// The texts printed above and below a reading's photo, by pair key; both empty: nothing is sent.
struct TestiSovraimpressione {
    QString sopra, sotto;
};
struct LetturaSovraimpressione {
    QString latitudine, longitudine, codice_utente, matricola, terminale, lettura, data_lettura, ora_lettura;
};
TestiSovraimpressione TestiPerCoppia(const QString &chiave, const LetturaSovraimpressione &l);
// The page of the general overprint for the installation.
QString PaginaSovraimpressione(const QString &azienda, const QString &ftpHost, const QString &cartellaSito);
// Sends the overprint page of each reading of the check mark `flag` that has texts for its pair
// key; `inviata` is called after each request (the answer is not read). False on a database error.
bool SovraimpressioneGenerale(const QString &progressivo, const QString &flag, const std::function<void()> &inviata);

} // namespace foto
