#pragma once
// The TRUMELA forms: every row of a CSV file printed over the scanned blank form, each page saved as
// a PDF of its own named after the row's field 10.

#include "shared/print/Stampa_Documento.h"
#include "tools/service/Una_Tantum.h"

#include <QString>
#include <QStringList>

namespace servizio {

struct ParametriTrumela {
    QString fileCsv, immagine, cartellaPdf;
};
ParametriTrumela ParametriTrumelaImpostati();

// Fields a row must have (0 to 23).
inline constexpr int CampiModulo = 24;

// The page of one row (its fields split at ";") over the form image.
stampa::Documento PaginaModulo(const QStringList &campi, const QString &immagine);

// Skips the header, then writes one PDF per row into the folder; rows with too few fields or no
// usable name are left out and listed. Refuses before writing anything when the CSV file or the form
// image is missing; a page that cannot be written or put in place leaves the folder as it was. Ends
// with "FINITO".
EsitoUnaTantum ModuliTrumela(const ParametriTrumela &p, const stampa::ScrittorePdf &pdf);

} // namespace servizio
