#pragma once
// Tests: the statements sent to the database servers, counted and recorded, and one of them refused.
//
//     MySql::prova::Osservatore o;   // counts and records from here on, on every thread and connection
//     o.FallisciLa(3);               // the 3rd statement from now is refused by its server
//     ... the run ...
//     o.Inviate();                   // statements sent since `o` began (the refused one included)
//     o.Elenco();                    // each with its number, text, caller's contesto and place
//     o.Rifiutata();                 // the refused one (numero 0 while none was)
//
// Counted: every statement of the program's text on targets 0 to 4 and on their further connections
// (EseguiQuery, ApriRecordset, LeggiAvanti, the reads of the client library, the import's parallel
// writes and their blocks of bound rows, the export's block reads, the start, the mark and the COMMIT
// of a transaction, the shared claims, the console's query and the other statements sent straight to a
// connection). Not counted: what opens a connection (its session settings, the cluster's probes), the
// check of a link idle for a while and the renewal of a claim, which follow the clock rather than the
// run, and the inquiry after a COMMIT whose answer was lost.
//
// A refused statement is not sent: its server is sent "SIGNAL SQLSTATE '45000' ..." in its place, so
// that the server's own refusal (error 1644) takes the road of any statement the server refuses: its
// classification, its log lines, the doom of its open transaction, the messages, the run's mark.
// While no observer lives each statement costs one relaxed atomic read.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVector>
#include <atomic>
#include <functional>

namespace MySql::prova {

struct Istruzione {
    qint64 numero = 0; // 1: the first since the observer began
    QString testo;     // as its caller wrote it, with its "?" (never the values)
    QString contesto;  // the caller's contesto (MySql_Chiamata.h), else the path it took
    QString luogo;     // file:line of the program's call
    bool rifiutata = false;
    bool propria = false; // a read on the target's connection of its own (MySql_Diretta.h)
};

// One observer at a time (a second one is refused with an abort: a test's mistake).
class Osservatore {
public:
    Osservatore();
    ~Osservatore();
    Osservatore(const Osservatore &) = delete;
    Osservatore &operator=(const Osservatore &) = delete;

    // The k-th statement from now (1: the next one) is refused; 0 refuses none. One at a time: a
    // later call replaces an earlier one not reached yet.
    void FallisciLa(qint64 k);
    // `f` runs on the statement's thread as it is refused, before its caller hears of it.
    void AllaRifiutata(std::function<void()> f);
    qint64 Inviate() const;
    QVector<Istruzione> Elenco() const;
    Istruzione Rifiutata() const;
};

namespace detail {
inline std::atomic<bool> attivo{false};
QString invia(const QString &sql, const QString &testo, const char *via, bool propria = false);
bool rifiuta(const QString &testo, const char *via);
} // namespace detail

// What the server of a statement is sent: `sql` itself (its values put in), or the refusal in its
// place. `testo`: the statement as its caller wrote it; `via`: the path, when no caller named one.
inline QString Invia(const QString &sql, const QString &testo, const char *via)
{
    if (!detail::attivo.load(std::memory_order_relaxed))
        return sql;
    return detail::invia(sql, testo, via);
}
inline QString Invia(const QString &sql, const char *via)
{
    return Invia(sql, sql, via);
}
// The same for a read sent on the target's connection of its own (`propria`) or on the target's.
inline QString InviaLettura(const QString &sql, const QString &testo, const char *via, bool propria)
{
    if (!detail::attivo.load(std::memory_order_relaxed))
        return sql;
    return detail::invia(sql, testo, via, propria);
}

// For a statement not sent as text (prepared with bound values, arrays of rows, a COMMIT): true when
// it is refused, and then `errore` holds the refusal of its connection's server, to be taken as the
// statement's own failure.
bool RifiutaSu(const QSqlDatabase &db, const QString &testo, const char *via, QSqlError &errore);
inline bool Rifiuta(const QSqlDatabase &db, const QString &testo, const char *via, QSqlError &errore)
{
    return detail::attivo.load(std::memory_order_relaxed) && RifiutaSu(db, testo, via, errore);
}

// The statement of a refusal, for a connection that is not a QSqlDatabase (the client library's).
QString Rifiuto();

} // namespace MySql::prova
