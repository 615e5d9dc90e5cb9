#pragma once
// The selection of a local photo set: the chosen shipment read into the run state, the statements
// that count and select its shipped readings, and each reading's columns copied into the run state
// for the naming rules.

#include "photos/photoset/FotoEnte_Stato.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace MySql {
class Recordset;
}

namespace foto {

// The cells of the selected grid row.
struct RigaSelezionata {
    QString id, file, invio, letture;
};
void LeggiSelezione(StatoInsieme &stato, const RigaSelezionata &riga);

struct Istruzione {
    QString sql;
    QVariantList valori;
};
// The count of the selection's shipped readings ("tot") and photos ("somma"); installation MULVO,
// exactly so written, sums photos 1 to 3.
Istruzione IstruzioneConteggio(const QString &azienda, const QString &progressivo, const StatoInsieme &stato);
Istruzione IstruzioneSelezione(const QString &progressivo, const StatoInsieme &stato);

struct ConteggioSelezione {
    qint64 tot = 0;
    qint32 somma = 0;
};
// Runs the count; nothing on a database error.
std::optional<ConteggioSelezione> ContaSelezione(const Istruzione &conteggio);

// Copies the current reading of `rs` into the run state by the rules of pair key `chiave` (photo
// flags 4 to 6 only for the clients that use them, the brand and first-visit fields except for
// the fixed one-off sets, the brand history of three clients).
void CopiaLettura(const MySql::Recordset &rs, StatoInsieme &stato, const QString &chiave, const QString &azienda);
// The two fields a client's raw record holds for its brand history.
void CampiLopu(StatoInsieme &stato);
// The brand of the history of the reading in `stato`, or empty.
QString MarcaDaStorico(const StatoInsieme &stato);

} // namespace foto
