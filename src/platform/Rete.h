#pragma once
// The workstation's network addresses, and whether it is connected beyond itself.

#include <QStringList>
#include <optional>

namespace platform {

// The IPv4 addresses of the active network adapters, loopback excluded, in the order the system
// lists them.
QStringList IndirizziIPv4();

// Whether the system reports a network beyond the workstation: an adapter that is up and running
// with an address, loopback excluded. `setNetworkConnected` fixes the answer (for tests); an empty
// value asks the system again.
bool networkConnected();
void setNetworkConnected(std::optional<bool> answer);

} // namespace platform
