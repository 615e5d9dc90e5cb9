#include "startup/MySql_Prova.h"

#include "startup/MySql_Chiamata.h"

#include <QSqlQuery>
#include <cstdlib>
#include <mutex>

namespace MySql::prova {

namespace {

struct Stato {
    std::mutex m;
    qint64 inviate = 0;
    qint64 daRifiutare = 0; // the number of the statement to refuse, 0 none
    QVector<Istruzione> elenco;
    Istruzione rifiutata;
};

Stato &stato()
{
    static Stato s;
    return s;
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
    Stato &s = stato();
    std::lock_guard l(s.m);
    i.numero = ++s.inviate;
    i.rifiutata = i.numero == s.daRifiutare;
    if (i.rifiutata) {
        s.daRifiutare = 0;
        s.rifiutata = i;
    }
    s.elenco << i;
    return i.rifiutata;
}

} // namespace

Osservatore::Osservatore()
{
    if (detail::attivo.exchange(true))
        std::abort();
    Stato &s = stato();
    std::lock_guard l(s.m);
    s.inviate = 0;
    s.daRifiutare = 0;
    s.elenco.clear();
    s.rifiutata = {};
}

Osservatore::~Osservatore()
{
    detail::attivo.store(false);
}

void Osservatore::FallisciLa(qint64 k)
{
    Stato &s = stato();
    std::lock_guard l(s.m);
    s.daRifiutare = k > 0 ? s.inviate + k : 0;
}

qint64 Osservatore::Inviate() const
{
    Stato &s = stato();
    std::lock_guard l(s.m);
    return s.inviate;
}

QVector<Istruzione> Osservatore::Elenco() const
{
    Stato &s = stato();
    std::lock_guard l(s.m);
    return s.elenco;
}

Istruzione Osservatore::Rifiutata() const
{
    Stato &s = stato();
    std::lock_guard l(s.m);
    return s.rifiutata;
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
    QSqlQuery q(db);
    if (q.exec(Rifiuto()))
        errore = QSqlError(QString(), QStringLiteral("istruzione rifiutata dalla prova"), QSqlError::StatementError,
                           QStringLiteral("1644"));
    else
        errore = q.lastError();
    return true;
}

} // namespace MySql::prova
