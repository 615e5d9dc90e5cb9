#pragma once
// The program's users: their names, log-in passwords (stored as digests made here, never sent in
// clear), rights and client lists; the action log and who put the check mark on a reading.

#include "shared/windows/Esito.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace MySql {
class Recordset;
}

namespace letturisti {

// The rights in the grid's order; each is also the column written.
const QStringList &ColonnePermessi();

struct Utente {
    QString id, nome;
    bool conPassword = false; // a digest is stored (the grid never shows it)
    QStringList permessi;     // "0"/"1" per ColonnePermessi()
    QString enti;
};

bool CaricaUtenti(QList<Utente> &utenti);

// Creates a user by the access mode: 1 the password identifies the user (its digest must be new),
// 2 the name does (must be new; no password stored); without a log-in nothing is written, and the
// refusal says where the mode is set. `nuovoId` gets the id. With `conImpostazioni` (the settings in
// the database) the user gets its settings (CopiaImpostazioniModello) in the same transaction.
esiti::Esito CreaUtente(int modalita, const QString &nome, const QString &password, int &nuovoId,
                        bool conImpostazioni = false);
// The new user gets a copy of user 0's settings, its "operatore" holding its own name.
bool CopiaImpostazioniModello(int nuovoId, const QString &nome);

// The logged-in user and the last administrator are never deleted nor lose the right.
esiti::Esito VerificaEliminazione(int id);
bool EliminaUtente(int id, bool impostazioniDaDb);
esiti::Esito RinominaUtente(int id, const QString &nomeAttuale, const QString &nuovo, bool *cambiato);
esiti::Esito CambiaPassword(int id, const QString &password, bool *cambiato);
// Toggles a right as the grid shows it ("1" becomes 0, anything else 1).
esiti::Esito InvertiPermesso(int id, const QString &colonna, const QString &cella);
bool ImpostaEnti(int id, const QString &enti);
// The logged-in user may manage users: no log-in in use, or the right held in the table now.
bool AmministratoreAttivo();

// The action log's filter; dates as the date picker writes them (dd/mm/yyyy).
struct FiltroLog {
    QString dataDa, dataA, utente, azione, lavorazione;
};
inline constexpr int LimiteRigheLog = 1000;
// Runs the filter; a refusal (no field, a result of LimiteRigheLog rows or more) comes back as the
// message to show, with `rs` empty.
esiti::Esito FiltraLog(const FiltroLog &f, MySql::Recordset &rs);
// "Verifica controlli": who put the check mark on a reading, as the answer box tells it.
esiti::Esito VerificaControllo(const QString &lavorazione, const QString &sequenza, QString &risposta);
// The actions the filter offers.
QStringList AzioniLog();

} // namespace letturisti
