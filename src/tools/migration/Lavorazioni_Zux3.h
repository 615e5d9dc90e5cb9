#pragma once
// The previous generation's work orders as the console's hidden grid lists them, and the rows of
// this system a migrated work order gets (its work order and its imported-file row).

#include "tools/migration/Mdb_Lettore.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace migrazione {

// One row of the previous generation's work-order list (the console's hidden grid).
struct LavorazioneZux3 {
    QString lav, nome, datain, dataout; // dates as dd/mm/yyyy
    QString enti = {};                  // the work order's client codes, "[19][20]"
};

// The row (as text) whose first column holds exactly `progressivo`, "-1" when none does. Row 0 is
// the captions row and takes part like any other.
QString GetRigaLavDULM(const QStringList &primaColonna, const QString &progressivo);
// The same search over the list, as a row index (-1 when absent).
int RigaLavorazioneZux3(const QVector<LavorazioneZux3> &lavorazioni, const QString &progressivo);

// The list as the table `lavorazioni` of a Config_*.MDB holds it, ordered by number; row 0 the captions.
QVector<LavorazioneZux3> ElencoLavorazioniZux3(const TabellaMdb &lavorazioni);

// This branch's work order with that number, or a new one from the list's row (with the client
// column when `ente` is given); nothing, with `errore`, when the lookup or the insert failed or the
// new row's id did not come back. `nuova`, when given, says whether the row was made here.
std::optional<QString> IdLavorazioneZux3(int numero, const LavorazioneZux3 &riga, std::optional<int> ente,
                                         const QString &contesto, QString &errore, bool *nuova = nullptr);

struct ClienteCaricofile {
    int ente = 1, appalto = 1;
};
// A new imported-file row from the first row of the work order's `caricofile` (placeholders when it
// has none); its id, or nothing with `errore` when the insert failed or its id did not come back.
std::optional<QString> IdCaricofileZux3(int numero, const TabellaMdb &caricofile, const LavorazioneZux3 &riga,
                                        ClienteCaricofile cliente, const QString &contesto, QString &errore);

} // namespace migrazione
