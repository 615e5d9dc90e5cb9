#pragma once
// The photo sets that two installations build on their own web server: one renames and zips the
// shipment's photos there and the zip is fetched into a folder of the workstation; the other makes
// the zip from the database and the user is given the address to fetch it. Values are
// percent-encoded; the database password goes only to an https server and never into a log.

#include "platform/Http.h"
#include "shared/windows/Esito.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace foto {

struct Spedizione {
    QString lavorazione, indice_file, numero_invio;
};

QString IndirizzoRinominaFoto(const QString &ftp_host, const Spedizione &s);
QString IndirizzoZipRinominato(const QString &ftp_host, const QString &cartellaWeb, const QString &lavorazione);

struct AccessoDb {
    QString server, db, login, password, sede_id;
};
QString NomeZipFotoServer(const QDateTime &adesso, const Spedizione &s);
// The photos page; `perIlLog` leaves the login and the password out.
QString IndirizzoPaginaFoto(const QString &ftp_host, const AccessoDb &a, const Spedizione &s, const QString &zip,
                            bool perIlLog);
QString IndirizzoScaricoZip(const QString &ftp_host, const QString &zip);

// The rename page, then the zip fetched into the folder `chiediCartella` gives (empty: cancelled).
// Success only when the page answered 2xx and a whole zip arrived.
esiti::Esito RinominaFotoSulServer(const QString &ftp_host, const QString &cartellaWeb, const Spedizione &s,
                                   int tempoMassimoMs, const std::function<QString()> &chiediCartella);

// The photos page's answer: empty when the zip was made (its name in the page's body), else the
// error text to show.
QString ErroreRispostaPaginaFoto(const platform::HttpResult &risposta, const QString &zip);

struct EsitoPaginaFoto {
    esiti::Esito esito;
    QString link; // where the user fetches the zip, when made
};
EsitoPaginaFoto FotoDalServer(const QString &ftp_host, const AccessoDb &a, const Spedizione &s, const QDateTime &adesso,
                              int tempoMassimoMs);

} // namespace foto
