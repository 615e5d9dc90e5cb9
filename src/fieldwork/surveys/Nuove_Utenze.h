#pragma once
// The customers and meters the readers found on site (table nuove_utenze of the branch database,
// filled by the terminals' side): the month, work-order and reader lists of the survey results
// window and its query of one month's new customers.

#include "startup/MySql.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace campo {

// The month items from `oggi`'s month back to January 2015, newest first: the month's name padded
// on the left to 9 characters, a blank, the year ("   MAGGIO 2024").
QStringList VociMesiCensimenti(const QDate &oggi);
// Month ("01" to "12") and year of a month item; a name that is no month is kept as it stands.
void MeseDaVoce(const QString &voce, QString &mese, QString &anno);

// "tutti", then the work orders present, newest first. False with `errore` when the query failed
// (the list then holds "tutti" alone).
bool VociLavorazioniNuoveUtenze(QStringList &voci, QString &errore);
// "tutti", then "007 - ROSSI" for each terminal present that has a reader of the branch `sede`, by
// terminal.
bool VociLetturistiNuoveUtenze(const QString &sede, QStringList &voci, QString &errore);

// The filters of the window: empty terminal or work order for "tutti".
struct FiltroNuoveUtenze {
    QString terminale, progressivo, mese, anno;
};
// The reader's and the work order's conditions of a query on nuove_utenze (none for an empty one).
void AggiungiFiltriNuoveUtenze(const QString &terminale, const QString &progressivo, QString &sql,
                               QVariantList &valori);
// The terminal of a reader item ("007 - ROSSI" gives "007"); empty for "tutti" (index below 1).
QString TerminaleDaVoce(int indice, const QString &voce);

// The new customers ('N') of the filters' month, by terminal, day and time, in the window's
// columns (see IntestazioniNuoveUtenze).
bool LeggiNuoveUtenze(const FiltroNuoveUtenze &filtro, MySql::Recordset &rs);
const QStringList &IntestazioniNuoveUtenze();

// A meter number kept to digits, Latin letters, "-" and "_" (and the blank, for the second).
QString NORMALIZZA_MATRICOLA(const QString &testo);
QString NORMALIZZA_MATRICOLA_CON_SPAZIO(const QString &testo);

} // namespace campo
