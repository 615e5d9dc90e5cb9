#pragma once
// The list reports of the readers' window: the meters of the period with a chosen note code or a
// chosen accessibility, the readings each reader holds on the terminal (one workbook per reader),
// the readings each office operator marked as checked, and the note codes of each reader and client
// closed by the reader's read and unread counts.

#include "readers/reports/Report_Letturisti.h"
#include "readers/reports/Report_Tabella.h"

#include <QList>

namespace letturisti {

// "Elenco misuratori per segnalazione": `voce` the item chosen in the note picker (code "-"
// description); "Elenco misuratori per accessibilità": one of the three accessibility items.
EsitoReport ElencoMisuratoriPerSegnalazione(const PeriodoReport &p, const QString &voce);
EsitoReport ElencoMisuratoriPerAccessibilita(const PeriodoReport &p, const QString &voce);
const QStringList &VociAccessibilita();

// "Carichi letturisti": for each reader, in the order given, the readings released to or taken by
// its terminal by work order and address, as the rows of its workbook; no rows for a reader that
// holds none.
struct CaricoLetturista {
    QString terminale;
    QList<QStringList> righe;
    QSet<int> grassetto; // the work-order and heading rows
};
bool CarichiLetturisti(const QStringList &terminali, QList<CaricoLetturista> &carichi);
// The workbook of one reader: `cartella` + terminal + ".xlsx", replacing the one there.
bool SalvaCaricoLetturista(const QString &cartella, const CaricoLetturista &c, QString &file,
                           QString *errore = nullptr);

// "Statistiche Controlli Operatori": marks per operator, mark letter and work order.
EsitoReport StatisticheControlliOperatori(const PeriodoReport &p);

// "Report per segnalazione": `mese` the month's name shown in the title (empty for a day range or a
// year); `numerica` reads the note codes as numbers.
EsitoReport ReportPerSegnalazione(const QStringList &terminali, const PeriodoReport &p, const QString &mese,
                                  bool numerica = false);

} // namespace letturisti
