#pragma once
// The swap of the photos of two readings of the open work order, recorded on the wrong customer:
// each side is found by its PDR, and the web back end swaps the photos, through its REST call when
// the installation has a token, else through its swap page, after which the program swaps the
// readings' photo flags 1 to 3 itself.

#include "shared/windows/Esito.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace foto {

// The values a side shows, in the rows of its grid, and what the swap needs of the reading.
struct LetturaScambio {
    QString codice_utente, utente, indirizzo, localita, matricola, sequenza, lettura, id, progressivo;
    std::array<bool, 4> foto{}; // photo flags 1 to 4
};
// The labels of the grid rows.
QStringList EtichetteScambio();
QStringList ValoriScambio(const LetturaScambio &l);

// The messages of a PDR that cannot be searched (empty when it can).
QList<esiti::Esito> ControllaPdr(const QString &pdr);
// The first reading of the work order with that PDR; nothing when none, or on a database error (then
// `errore`, when given, is set: the database layer told it).
std::optional<LetturaScambio> CercaLetturaScambio(const QString &idLavorazione, const QString &pdr,
                                                  bool *errore = nullptr);
esiti::Esito PdrNonTrovato(const QString &nomeLavorazione);

// A swap needs two readings: two numeric, different values (ids or sequences).
esiti::Esito ControllaCoppia(const QString &a, const QString &b);

// The photo page of one photo of a side (identifier 1 to 3), by the installation's web folder.
QString IndirizzoFotoScambio(const QString &progressivo, const QString &sequenza, int idFoto, double proporzione);
// The REST call's body: the two ids as bare numbers.
QByteArray CorpoScambio(const QString &idA, const QString &idB);
// Asks the REST interface to swap; the outcome's text names the failure (time limit, status).
esiti::Esito ScambiaSuRest(const QString &idA, const QString &idB, const QString &token);
// The base address of the swap page and the page's address.
QString BaseScambioPagina(const QString &azienda);
QString IndirizzoScambioPagina(const QString &progressivo, const QString &sequenzaA, const QString &sequenzaB);
// Asks the swap page; true only when a 2xx answer's body is "OK".
bool ScambiaSuPagina(const QString &indirizzo, QString *risposta);
inline int TempoMassimoScambioMs = 10000;
// Reading B takes A's photo flags 1 to 3 and A takes B's, both or neither.
bool ScambiaFlag(const QString &progressivo, const QString &sequenzaA, const std::array<bool, 3> &fotoA,
                 const QString &sequenzaB, const std::array<bool, 3> &fotoB);

} // namespace foto
