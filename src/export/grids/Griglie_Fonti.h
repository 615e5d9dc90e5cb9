#pragma once
// The column sources that the report-grid branches share: reading fields in the form the grids
// show them, and what they look up for a reading (the terminal's answers, notice outcomes, places,
// revisits, meter readers). A read that fails throws ErroreGriglia: the reading's branch ends there.

#include "export/grids/Griglie_Segnalazioni.h"
#include "export/records/Record_Lettura.h"
#include "export/reports/Esiti_218.h"
#include "startup/MySql.h"

#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>
#include <utility>

namespace esportazione::griglie {

struct ErroreGriglia : std::runtime_error {
    explicit ErroreGriglia(const QString &testo) : std::runtime_error(testo.toStdString()) {}
};
// The reading's own data lack what its row needs (an answer, a place's code, a date, a number): the
// client's branch leaves the row out by design. Any other failure of a branch is the run's.
struct RigaSenzaDati : ErroreGriglia {
    using ErroreGriglia::ErroreGriglia;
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

// ---- what the branches look up in the databases ---------------------------------------------
// Read once per result file for all its readings (the run gives the file's condition), or for the
// one reading when a branch runs on a reading by itself. A read that fails throws ErroreGriglia and
// is tried again at the next reading.

// A terminal's answer: act_name, act_description (`nullo` when it is null).
struct Risposta {
    QString nome, testo;
    bool nullo = false;
};
// A place of `locazioni`; `codiceNullo` when its codice is null.
struct Luogo {
    QString codice, descrizione;
    bool codiceNullo = false;
};

// The terminal's answers of the reading (letture_attivita by reading id), in row order.
const QList<Risposta> &Risposte(const ContestoGriglie &c);
// The reading's notice-outcome rows (esito_preavvisi by work order and sequence), in row order.
const QList<EsitoPreavviso> &EsitiPreavviso(const ContestoGriglie &c);
// The place of a meter location id; null when the table has none.
const Luogo *Locazione(const ContestoGriglie &c, qint64 id);
// The reading was sent to a revisit (archivio_ripassi by work order and sequence).
bool ConRipasso(const ContestoGriglie &c);
// letturista_numero and letturista_nome of the meter reader of a terminal number (main
// database); none when the table has none.
std::optional<std::pair<QString, QString>> Letturista(const ContestoGriglie &c, qint64 terminale);

} // namespace esportazione::griglie
