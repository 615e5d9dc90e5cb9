#pragma once
// A console account of the test server that may hold at most a few connections at a time, with
// SELECT on one database: once they are all taken, the KILL of its statement finds none left.

#include "support/TestDb.h"

#include <QCoreApplication>
#include <QString>
#include <utility>

namespace zt {

class AccountLimitato {
public:
    AccountLimitato(const QString &prefisso, QString password, const QString &database, int connessioni)
        : nome_(prefisso + "_" + QString::number(QCoreApplication::applicationPid())), password_(std::move(password))
    {
        creato_ = runSqlScript({}, QString("drop user if exists '%1'@'%'; create user '%1'@'%' identified by '%2' "
                                           "with max_user_connections %3; grant select on `%4`.* to '%1'@'%';")
                                       .arg(nome_, password_, QString::number(connessioni), database));
    }
    ~AccountLimitato() { (void)runSqlScript({}, QString("drop user if exists '%1'@'%';").arg(nome_)); }
    AccountLimitato(const AccountLimitato &) = delete;
    AccountLimitato &operator=(const AccountLimitato &) = delete;

    bool creato() const { return creato_; }
    const QString &nome() const { return nome_; }
    const QString &password() const { return password_; }

private:
    QString nome_, password_;
    bool creato_ = false;
};

} // namespace zt
