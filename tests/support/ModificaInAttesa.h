#pragma once
// Another workstation's change of the definition of `letture` (its comment) left waiting for the
// run's transaction: tried again until one waits, since one tried before that transaction holds the
// table goes through at once. Called on a thread of the run while its transaction is open.

#include "support/AltraTransazione.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <memory>

namespace zt {

// The change, waiting (`inAttesa`) or ended after 60 s without having waited.
inline std::unique_ptr<AltraTransazione> ModificaInAttesa(const platform::odbc::Params &p, bool &inAttesa)
{
    const QString nome = QStringLiteral("zt_guarda_attese");
    std::unique_ptr<AltraTransazione> modifica;
    inAttesa = false;
    {
        QString errore;
        if (!platform::odbc::open(nome, p, &errore))
            return modifica;
        QSqlQuery q(QSqlDatabase::database(nome));
        QElapsedTimer t;
        t.start();
        while (!inAttesa && t.elapsed() < 60000) {
            modifica = std::make_unique<AltraTransazione>(
                p, QStringList{"set session lock_wait_timeout=60", "alter table letture comment='cambiata'"},
                QStringList{});
            modifica->start();
            for (int k = 0; k < 20 && !inAttesa && !modifica->isFinished(); ++k) {
                QThread::msleep(50);
                inAttesa = q.exec("select count(*) from information_schema.processlist where state like "
                                  "'Waiting for table metadata lock' and info like 'alter table letture%'") &&
                           q.next() && q.value(0).toInt() > 0;
            }
            if (!inAttesa)
                modifica->wait();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return modifica;
}

// The change let through once the run ended: finished without error, the table's comment its own.
inline void ModificaPassata(const std::unique_ptr<AltraTransazione> &modifica, QSqlDatabase db)
{
    ASSERT_TRUE(modifica);
    modifica->wait();
    EXPECT_TRUE(modifica->finita) << modifica->errore.toStdString();
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("select table_comment from information_schema.tables where table_schema=database() and "
                       "table_name='letture'") &&
                q.next())
        << q.lastError().text().toStdString();
    EXPECT_EQ(q.value(0).toString(), "cambiata");
}

} // namespace zt
