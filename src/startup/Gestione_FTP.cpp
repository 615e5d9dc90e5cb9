#include "startup/Gestione_FTP.h"

#include "startup/Installazione.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QCoreApplication>
#include <QUrl>
#include <exception>
#include <utility>

namespace Gestione_FTP {

namespace {

// The installations' exchange areas on other servers: which installation, which marker in the path,
// which host and account (kept in the installation file under [ftp_<account>]), what is removed.
enum class Host { Impostazioni, ImpostazioniFtp, Fisso1, Fisso2, Fisso3 };

struct Regola {
    QStringList aziende;
    QString marca;
    bool marcaMinuscola; // the marker is sought in the lower-cased path
    Host host;
    QString account;
    QString rimuovi;
    bool primaLettureOFoto;
};

const QList<Regola> &regole()
{
    static const QList<Regola> r = {
        {{"GPS"}, "NORB_RESTITUZIONE_DATI/", false, Host::Impostazioni, "A", "NORB_RESTITUZIONE_DATI", true},
        {{"NORB"}, "NORB_RESTITUZIONE_DATI/", false, Host::ImpostazioniFtp, "B", "NORB_RESTITUZIONE_DATI/", true},
        {{"DORVASCO_TEST", "DORVASCO"},
         "NORB_RESTITUZIONE_DATI/",
         false,
         Host::Impostazioni,
         "C",
         "NORB_RESTITUZIONE_DATI/",
         true},
        {{"ZAQ_METERS"}, "NORB_RESTITUZIONE_DATI/", false, Host::Impostazioni, "D", "NORB_RESTITUZIONE_DATI/", true},
        {{"ZAQ_METERS"},
         "ILVO_VASTRONE_2017_RESTITUZIONE_DATI/",
         false,
         Host::Impostazioni,
         "E",
         "ILVO_VASTRONE_2017_RESTITUZIONE_DATI/",
         false},
        {{"TRUMELA_TEST", "TRUMELA"},
         "ILVO_VASTRONE_2017_RESTITUZIONE_DATI/",
         false,
         Host::Impostazioni,
         "F",
         "ILVO_VASTRONE_2017_RESTITUZIONE_DATI/",
         false},
        {{"TRUMELA_GOOGLE"},
         "ILVO_VASTRONE_2017_RESTITUZIONE_DATI/",
         false,
         Host::Fisso1,
         "F",
         "ILVO_VASTRONE_2017_RESTITUZIONE_DATI/",
         true},
        {{"TRUMELA_GOOGLE"},
         "NORB_2017_RESTITUZIONE_DATI_TRUMELA/",
         false,
         Host::Fisso1,
         "G",
         "NORB_2017_RESTITUZIONE_DATI_TRUMELA/",
         true},
        {{"VUX_GOOGLE", "VUX"}, "fotoletture_web", true, Host::Fisso2, "H", "fotoletture_web/zip/txt/", false},
        {{"GORB"}, "fotoletture_web", true, Host::Fisso3, "I", "fotoletture_web/zip/", false},
    };
    return r;
}

const QStringList installazioniAttive = {"CUVELSTO2000_TEST", "CUVELSTO2000", "VULPEN"};

QString hostFisso(int n)
{
    return main_prg::ValoreInstallazione("ftp_host_fissi", "host" + QString::number(n));
}

// Only the host part of an address turns "www" into "ftp".
QString hostFtp(const QString &indirizzo)
{
    QString h = indirizzo.toLower();
    QUrl url(h.contains("://") ? h : "ftp://" + h);
    if (url.isValid() && !url.host().isEmpty()) {
        QString host = url.host();
        host.replace("www", "ftp");
        if (!h.contains("://"))
            return host + h.mid(h.indexOf(url.host()) + url.host().size());
        url.setHost(host);
        return url.toString();
    }
    return h.replace("www", "ftp");
}

void account(Scelta &s, const QString &nome)
{
    s.utente = main_prg::ValoreInstallazione("ftp_" + nome, "utente");
    s.password = main_prg::ValoreInstallazione("ftp_" + nome, "password");
}

void cedi()
{
    QCoreApplication::processEvents();
}

} // namespace

Scelta ScegliAccount(const QString &azienda, const QString &percorsoDato)
{
    Scelta s;
    s.percorso = QString(percorsoDato).replace('\\', '/');
    s.host = main_prg::ftp_host;
    s.utente = main_prg::ftp_user;
    s.password = main_prg::ftp_password;
    for (const Regola &r : regole()) {
        if (!r.aziende.contains(azienda))
            continue;
        const QString dove = r.marcaMinuscola ? s.percorso.toLower() : s.percorso;
        if (!dove.contains(r.marca))
            continue;
        switch (r.host) {
        case Host::Impostazioni:
            s.host = main_prg::ftp_host;
            break;
        case Host::ImpostazioniFtp:
            s.host = hostFtp(main_prg::ftp_host);
            break;
        case Host::Fisso1:
            s.host = hostFisso(1);
            break;
        case Host::Fisso2:
            s.host = hostFisso(2);
            break;
        case Host::Fisso3:
            s.host = hostFisso(3);
            break;
        }
        account(s, r.account);
        // Only the test is blind to capitals: the folder names that remain keep theirs.
        s.percorso.replace(r.rimuovi, "");
        s.primaLettureOFoto = r.primaLettureOFoto;
        break;
    }
    if (azienda == "DORVASCO_LOPU") {
        s.host = hostFisso(4);
        account(s, "J");
    }
    s.passivo = !installazioniAttive.contains(azienda);
    return s;
}

namespace {

// A folder change with one reconnection when it fails; `marca` tells the two callers' log lines apart.
bool cambiaCartella(platform::FtpSession &ftp, const QString &cartella, const QString &marca)
{
    const QString c = cartella.trimmed();
    if (c.isEmpty())
        return true;
    if (ftp.isConnected() && ftp.changeDir(c))
        return true;
    if (!ftp.connect()) {
        main_prg::ScriviLog("### IMPOSSIBILE CAMBIO DIRECTORY FTP E IMPOSSIBILE RECONNECT" + marca + " -> " +
                            ftp.lastError());
        return false;
    }
    if (c == "/" || c == "\\")
        return true;
    if (ftp.changeDir(c))
        return true;
    main_prg::ScriviLog("### IMPOSSIBILE CAMBIO DIRECTORY FTP DOPO UN RECONNECT -> " + ftp.lastError());
    return false;
}

} // namespace

platform::Outcome CambiaCartellaFtpOggetto(platform::FtpSession &ftp, const QString &cartella)
{
    return cambiaCartella(ftp, cartella, "");
}

platform::Outcome CambiaCartellaFtp(const QString &cartella)
{
    return cambiaCartella(*ConnessioneFtp, cartella, " (1)");
}

namespace {

// Set once the shared session has been set up by an opening (successful or not).
bool sessioneImpostata = false;

// The folder of the transfer, from the account's root: a change that fails leaves the session out
// of it, so the opening fails rather than let a file land in another folder.
bool entraNellaCartella(const Scelta &s)
{
    if (!CambiaCartellaFtp("/"))
        return false;
    cedi();
    const QString t = s.percorso.trimmed();
    return t.isEmpty() || t == "/" || CambiaCartellaFtp(s.percorso);
}

// "host:port" names a server on another port than 21.
std::pair<QString, int> hostEPorta(const QString &indirizzo)
{
    if (int colon = int(indirizzo.lastIndexOf(':')); colon > 0 && !indirizzo.contains("://")) {
        bool ok = false;
        const int p = indirizzo.mid(colon + 1).toInt(&ok);
        if (ok)
            return {indirizzo.left(colon), p};
    }
    return {indirizzo, 21};
}

void apriFtp(const QString &percorsoDato)
{
    const QString percorso = QString(percorsoDato).replace('\\', '/');
    Scelta s = ScegliAccount(main_prg::Azienda, percorso);
    const auto [host, porta] = hostEPorta(s.host);
    // An open session to another server, port or account is replaced, not reused.
    if (FtpConnesso && ConnessioneFtp->isConnected() && ConnessioneFtp->host() == host &&
        ConnessioneFtp->port() == porta && ConnessioneFtp->user() == s.utente) {
        FtpConnesso = entraNellaCartella(s);
        return;
    }
    if (ConnessioneFtp->isConnected())
        ConnessioneFtp->disconnect();
    ConnessioneFtp = std::make_unique<platform::FtpSession>();
    sessioneImpostata = true;
    platform::FtpSession &ftp = *ConnessioneFtp;
    ftp.setHost(host, porta);
    ftp.setAccount(s.utente, s.password);
    ftp.setPassive(s.passivo);
    FtpConnesso = false;
    if (!ftp.connect()) {
        main_prg::ScriviLog("### Errore connessione FTP [ " + ftp.lastError() + " ]");
        return;
    }
    const QString t = s.percorso.trimmed();
    if (s.primaLettureOFoto) {
        if (!CambiaCartellaFtp("/") || !CambiaCartellaFtp(s.percorso.startsWith("LETTURE") ? "LETTURE" : "FOTO"))
            return;
        cedi();
        if (!t.isEmpty() && t != "/" && !CambiaCartellaFtp(s.percorso))
            return;
    }
    if (main_prg::Azienda == "GORB" && (!CambiaCartellaFtp("docker-fotoletture") || !CambiaCartellaFtp("zip")))
        return;
    QStringList parti = s.percorso.split('/');
    QString livello;
    for (int i = 0; i < parti.size(); ++i) {
        livello = i == 0 ? parti[i] : livello + "/" + parti[i];
        if (parti[i].isEmpty())
            continue;
        if (!ftp.makeDir(livello))
            main_prg::ScriviLog("### Errore create dir remota " + ftp.lastError());
    }
    // Only a session standing in the folder asked for is open: a file sent from the login folder
    // would count as delivered where the client never looks.
    FtpConnesso = CambiaCartellaFtp(s.percorso);
}

} // namespace

void ApriFtp(const QString &percorso)
{
    try {
        apriFtp(percorso);
        // A session not standing in its folder is a failed step of the run under way.
        if (!FtpConnesso)
            main_prg::SegnalaPassoFallito("connessione FTP per " + percorso + " non riuscita [ " +
                                          (ConnessioneFtp ? ConnessioneFtp->lastError() : QString()) + " ]");
    } catch (const std::exception &e) {
        FtpConnesso = false;
        main_prg::MostraMessaggio("#", "ERRORE CONNESSIONE WEB",
                                  "Attenzione! E' incorso un errore imprevisto durante la connessione FTP [ " +
                                      QString::fromLocal8Bit(e.what()) + " ]");
    }
}

void ChiudiFtp()
{
    // Closing a session that failed or already dropped is fine; only one never opened is an error.
    if (!ConnessioneFtp || !sessioneImpostata) {
        main_prg::MostraMessaggio("#", "Errore FTP", "Errore durante la chiusura FTP");
        return;
    }
    if (ConnessioneFtp->isConnected())
        ConnessioneFtp->disconnect();
    FtpConnesso = false;
}

void ApriFtpOggetto(std::unique_ptr<platform::FtpSession> &ftp, const QString &host, const QString &utente,
                    const QString &password, const QString &cartella)
{
    if (FtpConnesso && ftp && ftp->isConnected() && CambiaCartellaFtpOggetto(*ftp, "/")) {
        cedi();
        if (CambiaCartellaFtpOggetto(*ftp, cartella))
            return;
    }
    main_prg::ScriviLog(" Apertura FTP [" + host + "," + utente + "," + cartella + "]");
    ftp = std::make_unique<platform::FtpSession>();
    // "host:port" names a server on another port than 21.
    const qsizetype duePunti = host.indexOf(':');
    bool conPorta = false;
    const int porta = duePunti > 0 && duePunti == host.lastIndexOf(':') ? host.mid(duePunti + 1).toInt(&conPorta) : 0;
    if (conPorta)
        ftp->setHost(host.left(duePunti), porta);
    else
        ftp->setHost(host);
    ftp->setAccount(utente, password);
    ftp->setPassive(true);
    if (ftp->connect()) {
        if (CambiaCartellaFtpOggetto(*ftp, cartella))
            FtpConnesso = true;
    } else {
        main_prg::ScriviLog("### Errore connessione FTP [ " + ftp->lastError() + " ]");
    }
}

} // namespace Gestione_FTP
