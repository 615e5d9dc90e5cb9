#pragma once
// The layout of the mileage reimbursement report, in twips, page by page: the page header with the
// reader and the period, the visits of each day with the metres of every leg, each day's totals and
// the closing totals. Laid out here as plain fields; the report window draws them.

#include "readers/pay/Conteggio_Km.h"

#include <QList>
#include <QString>

namespace letturisti {

struct CampoReport {
    enum Tipo { Testo, Linea, Immagine } tipo = Testo; // an image's file is its `testo`
    int left = 0, top = 0, width = 0, height = 0;      // twips, from the page's printable corner
    QString testo;
    double punti = 8;
    bool grassetto = false, sottolineato = false, destra = false;
    int rosso = 0, verde = 0, blu = 0;
};

struct DatiReportKm {
    QString letturista, indirizzo, periodo;
    QList<RigaPercorso> righe;
    bool orizzontale = false;
    QString mappa; // the picture of the route, shown after the totals; empty: none
};

struct PaginaReport {
    QList<CampoReport> campi;
};

// Page sizes in twips (A4) and margins.
inline constexpr int MargineSinistro = 500, MargineDestro = 500, MargineAlto = 1000, MargineBasso = 800;
int LarghezzaLayout(bool orizzontale);

struct TotaliReportKm {
    double metri = 0;
    int giorni = 0;
    int accessi = 0;
};

// Every page with its header, footer ("Pag. x di y") and its share of the detail.
QList<PaginaReport> ImpaginaReportKm(const DatiReportKm &dati, TotaliReportKm *totali = nullptr);

} // namespace letturisti
