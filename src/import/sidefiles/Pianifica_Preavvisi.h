#pragma once
// The planning file of the visits: per customer code the day and time band of the meter reader's
// visit, written into the customer's reserved reading of the open work order when the customer
// waits for a notice (SMS, e-mail, call) and the meter is not freely accessible. For contracts under
// the 72-hour rule the whole file is checked first, and any error stops it before anything is
// written, with the errors listed for the operator.

#include "import/sidefiles/Aggiornamento.h"

#include <QDate>
#include <QStringList>

namespace file_ente {

// The errors of the check pass, one line each (CR LF), in file order; `errore` is set and the result
// empty when a line has fewer than two fields or a query fails.
QString ErroriPianificazione(const Lavorazione &lav, const QStringList &righe, const QDate &oggi, QString &errore);

struct EsitoPianificazione : EsitoFile {
    QString anomalie; // the list for the anomaly panel; empty when nothing stopped the file
};
// `legge609`: the contract's flag that asks for the check pass; `oggi` the workstation's date.
EsitoPianificazione PianificaPreavvisi(const Lavorazione &lav, const QString &file, bool legge609, const QDate &oggi,
                                       Fuzioni::Avanzamento *avanzamento = nullptr);

} // namespace file_ente
