#pragma once
// Another workstation's transaction, on a link of its own in a thread of its own: it runs `prima`,
// tells that it holds their rows, waits `pausaMs`, runs `dopo` and commits. A test starts it where
// the program holds rows of its own, so that the two meet.

#include "platform/Odbc.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <atomic>

namespace zt {

class AltraTransazione : public QThread {
public:
    AltraTransazione(platform::odbc::Params p, QStringList prima, QStringList dopo, int pausaMs = 0)
        : p_(std::move(p)), prima_(std::move(prima)), dopo_(std::move(dopo)), pausaMs_(pausaMs)
    {}
    ~AltraTransazione() override { wait(); }

    // Starts it and returns once it holds the rows of `prima`, or has ended without.
    void AvviaEAttendi()
    {
        start();
        while (!presi && !isFinished())
            QThread::msleep(20);
    }

    std::atomic<bool> presi = false;
    bool finita = false; // all of it ran and was committed
    QString errore;

protected:
    void run() override
    {
        static std::atomic<int> contatore{0};
        const QString nome = "zt_altra_transazione_" + QString::number(++contatore);
        if (platform::odbc::open(nome, p_, &errore)) {
            QSqlDatabase db = QSqlDatabase::database(nome);
            QSqlQuery q(db);
            const auto tutte = [&](const QStringList &istruzioni) {
                for (const QString &i : istruzioni)
                    if (!q.exec(i))
                        return false;
                return true;
            };
            db.transaction();
            presi = tutte(prima_);
            QThread::msleep(pausaMs_);
            finita = presi && tutte(dopo_) && db.commit();
            if (!finita)
                errore = q.lastError().text();
        }
        QSqlDatabase::removeDatabase(nome);
    }

private:
    platform::odbc::Params p_;
    QStringList prima_, dopo_;
    int pausaMs_;
};

} // namespace zt
