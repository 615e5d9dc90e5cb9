#include "photos/photoset/FotoEnte_Pubblicazione.h"

#include "startup/Gestione_FTP.h"
#include "startup/main_prg_Log.h"

#include <QFile>
#include <QFileInfo>

namespace foto {

namespace {

// The size of the file on the server by its own listing; -1 when it is not there.
qint64 dimensioneSulServer(platform::FtpSession &ftp, const QString &nome)
{
    const auto voci = ftp.listDetailed();
    if (!voci)
        return ftp.exists(nome) ? -2 : -1;
    for (const platform::FtpEntry &e : *voci)
        if (!e.isDir && e.name == nome)
            return e.size;
    return -1;
}

EsitoPubblicazione fallita(const QString &descrizione)
{
    if (Gestione_FTP::FtpConnesso)
        Gestione_FTP::ChiudiFtp();
    return {false, false, descrizione};
}

} // namespace

QString CartellaConsegnaFoto(const QString &azienda, const QString &indice_file)
{
    if (azienda == "NORB")
        return "NORB_RESTITUZIONE_DATI/FOTO/" + indice_file + "/";
    if (azienda == "TRUMELA" || azienda == "TRUMELA_GOOGLE")
        return "ILVO_VASTRONE_2017_RESTITUZIONE_DATI/FOTO/" + indice_file + "/";
    if (azienda == "TRUMELA_TEST")
        return "ILVO_VASTRONE_2017_RESTITUZIONE_DATI_TEST/FOTO/" + indice_file + "/";
    return {};
}

EsitoPubblicazione PubblicaFileFoto(const QString &azienda, const QString &indice_file, const QString &nome,
                                    const QString &cartellaLocale, const AvanzamentoInvio &avanzamento)
{
    if (nome.trimmed().isEmpty())
        return {};
    const QString locale = cartellaLocale + nome;
    main_prg::ScriviLog("Trasferimento File OUT su FTP: " + locale);
    const QString cartella = CartellaConsegnaFoto(azienda, indice_file);
    if (cartella.isEmpty())
        return fallita("nessuna cartella di consegna per l'installazione " + azienda);
    if (!QFileInfo(locale).isFile())
        return fallita("il file " + locale + " non esiste");
    Gestione_FTP::ApriFtp(cartella);
    if (!Gestione_FTP::FtpConnesso)
        return fallita("connessione FTP non riuscita");
    main_prg::ScriviLog("Trasferimento Ftp file out definitivo : " + locale);
    main_prg::ScriviLog("Trasferimento Ftp file foto definitivo: " + nome);
    platform::FtpSession &ftp = *Gestione_FTP::ConnessioneFtp;
    const qint64 lunghezza = QFileInfo(locale).size();
    ftp.setProgress([&](qint64 fatto, qint64) {
        avanzamento(fatto, lunghezza);
        return true;
    });
    const bool inviato = ftp.upload(locale, nome);
    ftp.setProgress({});
    if (!inviato) {
        main_prg::ScriviLog("### Errore FTP Upload file queries sul WEB Ftp.AsyncSuccess = 0 [ " + ftp.lastError() +
                            " ]");
        return fallita({});
    }
    const qint64 sulServer = dimensioneSulServer(ftp, nome);
    if (sulServer == -1 || (sulServer >= 0 && sulServer != lunghezza)) {
        main_prg::ScriviLog("### Errore FTP Upload file queries sul WEB: " + nome + " sul server con " +
                            QString::number(sulServer) + " byte invece di " + QString::number(lunghezza));
        return fallita("il file " + nome + " non risulta completo sul server");
    }
    QFile::remove(locale);
    Gestione_FTP::ChiudiFtp();
    return {true, true, {}};
}

QString TestoErrorePubblicazione(const QString &descrizione)
{
    return "Errore nel trasferire il file di spedizione sul WEB.\r\n[" + descrizione + "]\r\nContattare l'assistenza";
}

} // namespace foto
