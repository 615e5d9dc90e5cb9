/*
 * Hands a map address to the system's browser and turns each way it can fail into its own message.
 * The connection is tested first, so that being offline is not reported as a browser problem. The
 * result is true only when the browser took the page, and in every other case the user has already
 * seen a message, so callers need not show another.
 */
#include "shared/gui/Mappa_Browser.h"

#include "platform/Rete.h"
#include "platform/gui/Browser.h"
#include "startup/main_prg_Messaggi.h"

namespace mappe {

bool ApriNelBrowser(const QString &indirizzo)
{
    if (!platform::networkConnected()) {
        main_prg::MostraMessaggio("!", "Connessione Internet Assente",
                                  "Per verificare la posizione GPS\r\ndovete prima collegarvi ad internet");
        return false;
    }
    // The first two results return from inside the switch; an address that is not a web address
    // leaves it and reaches the message at the end.
    switch (platform::openWebPage(indirizzo)) {
    case platform::BrowserResult::Opened:
        return true;
    case platform::BrowserResult::NoBrowser:
        main_prg::MostraMessaggio("!", "Browser non disponibile",
                                  "Per verificare la posizione GPS\r\nnon è stato possibile avviare il browser di "
                                  "sistema");
        return false;
    case platform::BrowserResult::NotAWebAddress:
        break;
    }
    // The address carries the map key: only the setting is named.
    main_prg::MostraMessaggio("!", "Indirizzo mappa non valido",
                              "Il server delle mappe (PARAMETRI, server_mappe) non è un indirizzo web http o https");
    return false;
}

} // namespace mappe
