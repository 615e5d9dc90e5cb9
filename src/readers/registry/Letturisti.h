#pragma once
// The meter readers of a branch as the reader window lists and edits them: the list, the terminal
// numbers still free, the readings each reader has in charge, the reports the installation offers
// and the edits of one reader's row.

#include "platform/Outcome.h"
#include "shared/text/Fuzioni_Gps.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace letturisti {

// One row of `letturista`, every text as the list shows it (Null as empty text).
struct Letturista {
    QString id, attivo, numero, dispositivo, nome, matricola, enti, telefono, targa, fineLavorazione;
    QString latitudine, longitudine, indirizzo;
};

// The readers of the branch, by name; only the active ones unless `tutti`. A user limited to some
// clients sees the readers that work for one of them (whole ids). False when the list could not be read.
bool CaricaLetturisti(int sede, bool tutti, QList<Letturista> &elenco);
// Terminal numbers taken in the branch, active readers or not.
bool NumeriOccupati(int sede, QSet<int> &occupati);
// The free-number list: an empty first item, then "001" to "999" less the taken ones.
QStringList NumeriLiberi(const QSet<int> &occupati);

// The readings each terminal has in charge (reserved, released, taken), from the work order
// `limite` on when it is a number.
struct InCarico {
    qint64 ris = 0, ass = 0, car = 0;
};
bool ConteggiInCarico(const QString &limite, QHash<int, InCarico> &conteggi);

// Installation rules of the window.
bool MostraCasa(const QString &azienda, const QString &sede); // home position and allowance
bool ColonneCasa(const QString &azienda);                     // home columns of the grid and of the creation
QStringList TitoliReport(const QString &azienda, const QString &sede, int idUtente);
// The titles the window adds once the lists are loaded (they compare the upper-cased code).
QStringList TitoliReportFinali(const QString &azienda);
inline const QString TitoloConteggioKm = QStringLiteral("Conteggio km letturista");
// The users of installation MULVO who see the readers' pay (its title and its rates): the ids of
// PARAMETRI/utenti_compensi_letturisti, separated by ",", "1,18" when the setting is missing.
bool UtenteCompensi(int idUtente);
// The client code of a client statement title (" - Consuntivazione"), 0 for any other title.
int CodiceConsuntivazione(const QString &titolo);
// Whether the user's client list lets the statement of that title run: an empty list lets every one.
bool ConsuntivazioneConsentita(const QString &titolo, const QString &elencoEnti);
// Whether a title of the list has no report in this version (every one has, today).
bool TitoloNonDisponibile(const QString &titolo);

// True when the main database has the device table.
bool TerminaliAndroid(const QString &dbMain);
// Deletes the free devices of the branch (bound to no terminal); false when the statement failed.
bool PuliziaDispositivi(int sede);

// Edits of one reader, by `letturista_id`. A flag column gets 0 or 1; a text column the value as
// given. Only the columns the grid edits are accepted; false for any other or when the update failed.
platform::Outcome ImpostaFlag(const QString &id, const QString &colonna, int valore);
platform::Outcome ImpostaCampo(const QString &id, const QString &colonna, const QString &valore);
// The flag a click writes: "1" for an empty or "0" cell, else "0".
int FlagOpposto(const QString &cella);
// A typed coordinate as stored: trimmed, "." turned into ","; `ok` false when it is not a number or
// no latitude (longitude).
QString CoordinataDaSalvare(const QString &testo, Fuzioni::Asse asse, bool *ok);

} // namespace letturisti
