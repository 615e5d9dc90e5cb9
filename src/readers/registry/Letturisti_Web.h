#pragma once
// The peers of the reader window outside the program: the web back end that creates a reader's web
// user, and the push service that delivers messages to the readers' devices. Every request has time
// limits and is judged on its status and its body. No token, password, PIN or key is ever logged.

#include "platform/Transfer.h"

#include <QByteArray>
#include <QString>

namespace letturisti {

// The UTF-8 bytes of a text, no terminating zero: the body of every JSON request.
QByteArray Utf8BytesFromString(const QString &testo);
// A text as a JSON string: quotes, backslashes and control characters escaped.
QString StringaJson(const QString &testo);

// Time limits of one request to a peer (settings timeout_connessione_ms, timeout_pagina_ms).
platform::Timeouts TempiRichiesta();
// True when the address is https, or http to this machine (tests, a local back end).
bool IndirizzoProtetto(const QString &indirizzo);

// The body that creates a web user, in the layout the back end expects.
QByteArray CorpoUtenteWeb(const QString &username, const QString &password, int sede);

struct RispostaUtenteWeb {
    enum Esito { Creato, Rifiutato, Errore } esito = Errore;
    int id = 0;        // the web user's id when Creato
    QString dettaglio; // for the log: status or transfer error, never the body sent
};
// POSTs the new user to `base` + "api/legacy/user" with the API token; the answer is the new id.
RispostaUtenteWeb CreaUtenteWeb(const QString &base, const QString &token, const QString &username,
                                const QString &password, int sede);

// Push: the message to one device's registration token as the service's v1 interface takes it
// (every data value a string).
QByteArray CorpoPush(const QString &tokenDispositivo, qint64 idMessaggio, const QString &titolo, const QString &testo);

// The push service as the installation configures it: the send endpoint (PARAMETRI/endpoint_push)
// and the service-account key file (installation secret), from which an access token is made.
class InvioPush {
public:
    InvioPush();
    // False with `errore` set when the installation has no usable key or no endpoint.
    bool Pronto(QString *errore) const;
    // Sends one message; true only for a 2xx answer that names the message sent.
    bool Invia(const QString &tokenDispositivo, qint64 idMessaggio, const QString &titolo, const QString &testo);

    // For tests and the settings: where the key file and endpoint come from.
    QString endpoint;
    QString fileChiave;

private:
    bool accesso(QString &token);
    QString tokenAccesso_;
    qint64 scadenza_ = 0;
};

} // namespace letturisti
