#pragma once
// What every network transfer of the program is given: its time limits and an optional progress
// callback.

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

} // namespace platform
