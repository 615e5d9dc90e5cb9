#pragma once
// The readers' pay: the rates per terminal and rate type (table `compensi` of the main database,
// types in `tipologia_compensi`) kept by the rates window, and the pay report that multiplies the
// paid categories of the counts by them.

#include "platform/Outcome.h"
#include "readers/pay/Conteggi_Letturisti.h"
#include "readers/reports/Report_Tabella.h"

#include <QList>
#include <QString>

namespace letturisti {

inline const QString TitoloCompensi = QStringLiteral("Elaborazione compensi");

// The pay report's table over the count rows: counts of the five paid types, each times the
// terminal's rate of that type (the last one read wins), and their sum; a terminal without rates
// keeps its rate and total cells empty. False when the rates could not be read (already logged).
bool TabellaCompensi(const QList<RigaConteggio> &righe, TabellaReport &t);

// An amount as typed: digits with an optional decimal comma or point and up to two decimals, in
// cents; false for anything else.
bool LeggiImporto(const QString &testo, qint64 &centesimi);
// Cents as the amount the database takes ("12.50").
QString ImportoSql(qint64 centesimi);

struct TipologiaCompenso {
    QString id, tipologia;
    QString Voce() const { return id + "-" + tipologia; }
};
bool TipologieCompensi(QList<TipologiaCompenso> &out);
// The type id of a combo entry: the text before its first "-".
QString TipoDaVoce(const QString &voce);

struct Compenso {
    QString id, term, tipologia, compenso;
};
// The rates of a terminal whose type exists, in the table's order.
bool CompensiTerminale(const QString &terminale, QList<Compenso> &out);

// Refusal when a type or an amount is missing or the amount is no amount.
esiti::Esito VerificaCompenso(const QString &voceTipo, const QString &importo, qint64 &centesimi);
bool AggiungiCompenso(const QString &terminale, const QString &tipo, qint64 centesimi);
// One rate of the type for every active reader of every branch, in one transaction: the readers'
// rates of that type are replaced. The number of readers, -1 when it failed (nothing changed).
int ImpostaCompensoPerTutti(const QString &tipo, qint64 centesimi);
platform::Outcome EliminaCompenso(const QString &id);
platform::Outcome ModificaCompenso(const QString &id, qint64 centesimi);

} // namespace letturisti
