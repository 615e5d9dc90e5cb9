#pragma once
// The outcome of a reading's prior notice for the rules that ship it: the moment the notice
// service recorded (`esito_preavvisi`), the working-day calendar for notices left on paper, and
// the warnings about a mandatory notice that is missing. The rows are read once per output file.

#include "export/rules/Regola.h"

#include <QDate>
#include <optional>

namespace esportazione::regole {

// The recorded moment ("yyyy-mm-dd hh:mm:ss") of the reading's notice: the first row of its work
// order and sequence number, of the contract's client too when `conEnte`; none without a row.
std::optional<QString> MomentoPreavviso(const ContestoRegola &ctx, bool conEnte);

// The day of such a moment as "dd/mm/yyyy" (characters 9-10, 6-7 and 1-4); empty when that is not
// a date.
QString GiornoDelMomento(const QString &momento);

// The third working day before `lettura` (the calendar's days, walking back at most 200 days);
// none when the walk finds fewer.
std::optional<QDate> TerzoGiornoLavorativoPrima(const ContestoRegola &ctx, const QDate &lettura);

// The contact the import stores for customers it could not give a notice mode; empty when the
// installation has none.
QString ContattoPreavvisoSegnaposto();

// "Missing notice": logged, listed in the run's summary and the file is not delivered automatically.
// `inizio` opens the warning ("PREAVVISO ... MANCANTE "), `testoLog` opens the log line.
void PreavvisoMancante(ContestoRegola &ctx, const QString &inizio, const QString &testoLog);
// "Missing notice date": `inizio` opens both the warning and the log line.
void DataPreavvisoMancante(ContestoRegola &ctx, const QString &inizio);

inline const QString Mancante609 = QStringLiteral("PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE ");
inline const QString LogMancante609 =
    QStringLiteral("PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE su lavorazionecon progressivo: ");
inline const QString DataMancante609 =
    QStringLiteral("DATA e ORA PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE su Lavorazione: ");
inline const QString DataCartaceoMancante609 =
    QStringLiteral("DATA e ORA PREAVVISO CARTACEO OBBLIGATORIO DELIBERA 609 MANCANTE su Lavorazione: ");
inline const QString LogMancante609Sequenza =
    QStringLiteral("PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE su lavorazione con progressivo: ");

// A client's words for the notice modes 1 (SMS), 2 (e-mail), 3 (call) and 4 (paper).
struct ModiPreavviso {
    const char *sms, *posta, *telefono, *carta;
};

// The mandatory notice of a reading the client marked: without a mode, missing; modes 1 to 3
// from the notice service's moment, 4 and above from the delivery date of the paper notice,
// written "dd-mm-yyyy hh:mm" into `campoData`; then the mode's word into "NEW_modalita_preavviso"
// (empty for another mode). A missing or undated notice is warned about and leaves the date field.
void PreavvisoObbligatorio(ContestoRegola &ctx, RecordDelimitato &s, const QString &campoData,
                           const ModiPreavviso &modi);
// The notice service's moment of the reading as "dd-mm-yyyy hh:mm" into `campoData`; without a row,
// or without a date in it, the warning.
void DataDalServizio(ContestoRegola &ctx, RecordDelimitato &s, const QString &campoData);

} // namespace esportazione::regole
