#include "readers/registry/Letturisti_Web.h"

#include "platform/Http.h"
#include "platform/Jwt.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/Installazione.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace letturisti {

namespace {

QString parametro(const QString &chiave, const QString &predefinito)
{
    const QString v =
        Fuzioni::Trim(main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", chiave, predefinito));
    return v.isEmpty() ? predefinito : v;
}

int millisecondi(const QString &chiave, int predefinito)
{
    bool ok = false;
    const int v = parametro(chiave, QString::number(predefinito)).toInt(&ok);
    return ok && v > 0 ? v : predefinito;
}

// The answer's status for the log: never its body, which may echo what was sent.
QString esitoPerLog(const platform::HttpResult &r)
{
    return r.status > 0 ? "HTTP " + QString::number(r.status) : r.error;
}

const QString ScopoPush = QStringLiteral("https://www.googleapis.com/auth/firebase.messaging");

} // namespace

QByteArray Utf8BytesFromString(const QString &testo)
{
    return testo.toUtf8();
}

QString StringaJson(const QString &testo)
{
    QString s = QStringLiteral("\"");
    for (const QChar c : testo) {
        switch (c.unicode()) {
        case '"':
            s += QStringLiteral("\\\"");
            break;
        case '\\':
            s += QStringLiteral("\\\\");
            break;
        case '\n':
            s += QStringLiteral("\\n");
            break;
        case '\r':
            s += QStringLiteral("\\r");
            break;
        case '\t':
            s += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                s += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                s += c;
        }
    }
    return s + QLatin1Char('"');
}

platform::Timeouts TempiRichiesta()
{
    return {millisecondi("timeout_connessione_ms", 15000), millisecondi("timeout_pagina_ms", 60000), 0};
}

bool IndirizzoProtetto(const QString &indirizzo)
{
    const QUrl u(indirizzo.trimmed());
    if (u.scheme().compare("https", Qt::CaseInsensitive) == 0)
        return true;
    const QString host = u.host().toLower();
    return u.scheme().compare("http", Qt::CaseInsensitive) == 0 &&
           (host == "127.0.0.1" || host == "localhost" || host == "::1");
}

QByteArray CorpoUtenteWeb(const QString &username, const QString &password, int sede)
{
    const QString testo = "{\"username\": " + StringaJson(username) + ",\"password\": " + StringaJson(password) +
                          ",\"sede_id\": " + QString::number(sede) + " }";
    return Utf8BytesFromString(testo);
}

RispostaUtenteWeb CreaUtenteWeb(const QString &base, const QString &token, const QString &username,
                                const QString &password, int sede)
{
    RispostaUtenteWeb esito;
    platform::HttpClient http(TempiRichiesta());
    const platform::HttpResult r =
        http.post(base + "api/legacy/user", CorpoUtenteWeb(username, password, sede), "application/json",
                  {"Accept: application/json", "Authorization: " + token});
    esito.dettaglio = esitoPerLog(r);
    if (!r.ok)
        return esito;
    bool numero = false;
    const qlonglong id = r.text().trimmed().toLongLong(&numero);
    if (!numero || id > 2147483647LL)
        return esito;
    if (id <= 0) {
        esito.esito = RispostaUtenteWeb::Rifiutato;
        return esito;
    }
    esito.esito = RispostaUtenteWeb::Creato;
    esito.id = int(id);
    return esito;
}

QByteArray CorpoPush(const QString &tokenDispositivo, qint64 idMessaggio, const QString &titolo, const QString &testo)
{
    QJsonObject dati{{"id", QString::number(idMessaggio)}, {"title", titolo}, {"body", testo}, {"type", "message"}};
    QJsonObject messaggio{{"token", tokenDispositivo}, {"data", dati}};
    return QJsonDocument(QJsonObject{{"message", messaggio}}).toJson(QJsonDocument::Compact);
}

InvioPush::InvioPush()
{
    fileChiave = main_prg::ValoreInstallazione("push", "chiave_server_push");
    endpoint = parametro("endpoint_push", {});
}

namespace {

struct ChiaveServizio {
    QString email, progetto, indirizzoToken;
    QByteArray chiavePrivata;
};

bool leggiChiave(const QString &percorso, ChiaveServizio &k, QString *errore)
{
    auto rifiuta = [&](const QString &motivo) {
        if (errore)
            *errore = motivo;
        return false;
    };
    if (percorso.trimmed().isEmpty())
        return rifiuta("Nessuna chiave del servizio di notifica configurata");
    QFile f(percorso);
    const QFileInfo info(percorso);
    // A key others can read is no secret any more: refuse it rather than use it.
    if (info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther))
        return rifiuta("La chiave del servizio di notifica è leggibile da altri utenti");
    if (!f.open(QIODevice::ReadOnly))
        return rifiuta("Chiave del servizio di notifica non leggibile");
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    k.email = o.value("client_email").toString();
    k.progetto = o.value("project_id").toString();
    k.indirizzoToken = o.value("token_uri").toString();
    k.chiavePrivata = o.value("private_key").toString().toUtf8();
    if (k.email.isEmpty() || k.indirizzoToken.isEmpty() || k.chiavePrivata.isEmpty())
        return rifiuta("Chiave del servizio di notifica incompleta");
    return true;
}

} // namespace

