#pragma once
// Where a local photo set is written: each client of each installation has its folder rule, chosen
// by the pair key, and the others get a folder that names the client, the work order, the file, the
// shipment, the readings and the moment of the run. Two clients also get their readings file there.

#include "photos/photoset/FotoEnte_Stato.h"
#include "shared/tables/Cartelle_Appalti.h"
#include "shared/windows/Esito.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace foto {

// What the folder rules read.
struct DatiDestinazione {
    QString chiave; // the pair key
    QString ente;   // the client's name as the window shows it
    QString numero_invio, indice_file, nome_file;
    qint32 letture_interessate = 0;
    QString extra;   // the raw record of the run's first reading (one client's rule)
    QString dirFoto; // ends with its separator
    QString azienda, sedeNome, lavorazione, nomeLavorazione;
    QDateTime adesso;
};

// What a rule decided; `errore` set when a value from the data cannot name a folder.
struct RegolaCartella {
    QString cartella;                   // F, without the separator that follows
    std::optional<QString> zipNome;     // the set's base name, when the rule gives one
    QString data_creazione;             // set by one rule
    bool domanda = false;               // the folder name is asked of the user
    bool cartellaInstallazione = false; // the default rule: the installation's folder is made first
    QString errore;
};
RegolaCartella RegolaDestinazione(const DatiDestinazione &d);

// One level of a folder or file name from reading data: the characters a name cannot hold become
// "_"; nothing when what is left is empty, "." or "..".
std::optional<QString> LivelloSicuro(const QString &nome);
// The work order's name as the folder rules use it.
QString NomeLavorazionePulito(const QString &nome);
// The answer to the folder-name question: the message that refuses it (empty when it is accepted).
esiti::Esito ControllaNomeCartella(const QString &risposta);
QString DomandaNomeCartella();

// Decides, makes and records the destination folder of a run in `stato` (folder with its separator,
// second copy, base name, time stamp). `chiedi` asks the folder name when the rule wants it. Throws
// interruzioni::Guasto when a folder cannot be made; an asked name that is refused is told and
// leaves both folders empty.
void CreaCartellaDestinazione(StatoInsieme &stato, const DatiDestinazione &d, const std::function<QString()> &chiedi);

// Copies the client's readings file from its export folder into the set, for the two clients that
// want it. Throws interruzioni::Guasto when the contract has no export folder of its own, or the file
// is missing or cannot be copied.
void PosizionaFileLetture(const QString &chiave, const Fuzioni::CartellaContratto &cartellaEsportazione,
                          const QString &nome_file, const QString &cartellaDestinazione, const QDateTime &adesso);

} // namespace foto
