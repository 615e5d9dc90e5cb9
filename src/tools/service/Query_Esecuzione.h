#pragma once
// The SQL console's statement run on a connection of its own to the branch database, opened by the
// thread that runs it: a read-only transaction, big selects allowed and a time limit on that
// connection only. The statement is sent once, as typed; the shared connections never see it.

#include "tools/service/Query_Funzioni.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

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

// Whether a value reads as a number: apart from blanks at either end, digits with an optional sign
// and one optional decimal separator ("," or "."); the empty text does not.
bool LeggeComeNumero(const QString &valore);
// The columns of rows (from `daRiga` on: a first row of names is left out) in which at least one value
// reads as a number: the grid shows them as numbers, and a workbook writes their numbers as numbers
// (a code with leading zeros stays a text).
QSet<int> ColonneNumeriche(const QList<QStringList> &righe, qsizetype daRiga = 0);

// The console's limits as this workstation's settings give them.
OpzioniQuery OpzioniQueryImpostate();
// Once in a user's session, a line of the log for every user when the console runs on the program's
// main account, which may change data and (with the FILE privilege) write files on the server.
void AvvisaAccountPrincipale(const OpzioniQuery &opzioni);

// The stop of one run of a statement, asked from any thread ("Interrompi", the window closed). The
// statement is ended on the server by a KILL QUERY of its connection sent from another connection of
// the console's, as it is at the time limit: the server's own limit depends on the session it
// applies to, the KILL reaches any statement the server can stop. Asked before the statement was
// sent, it is not sent.
class FermoQuery {
public:
    void ferma();
    bool fermata() const;

private:
    friend class GuardiaQuery;
    mutable std::mutex m_;
    std::condition_variable cv_;
    bool fermata_ = false;
    bool finita_ = false;
};

// Runs `sql` in the calling thread. `ogniRiga` (when set) receives the column names, then every row,
// also those past the limit; `fermo` (when set) stops it.
RisultatoQuery EseguiQueryLettura(const QString &sql, const OpzioniQuery &opzioni,
                                  const std::function<void(const QStringList &)> &ogniRiga = {},
                                  FermoQuery *fermo = nullptr);

// Runs each statement in turn on one connection of the console's, opened as EseguiQueryLettura opens
// its own: what a statement typed in the console would get.
QVector<RisultatoQuery> EseguiQueryInSequenza(const QStringList &sql, const OpzioniQuery &opzioni);

// The declared lengths of the columns the console's account sees (Query_Funzioni.h), read on a
// connection of the console's; `letti` false when the read fails.
LunghezzeColonne LeggiLunghezzeColonne(const OpzioniQuery &opzioni);

} // namespace servizio
