#pragma once
// The SQL console's statement run on a connection of its own to the branch database, opened by the
// thread that runs it: a read-only transaction, big selects allowed and a time limit on that
// connection only. The statement is sent once, as typed; the shared connections never see it.

#include <QString>
#include <QStringList>
#include <QVector>
#include <atomic>
#include <functional>

namespace servizio {

struct OpzioniQuery {
    int limiteRighe = 100000; // the rows kept for the grid; the others are only counted
    // The memory the rows kept for the grid may take, in bytes (Query_Esecuzione.cpp, pesoRiga); the
    // rows past it are only counted: a few rows of long texts fill the memory as surely as many rows.
    qint64 limiteByte = 128 * 1024 * 1024;
    int tempoMassimoS = 300; // the server ends a statement that runs longer
    // An account of the console's own (installation file, section "query"); empty: the program's.
    QString utente, password;
};

struct RisultatoQuery {
    bool ok = false;
    QString errore;
    QStringList colonne;
    QVector<QStringList> righe; // at most limiteRighe, and limiteByte of texts; Null as the empty text
    qint64 totale = 0;          // every row of the result
    bool oltreByte = false;     // the rows kept stop at limiteByte, not at limiteRighe
};
// What the grid says of a result: how many rows, and when it shows fewer, which limit cut them.
QString RigheMostrate(const RisultatoQuery &r, const OpzioniQuery &o);

// The console's limits as this workstation's settings give them.
OpzioniQuery OpzioniQueryImpostate();
// Once in a user's session, a line of the log for every user when the console runs on the program's
// main account, which may change data and (with the FILE privilege) write files on the server.
void AvvisaAccountPrincipale(const OpzioniQuery &opzioni);

// Runs `sql` in the calling thread. `ogniRiga` (when set) receives the column names, then every row,
// also those past the limit; `connessione` holds the server's id of the connection while the
// statement runs, 0 after.
RisultatoQuery EseguiQueryLettura(const QString &sql, const OpzioniQuery &opzioni,
                                  const std::function<void(const QStringList &)> &ogniRiga = {},
                                  std::atomic<qint64> *connessione = nullptr);

// Runs each statement in turn on one connection of the console's, opened as EseguiQueryLettura opens
// its own: what a statement typed in the console would get.
QVector<RisultatoQuery> EseguiQueryInSequenza(const QStringList &sql, const OpzioniQuery &opzioni);

// Ends the statement running on the console's connection `id`, from the branch's shared connection.
bool InterrompiQuery(qint64 id);

} // namespace servizio
