#pragma once
// One meter-replacement job added to the client's standing replacement work order: a copy of the
// meter point's last data (trasporto_dati, and the shipped reading it points at in letture or, once
// archived, in letture_archivio) with the previous visit's fields cleared, state NUL and periodicity
// 'Y', passed through the import's staging table.

#include <QString>
#include <QVector>

namespace sostituzione {

// The replacement work order of the installation (settings; these defaults for the installations
// that use it).
struct Destinazione {
    qint64 progressivo = 61;
    qint64 lavorazioneId = 133;
    int ente = 2;
    int appalto = 3;
};
Destinazione DestinazioneDaImpostazioni();

struct Contatore {
    qint64 id = 0;
    QString utente, indirizzo, civico, comune, ubicazione;
};
// The meters of a customer in trasporto_dati; with `numero` only those whose location holds
// `numero` immediately followed by ")".
bool Contatori(const QString &codiceUtente, const QString *numero, QVector<Contatore> &trovati);

// Adds the reading; its sequence follows the work order's highest. One transaction: on a failure
// nothing stays behind, and `errore` says which step failed.
bool CreaSostituzione(const Destinazione &d, qint64 idTrasporto, qint64 &sequenza, QString &errore);

} // namespace sostituzione
