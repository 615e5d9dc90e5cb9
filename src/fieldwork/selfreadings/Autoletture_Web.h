#pragma once
// The customers' self-readings of the web self-reading service, read from that service's own
// database for one client from a date on, newest first, in the layout the grid viewer shows.

#include "shared/windows/Esito.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace autoletture_web {

// The service's database account: installation file, section "autoletture" (keys `user`,
// `password`, `database`); the user and the database have the service's usual names as defaults.
struct Account {
    QString utente, password, database;
};
Account AccountServizio();

// The start date typed as "dd/mm/yyyy", a real day, as the number yyyymmdd; nothing otherwise.
std::optional<int> DataPartenza(const QString &testo);
// The client id of a picker entry: what follows its last " - ", trimmed, when a whole number.
std::optional<int> IdEnte(const QString &voce);

// One self-reading as the service stores it.
struct Autolettura {
    QString data, matricola, codiceUtente, lettura, origine, codiceComune, dataComunicazione, oraComunicazione,
        esitoValidazione;
};

// Reads the client's self-readings from `da` on, newest first, on a connection of the run's own.
struct Lettura : esiti::Esito {
    QList<Autolettura> righe;
};
Lettura Leggi(int ente, int da);

// What the viewer shows: the headings and the rows, the centred columns, widths in twips (0: as wide
// as the widest text).
struct Vista {
    QStringList intestazioni;
    QList<QStringList> righe;
    QList<int> centrate;
    QList<int> larghezze;
};
// The layout of the client named `ente` (exactly as stored).
Vista Componi(const QString &ente, const QList<Autolettura> &righe);

} // namespace autoletture_web
