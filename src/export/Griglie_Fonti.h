#pragma once
// The column sources that the report-grid branches share: reading fields in the form the grids
// show them, note descriptions, the meter reader, the terminal's answers, the notice outcome and
// the meter places. A read that fails throws ErroreGriglia: the reading's branch ends there.

#include "export/Griglie_Segnalazioni.h"
#include "export/Record_Lettura.h"
#include "startup/MySql.h"

#include <QList>
#include <QString>
#include <stdexcept>
#include <utility>

namespace esportazione::griglie {

struct ErroreGriglia : std::runtime_error {
    explicit ErroreGriglia(const QString &testo) : std::runtime_error(testo.toStdString()) {}
};

// The header row, added only while the grid has no rows, together with the grid's column count;
// `finale` puts a separator after the last caption too. True when it was added.
bool Intestazione(GrigliaReport &g, int colonne, const QStringList &titoli, QChar separatore, bool finale);
// One report row of values joined by the separator (and one after the last when `finale`).
void Riga(GrigliaReport &g, const QStringList &valori, QChar separatore, bool finale);
constexpr QChar Tab = u'\t';
constexpr QChar PuntoEVirgola = u';';

// A field held as a double (codice_utente, pdr) as plain decimal text: "00123" gives "123",
// "12.50" gives "12.5"; empty or not a number gives "0".
QString Numero(const RecordLettura &l, const QString &campo);
// A whole-number field (terminale, numero_satelliti) in decimal.
QString Intero(const RecordLettura &l, const QString &campo);
// latitudine, longitudine with every "." a ",": "-1,0" and "0" mean no position.
QString Coordinata(const RecordLettura &l, const QString &campo);
bool SenzaPosizione(const QString &coordinata);
// A byte field (Autolettura, flag_foto_n) is 1.
bool Uno(const RecordLettura &l, const QString &campo);
// Any of flag_foto_1 to flag_foto_6 is 1.
bool ConFoto(const RecordLettura &l);

// The terminal's answers of the reading, (act_name, act_description) in row order.
QList<std::pair<QString, QString>> Risposte(const RecordLettura &l);
// The reading's notice-outcome rows (esito_preavvisi by work order and sequence).
MySql::Recordset EsitiPreavviso(const RecordLettura &l);
// The place row of a meter location id: false when the table has none.
bool Locazione(qint64 id, QString &codice, QString &descrizione);
// The reading was sent to a revisit (archivio_ripassi).
bool ConRipasso(const RecordLettura &l);

} // namespace esportazione::griglie
