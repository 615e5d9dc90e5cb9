#include "photos/photoset/FotoEnte_PagineServer.h"

#include "shared/text/Fuzioni_Campi.h"
#include "startup/PaginaWeb.h"
#include "startup/main_prg_Log.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace foto {

namespace {

const QString Storage = QStringLiteral("/var/www/html/storage/app/public/");

QString v(const QString &valore)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(valore));
}

QString conBarra(const QString &host)
{
    return host.trimmed().endsWith('/') ? host.trimmed() : host.trimmed() + "/";
}

QString lav6(const QString &lavorazione)
{
    return Fuzioni::RiempiCampo(lavorazione, "N", 6);
}

bool eZip(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) && f.read(4) == QByteArray("PK\x03\x04", 4);
}

// The database password leaves the workstation only encrypted.
bool trasportoSicuro(const QString &ftp_host)
{
    const QUrl u(ftp_host.trimmed());
    return u.scheme().compare("https", Qt::CaseInsensitive) == 0 ||
           (u.scheme() == "http" && (u.host() == "127.0.0.1" || u.host() == "localhost"));
}

esiti::Esito errore(const QString &testo)
{
    return esiti::Esito::Errore("#", "Errore", testo);
}

} // namespace

QString IndirizzoRinominaFoto(const QString &ftp_host, const Spedizione &s)
{
    return ftp_host + "ZUX_4/rinomina_foto.php?progressivo=" + v(s.lavorazione) + "&indice_file=" + v(s.indice_file) +
           "&numero_invio=" + v(s.numero_invio);
}

QString IndirizzoZipRinominato(const QString &ftp_host, const QString &cartellaWeb, const QString &lavorazione)
{
    const QString w6 = lav6(lavorazione);
    return ftp_host + "ZUX_4/foto/" + cartellaWeb + "/rinominate/lav_" + w6 + "/lav_" + w6 + ".zip";
}

QString NomeZipFotoServer(const QDateTime &adesso, const Spedizione &s)
{
    return "FOTO_RINOMINATE_" + adesso.toString("yyyyMMdd") + "_" + adesso.toString("HHmmss") + "_LAV_" +
           s.lavorazione + "_FILE_" + s.indice_file + "_INVIO_" + s.numero_invio + ".zip";
}

QString IndirizzoPaginaFoto(const QString &ftp_host, const AccessoDb &a, const Spedizione &s, const QString &zip,
                            bool perIlLog)
{
    QString q = "server=" + v(a.server) + "&db=" + v(a.db);
    if (!perIlLog)
        q += "&login=" + v(a.login) + "&password=" + v(a.password);
    q += "&numero_invio=" + v(s.numero_invio) + "&sede_id=" + v(a.sede_id) + "&progressivo=" + v(s.lavorazione) +
         "&indice_file=" + v(s.indice_file) + "&path=" + v(Storage + zip);
    return conBarra(ftp_host) + "ZUX_4/photos.php?" + q;
}

QString IndirizzoScaricoZip(const QString &ftp_host, const QString &zip)
{
    return conBarra(ftp_host) + "ZUX_4/download.php?path=" + v(Storage + zip) + "&name=" + v(zip);
}

esiti::Esito RinominaFotoSulServer(const QString &ftp_host, const QString &cartellaWeb, const Spedizione &s,
                                   int tempoMassimoMs, const std::function<QString()> &chiediCartella)
{
    const platform::HttpResult pagina = MySql::LeggiPaginaWeb(IndirizzoRinominaFoto(ftp_host, s), tempoMassimoMs);
    if (!pagina.ok)
        return errore("La rinomina delle foto sul server non è riuscita [ " + pagina.error + " ]");
    const QString cartella = chiediCartella();
    if (cartella.isEmpty())
        return esiti::Esito::Errore("!", "Processo bloccato", "Nessuna cartella scelta per lo zip delle foto");
    const QString locale = QDir(cartella).filePath("lav_" + lav6(s.lavorazione) + ".zip");
    if (QFile::exists(locale))
        return esiti::Esito::Errore("!", "Processo bloccato", "Il file " + locale + " esiste già");
    platform::HttpClient http({15000, tempoMassimoMs, 60});
    const platform::HttpResult zip =
        http.download(IndirizzoZipRinominato(ftp_host, cartellaWeb, s.lavorazione), locale);
    if (!zip.ok || !eZip(locale)) {
        QFile::remove(locale);
        return errore("Lo zip delle foto rinominate non è arrivato [ " + (zip.ok ? "non è uno zip" : zip.error) + " ]");
    }
    return esiti::Esito{false, "", "Processo Concluso", "Foto scaricate"};
}

QString ErroreRispostaPaginaFoto(const platform::HttpResult &risposta, const QString &zip)
{
    const QString corpo = risposta.innerBodyText();
    if (risposta.ok && !zip.isEmpty() && corpo.contains(zip))
        return {};
    return "Errore nella creazione del file: " + zip + "\r\nErrore: " + (risposta.ok ? corpo : risposta.error);
}

EsitoPaginaFoto FotoDalServer(const QString &ftp_host, const AccessoDb &a, const Spedizione &s, const QDateTime &adesso,
                              int tempoMassimoMs)
{
    EsitoPaginaFoto e;
    if (!trasportoSicuro(ftp_host)) {
        e.esito = esiti::Esito::Errore("!", "Processo bloccato",
                                       "La pagina delle foto riceve le credenziali del database: serve un indirizzo "
                                       "https del server web (impostazione ftp_host)");
        return e;
    }
    const QString zip = NomeZipFotoServer(adesso, s);
    main_prg::ScriviLog("Genera foto per ente con url: " + IndirizzoPaginaFoto(ftp_host, a, s, zip, true));
    const platform::HttpResult r =
        MySql::LeggiPaginaWeb(IndirizzoPaginaFoto(ftp_host, a, s, zip, false), tempoMassimoMs);
    if (const QString testo = ErroreRispostaPaginaFoto(r, zip); !testo.isEmpty()) {
        e.esito = errore(testo);
        return e;
    }
    e.link = IndirizzoScaricoZip(ftp_host, zip);
    main_prg::ScriviLog("Download file foto zippato con url: " + e.link);
    e.esito = esiti::Esito{false, "", "Processo Concluso",
                           "Prego scaricare il file nel percorso web indicato nel riquadro sottostante."};
    return e;
}

} // namespace foto
