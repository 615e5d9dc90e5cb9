#pragma once
// CUVELSTO2000's self-readings (table `autoletture` of the branch database, written by the client's
// app): the list by state, period, meter, customer and meter sequence; the photo of one; and the
// fixed-width flow for the client's billing system, after which the written ones are shipped (SPE).

#include "shared/windows/Esito.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace autoletture_cliente {

enum class Tipo { Nuove, Esportate, Tutte };

// The window's filters as typed: the two date captions ("..." when none), meter, customer code and
// meter sequence.
struct Filtri {
    std::optional<Tipo> tipo;
    QString dal, al;
    QString matricola, codiceUtente, progressivo;
};

// The grid's ten headers, and the columns they show.
const QStringList &Intestazioni();
enum Colonna {
    Aggiornamento,
    Id,
    CodiceUtente,
    Progressivo,
    Matricola,
    DataInserimento,
    UltimaLettura,
    Valore,
    Origine,
    AutoletturaId
};

struct Elenco : esiti::Esito {
    QList<QStringList> righe; // ten texts each, in the grid's order
};
// Newest entry first. No type, nothing found: the window's warnings.
Elenco Cerca(const Filtri &f);

// When the self-reading was entered, as the grid shows it: "dd/mm/yyyy hh:mm:ss" from a date and
// time or from the table's "yyyy-mm-dd hh:mm:ss" text; any other text as it stands.
QString DataOraInGriglia(const QVariant &valore);

// One line of the flow (52 characters, then CR LF) from a grid row.
QByteArray RecordFlusso(const QStringList &riga);
// The typed name with every ".." made ".", and ".txt" when it has no extension.
QString NomeFlusso(const QString &scelto);

struct EsitoFlusso : esiti::Esito {
    int scritte = 0;
    int segnate = 0;
};
// Writes the whole flow and ships its rows as one change: on a failure neither the file nor a mark
// is left.
EsitoFlusso CreaFlusso(const QList<QStringList> &righe, const QString &percorso);

// The photo page's picture size by the orientation setting ("0" landscape).
struct Misure {
    int larghezza = 0, altezza = 0;
};
Misure MisureFoto(const QString &orientamento);
// A number in "Autolettura-Id": the self-reading has a photo.
bool HaFoto(const QString &autoletturaId);
// The client's photo page for one photo; without size for the zoom.
QString IndirizzoFoto(const QString &base, const QString &id, const std::optional<Misure> &misure);
// The page's text tells that there is no photo.
bool PaginaSenzaFoto(const QString &testo);

} // namespace autoletture_cliente
