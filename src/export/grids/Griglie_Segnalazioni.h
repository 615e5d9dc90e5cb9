#pragma once
// The export window's hidden report grids: work tables that the client's branch fills reading by
// reading while a result file is written, and from which the side files of that file are made.

#include "export/grids/Griglia_Xls.h"
#include "export/records/Record_Lettura.h"
#include "export/run/Selezione_Letture.h"
#include "shared/tables/Fuzioni_Appalti.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace esportazione {

// A report grid: rows are added from one text in which TAB separates the cells from column 0 on;
// pieces beyond the last column are dropped, a text without TAB lands whole in column 0.
class GrigliaReport : public GrigliaXls {
public:
    void AddItem(const QString &testo);
};

// What lives on the export window while it stays open: grids 1 to 4, the notice-outcome grid,
// the companion report names the file naming sets and the XEV summary counters.
struct DatiEsiti218;
namespace griglie {
class Fonti;
}

struct StatoGriglie {
    GrigliaReport griglia[4];
    GrigliaReport esiti218;
    QString nomeFileSegnalazioni, nomeFileSegnalazioni2;
    qint32 contatore_assegnate = 0, contatore_eseguite = 0, contatore_assenti = 0, contatore_illeggibili = 0,
           contatore_inaccessibili = 0, contatore_non_letti = 0;
    QString file_report_esiti_avvisi;
    // The notice outcomes of the file being written, read at its first reading.
    std::shared_ptr<DatiEsiti218> esitiFile;
    // What the branches look up, read once for the readings of the file being written.
    std::shared_ptr<griglie::Fonti> fonti;

    // Grid n, 1 to 4.
    GrigliaReport &g(int n) { return griglia[n - 1]; }
    const GrigliaReport &g(int n) const { return griglia[n - 1]; }
    // Grids 1, 2 and 3 get no rows; their columns and grid 4 stay.
    void Azzero_Griglie_segnalazioni();
    // Grid 1, 2 or 3 holds a row.
    bool ConRighe() const;
};

// One reading as a branch sees it.
struct ContestoGriglie {
    StatoGriglie &g;
    RecordLettura &lettura;
    const Fuzioni::RecordAppalto &appalto;
    int appaltoId = 0;
    QString chiave;        // upper-cased client name
    QString azienda;       // installation code
    qint64 rigaBlocco = 0; // the reading's number within its output block, from 1
    QString fileScelto{};  // the last file of the file list chosen for the export
    // The readings of the result file being written ("l." columns): the look-ups read once for
    // them all. Without it the reading is on its own and they read for it alone.
    const Condizione *lettureFile = nullptr;
};

using RiempiGriglie = void (*)(ContestoGriglie &);
struct RamoGriglie {
    QStringList chiavi;
    RiempiGriglie riempi = nullptr;
};

// The branches of each client group.
const std::vector<RamoGriglie> &RamiGruppo1();
const std::vector<RamoGriglie> &RamiGruppo2();
const std::vector<RamoGriglie> &RamiGruppo3();
const std::vector<RamoGriglie> &RamiGruppo4();

// The branch of the client key, or null.
RiempiGriglie RamoPerChiave(const QString &chiave);

// Adds the rows the reading calls for. Any error ends the reading's branch: the rows already added
// stay, the export goes on. A reading whose data lack what its row needs leaves the row out; any
// other failure marks the run under way, so that its file is not delivered short.
void RIEMPI_EVENTUALE_GRIGLIA_SEGNALAZIONI(ContestoGriglie &c);

} // namespace esportazione
