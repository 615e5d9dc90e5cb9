#include "export/run/Presa_Spedizione.h"

#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace esportazione {

namespace {

std::atomic<int> connessioni{0};

// The workstation that holds a named lock, as the server knows it ("" when it cannot say).
QString detentore(QSqlDatabase &db, const QString &nome)
{
    QSqlQuery q(db);
    if (!q.exec("select p.host from information_schema.processlist p where p.id = is_used_lock(" +
                MySql::Letterale(nome) + ")") ||
        !q.next())
        return {};
    const QString host = q.value(0).toString();
    return host.left(host.lastIndexOf(':') > 0 ? host.lastIndexOf(':') : host.size());
}

} // namespace

QString PresaSpedizione::NomePerFile(qint64 idFile)
{
    // A lock's name is the server's, not the database's: the database is part of it, hashed to fit.
    const QByteArray db =
        QCryptographicHash::hash(MySql::NomeDatabase(1).toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return "zux_spedizione_" + QString::fromLatin1(db) + "_" + QString::number(idFile);
}

PresaSpedizione::Esito PresaSpedizione::Prendi(qint64 idFile, QString &errore)
{
    return PrendiNome(NomePerFile(idFile), errore);
}

PresaSpedizione::Esito PresaSpedizione::PrendiNome(const QString &nome, QString &errore)
{
    Lascia();
    const QString connessione = "zux_presa_spedizione_" + QString::number(++connessioni);
    if (!MySql::ConnettiAParte(1, connessione, errore)) {
        QSqlDatabase::removeDatabase(connessione);
        return Esito::Guasto;
    }
    Esito esito = Esito::Guasto;
    {
        QSqlDatabase db = QSqlDatabase::database(connessione, false);
        QSqlQuery q(db);
        // The statement's text, not a bound value: the driver's binding would add a NUL to the name.
        if (!q.exec("select get_lock(" + MySql::Letterale(nome) + ", 0)") || !q.next() || q.value(0).isNull()) {
            errore = "[" + q.lastError().nativeErrorCode() + "] " + q.lastError().text();
        } else if (q.value(0).toInt() == 1) {
            esito = Esito::Presa;
        } else {
            esito = Esito::Altrui;
            errore = detentore(db, nome);
        }
        if (esito != Esito::Presa)
            db.close();
    }
    if (esito != Esito::Presa) {
        QSqlDatabase::removeDatabase(connessione);
        return esito;
    }
    nome_ = nome;
    connessione_ = connessione;
    return esito;
}

void PresaSpedizione::Lascia()
{
    if (nome_.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connessione_, false);
        QSqlQuery q(db);
        if (!q.exec("select release_lock(" + MySql::Letterale(nome_) + ")"))
            main_prg::ScriviLog("### Errore nel lasciare la presa di spedizione " + nome_ + " [ " +
                                q.lastError().text() + " ]");
        db.close(); // closing the connection lets the lock go in any case
    }
    QSqlDatabase::removeDatabase(connessione_);
    nome_.clear();
    connessione_.clear();
}

} // namespace esportazione
