#pragma once
// A trigger of the test's own database, dropped when it goes out of scope (also when the test
// stops early): the way to make one statement of a run fail, or to change a row between two.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace zt {

class TriggerDiProva {
public:
    // `definizione` follows "create trigger <nome> ": "before update on letture for each row ...".
    TriggerDiProva(QSqlDatabase db, const QString &nome, const QString &definizione) : db_(db), nome_(nome)
    {
        QSqlQuery q(db_);
        EXPECT_TRUE(q.exec("create trigger " + nome_ + ' ' + definizione)) << q.lastError().text().toStdString();
    }
    ~TriggerDiProva() { QSqlQuery(db_).exec("drop trigger if exists " + nome_); }
    TriggerDiProva(const TriggerDiProva &) = delete;
    TriggerDiProva &operator=(const TriggerDiProva &) = delete;

    // The definition of a trigger that fails every `evento` ("insert", "update") on `tabella`.
    static QString Rifiuta(const QString &evento, const QString &tabella)
    {
        return "before " + evento + " on " + tabella +
               " for each row signal sqlstate '45000' set message_text='rifiutato dalla prova'";
    }

private:
    QSqlDatabase db_;
    QString nome_;
};

} // namespace zt
