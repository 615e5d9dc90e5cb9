#pragma once
// The tools that finish a migration from the previous generation: accessibility descriptions turned
// into meter places, the server asked to run the statement files, history readings "0" cleared, and
// the route order copied from one previous-generation file.

#include "shared/windows/Fuzioni_Avanzamento.h"
#include "tools/migration/Travaso_Zux3.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace migrazione {

using Stato = std::function<void(const QString &)>;

// The meter places of the client `voceEnte` (the console's client item, empty when none is chosen)
// written into `trasporto_dati.locazione` where `note_nuove` holds their code and no place is set.
// `stato` gets "slot - rows changed" after each place.
bool DescAccInLocazione(const QString &voceEnte, const Stato &stato = {});

// A page of the installation's server: the setting `chiave` of section SERVIZIO, by default the
// page in the folder ZUX_4 of the server.
QString PaginaZux4(const QString &chiave, const QString &pagina);
// The address of the server page that runs a statement file.
QString PaginaTravasoZux3();
// "LAV_000235_QUERY_LINEA_BULMO.sql".
QString FileQueryLineaBulmo(const QString &progressivo);

struct EsitoRunQuery {
    bool eseguito = false;
    int riuscite = 0;
    QStringList fallite; // the files whose run the page did not confirm
};
// After a confirmation, asks the page to run the file of every work order of this branch, one at a
// time with a time limit; a page that answers anything but "OK" counts as a failure.
EsitoRunQuery RunQueryZux3(const QString &pagina, int tempoMassimoMs, Fuzioni::Avanzamento *avanzamento = nullptr);

// History readings "0" that the previous generation recorded as not read ("R": its note code, "C":
// "00") get an empty reading. `cartella` holds the DB_nnnnnn.mdb files; `storico` the history table.
bool SistemaLet0Voby(const QString &cartella, const ApriMdb &apri, const QString &storico = "zux_4_storico.letture",
                     Fuzioni::Avanzamento *avanzamento = nullptr);

// The route order of the work order typed in `risposta` from the file `fileMdb`, matched on the
// supply point (position) or else on the meter number. An empty answer does nothing.
bool OrdinamentoDaLineaBulmo(const QString &risposta, const QString &fileMdb, const ApriMdb &apri);

} // namespace migrazione
