#pragma once
// A service-account key of the push service made for a test: a fresh RSA key, its token address
// `indirizzoToken`, written as `account.json` in `cartella` and readable by its owner only.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

namespace zt {

inline QString ChiaveDelServizioPush(const QString &cartella, const QString &indirizzoToken)
{
    const QString pem = cartella + "/k.pem";
    QProcess p;
    p.start("openssl", {"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", pem});
    EXPECT_TRUE(p.waitForFinished(30000));
    QFile f(pem);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject o{{"client_email", "zux@progetto.iam"},
                        {"project_id", "progetto"},
                        {"token_uri", indirizzoToken},
                        {"private_key", QString::fromLatin1(f.readAll())}};
    const QString json = cartella + "/account.json";
    QFile a(json);
    EXPECT_TRUE(a.open(QIODevice::WriteOnly));
    a.write(QJsonDocument(o).toJson());
    a.close();
    a.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return json;
}

} // namespace zt
