/*
 * Walks the address list getifaddrs allocates, either to collect IPv4 texts or to look for a
 * running link; an answer fixed beforehand spares the second walk.
 */
#include "platform/Rete.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace platform {

QStringList IndirizziIPv4()
{
    QStringList out;
    ifaddrs *lista = nullptr;
    // A failed query gives the same empty list as no active adapter.
    if (getifaddrs(&lista) != 0)
        return out;
    for (ifaddrs *i = lista; i; i = i->ifa_next) {
        // An entry may carry no address, so the pointer is tested before its family is read.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET)
            continue;
        if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK))
            continue;
        char testo[INET_ADDRSTRLEN] = {};
        const auto *a = reinterpret_cast<const sockaddr_in *>(i->ifa_addr);
        if (inet_ntop(AF_INET, &a->sin_addr, testo, sizeof testo))
            out << QString::fromLatin1(testo);
    }
    freeifaddrs(lista);
    return out;
}

static std::optional<bool> &fixedAnswer()
{
    static std::optional<bool> a;
    return a;
}

void setNetworkConnected(std::optional<bool> answer)
{
    fixedAnswer() = answer;
}

bool networkConnected()
{
    // Tests whether an answer is held, not its value: a fixed false counts too.
    if (fixedAnswer())
        return *fixedAnswer();
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return true; // the system cannot tell: the browser will say what it finds
    bool connected = false;
    // Stops at the first match, so a later idle adapter cannot overwrite a true.
    for (ifaddrs *i = list; i && !connected; i = i->ifa_next) {
        if (!i->ifa_addr || (i->ifa_addr->sa_family != AF_INET && i->ifa_addr->sa_family != AF_INET6))
            continue;
        connected = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && !(i->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return connected;
}

} // namespace platform
