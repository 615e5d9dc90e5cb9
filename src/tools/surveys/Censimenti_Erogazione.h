#pragma once
// The delivery-point export of the DULM clients: the survey's free delivery points attached to the
// open work order (by its customers, then by the tap points it already holds), one CSV line per
// delivery point of the work order with its tap point's position, the points marked exported, and on
// one installation the back end's job that exports the tap points' photos.

#include "platform/Http.h"
#include "shared/windows/Esito.h"
#include "tools/surveys/Censimenti_File.h"

#include <QDate>
#include <QString>

namespace censimenti_prese {

inline const QString IntestazionePunti =
    QStringLiteral("punto_presa_id;punto_erogazione_id;codice_utente;data_ora;longitudine;latitudine");

// "export_punti_presa_erogazione_lav<n>_<yyyymmdd>.csv".
QString NomeFilePunti(const QString &progressivo, const QDate &giorno);
// The name with "_E<righe>_P<prese>" before ".csv".
QString NomeFinalePunti(const QString &nome, int righe, int prese);
// base + "api/legacy/prese/photos/export?sede_id=<sede>&progressivo=<n>", the values encoded.
QString IndirizzoJobFoto(const QString &base, const QString &sedeId, const QString &progressivo);
// The job started: a 200 answer holding "Ok" (this case) anywhere.
bool JobAvviato(const platform::HttpResult &risposta);

// Attaches to work order `progressivo` the free delivery points (`progressivo` 0) of its customers and
// of the tap points it holds, in one transaction; only free points move. The count attached, -1 when
// nothing was committed.
int AttaccaPuntiErogazione(const QString &progressivo);

struct EsitoPunti : esiti::Esito {
    int attaccati = 0;
    int righe = 0; // E: lines under the header
    int prese = 0; // P: distinct tap points of the work order's delivery points
    QString percorso;
};
// Attachment, file (under its final name in `cartella`) and export time.
EsitoPunti EsportaPuntiErogazione(const QString &progressivo, const QString &cartella, const QDate &giorno);

// The command's branch for the DULM clients: question, export, box, photo job.
void EsportazionePuntiDulm(const Rete &rete);

} // namespace censimenti_prese
