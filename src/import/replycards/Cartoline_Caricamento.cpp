#include "import/replycards/Cartoline_Caricamento.h"

#include "platform/Ftp.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/Gestione_FTP.h"
#include "startup/PaginaWeb.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QFile>
#include <QUrl>

namespace cartoline {

namespace {

QString Sei(const QString &numero)
{
    return QStringLiteral("%1").arg(numero.trimmed().toLongLong(), 6, 10, QChar('0'));
}

QString NomeSede()
{
    const Fuzioni::RecordSede *sede = Fuzioni::SedeDaId(main_prg::Sede_id);
    return sede ? sede->sede_nome : main_prg::Sede_Nome;
}

void Stato(const AvvisiCaricamento &a, const QString &testo)
{
    if (a.stato)
        a.stato(testo);
}

} // namespace

QStringList LivelliCartellaFoto(const QString &azienda, const QString &sede, const QString &progressivo,
                                const QString &sequenza)
{
    QStringList l;
    if (azienda != u"GPS" && azienda != u"ZAQ_METERS")
        l << "web"
          << "ZUX_4";
    l << "foto" << (azienda + '_' + sede).toLower() << "lav_" + Sei(progressivo);
    const QString seq = Sei(sequenza);
    for (int i = 0; i < 4; ++i)
        l << seq.at(i) + QString(5 - i, '0');
    return l;
}

QString SeparatoreFoto(const QString &ftpDir)
{
    return ftpDir.toLower().contains(u"http:") ? QStringLiteral("/") : QStringLiteral("\\");
}

QString NomeFotoCartolina(const QString &progressivo, const QString &sequenza, int n, const QDateTime &quando)
{
    return Sei(progressivo) + '_' + Sei(sequenza) + '_' + QString::number(n) + '_' +
           quando.toString(QStringLiteral("yyyyMMdd_HHmmss")) + "_1.jpg";
}

QString RichiestaCreaCartella(const QString &ftpDir, const QStringList &livelli)
{
    const int i = int(livelli.indexOf(QStringLiteral("foto")));
    const auto livello = [&](int k) { return QString::fromLatin1(QUrl::toPercentEncoding(livelli.value(i + k))); };
    return ftpDir + "crea_path_foto.php?azienda=" + livello(1) + "&lavorazione=" + livello(2) + "&p1=" + livello(3) +
           "&p2=" + livello(4) + "&p3=" + livello(5) + "&p4=" + livello(6);
}

QString Genera_Percorso_Ftp_CARTOLINE(const QString &progressivo, const QString &sequenza,
                                      const AvvisiCaricamento &avvisi)
{
    const QString azienda = main_prg::Azienda;
    const QStringList livelli = LivelliCartellaFoto(azienda, NomeSede(), progressivo, sequenza);
    const QString sep = SeparatoreFoto(main_prg::ftp_dir);
    const QString percorso = livelli.join(sep);
    // The FTP commands always take "/", whatever the back end's own separator.
    const QString percorsoFtp = livelli.join('/');
    main_prg::ScriviLog("PATH REMOTO: " + percorso);
    Stato(avvisi, "Ingresso Path REMOTO...");
    if (Gestione_FTP::CambiaCartellaFtp(percorsoFtp))
        return percorso;
    Stato(avvisi, "Creazione Path REMOTO...");
    const QString richiesta = RichiestaCreaCartella(main_prg::ftp_dir, livelli);
    main_prg::ScriviLog("CREA PATH REMOTO: " + richiesta);
    const platform::HttpResult r = MySql::LeggiPaginaWeb(richiesta, TempoMassimoPaginaMs);
    // Only a page that answered well says its outcome: an error status is a failure, whatever its text.
    const QString risposta = r.innerBodyText().trimmed();
    if (!r.ok || risposta != u"OK") {
        main_prg::MostraMessaggio("#", "ERRORE FTP",
                                  "Errore nel creare la cartella FTP remota delle foto della lettura " +
                                      progressivo.trimmed() + "/" + sequenza.trimmed() + " [ " +
                                      (r.ok ? risposta : r.error) + " ]");
        return {};
    }
    Stato(avvisi, "Reingresso Path REMOTO...");
    const QString rientro = azienda == u"ZAQ_METERS" ? "ZUX_4/" + percorsoFtp : percorsoFtp;
    if (Gestione_FTP::CambiaCartellaFtp(rientro))
        return percorso;
    main_prg::MostraMessaggio("#", "ERRORE FTP",
                              "Errore nello sfogliare la cartella remota: " + percorso +
                                  "\nTrasferimento foto cartolina fallito");
    return {};
}

bool UPLOAD_FOTO_FTP(const QString &immagine, const QString &progressivo, const QString &sequenza, int n,
                     const AvvisiCaricamento &avvisi)
{
    Stato(avvisi, "Apertura collegamento FTP...");
    Gestione_FTP::ApriFtp({});
    Stato(avvisi, "Creazione percorso REMOTO...");
    if (Genera_Percorso_Ftp_CARTOLINE(progressivo, sequenza, avvisi).isEmpty())
        return false;
    const QString remoto = NomeFotoCartolina(progressivo, sequenza, n == 2 ? 2 : 1, QDateTime::currentDateTime());
    Stato(avvisi, "Upload FOTO " + QString::number(n) + "...");
    platform::FtpSession &ftp = *Gestione_FTP::ConnessioneFtp;
    ftp.setProgress([&avvisi](qint64 fatti, qint64) {
        if (avvisi.avanzamento)
            avvisi.avanzamento(QString::number(fatti) + " bytes spediti ");
        return true;
    });
    const bool caricata = ftp.upload(immagine, remoto) && ftp.exists(remoto);
    ftp.setProgress({});
    if (!caricata) {
        main_prg::MostraMessaggio("#", "Errore Upload", "Errore upload foto [" + ftp.lastError() + "]");
        return false;
    }
    if (avvisi.avanzamento)
        avvisi.avanzamento(QStringLiteral("FOTO CARICATA"));
    QFile::remove(immagine);
    return true;
}

} // namespace cartoline
