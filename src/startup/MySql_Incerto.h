#pragma once
// A COMMIT whose answer was lost (the link broke once it was sent) may have been performed by the
// server or not. What the transaction itself wrote tells: read on a new link once the old session has
// left the server (it may still be in the middle of that COMMIT), it is final; read on another cluster
// node before that, only the work found there is.

#include "startup/MySql.h"

#include <functional>
#include <optional>

namespace MySql {

// Reads what the caller's transaction wrote, after such a COMMIT: true when the work is there, false
// when it is not, nullopt when it cannot tell.
using Accertamento = std::function<std::optional<bool>()>;

// While it lives, a commit of the target's transaction whose answer is lost is settled by
// `accertamento`: Transazione::Commit() is true when it finds the work done.
class AccertamentoDelCommit {
public:
    AccertamentoDelCommit(int target, Accertamento accertamento);
    ~AccertamentoDelCommit();
    AccertamentoDelCommit(const AccertamentoDelCommit &) = delete;
    AccertamentoDelCommit &operator=(const AccertamentoDelCommit &) = delete;

private:
    int target_;
    Accertamento prima_;
};

// InTransazione whose commit, when its answer is lost, is settled by `accertamento`.
[[nodiscard]] bool InTransazione(int target, const std::function<bool()> &corpo, const Accertamento &accertamento);

// The last commit of the target lost its answer and nothing could tell whether the server performed
// it (no accertamento, or the server away): what it wrote may be there or not, and only a later look
// can say (the callers' marks and journals).
bool CommitIncerto(int target);
// The last commit of the target lost its answer, and the server, asked again, had not performed it:
// nothing of the transaction stands. The driver's text of the lost link is in UltimoErrore and the
// log; the operator is told what happened in the program's words (CommitNonRegistrato).
bool CommitPersoNonEseguito(int target);
// That, for the operator: "il collegamento con il server del database si è interrotto durante la
// conferma " + `cosa` (what was being confirmed: "della spedizione del file …") + " e, ricollegato, il
// programma ha trovato che il server non l'ha registrata".
QString CommitNonRegistrato(const QString &cosa);

// The session of the target's link as its server names it (node and connection id), read once per
// link, when a transaction begins on it.
void RicordaSessione(int target);
// The target connected again, then `accertamento` asked, its reads seeing what the cluster certified
// (LettureCausali): nullopt without one, or when the server does not answer. The work not there is
// "not done" only once the old session is known gone: on its node, which the new link reaches too or
// one of its own does, or with its node gone from the cluster; until then it is nullopt.
std::optional<bool> AccertaCommit(int target, const Accertamento &accertamento);
// How long the old session is awaited.
inline int AttesaSessioneMs = 30000;

// While it lives, the reads of the target's link wait until its cluster node has applied what the
// cluster certified before them (a node applies the other nodes' transactions a moment after their
// COMMIT was answered). Nothing changes on a server that is no cluster node.
class LettureCausali {
public:
    explicit LettureCausali(int target);
    ~LettureCausali();
    LettureCausali(const LettureCausali &) = delete;
    LettureCausali &operator=(const LettureCausali &) = delete;

private:
    int target_;
    QString connessione_; // the link whose session was changed
    int prima_ = 0;
};

} // namespace MySql
