#pragma once
// The import run: the ticked client files of the import window become readings of one work order,
// new or existing. Every file is all or nothing: a file that fails leaves no staged rows, no
// imported-file row and no readings, and stays in its folder; the readings reach `letture` only
// when every later step of the run succeeded, and only then are the files archived.

#include "import/Importazione_Elenchi.h"
#include "shared/windows/Fuzioni_Avanzamento.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace importazione {

// A ticked row of the file grid.
struct FileScelto {
    int riga = 0; // the grid row
    FileDaImportare file;
};

// What the operator chose in the import window.
struct RichiestaImportazione {
    QString nuovaLavorazione;  // the text of tNuovaLavorazione
    QString lavorazioneScelta; // the chosen item of cLavorazioni; empty when none
    bool webServices = false;  // cWS
    QString parametro;         // tParametro
    QString dataIn = "...";
    QString dataOut = "...";
    bool unicoCarico = false; // cUnicoCarico (shown on one installation)
    QString terminale;        // the chosen item of cmbTerminali; empty when none
    QList<FileScelto> file;   // in grid order
};

// Result colours of the file rows.
enum class EsitoFile { Letto = 0, Parziale = 1, Fallito = 2 };

// What the window shows while a run lasts.
class VistaImportazione {
public:
    virtual ~VistaImportazione() = default;
    virtual void EsitoRiga(int riga, EsitoFile esito) = 0;
    virtual void TotRecord(int riga, const QString &totale) = 0;
    // The label lImportazione and the information label linfo.
    virtual void TestoAvanzamento(const QString &testo) = 0;
    virtual void Informazione(const QString &testo) = 0;
    // The label Label1 ("nuova lavorazione:"), which a finishing routine uses for its progress.
    virtual void TestoEtichetta1(const QString &) {}
    virtual Fuzioni::Avanzamento *Barra() = 0;
};

struct EsitoImportazione {
    bool conclusa = false; // the success message was shown: the window closes
    QString lavorazioneId;
    qint32 numero = 0;
    qint32 letture = 0;        // readings copied into `letture`
    QList<int> righeImportate; // grid rows of the files imported and archived
};

// Run values of the window that the pre-import checks and the client steps share.
inline bool ConsegnaDumpa = false; // the DUMPA delivery flag
inline QString lista_gruppi_fatturazione;

// The recovery of past data on the staged rows (contract, table, file condition, supply kind).
inline std::function<bool(qint16, const QString &, const QString &, const QString &)> RecuperaDatiDalPassato;

class ConsegnePreparate;
// The pre-import checks: false after the message that stops the run. Three-file deliveries are
// assembled into prepared files of the run.
bool SUPERA_CONTROLLI(const RichiestaImportazione &r, ConsegnePreparate &preparati);

// The whole run behind "Importa".
EsitoImportazione ImportaLetture(const RichiestaImportazione &r, VistaImportazione &vista);

} // namespace importazione
