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
    int tempoMassimoS = 300;  // the server ends a statement that runs longer
    // An account of the console's own (installation file, section "query"); empty: the program's.
    QString utente, password;
};

struct RisultatoQuery {
    bool ok = false;
    QString errore;
    QStringList colonne;
    QVector<QStringList> righe; // at most limiteRighe, Null as the empty text
    qint64 totale = 0;          // every row of the result
};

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

// Ends the statement running on the console's connection `id`, from the branch's shared connection.
bool InterrompiQuery(qint64 id);

} // namespace servizio
