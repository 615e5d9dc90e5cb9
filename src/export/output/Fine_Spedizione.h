#pragma once
// What the export run does once, after its last file, with the output of the last file it wrote:
// one installation keeps a dated copy of the output, and the client whose results leave only at
// the end of the run gets them zipped on the firm's FTP server. (The clients that receive their text
// as a workbook get it with each file, before its readings are marked: Uscita_Foglio.)

#include "export/delivery/Consegna_Run.h"
#include "shared/tables/Fuzioni_Appalti.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace esportazione {

struct UltimaUscita {
    QString chiave;   // upper-cased client name of the last file's contract
    QString azienda;  // installation code
    QString percorso; // the output file as published
    QString cartella; // its folder, ending in "/"
    QString nome;     // its name
    int appaltoId = 0;
    qint64 idFile = 0;       // the imported file it answers
    QString listaFtp;        // the result files of that imported file, "path@name|..."
    bool nonInviare = false; // one of them must not be sent
};

// `nuova` becomes the last output; the outputs of one imported file share its list of files.
void AggiornaUltimaUscita(UltimaUscita &ultima, UltimaUscita nuova);

// The name the client table gives the contract's client, upper-cased (the contract's own name when
// the table has none).
QString NomeClienteTabella(const Fuzioni::RecordAppalto &a);
// The contract's results are published once, at the end of the run, rather than file by file.
bool ConsegnaAFineRun(const Fuzioni::RecordAppalto &a);
// For such a contract: the last output zipped beside it (".xls" becomes ".zip") and the imported
// file's results sent to the client's exchange folder (with `pubblica` when given). A failure is
// told by the delivery and joins `esito`; the run goes on. Without its archive nothing is sent.
void ConsegnaFineRun(const UltimaUscita &u, const QDateTime &adesso,
                     const std::function<void(const QString &, bool)> &etichetta, const PubblicaRisultato &pubblica,
                     EsitoConsegnaRun &esito);

// False, with the reason, when the copy failed.
bool FineSpedizione(const UltimaUscita &u, const QDateTime &adesso, QString &errore);

} // namespace esportazione
