#include "shared/foto/Foto_Scarico.h"

#include "platform/Ftp.h"
#include "platform/Paths.h"
#include "shared/foto/Foto_Indirizzi.h"
#include "shared/foto/Foto_Modifica.h"
#include "shared/foto/Foto_Nomi.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/Gestione_FTP.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace foto {

namespace {

// Date and time of an FTP photo name (LAV6_SEQ6_n_YYYYMMDD_HHMMSS_...), for the comparison.
std::optional<QString> Momento(const QString &nome)
{
    const QStringList parti = nome.split('_');
    if (parti.size() < 5)
        return std::nullopt;
    QString ora = parti[4];
    if (ora.size() == 5)
        ora.prepend('0');
    return parti[3] + '_' + ora;
}

} // namespace

std::optional<QString> NomeFtpPiuRecente(const QStringList &nomi, const QString &prefisso)
{
    std::optional<QString> migliore;
    QString momentoMigliore;
    for (const QString &nome : nomi) {
        if (!nome.startsWith(prefisso))
            continue;
        const std::optional<QString> m = Momento(nome);
        if (!m) {
            main_prg::ScriviLog("Nome di foto FTP senza data e ora: " + nome);
            continue;
        }
        if (!migliore || *m > momentoMigliore) {
            migliore = nome;
            momentoMigliore = *m;
        }
    }
    return migliore;
}

QString CartellaFtpLettura(const QString &progressivo, const QString &sequenza)
{
    return "foto/" + main_prg::Azienda.toLower() + '_' + NomeSede().toLower() + "/lav_" + Sei(progressivo) + '/' +
           Fuzioni::GetPercorsoDaSequenza(sequenza);
}

} // namespace foto

namespace Fuzioni {

namespace {

std::unique_ptr<platform::FtpSession> &ftpFoto()
{
    static std::unique_ptr<platform::FtpSession> ftp;
    return ftp;
}

// The server and account the kept connection was opened for.
QString &accountFoto()
{
    static QString account;
    return account;
}

// The kept connection entering the reading's folder, or a new one when there is none, it dropped or
// the settings name another server or account.
void apriCartella(std::unique_ptr<platform::FtpSession> &ftp, const QString &remota)
{
    const QString account = main_prg::ftp_host + '|' + main_prg::ftp_user;
    if (ftp && ftp->isConnected() && accountFoto() == account && ftp->changeDir('/' + remota))
        return;
    Gestione_FTP::ApriFtpOggetto(ftp, main_prg::ftp_host, main_prg::ftp_user, main_prg::ftp_password, remota);
    accountFoto() = account;
}

bool errore(int fase, const QString &descrizione)
{
    main_prg::MostraPassoFallito("Errore funzione DOWNLOADS FOTO FTP",
                                 "Errore alla fase [ " + QString::number(fase) + " ] [ " + descrizione + " ]");
    main_prg::ScriviLog("### Errore in scarico foto [ " + descrizione + " ]");
    return false;
}

bool nonTrovata()
{
    main_prg::MostraMessaggio("!", "FOTO NON TROVATA", "Errore, foto non trovata");
    return false;
}

bool copia(const QString &da, const QString &a, int fase)
{
    if (QFileInfo::exists(a))
        QFile::remove(a);
    if (QString perche; !platform::paths::copyFile(da, a, &perche))
        return errore(fase, "copia di " + da + " non riuscita [ " + perche + " ]");
    return true;
}

} // namespace

bool DOWNLOAD_FOTO_FTP(const QString &progressivo, const QString &sequenza, const QString &numero,
                       const QString &cartella, const QString &nome, const QString &extra1, const QString &extra2,
                       const QString &extra3, const QString &sorgente)
{
    main_prg::ScriviLog(
        "Ingresso funzione: DOWNLOAD_FOTO_FTP-->prametri" +
        QStringList{progressivo, sequenza, numero, cartella, nome, extra1, extra2, extra3, sorgente}.join(','));
    // The name may come from outside data: it stays a name inside the chosen folder.
    const QString nomeSicuro = foto::NomeFileSicuro(nome);
    if (nomeSicuro.isEmpty())
        return errore(5, "nome del file non valido");
    if (!QDir().mkpath(cartella))
        return errore(11, "cartella " + cartella + " non creata");
    const QString destinazione = QDir(cartella).filePath(nomeSicuro);

    main_prg::ScriviLog("Verifico se esiste la foto: " + sorgente);
    if (!sorgente.isEmpty() && QFileInfo(sorgente).isFile())
        return copia(sorgente, destinazione, 23);

    const QString remota = foto::CartellaFtpLettura(progressivo, sequenza);
    if (main_prg::Azienda == u"VOBY") {
        const QString rete = main_prg::ftp_dir + remota + sorgente;
        main_prg::ScriviLog("Verifico se esiste la foto:  " + rete);
        if (!QFileInfo(rete).isFile())
            return nonTrovata();
        main_prg::ScriviLog("Copio foto " + rete + " in " + destinazione);
        return copia(rete, destinazione, 28);
    }
    if (main_prg::FotoInLocale || main_prg::FotoSuBlob) {
        main_prg::ScriviLog("DOWNLOAD_FOTO_FTP: le foto non sono sul server FTP");
        // No local copy was there to take, and the server holds none: the photo is missing.
        return nonTrovata();
    }

    main_prg::ScriviLog("Apri FTP " + main_prg::ftp_host + " - " + main_prg::ftp_user + " - " + remota);
    std::unique_ptr<platform::FtpSession> &ftp = ftpFoto();
    apriCartella(ftp, remota);
    if (!ftp || !ftp->isConnected())
        return errore(31, "connessione FTP non riuscita");
    const std::optional<QStringList> nomi = ftp->list();
    if (!nomi)
        return errore(32, ftp->lastError());
    const QString prefisso = foto::Prefisso(progressivo, sequenza, numero);
    main_prg::ScriviLog("Pattern: " + prefisso + " n= " + QString::number(nomi->size()));
    const std::optional<QString> scelto = foto::NomeFtpPiuRecente(*nomi, prefisso);
    if (!scelto)
        return nonTrovata();
    if (!ftp->download(*scelto, destinazione))
        return errore(39, ftp->lastError());
    main_prg::ScriviLog("DOWNLOAD FTP OK: " + remota + *scelto);
    return true;
}

void ChiudiFtpFoto()
{
    ftpFoto().reset();
    accountFoto().clear();
}

} // namespace Fuzioni