bool InvioPush::Pronto(QString *errore) const
{
    ChiaveServizio k;
    if (!leggiChiave(fileChiave, k, errore))
        return false;
    if (endpoint.isEmpty() && k.progetto.isEmpty()) {
        if (errore)
            *errore = "Indirizzo del servizio di notifica mancante";
        return false;
    }
    return true;
}

bool InvioPush::accesso(QString &token)
{
    const qint64 adesso = QDateTime::currentSecsSinceEpoch();
    if (!tokenAccesso_.isEmpty() && adesso < scadenza_ - 60) {
        token = tokenAccesso_;
        return true;
    }
    ChiaveServizio k;
    QString errore;
    if (!leggiChiave(fileChiave, k, &errore)) {
        main_prg::ScriviLog("### Errore notifiche push: " + errore);
        return false;
    }
    const QJsonObject richiesta{
        {"iss", k.email}, {"scope", ScopoPush}, {"aud", k.indirizzoToken}, {"iat", adesso}, {"exp", adesso + 3600}};
    const QByteArray jwt =
        platform::signJwtRs256(R"({"alg":"RS256","typ":"JWT"})",
                               QJsonDocument(richiesta).toJson(QJsonDocument::Compact), k.chiavePrivata, &errore);
    if (jwt.isEmpty()) {
        main_prg::ScriviLog("### Errore notifiche push: " + errore);
        return false;
    }
    platform::HttpClient http(TempiRichiesta());
    const platform::HttpResult r =
        http.postForm(k.indirizzoToken, {{"grant_type", "urn:ietf:params:oauth:grant-type:jwt-bearer"},
                                         {"assertion", QString::fromLatin1(jwt)}});
    const QJsonObject o = QJsonDocument::fromJson(r.body).object();
    if (!r.ok || o.value("access_token").toString().isEmpty()) {
        main_prg::ScriviLog("### Errore notifiche push: accesso rifiutato (" + esitoPerLog(r) + ")");
        return false;
    }
    tokenAccesso_ = o.value("access_token").toString();
    scadenza_ = adesso + qMax(120, o.value("expires_in").toInt(3600));
    if (endpoint.isEmpty())
        endpoint = "https://fcm.googleapis.com/v1/projects/" + k.progetto + "/messages:send";
    token = tokenAccesso_;
    return true;
}

bool InvioPush::Invia(const QString &tokenDispositivo, qint64 idMessaggio, const QString &titolo, const QString &testo)
{
    QString token;
    if (!accesso(token))
        return false;
    platform::HttpClient http(TempiRichiesta());
    const platform::HttpResult r = http.post(endpoint, CorpoPush(tokenDispositivo, idMessaggio, titolo, testo),
                                             "application/json", {"Authorization: Bearer " + token});
    const bool consegnato = r.ok && !QJsonDocument::fromJson(r.body).object().value("name").toString().isEmpty();
    if (!consegnato)
        main_prg::ScriviLog("Notifica push del messaggio " + QString::number(idMessaggio) + " non accettata (" +
                            esitoPerLog(r) + ")");
    return consegnato;
}

} // namespace letturisti
