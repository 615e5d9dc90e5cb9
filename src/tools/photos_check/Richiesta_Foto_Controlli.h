#pragma once
// Two jobs the web back end does on its own: a zip of one terminal's read photos of one day for the
// office's checks (a REST request; the zip lands in the back end's photo store), and the page that
// downloads the readings. Neither waits for the job's result; both report a failed request as such.

#include "shared/windows/Esito.h"

#include <QByteArray>
#include <QString>

namespace foto_controlli {

// "foto_letture_terminale_<terminale>_del_<dd-mm-yyyy>.zip"
QString NomeZip(const QString &terminale, const QString &data);
// "dd/mm/yyyy" as "yyyy-mm-dd".
QString DataRichiesta(const QString &data);
// The terminal of a list entry "<number> - <name>": its digits before the first " - "; empty when the
// entry holds no " - " or no plain number there.
QString NumeroTerminale(const QString &voce);
// The job's JSON body: the zip's name, the naming rules of its photos and the readings it takes.
QByteArray CorpoRichiesta(const QString &nomeZip, const QString &dataRichiesta, const QString &terminale,
                          const QString &lavorazione);

// The request for the frame's choice, sent to the back end of `ftpHost` with the API token.
esiti::Esito RichiediZip(const QString &voceTerminale, const QString &data, const QString &lavorazione,
                         const QString &ftpHost);
// The back end took the job: its answer is "OK", in any letter case.
bool RispostaAccettata(const QString &risposta);
// The success box's text.
QString TestoInviata(const QString &nomeZip);

// The server of the readings' download page (PARAMETRI/server_download_letture), with its final "/".
QString ServerScarico();
// Loads the page; its content is not read, but a page that does not answer is an error.
esiti::Esito ScaricaLetture(const QString &server);
inline int TempoMassimoMs = 120000;

void Command1_Click();
void cambiaconfig();
void Registra();

} // namespace foto_controlli
