#pragma once
// Which of the four ways builds a client's photo set, chosen by the pair key (installation and
// client joined by "|"), and the checks of the user's selection before any of them starts.

#include "shared/windows/Esito.h"

#include <QString>

namespace foto {

// The installation code and the client's name, each upper-cased, joined by "|"; nothing trimmed.
QString ChiaveCoppia(const QString &azienda, const QString &ente);
// The pairs whose set the web back end's job builds and mails.
bool ChiaveJob(const QString &chiave);
// The fixed one-off sets that skip the selection checks.
bool ChiaveSenzaControlli(const QString &chiave);

enum class Flusso { Job, PagineServer, Locale, Web };
// The flow of a run that passed the checks (the job is chosen first, then the server pages of the
// installations that keep their photos on the web, then the local run unless the client has a photo
// configuration).
Flusso Instrada(const QString &chiave, bool webServicesFoto, bool rinominaSuWeb);

// The selection checks: the grid of the current mode needs exactly one selected row.
esiti::Esito ControllaSelezione(bool interaLavorazione, int selezionateFile, int selezionateLavorazione);

// The command's error message for a fault at `fase`.
QString TestoErroreFase(int fase, const QString &descrizione);

} // namespace foto
