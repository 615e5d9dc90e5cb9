#pragma once
// One tranche of a web photo set: the photo server of the installation, the address of the page
// that renames and zips the tranche's photos, the link where the zip is fetched, and the reading of
// the page's report. Query values are percent-encoded; the server's rewrites touch the page's path
// only, never a value.

#include "platform/Http.h"

#include <QList>
#include <QString>

namespace foto {

// The base address of the photo server: one of the installation's server settings, or `ftp_host`.
QString BaseServerTranche(const QString &chiave, const QString &azienda, const QString &ftp_host);

struct DatiTranche {
    QString sede_id, lavorazione, numero_invio, indice_file;
    qint64 tranches = 1;
    qint32 limite = 0;
    qint64 inizio = 0;
    QString zip;
};
struct PaginaTranche {
    QString indirizzo; // the page called
    QString link;      // where the user fetches the zip; empty when there is none
    QString percorsoWeb;
};
// The page of a tranche, and the link and web folder of its zip (in "archivi/" beside the page).
PaginaTranche ComponiPaginaTranche(const QString &chiave, const QString &azienda, const QString &ente,
                                   const QString &base, const DatiTranche &d);

// What the page reported, in its order.
struct VoceTranche {
    enum class Tipo { Elaborata, Errore, Conteggio } tipo;
    QString testo;    // "found photo<TAB>client name", or the error line
    qint64 foto = -1; // Conteggio: the photos counted, -1 when the line holds no count
};
// The lines of the page's body, split at <br> in any spelling; the text after the last one is not
// a whole line and is left.
QList<VoceTranche> LeggiRispostaTranche(const QString &corpo);

// Calls the page; nothing booked unless the answer is 2xx.
platform::HttpResult ChiamaPaginaTranche(const QString &indirizzo, int tempoMassimoMs);

} // namespace foto
