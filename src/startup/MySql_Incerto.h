#pragma once
// A COMMIT whose answer was lost (the link broke once it was sent) may have been performed by the
// server or not. What the transaction itself wrote tells: read on a new link once the old session has
// left the server (it may still be in the middle of that COMMIT), it is final.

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
bool InTransazione(int target, const std::function<bool()> &corpo, const Accertamento &accertamento);

// The last commit of the target lost its answer and nothing could tell whether the server performed
// it (no accertamento, or the server away): what it wrote may be there or not, and only a later look
// can say (the callers' marks and journals).
bool CommitIncerto(int target);

// The session of the target's link as its server names it (node and connection id), read once per
// link, when a transaction begins on it.
void RicordaSessione(int target);
// The target connected again, its old session gone from the server, then `accertamento` asked:
// nullopt without one, or when the server does not answer.
std::optional<bool> AccertaCommit(int target, const Accertamento &accertamento);
// How long the old session is awaited.
inline int AttesaSessioneMs = 30000;

} // namespace MySql
