#pragma once
// The export run's side of a result's delivery: the file is published only when no "do not send"
// warning was given for it, and every result that did not leave is named in the run's last message.

#include "export/delivery/Pubblicazione_Risultati.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace esportazione {

using PubblicaRisultato = std::function<EsitoPubblicazione(const DatiPubblicazione &)>;

struct EsitoConsegnaRun {
    QStringList consegnati;    // results delivered
    QStringList nonConsegnati; // results written but not delivered (they stay on disk): "path (why)"
    QStringList trattenuti;    // results not published because a warning said not to send them
    QStringList nonCollocati;  // records that found no row of their own in a client's workbook
};

// Publishes one result (with `pubblica`, or the program's publication when it is empty), unless it
// must not be sent; the outcome joins `esito`.
void ConsegnaRisultato(const DatiPubblicazione &d, bool nonInviare, const PubblicaRisultato &pubblica,
                       EsitoConsegnaRun &esito);

// The lines of the run's last message about deliveries; empty when every result left.
QString TestoConsegna(const EsitoConsegnaRun &esito);

} // namespace esportazione
