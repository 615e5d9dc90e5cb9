#pragma once
// What every network transfer of the program is given: its time limits and an optional progress
// callback.

#include <QString>
#include <QtGlobal>
#include <functional>

namespace platform {

struct Timeouts {
    int connectMs = 15000; // reaching the server (and, for FTP, logging in)
    int totalMs = 120000;  // the whole exchange; 0 = no limit
    int stallSeconds = 60; // a transfer that moves no byte for this long fails; 0 = no check
};

// Called during a transfer with the bytes moved so far and the bytes expected (0 when unknown).
// Answering false cancels the transfer, which then fails.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// Transfers kept on this machine (the tests', which must never reach outside it): an address whose
// host is not a loopback one or "localhost" is refused before anything is resolved or sent, and so
// is a connection to any other address (a redirect's); `refused` hears of each, with the address.
// An empty function lifts the limit.
void limitTransfersToThisMachine(std::function<void(const QString &address)> refused);

} // namespace platform
