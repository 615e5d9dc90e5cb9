#pragma once
// The anomalous-consumption notices of ACQUE_GAMBRUZI_2020: the readings of the open work order above
// the client's maximum, marked by the office and told by e-mail, become notices still to be sent (once
// per reading and branch), and on request the firm's notice server is asked to send them.

#include "shared/windows/Esito.h"

#include <QDate>
#include <QString>
#include <functional>

namespace consumi_anomali {

struct Ambiente {
    QString azienda;  // `nome_ditta`
    QString sedeNome; // `nome_sede`
    QString sedeId;   // the branch the server sends for
    QDate oggi;
};
Ambiente AmbienteCorrente();

struct EsitoCarico : esiti::Esito {
    int inseriti = 0;
};
// The new notice rows of the work order (`progressivo`), in one statement.
EsitoCarico CaricaAvvisi(const QString &numeroLavorazione, const Ambiente &a);
// "Sono state inserite N ..." or "Non sono state trovate ...".
QString TestoCarico(int inseriti);

// A page of the notices service under its base address; empty when no base is set.
QString IndirizzoPagina(const QString &base, const QString &pagina);
// The server's sending page for the branch; empty when no server is set.
QString IndirizzoLancio(const QString &base, const QString &sedeId);

// What the server answered, its lines joined by ",  ". A failed call (no answer, a time-out, an
// error status) is a failure of its own, never read as the server's answer.
struct EsitoLancio {
    bool chiamata = false; // the server answered
    bool riuscito = false; // ... and its answer holds no "Errore"
    QString risposta;
    QString errore; // of the call
};
using LettorePagina = std::function<bool(const QString &indirizzo, QString &corpo, QString &errore)>;
EsitoLancio LanciaAvvisi(const QString &indirizzo, const LettorePagina &pagina);
LettorePagina PaginaWeb();
// Calls the sending page and tells the user (and the logs) what it answered; `lavorazione` is the
// work order of the user's log.
void LanciaEComunica(const QString &indirizzo, const QString &lavorazione, const LettorePagina &pagina = PaginaWeb());

// The console's command: no on an error, yes otherwise.
bool CaricaConsumiAnomali();

} // namespace consumi_anomali
