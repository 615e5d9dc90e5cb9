#include "startup/main_prg_LoginWeb.h"

#include "shared/Fuzioni_Testo.h"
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

QString LoginRest(const QString &, const QString &)
{
    ScriviLog("### Login web non disponibile");
    return {};
}

void NotificaLogger(bool, const QString &) {}

} // namespace main_prg
