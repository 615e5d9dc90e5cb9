#pragma once
// Another session of the test server ends the program's connection of a target, as a link lost
// under a statement: at once, or after a pause from a thread of its own while the program's
// statement runs.

#include <QString>
#include <QThread>
#include <memory>

namespace zt {

// The server's id of the program's connection of the target.
QString IdSessione(int target);
// Ends that session now.
void UccidiSessione(int target);

class SessioneUccisa {
public:
    // The session is ended `ms` milliseconds from now; the destructor waits for it.
    SessioneUccisa(int target, int ms);
    // The same for the session of that id.
    SessioneUccisa(const QString &id, int ms);
    ~SessioneUccisa();
    SessioneUccisa(const SessioneUccisa &) = delete;
    SessioneUccisa &operator=(const SessioneUccisa &) = delete;

private:
    std::unique_ptr<QThread> filo_;
};

} // namespace zt
