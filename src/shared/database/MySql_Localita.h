#pragma once
// Locality and meter-place coding between the client's codes and the program's names and ids, over
// the in-memory locality and place tables. Results are raw texts: callers quote them where they put
// them into a statement.

#include <QString>

namespace MySql {

// ">" a client's locality code gives the locality's name; a code nobody knows is asked of the operator
// and stored for good. "<" a name gives the client's code. Anything untranslated comes back as given.
QString Get_localita_codificata(int appaltoId, const QString &valore, const QString &direzione);
// Meter place by the client's rules: ">" a client code gives the place id (or its description), "<"
// the place id gives the client's code (or description).
QString Get_locazione_codificata(int appaltoId, const QString &valore, const QString &direzione);
// Meter place by description, for three clients: "<" a description gives the place id, ">" the id its
// description.
QString GetLocazioneDaUbicazione(int appaltoId, const QString &valore, const QString &direzione);
// ">" a place code gives its description, "<" a place id its code.
QString DecodificaLocazione(int appaltoId, const QString &valore, const QString &direzione);
QString DecodificaLocazioneNuova(int appaltoId, const QString &valore, const QString &direzione);

} // namespace MySql
