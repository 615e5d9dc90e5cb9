#include "startup/main_prg_LoginWeb.h"

#include "platform/Http.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace main_prg {

QByteArray CorpoLoginRest(const QString &utente, const QString &password)
{
    // Members in the order the back end expects; the JSON writer escapes what JSON requires.
    QByteArray body = "{";
    auto str = [](const QString &v) {
        QByteArray j = QJsonDocument(QJsonObject{{"v", v}}).toJson(QJsonDocument::Compact);
        return j.mid(5, j.size() - 6); // the string literal of {"v":"..."}
    };
    body += "\"User\":" + str(utente) + ",";
    body += "\"Pass\":" + str(password) + ",";
    body += "\"Action\":\"login\",";
    body += "\"sede_id\":" + Fuzioni::NUM_DB(Sede_id).toUtf8();
    body += "}";
    return body;
}

QString LoginRest(const QString &utente, const QString &password)
{
    platform::HttpClient http(platform::Timeouts{15000, 30000, 30});
    const QStringList intestazioni = {"Content-Type: application/json", "Accept: application/json",
                                      "Authorization: " + TokenApi};
    const platform::HttpResult r =
        http.post(ftp_host + "api/legacy/ldap/zux", CorpoLoginRest(utente, password), "application/json", intestazioni);
    if (!r.ok) {
        ScriviLog("### Errore nel login web [ " + r.error + " ]");
        return {};
    }
    return r.text();
}

void NotificaLogger(bool riuscito, const QString &idUtente)
{
    if (Azienda != "U7U")
        return;
    const QString query =
        riuscito ? "id=" + platform::encodeQueryValue(idUtente) + "&login=success" : QString("id=errore&login=failed");
    platform::HttpClient http(platform::Timeouts{5000, 10000, 10});
    http.get(ftp_host + "/ZUX_5/logger.php?" + query); // the answer is not used
}

} // namespace main_prg
