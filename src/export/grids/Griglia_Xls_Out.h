#pragma once
// Spreadsheet results: each output record of a spreadsheet client finds (or gets) its row in the
// client's workbook held in the export grid, and the client's layout writes its result cells there.
// A record that finds no row is reported, never written over another customer's row.

#include "export/grids/Griglia_Xls.h"
#include "export/records/Record_Lettura.h"
#include "shared/tables/Fuzioni_Appalti.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <set>

namespace esportazione {

// What the layouts need from outside the grid: the web back end's photo pages, the notice outcome
// and the terminal's answers, and the job sheet. Tests give stand-ins.
struct ServiziXls {
    // The body text of a page the program only reads; none when it failed (no answer, or an error
    // status), which an empty body is not.
    std::function<std::optional<QString>(const QString &indirizzo, const QStringList &intestazioni)> pagina;
    // The meter-replacement job sheet of the current reading; its warnings for the run's summary (a
    // sheet not made among them), none when it was made.
    std::function<QStringList(const RecordLettura &, int appaltoId, int numeroInvio)> schedaSostituzione;
};

// The services of the program: HTTP through the program's layer with its time limits.
ServiziXls ServiziXlsPredefiniti();

// The key index of a workbook: the normalised key of every row, so that a record finds its row
// without reading the whole grid.
class IndiceChiaviXls {
public:
    // The first row whose key is `chiave` (upper-case), -1 when none.
    int Cerca(GrigliaXls &g, const QString &firma, const std::function<QString(int riga)> &chiaveRiga,
              const QString &chiave);

private:
    void aggiorna(int riga, const QString &chiave);
    QString firma_;
    int indicizzate_ = 0;
    std::vector<QString> chiavi_;
    QHash<QString, std::set<int>> righe_;
};

struct EsitoRigaXls {
    enum class Stato { Scritta, SenzaRiga, Intestazione, TroppeColonne, Errore };
    Stato stato = Stato::Scritta;
    int riga = -1;
    QString errore;
};

struct ContestoXls {
    GrigliaXls &griglia;
    const Fuzioni::RecordAppalto &appalto;
    int appaltoId = 0;
    int numeroInvio = 0;
    const RecordLettura &lettura;
    QString azienda;
    ServiziXls servizi;
    IndiceChiaviXls *indice = nullptr; // kept for the whole file; null: no index, the grid is read
    QStringList *avvisi = nullptr;     // the run's warnings about single readings (null: logged only)
};

// Places one output record into the grid; the outcome says where, or why not (logged).
EsitoRigaXls RIEMPI_GRIGLIA_XLS_OUT(ContestoXls &ctx, const QString &record, const QString &separatore);

// The grid row that belongs to the record, -1 when none.
int TrovaRigaXlsOut(ContestoXls &ctx, const QString &record, const QString &separatore);

// A numeric text as the text of its value (0042 -> 42); any other text unchanged.
QString Normalizzato(const QString &testo);

// The address of photo 1, 2 or 3 of the reading from the back end's photo page; empty when the
// page gives no ".jpg" path.
QString GetNomeFotoFtpDaWeb(const ContestoXls &ctx, const QString &numeroFoto);

} // namespace esportazione
