/*
 * Counts the statements about to be sent and swaps the chosen one for SQL that makes the server
 * raise an error. Statements sent as text pass through invia, which returns what to send; the
 * others through RifiutaSu, which sends the refusal itself and hands back the error. Both record
 * through conta into one process-wide registro, which the observer's methods set up and read.
 */
#include "startup/MySql_Prova.h"

#include "platform/ProbeRecord.h"
#include "startup/MySql_Chiamata.h"

#include <QSqlQuery>
#include <cstdlib>

namespace MySql::prova {

namespace {

platform::ProbeRecord<Istruzione, &Istruzione::numero, &Istruzione::rifiutata> &registro()
{
    static platform::ProbeRecord<Istruzione, &Istruzione::numero, &Istruzione::rifiutata> r;
    return r;
}

// Counts a statement; true when it is the one to refuse.
bool conta(const QString &testo, const char *via, bool propria = false)
{
    Istruzione i;
    i.testo = testo;
    i.propria = propria;
    i.contesto = Chiamata::Contesto();
    if (i.contesto.isEmpty())
        i.contesto = QString::fromLatin1(via);
    i.luogo = Chiamata::Luogo();
    return registro().add(i);
}

} // namespace

Osservatore::Osservatore()
{
    if (detail::attivo.exchange(true))
        std::abort();
    registro().reset();
}

Osservatore::~Osservatore()
{
    // Only the flag drops: the record is not emptied until the next observer's constructor resets
    // it.
    detail::attivo.store(false);
}

void Osservatore::FallisciLa(qint64 k)
{
    registro().failAt(k);
}

void Osservatore::AllaRifiutata(std::function<void()> f)
{
    registro().setAtFailure(std::move(f));
}

qint64 Osservatore::Inviate() const
{
    return registro().count();
}

QVector<Istruzione> Osservatore::Elenco() const
{
    return registro().events();
}

Istruzione Osservatore::Rifiutata() const
{
    return registro().failed();
}

QString Rifiuto()
{
    // Error 1644 of SQLSTATE 45000: a refusal of the server that no retry takes for a lost link or
    // a conflict.
    return QStringLiteral("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'istruzione rifiutata dalla prova'");
}

namespace detail {

QString invia(const QString &sql, const QString &testo, const char *via, bool propria)
{
    // Each call counts, so a statement passes here once per send and a retry takes a new number.
    return conta(testo, via, propria) ? Rifiuto() : sql;
}

bool rifiuta(const QString &testo, const char *via)
{
    return conta(testo, via);
}

} // namespace detail

bool RifiutaSu(const QSqlDatabase &db, const QString &testo, const char *via, QSqlError &errore)
{
    if (!detail::rifiuta(testo, via))
        return false;
    // Run on the statement's own connection, so the error is its server's; if the SIGNAL succeeds,
    // error 1644 is built by hand, as true must come with an error.
    QSqlQuery q(db);
    if (q.exec(Rifiuto()))
        errore = QSqlError(QString(), QStringLiteral("istruzione rifiutata dalla prova"), QSqlError::StatementError,
                           QStringLiteral("1644"));
    else
        errore = q.lastError();
    return true;
}

} // namespace MySql::prova
