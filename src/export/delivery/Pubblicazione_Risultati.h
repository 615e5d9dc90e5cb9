#pragma once
// How a result file leaves the firm once the export has written it: zipped for the clients that
// receive archives, then posted to a page of a web back end or placed by FTP into the client's
// exchange folder, by installation and client. The outcome says whether it was delivered.

#include "export/delivery/Ftp_Scambio.h"
#include "shared/tables/Fuzioni_Appalti.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace esportazione {

struct DatiPubblicazione {
    const Fuzioni::RecordAppalto &appalto;
    QString percorsoOut; // the result file's full path
    QString nomeFileOut; // its file name
    QString idFile;      // the imported file it answers
    QString recordOut;   // the last output record, for the log of a failed upload
    QString azienda;
    QString ftpUser;
    QString fileReportEsitiAvvisi; // the notice-outcome report written for this file, if any
    QString listaFtp;              // the files written for this file, "path@name|..."
    QDateTime adesso = QDateTime::currentDateTime();
    // The export window's label: its caption, and whether it is to be made visible.
    std::function<void(const QString &testo, bool mostra)> etichetta;
};

// The road a result takes.
enum class Canale { PaginaQuery, BackEnd1, BackEnd2, BackEnd3, PacchettoServpsFtp, PacchettoReportFtp, Ftp };
Canale CanalePubblicazione(const QString &azienda, const QString &cliente, const QString &ftpUser);

// The copy posted to a back end: the file name after a time stamp, blanks made "_", its extension
// replaced by "_LETTURE_TRANCHE_TOTALE.zip", in the folder of the result.
QString CopiaUpload(const QString &percorsoOut, const QString &nomeFileOut, const QDateTime &adesso);

// The back ends' base addresses (installation file, section upload_letture, server1 to server3).
QString ServerUpload(int numero);

// Publishes the result when the contract asks for it; `eseguita` false when it did not.
struct EsitoPubblicazione : EsitoConsegna {
    bool eseguita = false;
};
EsitoPubblicazione pubblica_file_out_via_ftp_su_portale(const DatiPubblicazione &d);

} // namespace esportazione
