#pragma once
// The workstation's network addresses.

#include <QStringList>

namespace platform {

// The IPv4 addresses of the active network adapters, loopback excluded, in the order the system
// lists them.
QStringList IndirizziIPv4();

} // namespace platform
