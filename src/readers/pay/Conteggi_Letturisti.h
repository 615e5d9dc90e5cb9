#pragma once
// The per-terminal category counts under the pay and billing reports: one statement over the
// branch's readings in state LET or SPE of the selected terminals and period, 72 counts named
// P_C_R_F (periodicity M/A/S/V, accessibility A/N/T, read L or not N, supply A/G/E), then TOT_L,
// TOT_N, CAMBI_LOCAZIONE and CAMBI_INDIRIZZO, one row per terminal (and town and locality).

#include "readers/reports/Report_Letturisti.h"
#include "shared/windows/Esito.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace letturisti {

// The 72 count columns in the statement's order.
const QStringList &ColonneConteggio();
// The four columns after them.
const QStringList &ColonneTotali();

// The statement over `terminali` (a " terminale in (...) " condition) and the period; grouped by
// town and locality too when `perLocalita`.
CondizioneSql QueryConteggiLetturisti(const CondizioneSql &terminali, const PeriodoReport &p, bool perLocalita);

// One row of the result: the terminal, town and locality as text, and each count as a whole number
// (0 for Null).
struct RigaConteggio {
    QString terminale, comune, localita;
    QHash<QString, qint64> conteggi;
    qint64 Valore(const QString &colonna) const { return conteggi.value(colonna.toUpper(), 0); }
};

struct EsitoConteggi {
    esiti::Esito esito;
    QList<RigaConteggio> righe;
};

inline const QString TitoloConteggi = QStringLiteral("Rendimenti giornalieri divisi per ora");

// The counts of the window's selection and period: the refusals for no terminal and no period (the
// period filters completed as the window shows them back), the statement's failure (already told),
// and with no row the warning under `titolo`.
EsitoConteggi ConteggiLetturisti(const QStringList &terminali, FiltriPeriodo &f, bool perLocalita,
                                 const QString &titolo = TitoloConteggi);

} // namespace letturisti
