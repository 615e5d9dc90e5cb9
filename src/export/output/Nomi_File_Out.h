#pragma once
// The name of a client's result file: by default the name of the client's imported file, changed
// for many clients into the name each expects (a new extension, the shipment number, the work
// order, a time stamp, a letter code).

#include <QDateTime>
#include <QString>

namespace esportazione {

struct DatiNomeFile {
    QString nomeFile;   // the imported file's name
    QString indiceFile; // its id
    QString numeroInvio;
    QString chiave;          // upper-cased client name
    QString fornituraTipo;   // the contract's fornitura_tipo
    QString azienda;         // installation code
    QString lavorazione;     // number of the open work order
    QString nomeLavorazione; // its name
    QString operatore;       // this workstation's description
    QDateTime adesso;
    QString comuneSelezionato; // the single town marked in the towns grid, if exactly one is
};

struct NomeFileOut {
    QString nome;
    QString segnalazioni, segnalazioni2; // companion report names, empty when the rule names none
    QString errore;                      // the rule cannot be applied to this name
};

NomeFileOut GENERA_NOME_FILE_OUT(const DatiNomeFile &d);

// The name of a later file of a series whose rule gives every file the same name: the shipment
// number before the extension ("F.TXT", 3 -> "F_3.TXT").
QString NomeConNumeroInvio(const QString &nome, int numeroInvio);

} // namespace esportazione
