#pragma once
// The small services the console offers its tools: client and contract of a work order, the
// client's name, the file name of a path.

#include <QString>

namespace funzioni_speciali {

// The client code (`codice_ente`) of a work order's readings, 0 when it has none or the read failed
// (`letto`, when given, tells the two apart).
int IdentificaEnteLavorazione(int lavorazioneId, bool *letto = nullptr);
// The contract id (`appalto_id`) of a work order's readings, 0 when it has none.
int IdentificaAppaltoLavorazione(int lavorazioneId);
// The client's name in the in-memory client table; empty outside it.
QString NomeEnte(int codiceEnte);
// The user-action line of a console tool ("Funzione Speciale", the text followed by the work order's
// number), written only when a user is logged in.
void RegistraFunzioneSpeciale(const QString &testo, const QString &numero);
// Opens the window of that name modally and returns when it closes; the not-available box when no
// area holds it.
void ApriFinestra(const QString &nome);
// The characters after the last "\"; the whole text when it holds none.
QString GetFileNameFromPath(const QString &percorso);

} // namespace funzioni_speciali
