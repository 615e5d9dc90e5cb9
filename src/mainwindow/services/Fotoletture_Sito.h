#pragma once
// The copy of a work order's readings into the photo-readings site's schema, one readings table
// per client.

#include <QString>
#include <QStringList>

namespace fotoletture {

// The schema beside the main database: "ditta_4" gives "ditta_4_fotoletture", "ditta_4_nord"
// gives "ditta_4_fotoletture", a name without "_" gives "fotoletture".
QString NomeSchema(const QString &dbMain);
// The client's table, or empty when the client's name cannot name a table (letters, digits,
// "_" and blanks only).
QString NomeTabella(const QString &nomeCliente);

struct Esito {
    bool nullaDaInviare = false;
    bool sitoAssente = false; // the installation has no photo-readings schema: nothing was sent
    QStringList inviate;      // the client tables that received the work order
    QStringList fallite;      // those that could not (their earlier rows kept)
};
// For each client with shipped readings in work order `numero`, its table loses the work order's
// earlier rows and receives all of them, in one transaction per client. False when the clients
// could not be read.
bool InviaLavorazione(const QString &numero, const QString &schema, Esito &e);

} // namespace fotoletture
