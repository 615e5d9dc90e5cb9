#pragma once
// Data carried from one work order (the source) into another (the destination), matching their
// readings by supply point: previous readings, the reader's notes, any column the user names, and
// the not-read outcomes that close the destination's free readings under a mark.

#include "shared/workorders/Fuzioni_Lavorazioni.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace funzioni_speciali {

// One transfer: the source columns read (after `pdr`), the destination columns read and written, and
// the rule that folds one source reading into one destination reading (false: left as it was).
// Source readings are applied in id order, so where two share a supply point the later one's
// values are those that stay, as with one update per source reading.
struct Travaso {
    QStringList sorgente;
    QStringList destinazione;
    std::function<bool(const QStringList &sorgente, QStringList &destinazione)> applica;
    QString condizioneSorgente; // an extra condition on the source readings, with its values
    QVariantList valoriSorgente;
    bool soloLetture = false; // both work orders read from `letture`, never from the archive
};
struct EsitoTravaso {
    bool ok = false;
    QString errore;
    qint64 selezionate = 0; // source readings with a usable supply point
    qint64 cambiate = 0;    // destination readings changed
};
// Runs a transfer in one transaction: nothing is kept when a statement fails.
EsitoTravaso EseguiTravaso(const Fuzioni::RigaLavorazione &sorgente, const Fuzioni::RigaLavorazione &destinazione,
                           const Travaso &travaso);

// The console's four commands on the two work orders selected in the main window (the upper row is
// the destination); false when nothing was changed.
bool TravasoLetturePrecedentiTraLavorazioni();
bool TravasoNotaLetturistaTraLavorazioni();
bool TravasaDatiTraLavorazioni();
bool Replica_e_ContrassegnaPdrConSegnalazioniDaLavorazione();

void RegistraTrasferimenti();

} // namespace funzioni_speciali
