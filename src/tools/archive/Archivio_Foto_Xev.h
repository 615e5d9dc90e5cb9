#pragma once
// The index of client XEV's photo archive: one CSV line for every flagged photo (1 to 3) of the XEV
// readings of the later work orders that the client's photo store holds, with a file:// link to the
// photo's place in the archive folder. The store is only read: nothing is created or copied there.

#include "shared/windows/Esito.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>

namespace Fuzioni {
class Avanzamento;
}

namespace archivio_xev {

inline const QString NomeFile = QStringLiteral("Archivio_fotografico_XEV_di_XZ.csv");
inline const QString PrefissoCollegamento = QStringLiteral("file://C:\\XEV archivio foto");
// Work orders from this number on are in the archive.
constexpr int PrimaLavorazione = 760;

// The client's photo store (PARAMETRI/XEV_archivio_foto).
QString RadiceArchivio();

// The folder levels of a sequence ("405162" gives "400000\00000\5000\100\"): a sequence shorter than
// six digits is zero-filled first; one longer or not numeric is used as it stands.
QString CartelleSequenza(const QString &sequenza);

// Folder listings read once each, for the photos of one run.
class Elenchi {
public:
    // The name ranked highest among the files of `cartella` beginning with `prefisso` (letter case
    // aside, as the store's file system compares); empty when none.
    QString Cerca(const QString &cartella, const QString &prefisso);

private:
    // Each folder's names as (upper-cased, as it is), sorted by the first.
    QHash<QString, QList<std::pair<QString, QString>>> elenchi_;
};

// The photo's path under the store, "\"-separated ("lav_000761\...\000761_000457_1_X.JPG"); empty when
// the store holds no file of it.
QString PercorsoFoto(const QString &radice, const QString &lavorazione, const QString &sequenza, int foto,
                     Elenchi &elenchi);
// The archive link of a photo path under the store.
QString Collegamento(const QString &relativo, const QString &azienda, const QString &sede);

struct EsitoArchivio : esiti::Esito {
    int righe = 0; // lines written
    QString percorso;
};
// The readings of client `idEnte` and the file in `cartella`; no file when there is no reading.
EsitoArchivio CreaArchivio(int idEnte, const QString &radice, const QString &cartella, const QString &azienda,
                           const QString &sede, Fuzioni::Avanzamento *avanzamento = nullptr);
// The client XEV's id in the client table; 0 when not loaded.
int IdEnteXev();

// The console's procedure.
void CreaArchivioFotograficoXEV();
void Registra();

} // namespace archivio_xev
